#include "Classes/Entity/ItemList.h"
#include "Classes/stations/CakeForm.h"
#include "tests/robot/scripts/Choices.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

using Step = CakeForm::Step;

/// How a bake ends: too early, at the right moment, or never stopped.
enum class Bake { Early, Good, Burned };

/// The two bad bakes in an order of the seed's, and then the good one, so that each tip shows once.
Bake bakeNumber(int bake, unsigned seed) {
    if (bake >= 2) return Bake::Good;
    return (bake == 0) == (seed % 2 == 0) ? Bake::Early : Bake::Burned;
}

constexpr const char* kTipShots[] = {"cake-tip-not-baked", "cake-tip", "cake-tip-burned"};

/// One of them, by the seed, is also tried behind its video.
constexpr CakeForm::ToolClass kToolClasses[] = {CakeForm::Cream, CakeForm::Body, CakeForm::Decoration};

constexpr const char* kTips[] = {"imgs/cake/kaoxiang_btn_not_baked.png", "imgs/cake/kaoxiang_btn_great.png",
                                 "imgs/cake/kaoxiang_btn_burned.png"};
/// The oven's face through the bake, in the same order: it stays as it was when the bake stopped.
constexpr const char* kOvenFaces[] = {"imgs/cake/ui_cake_oven_face1.png", "imgs/cake/ui_cake_oven_face2.png",
                                      "imgs/cake/ui_cake_oven_face3.png"};

/// What one visit has done so far: the script is called afresh for every move.
struct Visit {
    int bakes = 0;
    Bake bake = Bake::Good;
    /// Whether the robot stopped the bake whose tip is to come, as `bake` asked.
    bool stopped = false;
    bool posed = false;
    bool thrownAway = false;
    bool arrowsTried = false;
    bool videoTried = false;
    /// The locked item whose video was asked for, until it is applied.
    const CakeItem* unlocking = nullptr;
    double askedAt = 0;
};

bool isOpen(CakeForm& form) { return form.find("Img_Oven_Window_Open")->isVisible(); }

constexpr auto kHandlePicture = "ui_cake_circle.png";

/// Whether the cake shows the crust of a cake that is not baked yet, and no baked or burned cover over it.
bool looksRaw(const CakeWidget& cake) {
    const auto* head = cake.image->find<ImageView>("Item_Status_Head");
    return head->isVisible() &&
           head->picture().name() ==
               format("imgs/cake/glass/ui_cake_glass_mask%d.png", static_cast<int>(CakeWidget::Raw)) &&
           !cake.image->find("Item_Cover")->isVisible();
}

/// Whether the decoration shows the ring of its handle, which a selected one wears.
bool looksSelected(const DecorationNode& decoration) {
    return decoration.isShown() && std::ranges::any_of(decoration.children(), [](const auto& child) {
               const auto* sprite = dynamic_cast<const Sprite*>(child.get());
               return sprite && sprite->isVisible() && sprite->picture().name() == kHandlePicture;
           });
}

/// Whether the decoration shows the item's picture.
bool shows(const DecorationNode& decoration, const CakeItem& item) {
    return std::ranges::any_of(decoration.children(), [&](const auto& child) {
        const auto* sprite = dynamic_cast<const Sprite*>(child.get());
        return sprite && sprite->isVisible() && sprite->picture().name() == item.SmallIcon;
    });
}

