// The till, where every customer's job ends: scan ten goods, put the money away, hand over the ticket.
#pragma once

#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/StationForm.h"

namespace game {

// The state only moves forward: currentGood rises to goods.size(), then cashMode comes on and
// stays on.
class CheckoutForm : public StationForm {
public:
    static Scene* scene() { return Scene::holding(make<CheckoutForm>()); }
    CheckoutForm() : StationForm(WINDOW_ID_CHECKOUT, RESOURCE_CHECKOUT, kIndicator | kSlidingFinger) { hideBanner(); }

    void onEnter() override;

    /// Shows the total.
    void refresh(Ref* = nullptr) override;
    bool checkFinishScanGoods() const { return std::ranges::all_of(goods, &ItemWidget::hasDone); }
    // A piece is hidden at the end of its flight into the box, so hidden means put away. This is
    // also true while no money has been laid out, so the answer counts only in cash mode.
    bool checkFinishCheckout() const { return std::ranges::none_of(money, &Node::isVisible); }

private:
    /// A piece of money has its kind as its tag.
    static constexpr int kMoneyKinds = 4;

    bool servesCustomer() const override { return true; }
    WINDOW_ID nextWindow() const override { return WINDOW_ID_CELEBRATE_SELL; }
    void createUI() override;
    void onScheduleGuide() override;

    void initGoods();
    void addGood(const CheckoutItem& article, ImageView* picture);
    void playGoodsPrepareAnimation();
    void playScanGoodAnimation();

    void playEnterCashModeAnimation();
    void layOutMoney(const char* panelName, int firstKind, float wait);
    void onTouchCoinCallback(Widget* piece, TouchEvent event);
    void putAway(Widget* piece);
    // Kinds count from 0 and panels from 1: kind 0 belongs in Panel_Box_1.
    Node* boxFor(const Node* piece) const { return widget(format("Panel_Box_%d", piece->tag() + 1)); }

    void playCloseCheckoutAnimation();
    void onTouchTicketCallback(Widget* sender, TouchEvent event);

    bool cashMode = false;
    Node* heroPanel = nullptr;
    Node* scannerLight = nullptr;
    Widget* ticket = nullptr;
    Label* priceLabel = nullptr;
    Skeleton* till = nullptr;
    std::vector<CheckoutWidget*> goods;
    // Equals goods.size() after the last good, so it has to be compared with that before it is
    // used as an index.
    std::size_t currentGood = 0;
    // Raised as a good is scanned; the label shows it only at the next refresh.
    float total = 0;
    std::vector<Widget*> money;
    // Filled slots by kind, indexed with a piece's tag, which must lie in 0 to 3.
    std::array<int, kMoneyKinds> slotsTaken{};
};

} // namespace game
