// What all department stations share: the screen's head, the hero, the items, the idle hint and the result.
#pragma once

#include "Classes/Entity/RoleArmature.h"
#include "Classes/GUI/Item/ItemFactory.h"
#include "Classes/services/Random.h"
#include "Classes/services/ResourceManager.h"
#include "Classes/ui/UIGuideForm.h"

namespace game {

class StationForm : public Form {
public:
    /// A station that needs a customer and has none goes back to the hall without building anything.
    void onEnter() override;

    /// Every item that the station has made.
    const std::vector<RefPtr<ItemWidget>>& getItems() const { return items; }
    bool isFinished() const { return finished; }

protected:
    /// Which hints `cancelGuide` hides.
    enum Hint : unsigned { kNoHints = 0, kIndicator = 1, kSlidingFinger = 2, kTappingHand = 4 };
    static constexpr int kHeldZ = 100;

    StationForm(WINDOW_ID id, Resource_EnumID group, unsigned usedHints)
        : Form(id), sheets(group), usedHints(usedHints) {}

    /// Decides the hero, and with that the cheer and the next window.
    virtual bool servesCustomer() const { return mode == MODE_SELL; }
    virtual WINDOW_ID nextWindow() const { return servesCustomer() ? WINDOW_ID_CHECKOUT : WINDOW_ID_CELEBRATE_SUPPLY; }

    /// Loads the layout and fits its "Img_Bg" to the window.
    void loadScreen(const std::string& layout, LayoutCode backgroundFit = LAYOUT_SCALE);
    template <class T = Node> T* widget(std::string_view name) const { return rootNode->find<T>(name); }
    /// The descendants of `parent` that are called prefix1 to prefixN.
    template <class T = Node> static std::vector<T*> numbered(Node* parent, const char* prefix, int count) {
        std::vector<T*> found;
        for (int number = 1; number <= count; ++number)
            found.push_back(parent->find<T>(format("%s%d", prefix, number)));
        return found;
    }
    /// Takes "Panel_Config" out of the screen and keeps it as a source of pictures.
    Node* takeTemplates();

    /// Stands the customer or the waiter on `dot`, a node of `panel`.
    Node* addHero(Node* panel, const Node* dot);
    static void enterFromLeft(Node* hero);
    /// Moves `node` to where it stands now, from `startX`.
    static void slideIn(Node* node, float startX, float wait);
    void complainAboutChoice() const { playSound(customer->role->WrongSoundID); }

    /// Wraps a picture in an item that rests where the picture stands, and holds it.
    template <class T = ItemWidget> T* addItem(ImageView* image, EGameItemType type, int id) {
        ItemWidget* item = ItemFactory::create(image, type, id);
        item->setDefaultPosition(image->position());
        item->touchZOrder = kHeldZ;
        items.emplace_back(item);
        return static_cast<T*>(item);
    }

    /// `onScheduleGuide` runs once when the player has done nothing for a while.
    void showGuide();
    /// Hides the hints and ends every schedule of the form.
    void cancelGuide();
    virtual void onScheduleGuide() {}
    /// Shows the indicator over the node's top edge.
    static void pointAbove(const Node* node);
    /// One of the items that are not done, or null.
    template <class List> static ItemWidget* pickPending(const List& list) {
        std::vector<ItemWidget*> pending;
        std::ranges::copy_if(list, std::back_inserter(pending), [](const ItemWidget* item) { return !item->hasDone; });
        return pending.empty() ? nullptr : pickRandom(pending);
    }

    /// Ends the task: cheers, blocks the screen, and then opens the next window. Only the first call counts.
    void showResultLayer();

    Layout* rootNode = nullptr;
    // At most one of these two is there.
    RoleArmature* customer = nullptr;
    Skeleton* waiter = nullptr;

private:
    SheetGroup sheets;
    unsigned usedHints;
    RefPtr<Node> templates;
    std::vector<RefPtr<ItemWidget>> items;
    bool finished = false;
};

} // namespace game