void bake(Robot& robot, CakeForm& form, Visit& visit) {
    CakeWidget* cake = form.getCake();
    if (robot.reachable("Panel_Oven_Collision")) robot.shot("cake-oven");
    const Step step = form.getStep();
    if (robot.tap("Img_Oven_Open")) {
        robot.step();
        if (step == Step::OvenCold) {
            return robot.expect(form.find("Img_Oven_Close")->isVisible() && !form.find("Img_Oven_Open")->isVisible(),
                                "switching the cold oven on", "the oven does not preheat");
        }
        visit.bake = bakeNumber(visit.bakes++, robot.seed);
        return robot.expect(form.getStep() == Step::Baking && form.find("Img_Oven_Close")->isVisible(),
                            "switching the oven on with the cake inside", "it does not bake");
    }
    if (robot.tap("Panel_Oven_Collision")) {
        robot.step();
        return robot.expect(isOpen(form) && cake->isEnabled(), "tapping the oven's door",
                            "the door is not open, or the cake cannot be taken");
    }
    if (robot.drag(cake)) {
        const bool intoOven = step < Step::Baked;
        robot.wait(intoOven ? 0.6f : 1.2f);
        if (intoOven) {
            return robot.expect(form.getStep() == Step::ReadyToBake && !isOpen(form) &&
                                    cake->image->parent() == form.find("Img_Oven"),
                                "putting the cake into the oven", "it is not in the closed oven");
        }
        return robot.expect(form.getStep() == Step::Decorating && cake->image->parent() != form.find("Img_Oven"),
                            "taking the baked cake out", "it is not on its holder");
    }
    if (const auto* tip = dynamic_cast<const ImageView*>(form.seek("Img_Bake_Tip"))) {
        const std::string move = "stopping the bake";
        // Someone else may have started or stopped this bake: the tip then tells what the oven's face showed.
        const std::string face = form.find<ImageView>("Img_Oven_Progress")->picture().name();
        const auto stage = std::ranges::find(kOvenFaces, face) - std::begin(kOvenFaces);
        if (stage < std::ssize(kTipShots)) robot.shot(kTipShots[stage], 0.5f);
        robot.expect(stage < std::ssize(kTips) && tip->picture().name() == kTips[stage] &&
                         (!visit.stopped || tip->picture().name() == kTips[static_cast<int>(visit.bake)]),
                     move, format("the tip shows %s, the oven %s", tip->picture().name().c_str(), face.c_str()));
        visit.stopped = false;
        robot.wait(1);
        if (!robot.tap(dynamic_cast<Widget*>(tip->parent()))) return;
        robot.step();
        if (stage == static_cast<int>(Bake::Good)) {
            return robot.expect(form.getStep() == Step::Baked, "closing the tip of a good bake",
                                "the cake cannot be taken out");
        }
        return robot.expect(form.getStep() == Step::ReadyToBake && looksRaw(*cake), "closing the tip of a bad bake",
                            "the cake is not raw in the oven again");
    }
    visit.stopped = false;
    if (form.getStep() != Step::Baking || !robot.reachable("Img_Oven_Close")) return;
    // The bake's own clock: each stretch of the gauge gives the crust its look.
    const bool stop = (visit.bake == Bake::Early && cake->getStatus() == CakeWidget::Baking) ||
                      (visit.bake == Bake::Good && cake->getStatus() == CakeWidget::Baked);
    if (!stop) return;
    robot.shot("cake-baking", 0.8f);
    // The oven stops as the finger lifts, which may be a moment too late for a stage that is about to run out: its
    // face is then a tenth of its way from the next dot.
    const auto* face = form.find<ImageView>("Img_Oven_Progress");
    const int dot =
        static_cast<int>(std::ranges::find(kOvenFaces, face->picture().name()) - std::begin(kOvenFaces)) + 1;
    const Vec2 from = form.find(format("Img_Progress_Dot%d", dot))->position();
    const Vec2 to = form.find(format("Img_Progress_Dot%d", dot + 1))->position();
    const bool endsSoon = distance(face->position(), to) < 0.1f * distance(from, to);
    visit.stopped = robot.tap("Img_Oven_Close") && !endsSoon;
}

/// The cake shows the item that was tapped: its cream, its body, or a new decoration, selected.
void expectApplied(Robot& robot, CakeForm& form, const CakeItem& item, std::size_t decorationsBefore,
                   const std::string& move) {
    const CakeWidget* cake = form.getCake();
    const auto& decorations = form.getDecorations();
    if (item.Type == CakeForm::Cream) {
        const auto* cream = cake->image->find<ImageView>("Item_Cream");
        robot.expect(cream->isVisible() && cream->picture().name() == item.BigIcon, move,
                     "the cake does not show the cream on it");
    } else if (item.Type == CakeForm::Body) {
        robot.expect(cake->image->picture().name() == item.BigIcon, move, "the cake does not show it");
    } else {
        robot.expect(decorations.size() == decorationsBefore + 1 && shows(*decorations.back(), item) &&
                         looksSelected(*decorations.back()),
                     move, "no selected decoration came");
    }
}

