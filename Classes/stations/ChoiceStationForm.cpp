/*
 * Fills a scrolling list with one row per choice, cloned from a template, and shows a badge on the
 * rows that are still locked. Rows and the records behind them keep the same order, so an index
 * into one serves for the other. The list scrolls by a held arrow or by a timed glide, and a
 * shared action tag lets either of them end a running glide. The list has to be taken over before
 * it is filled, since filling needs the template and the badge's name.
 */
#include "Classes/stations/ChoiceStationForm.h"

#include "Classes/Entity/Permission.h"

namespace game {
namespace {

constexpr float kScrollPerStep = 4;
constexpr int kGlideTag = 1;

/// Scrolls the view that it runs on back to its start, slowing down on the way.
class Glide final : public Action {
public:
    explicit Glide(float seconds) : seconds(seconds) {}

    void start(Node& node) override {
        view = static_cast<ScrollView*>(&node);
        from = view->offset();
        elapsed = 0;
    }

    Leftover advance(ActionRun&, float dt) override {
        elapsed += dt;
        // The cap at 1 makes the last step land on offset 0: of 0.5 seconds with 0.52 elapsed, the
        // share is 1 and 0.02 is handed back as left over.
        view->scrollTo(mix(from, 0.f, ease::sineOut()(std::min(elapsed / seconds, 1.f))));
        return elapsed < seconds ? std::nullopt : Leftover(elapsed - seconds);
    }

private:
    ScrollView* view = nullptr;
    float seconds;
    float from = 0;
    float elapsed = 0;
};

} // namespace

// The list

bool ChoiceStationForm::isLocked(const Choice& choice) {
    // A choice without the flag is free; one with it stays locked until its KEY is unlocked.
    return choice.IsUnlock && !Permission::getInstance()->isVideoUnlock(choice.KEY);
}

void ChoiceStationForm::takeToolList(const char* badgeName) {
    // Only the pointer is kept, so the name has to outlive the form, as a literal does.
    lockName = badgeName;
    toolList = widget<ListView>("List_Tools");
    rowTemplate = toolList->find("Panel_List_Row");
    toolList->removeAllItems();
}

ImageView* ChoiceStationForm::addRow(const Choice& choice) {
    Node* row = rowTemplate->cloneTree();
    row->setTag(choice.ID);
    toolList->pushBackItem(row);
    // Keeps the address, so the record must live as long as its row.
    listed.push_back(&choice);

    auto* icon = row->find<ImageView>("Img_List_Icon");
    icon->loadTexture(choice.SmallIcon);
    icon->setTouchEnabled(true);
    return icon;
}

// Running through the list once shows the player that there is more of it than fits.
void ChoiceStationForm::presentList() {
    refreshLock();
    jumpToBottom(toolList);
    delayExecute(toolList, 0.2f, [this] { glideToTop(toolList, 0.5f); });
}

void ChoiceStationForm::refreshLock() {
    for (std::size_t row = 0; row < listed.size(); ++row)
        toolList->items()[row]->find(lockName)->setVisible(isLocked(*listed[row]));
}

bool ChoiceStationForm::offerVideoFor(const Choice& choice) {
    if (!isLocked(choice)) return false;
    // Nothing is unlocked here, and the badge stays as it is until the next refreshLock.
    playVideo(choice.KEY, nullptr);
    return true;
}

// Scrolling

void ChoiceStationForm::addArrows(ScrollView* view, Widget* up, Widget* down) {
    scrollWhileHeld(up, view, onListMoveUpTick);
    scrollWhileHeld(down, view, onListMoveDownTick);
}

void ChoiceStationForm::scrollWhileHeld(Widget* arrow, ScrollView* view, void (*tick)(ScrollView*)) {
    arrow->setTouchListener([this, view, tick](Widget* sender, TouchEvent event) {
        if (event == TouchEvent::Began) {
            playSound(SOUND_BUTTON_CLICK);
            // A glide sets the offset itself at each advance and would undo the arrow's steps.
            view->stopAction(kGlideTag);
            // The name is also the key for stopping, so the two arrows need different names.
            scheduler().schedule(sender->name(), 0, [view, tick] { tick(view); });
        } else if (event != TouchEvent::Moved) {
            scheduler().unschedule(sender->name());
        }
    });
}

void ChoiceStationForm::onListMoveUpTick(ScrollView* view) { view->scrollTo(view->offset() - kScrollPerStep); }

void ChoiceStationForm::onListMoveDownTick(ScrollView* view) { view->scrollTo(view->offset() + kScrollPerStep); }

void ChoiceStationForm::jumpToBottom(ScrollView* view) {
    view->stopAction(kGlideTag);
    view->scrollTo(view->range());
}

void ChoiceStationForm::glideToTop(ScrollView* view, float seconds) {
    view->stopAction(kGlideTag);
    view->run(std::make_unique<Glide>(seconds), kGlideTag);
}

// The done button

void ChoiceStationForm::takeDoneButton(Callback onReleased) {
    doneButton = widget<Widget>("Btn_Close");
    doneButton->setVisible(false);
    GTools::layoutRight(doneButton);
    // No squash as on other buttons: it would end the pulse.
    doneButton->setTouchListener([onReleased = std::move(onReleased)](Widget*, TouchEvent event) {
        if (event == TouchEvent::Began) playSound(SOUND_BUTTON_CLICK);
        // A cancelled touch does not count as a release.
        if (event == TouchEvent::Ended) onReleased();
    });
}

void ChoiceStationForm::showDoneButton() {
    // Once the button is visible, further calls start no second pop-in, stars or sound.
    if (doneButton->isVisible()) return;
    // The pulse starts beside what runs by then: the wait after a quick tap must not be lost.
    NodeElasticAppear(doneButton, [this] { PulseNode(doneButton, 1.1f, 0.9f, 1.5f, true, false); });
    addParticleOnNode("animation/effect_wancheng_star2.plist", this, doneButton->worldPosition(), kEffectZ);
    playSound(SOUND_ITEM_LANDED);
}

} // namespace game
