// What the cake counter shows: the oven's buttons and door, the crust as the bake goes, the cream, the body, the
// decorations and the ticks of the tool bar; and, in every list of choices, a lock on each choice behind a video.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/stations/CakeForm.h"
#include "Classes/stations/PromotionForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

using Step = CakeForm::Step;

constexpr const char* kOvenFaces[] = {"imgs/cake/ui_cake_oven_face1.png", "imgs/cake/ui_cake_oven_face2.png",
                                      "imgs/cake/ui_cake_oven_face3.png"};

/// The body that a cake has before one is chosen.
constexpr int kPlainBody = 11;

std::string crustPicture(int status) { return format("imgs/cake/glass/ui_cake_glass_mask%d.png", status); }

/// The crust that the cake shows: raw under its head, or baked, burned or not yet done under its cover.
std::optional<int> shownCrust(Robot& robot, const CakeWidget& cake) {
    const auto& head = partOf<ImageView>(robot, *cake.image, "Item_Status_Head");
    const auto& cover = partOf<ImageView>(robot, *cake.image, "Item_Cover");
    if (head.isVisible() == cover.isVisible()) return {};
    const std::string& shown = (head.isVisible() ? head : cover).picture().name();
    for (int status = CakeWidget::Raw; status <= CakeWidget::Burned; ++status) {
        if (shown == crustPicture(status) && (status == CakeWidget::Raw) == head.isVisible()) return status;
    }
    return {};
}

/// The crust that the bake has given the cake by now: the stretch of the gauge that the oven's face is on while
/// it bakes, a good bake's once it is out, and none again under a cream.
int crustByNow(Robot& robot, CakeForm& form) {
    const Step step = form.getStep();
    if (step == Step::Baking) {
        const auto& face = partOf<ImageView>(robot, form, "Img_Oven_Progress");
        const auto stage = std::ranges::find(kOvenFaces, face.picture().name()) - std::begin(kOvenFaces);
        return static_cast<int>(stage) + CakeWidget::Baking;
    }
    if (step < Step::Baked) return CakeWidget::Raw;
    return robot.ledger().cakeChosen(form).cream ? CakeWidget::Raw : CakeWidget::Baked;
}

bool isBaking(CakeForm& form) { return form.getStep() < Step::Decorating; }

/// What the oven has done on this visit, as its face running along the gauge shows it.
struct OvenSeen {
    bool runs = false;
    /// It was started, to warm it or to bake.
    bool started = false;
    /// It has baked the cake, and its bars keep the heat that it reached.
    bool baked = false;
};

const OvenSeen& ovenSeen(Robot& robot, CakeForm& form) {
    auto& oven = memoryOf<OvenSeen>(form);
    oven.runs = partOf(robot, form, "Img_Oven_Progress").hasActions();
    oven.started = oven.started || oven.runs;
    oven.baked = oven.baked || (oven.runs && form.getStep() == Step::Baking);
    return oven;
}