/// Taps an item of the class; false when something came between.
const CakeItem* choose(Robot& robot, CakeForm& form, CakeForm::ToolClass toolClass, int row) {
    const auto* list = form.find<ListView>("List_Tools");
    if (!robot.tap(format("Btn_Item_%d", toolClass))) return nullptr;
    const auto items = ItemList::getInstance()->getCakeItemsByClass(toolClass);
    robot.expect(list->items().size() == items.size(), format("opening the list of class %d", toolClass),
                 format("it lists %zu rows for %zu items", list->items().size(), items.size()));
    Widget* icon = choiceInRow(robot, form, row, "Btn_Up", "Btn_Down");
    const CakeItem* item = cakeItemPictured(robot.as<ImageView>(icon, "reading a choice").picture().name());
    robot.require(item && item->Type == toolClass, format("row %d of class %d holds no item of it", row, toolClass));
    const int chimes = played(robot, "cake_decorated");
    if (!robot.tap(icon)) return nullptr;
    robot.wait(0.6f);
    const std::string move = format("tapping item %d of class %d", item->ID, toolClass);
    robot.expect(form.tickOf(toolClass)->isVisible(), move, "its class is not ticked");
    robot.expect(hasPlayedOnceSince(robot, "cake_decorated", chimes), move, "cake_decorated did not play");
    return item;
}

/// Puts the finger down, slides it and lifts it, at a finger's pace.
void stroke(Robot& robot, Vec2 from, Vec2 to) {
    robot.press(from);
    robot.step();
    for (int i = 1; i <= 10; ++i) {
        robot.moveFinger(mix(from, to, static_cast<float>(i) / 10));
        robot.step();
    }
    robot.lift(to);
    robot.step();
}

void tapAt(Robot& robot, Vec2 point) {
    robot.click(point);
    robot.step();
}

/// Whether a finger at the point may go to the decoration, which takes touches in a circle about its centre that
/// grows with it: here the circle around its box, to be safe.
bool mayTake(const DecorationNode* decoration, Vec2 point) {
    const Rect box = decoration->worldBox();
    return distance(box.center(), point) < distance({}, box.size.extent()) / 2;
}

/// Whether some other decoration lies over the point, where it may take the finger instead.
bool isCoveredAt(const std::vector<DecorationNode*>& decorations, const DecorationNode* one, Vec2 point) {
    return std::ranges::any_of(decorations,
                               [&](const DecorationNode* other) { return other != one && mayTake(other, point); });
}

/// Where a stroke that turns the decoration begins: above its centre.
Vec2 turningGrip(const DecorationNode* decoration) {
    return decoration->worldPosition() +
           Vec2{0, std::max(decoration->contentSize().width, decoration->contentSize().height)};
}

/// Three decorations that the finger gets at their centre, the second of them above it too, in the order of the
/// list. Fewer when others lie over them, as those that a child added may.
std::vector<DecorationNode*> clearDecorations(const std::vector<DecorationNode*>& decorations) {
    std::vector<DecorationNode*> clear;
    for (DecorationNode* decoration : decorations) {
        if (clear.size() == 3 || isCoveredAt(decorations, decoration, decoration->worldPosition())) continue;
        if (clear.size() == 1 && isCoveredAt(decorations, decoration, turningGrip(decoration))) continue;
        clear.push_back(decoration);
    }
    return clear;
}

