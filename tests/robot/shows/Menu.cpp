// What the menu over the game scene shows beside its boards: which menu, its buttons folded or not, the way
// back and the offers.
#include "Classes/WindowTable.h"
#include "Classes/hall/HallForm.h"
#include "Classes/ui/NavMenuForm.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

/// The buttons that fold out of the hall's menu, and into it.
constexpr const char* kFoldingButtons[] = {"Btn_Home", "Btn_Shop", "Btn_Capture"};

const WindowRow* rowOf(Robot& robot) { return findWindow(robot.window()); }

/// Whether the offer's animation is the gift box's or the mini-game's, by its clips; nothing for another.
std::optional<bool> isGift(const std::string& clip) {
    if (clip.starts_with("liwuhe_")) return true;
    if (clip.starts_with("xiaoyouxi_")) return false;
    return {};
}

const Shows<NavMenuForm> menuShows({
    {"which menu", "the hall's menu in the hall, a station's menu on every other window",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         const WindowRow* row = rowOf(robot);
         if (!row) return {};
         const bool hall = isSeen(partOf(robot, menu, "Panel_HallMenu"));
         const bool station = isSeen(partOf(robot, menu, "Panel_GameMenu"));
         if (hall == station) return hall ? "shows both menus" : "shows neither menu";
         if (hall != (row->menu == MenuKind::Hall)) return hall ? "shows the hall's menu" : "shows a station's menu";
         return {};
     }},
    {"the back button", "on a station's menu, but at the till; none where the window has no menu",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         const WindowRow* row = rowOf(robot);
         const Node& back = partOf(robot, menu, "Btn_Back");
         if (!row || row->menu == MenuKind::Hall || !isStill(back, menu)) return {};
         return unlessEqual(isSeen(back), row->menu == MenuKind::Station && row->id != WINDOW_ID_CHECKOUT);
     }},
    {"the hall's menu folded or open", "either the open button alone, or the close button with every button folded out",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         Node& hallMenu = partOf(robot, menu, "Panel_HallMenu");
         // A button tapped leads to a question or a window that stands over the hall.
         const Node* hall = findForm<HallForm>(WINDOW_ID_HALL);
         if (!hall || robot.topScreen() != hall || !isSeen(hallMenu)) return {};
         // Judged once the buttons have stopped folding; the open and the close button turn at once.
         for (const char* name : {"Btn_Home", "Btn_Shop", "Btn_Capture", "Btn_SoundOn", "Btn_SoundOff", "Btn_Skin"}) {
             if (!isStill(partOf(robot, menu, name), menu)) return {};
         }
         const bool open = isSeen(partOf(robot, menu, "Btn_Close"));
         if (open == isSeen(partOf(robot, menu, "Btn_Open"))) return "shows both the open and the close button";
         for (const char* name : kFoldingButtons) {
             if (isSeen(partOf(robot, menu, name)) != open)
                 return format("%s %s", open ? "leaves folded" : "leaves out", name);
         }
         const bool soundShown =
             isSeen(partOf(robot, menu, "Btn_SoundOn")) || isSeen(partOf(robot, menu, "Btn_SoundOff"));
         if (soundShown != open) return open ? "leaves the sound button folded" : "leaves out the sound button";
         if (!isSeen(partOf(robot, menu, "Btn_Skin"))) return "hides the skin button";
         return {};
     }},
    {"the offers", "on every window that has room for them, and on no other",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         const WindowRow* row = rowOf(robot);
         if (!row) return {};
         return unlessEqual(isSeen(partOf(robot, menu, "Panel_AdLayout")), row->adPlace != AdPlace::Hidden);
     }},
    {"the turning offer", "the animation of a gift box or of a mini-game, once one has come",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         Node& block = partOf(robot, menu, "Panel_AdBlock");
         if (!isSeen(block) || !isSeen(partOf(robot, menu, "Panel_AdLayout"))) return {};
         const Skeleton* animation = firstOfKind<Skeleton>(block);
         if (!animation) return "shows an empty place";
         if (!isGift(animation->currentAnimation())) return format("plays %s", animation->currentAnimation().c_str());
         return {};
     }},
});

} // namespace
} // namespace game
