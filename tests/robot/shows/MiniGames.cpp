// What the mini-games show: the score, the target, and the verdict at the end.
#include "tests/robot/shows/MiniGames.h"
#include "Classes/minigames/MiniFindCatScene.h"
#include "Classes/minigames/MiniFishingScene.h"
#include "Classes/minigames/MiniHitMouseScene.h"

namespace game {

std::optional<int> numberOn(const Label& label) {
    const std::string& text = label.string();
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return {};
    return std::stoi(text);
}

Node* verdictBoard(Robot& robot) {
    Node* title = robot.scene().seek("Img_Success_Title");
    return title && title->parent() && isSeen(*title->parent()) ? title->parent() : nullptr;
}

StarFlights::Landed StarFlights::look(const minigames::MiniBaseLayer& game) {
    constexpr std::string_view kStar = "Minigames/Common/ui_minigame_floor_stars.png";
    std::vector<const Node*> now;
    for (const auto& child : game.children()) {
        const auto* star = dynamic_cast<const Sprite*>(child.get());
        if (star && star->picture().name() == kStar) now.push_back(star);
        if (star && star->picture().name() == kStar) ChangeRecord::noteRead(*star);
    }
    Landed landed;
    for (const Node* star : flying) landed.all += !alive.contains(star) || std::ranges::find(now, star) == now.end();
    landed.scoring = game.isOver() ? 0 : landed.all;
    flying = now;
    alive.clear();
    for (const Node* star : now) alive.insert(*star);
    return landed;
}

namespace {

using namespace minigames;

/// The game's index in the list, by the kind of its screen.
int indexOf(const MiniBaseLayer& game) {
    if (dynamic_cast<const MiniHitMouseScene*>(&game)) return 0;
    if (dynamic_cast<const MiniFindCatScene*>(&game)) return 1;
    return 2;
}

/// The score that the bar showed last, in the game that showed it, and the stars flying to it.
struct Score {
    std::optional<int> shown;
    StarFlights stars;
    /// A step that the score took wrong is seen at one glance only, and stays.
    std::string fault;
};

const Shows<MiniBaseLayer> miniGameShows({
    {"the score",
     "a count that goes up by one for each star that flies from a catch and lands on it while the game "
     "is on, and by nothing else",
     [](Robot& robot, MiniBaseLayer& game) -> Difference {
         auto& score = memoryOf<Score>(game);
         const std::optional<int> shown = numberOn(partOf<Label>(robot, game, "Label_Coin"));
         const StarFlights::Landed landed = score.stars.look(game);
         if (!score.fault.empty()) return score.fault;
         if (!shown) return "shows no number";
         const std::optional<int> before = std::exchange(score.shown, shown);
         if (!before) return {};
         if (*shown < *before + landed.scoring || *shown > *before + landed.all)
             return score.fault = format("goes from %d to %d as %d stars land on it", *before, *shown, landed.all);
         return {};
     }},
    {"the target", "the score that wins this game",
     [](Robot& robot, MiniBaseLayer& game) -> Difference {
         return unlessEqual(partOf<Label>(robot, game, "Label_Target").string(),
                            std::to_string(miniGameDatas[indexOf(game)].target));
     }},
    {"the verdict", "the score of the bar, the target, and a win only when the score reached the target",
     [](Robot& robot, MiniBaseLayer& game) -> Difference {
         Node* board = verdictBoard(robot);
         if (!board || !isStill(*board, robot.scene())) return {};
         const std::optional<int> bar = numberOn(partOf<Label>(robot, game, "Label_Coin"));
         const std::optional<int> target = numberOn(partOf<Label>(robot, game, "Label_Target"));
         const bool won = isSeen(partOf(robot, *board, "Img_Success_Title"));
         if (won == isSeen(partOf(robot, *board, "Img_Fail_Title"))) return "shows both titles, or neither";
         const std::optional<int> score =
             numberOn(partOf<Label>(robot, *board, won ? "Label_Ticket_1" : "Label_Ticket_2"));
         if (score != bar)
             return format("shows a score of %d, where the bar shows %d", score.value_or(-1), bar.value_or(-1));
         if (numberOn(partOf<Label>(robot, *board, "Label_Ticket_3")) != target)
             return "shows another target than the bar";
         if (bar && target && won != (*bar >= *target))
             return format("calls %d of %d a %s", *bar, *target, won ? "win" : "loss");
         return {};
     }},
});

/// The waves of boxes laid out in the cat game: a wave is a set of boxes on the stage that none of the last wave is in.
struct Waves {
    int laidOut = 0;
    /// The boxes of the last wave, forgotten as they die.
    NodeSet last;
};

/// The boxes on the stage, where the game lays them out. The boxes themselves are the play, which the score judges.
std::vector<Node*> boxesOnStage(const Node& panel) {
    std::vector<Node*> boxes;
    const auto seek = [&](auto& self, const Node& node) -> void {
        for (const auto& child : node.children()) {
            if (dynamic_cast<const Box*>(child.get()))
                boxes.push_back(child.get());
            else
                self(self, *child);
        }
    };
    seek(seek, panel);
    return boxes;
}

const Shows<MiniFindCatScene> findCatShows({
    {"the round", "the round of the boxes laid out, counted from 1 as they came, and before the first the first",
     [](Robot& robot, MiniFindCatScene& game) -> Difference {
         auto& waves = memoryOf<Waves>(game);
         const std::vector<Node*> boxes = boxesOnStage(partOf(robot, game, "Panel_Game"));
         const bool isNewWave =
             !boxes.empty() && std::ranges::none_of(boxes, [&](const Node* box) { return waves.last.contains(*box); });
         if (isNewWave) {
             ++waves.laidOut;
             waves.last.clear();
             for (const Node* box : boxes) waves.last.insert(*box);
         }
         return unlessEqual(partOf<Label>(robot, game, "Label_Round").string(),
                            std::to_string(std::max(waves.laidOut, 1)));
     }},
});

} // namespace
} // namespace game