/// Throws away the decoration drawn highest of those that lie over another's centre, or else over the place above it
/// where a turn begins, or else the one that covers most of the `spots` where the robot puts its own, to make room
/// on the cake.
void clearAway(Robot& robot, CakeForm& form, const std::vector<Vec2>& spots) {
    const auto& decorations = form.getDecorations();
    const auto liesOver = [&](auto place) {
        return [&decorations, place](const DecorationNode* one) {
            return std::ranges::any_of(
                decorations, [&](const DecorationNode* other) { return other != one && mayTake(one, place(other)); });
        };
    };
    auto found = std::ranges::find_if(decorations.rbegin(), decorations.rend(),
                                      liesOver([](const DecorationNode* other) { return other->worldPosition(); }));
    if (found == decorations.rend())
        found = std::ranges::find_if(decorations.rbegin(), decorations.rend(), liesOver(turningGrip));
    // Else those that a child has moved or grown stand where the robot would put its own: the one that covers the
    // most of those places goes, and not one that the robot has just put in a place of its own.
    if (found == decorations.rend()) {
        found = std::ranges::max_element(
            decorations.rbegin(), decorations.rend(), std::less{}, [&](const DecorationNode* one) {
                return std::ranges::count_if(spots, [&](Vec2 spot) { return mayTake(one, spot); });
            });
    }
    const RefPtr<Node> unwanted = *found;
    stroke(robot, unwanted->worldPosition(), form.find("Img_Trash")->worldBox().center());
    robot.wait(0.6f);
    robot.expect(!unwanted->parent(), "dropping a decoration on the trash", "it is still on the cake");
}

/// Selects and deselects by taps, turns and resizes, drops one beside the cake and throws one away.
void handleDecorations(Robot& robot, CakeForm& form, Visit& visit) {
    const std::vector<DecorationNode*> decorations = clearDecorations(form.getDecorations());
    DecorationNode* first = decorations.front();
    tapAt(robot, first->worldPosition());
    robot.expect(looksSelected(*first), "tapping a decoration", "it is not selected");
    tapAt(robot, first->worldPosition());
    robot.expect(!looksSelected(*first), "tapping a selected decoration", "it is still selected");

    DecorationNode* turned = decorations[1];
    tapAt(robot, turned->worldPosition());
    const Vec2 center = turned->worldPosition();
    const float reach = distance(turningGrip(turned), center);
    const float rotation = turned->getRotation(), scale = turned->getScale();
    // From above its centre, where no other decoration is, to its left and a little farther out: the picture
    // points the way the finger went, half a turn, and grows by as much as the finger went farther.
    constexpr float kStretch = 1.25f;
    stroke(robot, turningGrip(turned), center + Vec2{-reach * kStretch, 0});
    const std::string turning = "turning and resizing a decoration";
    robot.expect(std::abs(std::remainder(turned->getRotation() - (rotation + 180), 360.f)) < 3, turning,
                 format("it turned from %.0f to %.0f degrees", rotation, turned->getRotation()));
    robot.expect(std::abs(turned->getScale() - std::clamp(scale * kStretch, DecorationNode::kSmallestScale,
                                                          DecorationNode::kLargestScale)) < 0.05f,
                 turning, format("it grew from %.2f to %.2f", scale, turned->getScale()));
    robot.expect(looksSelected(*turned), turning, "it is no longer selected");
    tapAt(robot, {20, 20});
    robot.expect(!looksSelected(*turned), "tapping beside the cake", "the decoration is still selected");

    DecorationNode* moved = decorations[2];
    const Vec2 home = moved->worldPosition();
    // Beside the cake, away from the trash.
    const Rect cake = form.getCake()->image->worldBox();
    stroke(robot, home, {cake.right() + 30, cake.bottom() + 30});
    robot.wait(0.2f);
    robot.expect(distance(moved->worldPosition(), home) < 1, "dropping a decoration beside the cake",
                 "it did not go back to its place");
    visit.posed = true;
}

void throwAway(Robot& robot, CakeForm& form, Visit& visit) {
    const auto& decorations = form.getDecorations();
    const std::size_t count = decorations.size();
    if (!choose(robot, form, CakeForm::Decoration, 0)) return;
    robot.expect(decorations.size() == count + 1, "tapping a decoration in the list", "no decoration came");
    const RefPtr<Node> unwanted = decorations.back();
    const Node* trash = form.find("Img_Trash");
    const Vec2 from = unwanted->worldPosition(), to = trash->worldBox().center();
    robot.press(from);
    robot.step();
    for (int i = 1; i <= 10; ++i) {
        robot.moveFinger(mix(from, to, static_cast<float>(i) / 10));
        robot.step();
        if (i == 5) robot.expect(trash->isVisible(), "picking a decoration up", "the trash did not show");
    }
    robot.lift(to);
    robot.step();
    robot.wait(0.6f);
    const std::string move = "dropping a decoration on the trash";
    robot.expect(decorations.size() == count && !unwanted->parent(), move, "it is still on the cake");
    robot.expect(!trash->isVisible(), move, "the trash is still shown");
    visit.thrownAway = true;
}

