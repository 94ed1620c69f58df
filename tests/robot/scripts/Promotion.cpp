#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/stations/PromotionForm.h"
#include "tests/robot/scripts/Choices.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

constexpr int kStickerPlaces = 6;
constexpr std::size_t kBoardClasses = 6;
constexpr float kChoiceSeconds = 0.6f;
constexpr float kZoomSeconds = 0.6f;
/// The classes whose choices are tapped; one of them, by the seed, is also tried behind its video.
constexpr PromotionClass kTappedClasses[] = {PROMOTION_TITLE, PROMOTION_GOODS, PROMOTION_FRAME, PROMOTION_TEXTURE,
                                             PROMOTION_COLOR};

/// Where each class of the board shows, and the slot of the save that keeps it.
struct Place {
    PromotionClass cls;
    const char* widget;
    SAVE_ID slot;
};
constexpr Place kPlaces[] = {
    {PROMOTION_GROUP, "Img_Pormotion_Group", SAVE_ID_INT_PROMOTION_GROUP},
    {PROMOTION_TITLE, "Img_Board_Title", SAVE_ID_INT_PROMOTION_TITLE},
    {PROMOTION_GOODS, "Img_Board_Goods_Icon", SAVE_ID_INT_PROMOTION_GOODS},
    {PROMOTION_FRAME, "Img_Board_Frame", SAVE_ID_INT_PROMOTION_FRAME},
    {PROMOTION_TEXTURE, "Img_Board_Texture", SAVE_ID_INT_PROMOTION_TEXTURE},
    {PROMOTION_COLOR, "Img_WhiteBoard", SAVE_ID_INT_PROMOTION_COLOR},
};

const Place& placeOf(PromotionClass cls) { return *std::ranges::find(kPlaces, cls, &Place::cls); }

SAVE_ID stickerSlot(int place) { return static_cast<SAVE_ID>(SAVE_ID_INT_PROMOTION_ITEM1 + place - 1); }

int saved(SAVE_ID slot) { return SaveManage::getInstance()->getIntSave(slot, 1); }

/// The choice that an icon of the list shows, by its picture: what the child sees it offer.
const PromotionItem& choiceShown(Robot& robot, PromotionClass cls, Widget* icon) {
    const PromotionItem* choice = promotionPictured(robot.as<ImageView>(icon, "reading a choice"));
    robot.require(choice && choice->Class == cls, format("the list of class %d shows a picture of none of it", cls));
    return *choice;
}

/// The board, or the group picture, shows the choice and the save holds it.
bool shows(PromotionForm& form, const Place& place, const PromotionItem& choice) {
    const auto* image = form.find<ImageView>(place.widget);
    const bool looks =
        place.cls == PROMOTION_COLOR ? image->color() == choice.Color : image->picture().name() == choice.BigIcon;
    return looks && saved(place.slot) == choice.Index;
}

/// What one visit has done so far: the script is called afresh after every pop-up.
struct Visit {
    std::set<int> classesDone;
    bool groupChosen = false;
    bool arrowsTried = false;
    /// The locked choice whose video was asked for, until it is applied.
    const PromotionItem* unlocking = nullptr;
    double askedAt = 0;
};

bool isBoardView(PromotionForm& form) { return form.find("Panel_Board_Mask")->isVisible(); }

/// The board grows in the board view and shrinks back in the promotion view.
void expectZoom(Robot& robot, PromotionForm& form, float scale, const char* move) {
    robot.wait(kZoomSeconds);
    const Node* board = form.find("Node_Board");
    robot.expect(
        std::abs(board->scale().x - scale) < 0.01f && isBoardView(form) == (scale == 1), move,
        format("the board is at scale %.2f, its mask %s", board->scale().x, isBoardView(form) ? "shown" : "hidden"));
}

void chooseGroup(Robot& robot, PromotionForm& form, Visit& visit) {
    const int index = static_cast<int>(robot.seed % 4 + 1);
    const int chimes = played(robot, "choice_applied");
    Widget* image = robot.reachable(format("Img_Item_%d", index));
    if (!image) return;
    const PromotionItem& group = choiceShown(robot, PROMOTION_GROUP, image);
    if (!robot.tap(image)) return;
    const std::string move = format("tapping group %d", group.Index);
    robot.expect(shows(form, placeOf(PROMOTION_GROUP), group), move, "the group picture or the save does not hold it");
    robot.expect(hasPlayedOnceSince(robot, "choice_applied", chimes), move, "choice_applied did not play");
    visit.groupChosen = true;
}