const Shows<CakeForm> cakeShows({
    {"the oven's buttons", "the stop button while the oven's face runs along its gauge, and else the start button",
     [](Robot& robot, CakeForm& form) -> Difference {
         if (!isBaking(form)) return {};
         const bool runs = partOf(robot, form, "Img_Oven_Progress").hasActions();
         const bool start = isSeen(partOf(robot, form, "Img_Oven_Open"));
         const bool stop = isSeen(partOf(robot, form, "Img_Oven_Close"));
         if (start == stop) return format("shows %s", start ? "both buttons" : "no button");
         if (stop != runs)
             return format("shows the %s button while the oven %s", stop ? "stop" : "start", runs ? "runs" : "stands");
         return {};
     }},
    {"the oven's door", "open from the tap on it until the cake is in or out, and else shut",
     [](Robot& robot, CakeForm& form) -> Difference {
         if (!isSeen(partOf(robot, form, "Panel_Mode_Make"))) return {}; // The oven has gone.
         const CakeWidget& cake = *form.getCake();
         const bool open = isSeen(partOf(robot, form, "Img_Oven_Window_Open"));
         if (open == isSeen(partOf(robot, form, "Img_Oven_Window_Close")))
             return format("shows %s", open ? "both doors" : "no door");
         // The cake may be taken once the door has opened, and the door shuts as it settles on the other side.
         if (cake.isEnabled() && !open) return "shows it shut, though the cake may be taken";
         if (!cake.isEnabled() && isStill(*cake.image, form) && open) return "shows it open with the cake in place";
         return {};
     }},
    {"the oven's warmth", "dark until the oven is first started, and from then on lit",
     [](Robot& robot, CakeForm& form) -> Difference {
         if (!isBaking(form)) return {};
         const OvenSeen& oven = ovenSeen(robot, form);
         const bool lit = isSeen(partOf(robot, form, "Img_Oven_HeatMask"));
         if (lit == oven.started) return {};
         return lit ? "shows lit in a cold oven" : "shows dark, though the oven was started";
     }},
    {"the heat bars",
     "lit while the oven runs and from the first bake on; dark before, and between the warming and "
     "the bake",
     [](Robot& robot, CakeForm& form) -> Difference {
         if (!isBaking(form)) return {};
         const OvenSeen& oven = ovenSeen(robot, form);
         const bool lit = oven.runs || oven.baked;
         for (const char* name : {"Img_Oven_HeatBar_1", "Img_Oven_HeatBar_2"}) {
             if (isSeen(partOf(robot, form, name)) != lit)
                 return format("%s %s", name, lit ? "shows dark, though the oven is hot" : "shows lit in a cold oven");
         }
         return {};
     }},
    {"the counter's halves", "the oven until the cake is out and the oven has gone; then the decorating tools",
     [](Robot& robot, CakeForm& form) -> Difference {
         const bool making = isSeen(partOf(robot, form, "Panel_Mode_Make"));
         const bool decorating = isSeen(partOf(robot, form, "Panel_Mode_Decoration"));
         if (making == decorating) return format("shows %s", making ? "both" : "neither");
         if (isBaking(form))
             return decorating ? Difference{"shows the decorating tools before the bake is over"} : Difference{};
         Node& ovenBox = partOf(robot, form, "Img_Oven");
         if (!isStill(ovenBox, form) || ovenBox.worldBox().intersects(windowBox())) return {};
         return making ? Difference{"shows the oven's half after the oven has gone"} : Difference{};
     }},
    {"the crust",
     "raw until the bake, then the look of the stretch of the gauge it is on; baked once out, "
     "and under a cream none",
     [](Robot& robot, CakeForm& form) -> Difference {
         const auto shown = shownCrust(robot, *form.getCake());
         if (!shown) return "shows no crust, or two";
         return unlessEqual(*shown, crustByNow(robot, form));
     }},
    {"the smoke", "over a cake that the bake has burned, and over no other",
     [](Robot& robot, CakeForm& form) -> Difference {
         const Node& cake = *form.getCake()->image;
         if (!isSeen(cake) || !isBaking(form)) return {};
         return unlessEqual(isSeen(partOf(robot, cake, "Particle_Smoke")),
                            crustByNow(robot, form) == CakeWidget::Burned);
     }},
    {"the trash", "while a decoration is held, and not after it is let go",
     [](Robot& robot, CakeForm& form) -> Difference {
         const Node& trash = partOf(robot, form, "Img_Trash");
         // Thrown away, a decoration falls in, and the trash goes a moment later.
         if (isBaking(form) || Director::instance().input().isFingerDown() || trash.hasActions()) return {};
         return isSeen(trash) ? Difference{"shows with nothing held"} : Difference{};
     }},
    {"the cream", "the cream chosen last, from its picture in the list, and none before",
     [](Robot& robot, CakeForm& form) -> Difference {
         if (!isSeen(*form.getCake()->image)) return {}; // Handed over.
         const auto& cream = partOf<ImageView>(robot, *form.getCake()->image, "Item_Cream");
         const CakeItem* chosen = robot.ledger().cakeChosen(form).cream;
         if (!chosen) return isSeen(cream) ? Difference{"shows a cream, though none was chosen"} : Difference{};
         if (!isSeen(cream)) return "shows no cream";
         return unlessEqual(cream.picture().name(), chosen->BigIcon);
     }},
    {"the cake's body", "the body chosen last, and the plain glass before",
     [](Robot& robot, CakeForm& form) -> Difference {
         // Reads the game's data: the plain glass, which is the body of a cake before one is chosen.
         const CakeItem* body = robot.ledger().cakeChosen(form).body;
         if (!body) body = ItemList::getInstance()->getCakeItemByID(kPlainBody);
         return body ? unlessEqual(form.getCake()->image->picture().name(), body->BigIcon) : Difference{};
     }},
    {"the decorations", "each decoration on the cake with the picture of the item it came from",
     [](Robot&, CakeForm& form) -> Difference {
         for (const DecorationNode* decoration : form.getDecorations()) {
             const CakeItem* item = ItemList::getInstance()->getCakeItemByID(decoration->getItemID());
             if (!item || !isStill(*decoration, form) || !isSeen(*form.getCake()->image)) continue;
             const bool shows = std::ranges::any_of(decoration->children(), [&](const auto& child) {
                 const auto* sprite = dynamic_cast<const Sprite*>(child.get());
                 return sprite && isSeen(*sprite) && sprite->picture().name() == item->SmallIcon;
             });
             if (!shows) return format("shows decoration %d without its picture", item->ID);
         }
         return {};
     }},
    {"the ticks of the tool bar",
     "a tick on cream once a cream is on the cake, and none before; on body once a body other than the plain one "
     "is, and on decorations once a decoration is",
     [](Robot& robot, CakeForm& form) -> Difference {
         if (isBaking(form)) return {};
         const CakeChosen chosen = robot.ledger().cakeChosen(form);
         const bool cream = chosen.cream != nullptr;
         if (isSeen(*form.tickOf(CakeForm::Cream)) != cream)
             return format("%s on cream", cream ? "does not show" : "shows, though no cream was chosen,");
         if (chosen.body && chosen.body->ID != kPlainBody && !isSeen(*form.tickOf(CakeForm::Body)))
             return "does not show on body, though one was chosen";
         if (!form.getDecorations().empty() && !isSeen(*form.tickOf(CakeForm::Decoration)))
             return "does not show on decorations, though one is on the cake";
         return {};
     }},
    {"the done button", "from the moment the cake has a cream, a body and a decoration, until it is tapped",
     [](Robot& robot, CakeForm& form) -> Difference {
         if (isBaking(form)) return {};
         const bool shows = isSeen(partOf(robot, form, "Btn_Close"));
         const bool ticked = std::ranges::all_of(std::array{CakeForm::Cream, CakeForm::Body, CakeForm::Decoration},
                                                 [&](int toolClass) { return isSeen(*form.tickOf(toolClass)); });
         if (form.getStep() == Step::HandingOver) return shows ? Difference{"shows after it was tapped"} : Difference{};
         return unlessEqual(shows, ticked);
     },
     // It pops in with a bounce.
     1},
});