/// The first row of the class whose item is behind a video, or -1 when a video has opened them all.
int lockedRow(int toolClass) {
    const auto items = ItemList::getInstance()->getCakeItemsByClass(toolClass);
    const auto locked =
        std::ranges::find_if(items, [](const CakeItem* item) { return ChoiceStationForm::isLocked(*item); });
    return locked == items.end() ? -1 : static_cast<int>(std::distance(items.begin(), locked));
}

/// Taps a locked item of the seed's class: the offer of a video comes instead, and the cake stays as it was.
void askForVideo(Robot& robot, CakeForm& form, Visit& visit) {
    const int toolClass = kToolClasses[robot.seed % std::size(kToolClasses)];
    const int row = lockedRow(toolClass);
    if (row < 0) {
        visit.videoTried = true;
        return;
    }
    if (!robot.tap(format("Btn_Item_%d", toolClass))) return;
    Widget* icon = choiceInRow(robot, form, row, "Btn_Up", "Btn_Down");
    const CakeItem* locked = cakeItemPictured(robot.as<ImageView>(icon, "reading a choice").picture().name());
    robot.require(locked && locked->Type == toolClass,
                  format("row %d of class %d holds no item of it", row, toolClass));
    const CakeWidget* cake = form.getCake();
    const int cream = cake->getCreamCoverID(), body = cake->getGlassBodyID();
    const std::size_t count = form.getDecorations().size();
    const int chimes = played(robot, "cake_decorated");
    const auto applied = [&] {
        return cake->getCreamCoverID() != cream || cake->getGlassBodyID() != body ||
               form.getDecorations().size() != count || played(robot, "cake_decorated") != chimes;
    };
    if (!tapLocked(robot, icon, *locked, "ImgLock",
                   format("tapping the locked item %d of class %d", locked->ID, toolClass), applied))
        return;
    visit.videoTried = true;
    visit.unlocking = locked;
    visit.askedAt = robot.gameSeconds();
}

/// Back from the video and its pop-up, the item has lost its lock and applies.
void useUnlocked(Robot& robot, CakeForm& form, Visit& visit) {
    const CakeItem& unlocked = *visit.unlocking;
    const std::string move = format("watching the video for item %d of class %d", unlocked.ID, unlocked.Type);
    const auto items = ItemList::getInstance()->getCakeItemsByClass(unlocked.Type);
    const int row = static_cast<int>(std::distance(items.begin(), std::ranges::find(items, &unlocked)));
    // The list may have gone over to another class meanwhile.
    if (!robot.tap(format("Btn_Item_%d", unlocked.Type))) return;
    const auto& rows = form.find<ListView>("List_Tools")->items();
    robot.expect(row < std::ssize(rows) && rows[row]->find<Widget>("Img_List_Icon")->tag() == unlocked.ID, move,
                 format("the list of class %d does not hold it in row %d", unlocked.Type, row));
    expectUnlocked(robot, rows[row]->find<Widget>("Img_List_Icon"), unlocked, "ImgLock", move);
    const std::size_t count = form.getDecorations().size();
    if (!choose(robot, form, static_cast<CakeForm::ToolClass>(unlocked.Type), row)) return;
    visit.unlocking = nullptr;
    expectApplied(robot, form, unlocked, count,
                  format("tapping the unlocked item %d of class %d", unlocked.ID, unlocked.Type));
}