/// The list holds the class's choices in their order, each with its small picture.
void expectList(Robot& robot, PromotionForm& form, PromotionClass cls) {
    const auto choices = ItemList::getInstance()->getPromotionByClass(cls);
    const auto& rows = form.find<ListView>("List_Tools")->items();
    bool listed = rows.size() == choices.size();
    for (std::size_t row = 0; listed && row < rows.size(); ++row) {
        const auto* icon = rows[row]->find<ImageView>("Img_List_Icon");
        listed = icon->picture().name() == choices[row]->SmallIcon && icon->tag() == choices[row]->Index;
    }
    robot.expect(listed, format("opening the list of class %d", cls),
                 format("it lists %zu rows for %zu choices, or not their pictures", rows.size(), choices.size()));
}

void tryArrows(Robot& robot, PromotionForm& form) {
    const auto* list = form.find<ScrollView>("List_Tools");
    const auto* classes = form.find<ScrollView>("ScrollView_1");
    robot.waitUntil([&] { return !list->hasActions() && !classes->hasActions(); });
    tryArrow(robot, list, "Btn_List_Down", 1);
    tryArrow(robot, list, "Btn_List_Up", -1);
    tryArrow(robot, classes, "Btn_ScrollView_Down", 1);
    tryArrow(robot, classes, "Btn_ScrollView_Up", -1);
}

const auto choice = [](Robot& robot, PromotionForm& form, int row) {
    return choiceInRow(robot, form, row, "Btn_List_Up", "Btn_List_Down");
};

/// Whether the list shows the icon: while its sticker is carried, it has left.
bool inList(const Widget* icon) { return icon->isShown() && icon->opacity() > 0; }

/// Drops stickers on every place of the board. False when something came between.
bool placeStickers(Robot& robot, PromotionForm& form) {
    const auto* carried = form.find<ImageView>("Img_DragIcon");
    for (int place = 1; place <= kStickerPlaces; ++place) {
        Widget* icon = choice(robot, form, freeRow(robot.seed + 2 * place, 12));
        const PromotionItem& sticker = choiceShown(robot, PROMOTION_STICKER, icon);
        const auto* image = form.find<ImageView>(format("Img_Board_Item_%d", place));
        const int chimes = played(robot, "choice_applied");
        const std::string move = format("dragging sticker %d onto place %d", sticker.Index, place);
        if (!robot.drag(icon, image->worldBox().center(), [&] {
                robot.expect(!inList(icon), move, "the sticker is back in the list while the finger still carries it");
                robot.expect(carried->picture().name() == sticker.BigIcon, move, "no sticker follows the finger");
            }))
            return false;
        const auto landed = [&] { return image->picture().name() == sticker.BigIcon; };
        robot.expect(landed(), move, "the place does not show the sticker");
        robot.expect(saved(stickerSlot(place)) == sticker.Index, move, "the save does not hold it");
        robot.expect(hasPlayedOnceSince(robot, "choice_applied", chimes), move, "choice_applied did not play");
        robot.expect(inList(icon), move, "the sticker has not come back to the list");
        robot.wait(0.5f);
        robot.expect(landed(), move, "the sticker did not stay on its place");
    }
    return true;
}

/// Taps a free choice of the class and sees it on the board. False when something came between.
bool applyChoice(Robot& robot, PromotionForm& form, PromotionClass cls, int row) {
    Widget* icon = choice(robot, form, row);
    const PromotionItem& picked = choiceShown(robot, cls, icon);
    const int chimes = played(robot, "choice_applied");
    if (!robot.tap(icon)) return false;
    robot.wait(kChoiceSeconds);
    const std::string move = format("tapping choice %d of class %d", picked.Index, cls);
    robot.expect(shows(form, placeOf(cls), picked), move, "the board or the save does not hold it");
    robot.expect(hasPlayedOnceSince(robot, "choice_applied", chimes), move, "choice_applied did not play");
    return true;
}

/// Taps a locked choice: the offer of a video comes instead, and the board stays as it was.
void askForVideo(Robot& robot, PromotionForm& form, Visit& visit, PromotionClass cls) {
    Widget* icon = choice(robot, form, 2);
    const PromotionItem& locked = choiceShown(robot, cls, icon);
    const std::string move = format("tapping the locked choice %d of class %d", locked.Index, cls);
    const int before = saved(placeOf(cls).slot);
    if (!tapLocked(robot, icon, locked, "Img_Video_Lock", move, [&] { return saved(placeOf(cls).slot) != before; }))
        return;
    visit.unlocking = &locked;
    visit.askedAt = robot.gameSeconds();
}

/// The class buttons, in the order of the scroll view.
std::vector<const Widget*> classButtons(PromotionForm& form) {
    auto* classes = form.find<ScrollView>("ScrollView_1");
    std::vector<const Widget*> buttons;
    for (int number = 1; number <= static_cast<int>(kBoardClasses); ++number)
        buttons.push_back(classes->find<Widget>(format("Btn_Item_%d", number)));
    return buttons;
}