/// The choice that a row of the list stands for, by the row's tag.
const Choice* choiceOfRow(const ChoiceStationForm& form, int id) {
    if (dynamic_cast<const CakeForm*>(&form)) return ItemList::getInstance()->getCakeItemByID(id);
    if (dynamic_cast<const PromotionForm*>(&form)) return ItemList::getInstance()->getPromotionByItemID(id);
    return nullptr;
}

const Shows<ChoiceStationForm> choiceShows({
    {"the locks in the list", "a lock on every choice behind a video that has not been watched, and on no other",
     [](Robot& robot, ChoiceStationForm& form) -> Difference {
         // Back from a video, the locks are shown anew once its pop-up has gone.
         if (robot.topScreen() != &form) return {};
         const auto* list = partIfAny<ListView>(form, "List_Tools");
         if (!list) return {};
         for (const auto& row : list->items()) {
             const Choice* choice = choiceOfRow(form, row->tag());
             if (!choice) continue;
             const Node* lock = nullptr;
             for (const char* name : {"ImgLock", "Img_Video_Lock"}) {
                 if (!lock) lock = partIfAny(*row, name);
             }
             if (!lock || !row->isShown()) continue;
             const bool locked = choice->IsUnlock && !Permission::getInstance()->isVideoUnlock(choice->KEY);
             // A row listed while its choice was locked may keep its lock after the video, until the pop-up that
             // brings the choice is tapped, or the list is made anew.
             static NodeSet listedLocked;
             if (locked) listedLocked.insert(*row);
             if (!locked && lock->isVisible() && listedLocked.contains(*row)) continue;
             if (lock->isVisible() != locked)
                 return format("%s choice %d", locked ? "leaves open" : "locks", choice->ID);
         }
         return {};
     },
     1},
    {"the pictures in the list", "in each row the small picture of its choice",
     [](Robot&, ChoiceStationForm& form) -> Difference {
         const auto* list = partIfAny<ListView>(form, "List_Tools");
         for (const auto& row : list ? list->items() : std::vector<RefPtr<Node>>{}) {
             const Choice* choice = choiceOfRow(form, row->tag());
             const auto* icon = partIfAny<ImageView>(*row, "Img_List_Icon");
             if (!choice || !icon || !isSeen(*icon)) continue;
             if (icon->picture().name() != choice->SmallIcon)
                 return format("shows %s for choice %d", icon->picture().name().c_str(), choice->ID);
         }
         return {};
     }},
});

} // namespace
} // namespace game
