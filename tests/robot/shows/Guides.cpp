// What the hints, the forced guide and the message box show.
#include "Classes/Entity/MessageList.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/SkinForm.h"
#include "Classes/ui/AlertDialog.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/NavMenuForm.h"
#include "Classes/ui/UIGuideForm.h"
#include "tests/robot/Shows.h"
#include "tests/robot/shows/PerScreen.h"

namespace game {
namespace {

constexpr const char* kHints[] = {"Hint_Click", "Hint_Track", "Hint_Circle", "Hint_Indicator"};

const Shows<UIGuideForm> hintShows({
    {"the hints", "each hint that stands, the tapping hand, the circle and the pointer, within the window",
     [](Robot& robot, UIGuideForm& form) -> Difference {
         const Rect window{{}, Director::instance().winSize()};
         for (const char* name : kHints) {
             const Node& hint = partOf(robot, form, name);
             // The sliding finger moves along its track for as long as it shows, and is judged by its track's
             // ends no more than by the piece that it slides.
             if (!isSeen(hint) || !isStill(hint, form)) continue;
             if (!window.contains(hint.worldPosition()))
                 return format("shows %s at %.0f,%.0f, off the window", name, hint.worldPosition().x,
                               hint.worldPosition().y);
         }
         return {};
     }},
});

/// Whether the guide lets a finger through at that point of the window.
bool letsThrough(ForceGuideForm& guide, Vec2 point) { return !guide.onTouchBegan(Touch{point, point}); }

/// The widget that the guide must open its hole over: the skin button in the hall, the free wallpaper in the shop.
const Widget* guidedWidget(Robot&) {
    if (auto* shop = findForm<SkinForm>(WINDOW_ID_SKIN)) {
        Node* page = shop->seek("Panel_WallPage");
        return page ? page->seek<Widget>("Img_Btn_2") : nullptr;
    }
    NavMenuForm* menu = NavMenuForm::current();
    return menu ? menu->seek<Widget>("Btn_Skin") : nullptr;
}

bool isNear(Vec2 one, Vec2 other) { return std::abs(one.x - other.x) <= 2 && std::abs(one.y - other.y) <= 2; }

const Shows<ForceGuideForm> forcedGuideShows({
    {"the veil", "over everything while the wallpaper's guide is under way, and taking the touches it covers",
     [](Robot&, ForceGuideForm& guide) -> Difference {
         const bool shown = isSeen(*firstOfKind<ClippingNode>(guide));
         const bool done = KeyValueStore::instance().getBool(kSkinGuideDoneKey);
         if (shown && done) return "shows, though the wallpaper has been chosen";
         // A corner of the window, which no hole of the guide reaches.
         const Size window = Director::instance().winSize();
         const bool blocks = !letsThrough(guide, {2, 2}) || !letsThrough(guide, {window.width - 2, 2});
         if (shown != blocks)
             return shown ? "shows, though touches pass it" : "does not show, though it takes the touches";
         return {};
     }},
    {"the hole", "a rim and a pointer where a finger passes the veil, over the skin button and then the wallpaper",
     [](Robot& robot, ForceGuideForm& guide) -> Difference {
         if (!isSeen(*firstOfKind<ClippingNode>(guide))) return {};
         const Node& rim = partOf(robot, guide, "Img_Hole_Rim");
         const Node& pointer = partOf(robot, guide, "Node_Indicator");
         const bool hasHole = !guide.hole().size.empty();
         if (isSeen(rim) != hasHole) return hasHole ? "shows no rim round the hole" : "shows a rim round no hole";
         if (isSeen(pointer) != hasHole) return hasHole ? "points at no hole" : "points, though there is no hole";
         if (!hasHole) return {};
         const Rect box = rim.worldBox();
         const Vec2 center = box.center();
         if (!letsThrough(guide, center)) return "shows the rim where the veil takes the touches";
         if (letsThrough(guide, box.origin - Vec2{3, 3})) return "lets a finger through outside the rim";
         if (!isNear(pointer.worldPosition(), center)) return "points beside the hole";
         const Widget* guided = guidedWidget(robot);
         if (guided && isStill(*guided, *guided->parent()) && !box.contains(guided->worldBox().center()))
             return format("opens over another place than %s", guided->name().c_str());
         return {};
     }},
});

/// A question comes a moment after the tap that asks it.
constexpr double kSecondsToAsk = 1.5;

bool isQuestion(int message) { return message == MESSAGE_LEAVE_HALL || message == MESSAGE_LEAVE_STATION; }

/// The message whose text the panel shows, or null.
const Message* messageShown(const Node& panel) {
    const auto* text = const_cast<Node&>(panel).seek<Text>("Label_Content");
    if (!text || text->string().empty()) return nullptr;
    for (const int id :
         {MESSAGE_LEAVE_STATION, MESSAGE_NOT_ENOUGH_COINS, MESSAGE_PHOTO_SAVED, MESSAGE_NO_VIDEO, MESSAGE_WATCH_VIDEO,
          MESSAGE_RATE, MESSAGE_LEAVE_HALL, MESSAGE_NEEDS_CUSTOMER, MESSAGE_PHOTO_NOT_SAVED}) {
        const Message* message = MessageList::getInstance()->getMessageByID(id);
        if (message && message->MessageName == text->string()) return message;
    }
    return nullptr;
}

const Shows<AlertDialog> messageShows({
    {"the message", "a message of the game's; on leaving, the hall's question in the hall and a window's elsewhere",
     [](Robot& robot, AlertDialog& dialog) -> Difference {
         Node& panel =
             partOf(robot, dialog, isSeen(partOf(robot, dialog, "Panel_Dialog")) ? "Panel_Dialog" : "Panel_Video");
         const Message* message = messageShown(panel);
         if (!message) return "shows a text that is no message of the game's";
         if (!isQuestion(message->MessageID)) return {};
         // Judged as it comes. A question asked as the window changed may come in the next one, and a child may
         // leave the window from under it.
         auto& wanted = memoryPer<std::optional<int>>(dialog);
         if (!wanted && robot.secondsInWindow() < kSecondsToAsk) wanted = 0;
         if (!wanted) wanted = robot.window() == WINDOW_ID_HALL ? MESSAGE_LEAVE_HALL : MESSAGE_LEAVE_STATION;
         if (*wanted != 0 && message->MessageID != *wanted)
             return format("asks message %d, not %d", message->MessageID, *wanted);
         return {};
     }},
    {"the buttons",
     "yes and no under a question, OK under news; a star and the rate button under the rating's "
     "request, the video button under the video's",
     [](Robot& robot, AlertDialog& dialog) -> Difference {
         const bool isPlain = isSeen(partOf(robot, dialog, "Panel_Dialog"));
         if (isPlain == isSeen(partOf(robot, dialog, "Panel_Video"))) return "shows both panels or neither";
         Node& panel = partOf(robot, dialog, isPlain ? "Panel_Dialog" : "Panel_Video");
         const Message* message = messageShown(panel);
         if (!message) return {};
         std::vector<std::pair<const char*, bool>> wanted;
         if (isPlain) {
             const bool asks = isQuestion(message->MessageID);
             wanted = {{"Btn_Yes", asks}, {"Btn_No", asks}, {"Btn_OK", !asks}};
         } else {
             const bool rates = message->MessageID == MESSAGE_RATE;
             wanted = {{"Btn_RATE", rates}, {"Img_Star", rates}, {"Btn_Video", !rates}, {"Btn_Close", true}};
         }
         for (const auto& [name, shown] : wanted) {
             if (isSeen(partOf(robot, panel, name)) != shown)
                 return format("%s %s under message %d", shown ? "hides" : "shows", name, message->MessageID);
         }
         return {};
     }},
});

} // namespace
} // namespace game