/// Taps the button of the class and sees its list. False when the button is out of reach.
bool openClass(Robot& robot, PromotionForm& form, const Widget* button) {
    scrollIntoView(robot, button, form.find<ScrollView>("ScrollView_1"), "Btn_ScrollView_Up", "Btn_ScrollView_Down");
    if (!robot.tap(button)) return false;
    expectList(robot, form, static_cast<PromotionClass>(button->tag()));
    return true;
}

/// Back from the video and its pop-up, the choice has lost its lock and applies.
void useUnlocked(Robot& robot, PromotionForm& form, Visit& visit) {
    const PromotionItem& unlocked = *visit.unlocking;
    // The list may have gone over to another class meanwhile, and holds a choice of the same number there.
    const auto buttons = classButtons(form);
    const auto button = std::ranges::find(buttons, unlocked.Class, &Widget::tag);
    robot.require(button != buttons.end(), format("no button opens class %d", unlocked.Class));
    if (!openClass(robot, form, *button)) return;
    visit.unlocking = nullptr;
    const std::string move = format("watching the video for choice %d of class %d", unlocked.Index, unlocked.Class);
    const auto& rows = form.find<ListView>("List_Tools")->items();
    const auto row = std::ranges::find_if(
        rows, [&](const auto& node) { return node->template find<Widget>("Img_List_Icon")->tag() == unlocked.Index; });
    robot.require(row != rows.end(), "the list of the unlocked choice is gone");
    expectUnlocked(robot, (*row)->find<Widget>("Img_List_Icon"), unlocked, "Img_Video_Lock", move);
    applyChoice(robot, form, static_cast<PromotionClass>(unlocked.Class),
                static_cast<int>(std::distance(rows.begin(), row)));
}

/// Every class of the list, each in its own way. Gives up when something is out of reach, as it is when a
/// pop-up has come between.
void designBoard(Robot& robot, PromotionForm& form, Visit& visit) {
    const auto buttons = classButtons(form);
    std::vector<int> numbers(kBoardClasses);
    std::iota(numbers.begin(), numbers.end(), 1);
    // The classes in an order of the seed's, so that no check leans on the board being made in one order.
    for (const int number : robot.inSomeOrder(numbers)) {
        const Widget* button = buttons[number - 1];
        const auto cls = static_cast<PromotionClass>(button->tag());
        if (visit.classesDone.contains(cls)) continue;
        if (!openClass(robot, form, button)) return;
        if (!visit.arrowsTried) {
            tryArrows(robot, form);
            visit.arrowsTried = true;
        }
        if (cls == PROMOTION_STICKER ? !placeStickers(robot, form)
                                     : !applyChoice(robot, form, cls, freeRow(robot.seed + number, 6)))
            return;
        visit.classesDone.insert(cls);
        if (cls == PROMOTION_FRAME) robot.shot("promotion-frames", 1);
        if (cls == kTappedClasses[robot.seed % std::size(kTappedClasses)]) return askForVideo(robot, form, visit, cls);
    }
    robot.shot("promotion-board", 1);
    // Someone else may have opened the board before the group was chosen.
    robot.expect(!visit.groupChosen || form.find("Btn_Close")->isVisible(), "choosing a group and the board",
                 "no close button came up");
    robot.click(form.find("Img_Way_Back")->worldPosition());
    expectZoom(robot, form, 0.5f, "tapping beside the large board");
    robot.shot("promotion-done", 1);
}

const Script<PromotionForm> script([](Robot& robot, PromotionForm& form) {
    auto& visit = memoryOf<Visit>(form);
    if (form.isFinished()) return;
    if (visit.classesDone.size() == kBoardClasses && robot.tap("Btn_Close")) {
        robot.wait(0.1f);
        return robot.expect(form.isFinished(), "tapping the close button", "the result did not come");
    }
    if (isBoardView(form)) {
        if (visit.unlocking) {
            if (isBackFromVideo(robot, *visit.unlocking, visit.askedAt, "game::PromotionForm"))
                useUnlocked(robot, form, visit);
            return;
        }
        if (visit.classesDone.size() < kBoardClasses) return designBoard(robot, form, visit);
        return robot.click(form.find("Img_Way_Back")->worldPosition());
    }
    // The close button is earned on the form that saw both a group and a change of the board chosen. Someone else
    // may have done either before, on this form or on another: a group is chosen again, and unless that brings the
    // close button, the board is designed again.
    if (!form.find("Btn_Close")->isVisible()) visit.groupChosen = false;
    robot.wait(1.6f);
    robot.shot("promotion-start", 1.8f);
    // A list of groups that was scrolled away is back at its top after a visit to the board.
    chooseGroup(robot, form, visit);
    if (!form.find("Btn_Close")->isVisible()) {
        visit.classesDone.clear();
    } else if (visit.classesDone.size() == kBoardClasses) {
        return;
    }
    if (!robot.tap("Panel_Board_Click")) return;
    expectZoom(robot, form, 1, "tapping the small board");
    designBoard(robot, form, visit);
});

} // namespace
} // namespace game