void decorate(Robot& robot, CakeForm& form, Visit& visit) {
    static constexpr struct {
        int row;
        Vec2 place;
    } kToppings[] = {{0, {-84, 78}}, {1, {0, 96}}, {3, {84, 78}}};
    const auto& decorations = form.getDecorations();
    CakeWidget* cake = form.getCake();

    if (!visit.arrowsTried) {
        const auto* list = form.find<ScrollView>("List_Tools");
        const Node* toolBar = form.find("Img_Tools_Bg");
        robot.waitUntil([&] { return robot.reachable("Btn_Item_1") && !toolBar->hasActions() && !list->hasActions(); });
        tryArrow(robot, list, "Btn_Down", 1);
        tryArrow(robot, list, "Btn_Up", -1);
        visit.arrowsTried = true;
    } else if (visit.unlocking) {
        if (isBackFromVideo(robot, *visit.unlocking, visit.askedAt, "game::CakeForm")) useUnlocked(robot, form, visit);
    } else if (!form.tickOf(CakeForm::Cream)->isVisible()) {
        const CakeItem* cream = choose(robot, form, CakeForm::Cream, freeRow(robot.seed + 5, 6));
        if (!cream) return;
        expectApplied(robot, form, *cream, decorations.size(), "tapping a cream");
        robot.shot("cake-creams", 1);
    } else if (!form.tickOf(CakeForm::Body)->isVisible()) {
        const CakeItem* body = choose(robot, form, CakeForm::Body, freeRow(robot.seed + 2, 6));
        if (!body) return;
        expectApplied(robot, form, *body, decorations.size(), "tapping a cake body");
        robot.shot("cake-bodies", 1);
    } else if (std::ranges::any_of(decorations, &DecorationNode::getStatus)) {
        robot.click({20, 20}); // A selected decoration takes the touches around it.
    } else if (!visit.posed && clearDecorations(decorations).size() < std::size(kToppings)) {
        // A child may have put decorations of its own where the robot puts them.
        const auto free = std::ranges::find_if(kToppings, [&](const auto& topping) {
            const Vec2 at = cake->image->worldPosition() + topping.place;
            return std::ranges::none_of(decorations, [&](const DecorationNode* other) {
                return mayTake(other, at) || mayTake(other, at + Vec2{0, 100});
            });
        });
        if (free == std::end(kToppings)) {
            std::vector<Vec2> spots;
            for (const auto& topping : kToppings) {
                const Vec2 at = cake->image->worldPosition() + topping.place;
                spots.insert(spots.end(), {at, at + Vec2{0, 100}});
            }
            return clearAway(robot, form, spots);
        }
        const auto [row, place] = *free;
        const std::size_t count = decorations.size();
        // Which decorations, by the seed, so that no check leans on the first rows of the list.
        const CakeItem* decoration = choose(robot, form, CakeForm::Decoration, freeRow(robot.seed + row, 12));
        if (!decoration) return;
        expectApplied(robot, form, *decoration, count, "tapping a decoration in the list");
        if (count + 1 == std::size(kToppings)) robot.shot("cake-decorating", 1);
        const Vec2 to = cake->image->worldPosition() + place;
        DecorationNode* topping = decorations.back();
        robot.press(topping->worldPosition());
        robot.moveFinger(to);
        robot.lift(to);
        robot.wait(0.5f);
        robot.expect(distance(topping->worldPosition(), to) < 1, "dragging a decoration over the cake",
                     "it did not stay where it was dropped");
    } else if (!visit.posed) {
        handleDecorations(robot, form, visit);
    } else if (!visit.videoTried) {
        askForVideo(robot, form, visit);
    } else if (!visit.thrownAway) {
        throwAway(robot, form, visit);
    } else if (robot.tap("Btn_Close")) {
        robot.wait(0.6f);
        robot.expect(form.getStep() == Step::HandingOver &&
                         std::ranges::none_of(decorations, [](auto* decoration) { return decoration->getStatus(); }),
                     "tapping the done button", "the cake is not to be handed over");
    }
}

const Script<CakeForm> script([](Robot& robot, CakeForm& form) {
    auto& visit = memoryOf<Visit>(form, form.getStep() == Step::OvenCold);
    if (form.getStep() < Step::Decorating) return bake(robot, form, visit);
    if (form.getStep() == Step::Decorating) return decorate(robot, form, visit);
    if (form.getCake()->isEnabled()) robot.shot("cake-done");
    if (!robot.drag(form.getCake())) return;
    robot.wait(1.2f);
    robot.expect(form.isFinished() && !form.getCake()->image->isVisible(), "handing the cake to the customer",
                 "the customer did not take it");
});

} // namespace
} // namespace game
