// The weighing counter: for each of four pieces press its button, stick its ticket on, and put it in the basket.
#pragma once

#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/StationForm.h"

namespace game {

class WeightForm : public StationForm {
public:
    WeightForm() : StationForm(WINDOW_ID_WEIGHT, RESOURCE_WEIGHT, kIndicator | kSlidingFinger) {}
    /// How large a weighed piece lies in the basket.
    static constexpr float kScaleInBasket = 0.6f;

private:
    enum class Step { ChooseButton, StickTicket, PutInBasket, Landing };

    bool servesCustomer() const override { return true; }
    void createUI() override;
    void onScheduleGuide() override;

    void initButtons(const std::vector<const WeightItem*>& records);
    void initTicket();
    void createItemWeight();
    void showWeight(float kilograms);
    void onButtonTouch(Widget* button, TouchEvent event);
    void onTicketTouch(Widget* sender, TouchEvent event);
    void putInBasket();

    Step step = Step::ChooseButton;
    Node* pictures = nullptr;
    Node* basket = nullptr;
    Node* plate = nullptr;
    Widget* ticket = nullptr;
    Label* display = nullptr;
    /// Each has its record's id as its tag.
    std::vector<Widget*> buttons;
    /// The buttons whose pieces the customer wants, by index, in serving order.
    std::vector<int> drawn;
    int doneCount = 0;
    WeightWidget* piece = nullptr;
};

} // namespace game
