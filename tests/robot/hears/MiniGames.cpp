// What the mini-games play: the countdown and the game's tune, a coin for each point, the verdict, the time won and
// lost, and the sounds that answer a pick of the cat game, a strike or an escape of the mouse game and a catch that
// costs the fishing time.
#include "tests/robot/shows/MiniGames.h"
#include "Classes/minigames/MiniFindCatScene.h"
#include "Classes/minigames/MiniFishingScene.h"
#include "Classes/minigames/MiniHitMouseScene.h"
#include "Classes/minigames/MiniTimedLayer.h"
#include "tests/robot/Hears.h"

namespace game {
namespace {

using namespace minigames;

/// Whether the sound could be heard in the step before this glance, by the robot's booking of the switch.
bool couldHear(const Earful& heard) { return !heard.wasSilent(heard.now - Earful::kGlanceSlack, heard.now); }

/// Books one more thing that calls for the sound: one that must be heard, where the robot could hear it as it came,
/// and one that may have been.
void callFor(const Earful& heard, const std::string& sound, bool mustBeHeard) {
    heard.tally(sound + " may", 1);
    heard.tally(sound + " must", mustBeHeard ? 1 : 0);
}

/// Books a call for the sound by a thing that the robot sees for the first time, in the step that it came: one that
/// must have been heard if the robot saw the screen at the glance before and could hear then.
void callForNew(const Earful& heard, NodeSet& met, const Node& thing, const std::string& sound) {
    ChangeRecord::noteRead(thing);
    if (met.insert(thing)) callFor(heard, sound, heard.sawBefore && couldHear(heard));
}

/// Whether the node is a sprite of that picture.
bool isSprite(const Node& node, std::string_view picture) {
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    return sprite && sprite->picture().name() == picture;
}

/// The sound, heard once for each thing that called for it in the step that it came. What was heard by the robot's
/// first glance at the screen may have been played before it came, as coins still flying in the game that it took the
/// place of.
Difference heardOnceEach(const Earful& heard, const std::string& sound, const char* things) {
    const int times = heard.times(sound, heard.came + Earful::kGlanceSlack / 2), must = heard.tally(sound + " must"),
              may = heard.tally(sound + " may");
    if (times < must || times > may)
        return format("plays %s %d times for %d %s", sound.c_str(), times, times < must ? must : may, things);
    return {};
}

/// The game's own tune, by the kind of game.
const char* tuneOf(const MiniBaseLayer& game) {
    if (dynamic_cast<const MiniHitMouseScene*>(&game)) return "mousebg";
    if (dynamic_cast<const MiniFindCatScene*>(&game)) return "catbg";
    return "fishbg";
}

const Hears<MiniBaseLayer> miniGameHears({
    {"the countdown", "321 as each of its three digits comes, and go as its last step does, once each",
     [](Robot&, MiniBaseLayer& game, const Earful& heard) -> Difference {
         static NodeSet met;
         for (const auto& child : game.children()) {
             const auto* digit = dynamic_cast<const Sprite*>(child.get());
             if (!digit || digit->picture().name().find("/countdown_") == std::string::npos) continue;
             callForNew(heard, met, *digit, digit->picture().name().ends_with("countdown_go.png") ? "go" : "321");
         }
         if (Difference digits = heardOnceEach(heard, "321", "digits")) return digits;
         return heardOnceEach(heard, "go", "goes");
     }},
    {"the tune", "the game's own tune while its countdown shows, with the sound on",
     [](Robot& robot, MiniBaseLayer& game, const Earful& heard) -> Difference {
         const bool counts = std::ranges::any_of(game.children(), [](const auto& child) {
             const auto* digit = dynamic_cast<const Sprite*>(child.get());
             return digit && digit->picture().name().find("/countdown_") != std::string::npos;
         });
         if (!counts || !couldHear(heard) || robot.sounds->isPlayingTune(tuneOf(game))) return {};
         const std::string& playing = robot.sounds->music;
         return format("is not %s but %s", tuneOf(game), playing.empty() ? "none" : playing.c_str());
     }},
    {"the coins", "coin1 as each star that flies from a catch lands on the score while the game is on",
     [](Robot&, MiniBaseLayer& game, const Earful& heard) -> Difference {
         const StarFlights::Landed landed = memoryOf<StarFlights>(game).look(game);
         for (int star = 0; star < landed.all; ++star)
             callFor(heard, "coin1", star < landed.scoring && heard.sawBefore && couldHear(heard));
         return heardOnceEach(heard, "coin1", "stars landed");
     }},
    {"the verdict",
     "gamewin once as a board that calls the game won comes, gameover once as one that calls it lost "
     "does, and neither before",
     [](Robot& robot, MiniBaseLayer&, const Earful& heard) -> Difference {
         Node* board = verdictBoard(robot);
         const std::optional<double> came = heard.latch("the board", board != nullptr);
         if (!came) {
             for (const char* sound : {"gamewin", "gameover"}) {
                 if (heard.times(sound) > 0) return format("plays %s before the board comes", sound);
             }
             return {};
         }
         // The board pops in with its title; the verdict is read once it stands still.
         if (!board || !isStill(*board, robot.scene())) return {};
         const bool isWon = isSeen(partOf(robot, *board, "Img_Success_Title"));
         const bool won = heard.latch("the board won", isWon).has_value();
         if (won != isWon) return {}; // Its title changed, which the board's own row judges.
         const char* wanted = won ? "gamewin" : "gameover";
         const char* other = won ? "gameover" : "gamewin";
         if (heard.times(other) > 0)
             return format("plays %s for a board that shows %s", other, won ? "a win" : "a loss");
         if (heard.times(wanted) > 1) return format("plays %s %d times", wanted, heard.times(wanted));
         if (heard.times(wanted) == 0 && !heard.wasSilent(*came - Earful::kGlanceSlack, *came))
             return format("has not played %s", wanted);
         return {};
     }},
});

const Hears<MiniFindCatScene> findCatHears({
    {"the pick", "catmiaomiao as the box picked shows the cat, and junk as one shows an empty pick, once each",
     [](Robot&, MiniFindCatScene& game, const Earful& heard) -> Difference {
         static NodeSet found, wrong;
         const std::vector<Box*> boxes = game.pieces<Box>();
         // After an empty pick the other boxes open too, the cat's with its cat: that is no pick.
         const bool isRevealing =
             std::ranges::any_of(boxes, [](const Box* box) { return box->currentAnimation() == "wrong_pick"; });
         for (const Box* box : boxes) {
             const std::string clip = box->currentAnimation();
             if (clip == "wrong_pick") callForNew(heard, wrong, *box, "junk");
             if (clip == "cat_found" && !isRevealing) callForNew(heard, found, *box, "catmiaomiao");
         }
         if (Difference cats = heardOnceEach(heard, "catmiaomiao", "cats found")) return cats;
         return heardOnceEach(heard, "junk", "empty picks");
     }},
});

const Hears<MiniHitMouseScene> hitMouseHears({
    {"the strike", "hitmouse once for each mouse that a strike makes dizzy, as it does",
     [](Robot&, MiniHitMouseScene& game, const Earful& heard) -> Difference {
         static NodeSet struck;
         for (const Mouse* mouse : game.pieces<Mouse>()) {
             if (mouse->currentAnimation().ends_with("_dizzy")) callForNew(heard, struck, *mouse, "hitmouse");
         }
         return heardOnceEach(heard, "hitmouse", "mice struck");
     }},
    {"the escape", "escape as each mouse that gets away sends the time it costs flying to the clock",
     [](Robot&, MiniHitMouseScene& game, const Earful& heard) -> Difference {
         static NodeSet met;
         const auto flying = timeFlights(game);
         if (const auto* flights = std::get_if<std::vector<TimeFlight>>(&flying)) {
             for (const TimeFlight& flight : *flights) callForNew(heard, met, *flight.node, "escape");
         }
         return heardOnceEach(heard, "escape", "mice that got away");
     }},
});

/// The flights of time seen at the glance before, which each play their sound as they land on the clock.
struct FlightsSeen {
    std::map<const Node*, int> flying;
    NodeSet alive;
};

const Hears<MiniTimedLayer> timedHears({
    {"the time", "increasetime as time won lands on the clock, and decreasetime as time lost does, once each",
     [](Robot&, MiniTimedLayer& game, const Earful& heard) -> Difference {
         auto& seen = memoryOf<FlightsSeen>(game);
         const auto flying = timeFlights(game);
         const auto* flights = std::get_if<std::vector<TimeFlight>>(&flying);
         if (!flights) return {}; // The clock's own row names a flight that brings no time it knows.
         // A flight gone since the last glance has landed, and sounded unless the game had ended.
         for (const auto& [flight, seconds] : seen.flying) {
             const bool landed = !seen.alive.contains(flight) ||
                                 std::ranges::find(*flights, flight, &TimeFlight::node) == flights->end();
             if (landed && !game.isOver())
                 callFor(heard, seconds > 0 ? "increasetime" : "decreasetime", heard.sawBefore && couldHear(heard));
         }
         seen.flying.clear();
         seen.alive.clear();
         for (const TimeFlight& flight : *flights) {
             seen.flying[flight.node] = flight.seconds;
             seen.alive.insert(*flight.node);
         }
         if (Difference won = heardOnceEach(heard, "increasetime", "flights of time won")) return won;
         return heardOnceEach(heard, "decreasetime", "flights of time lost");
     }},
});

const Hears<MiniFishingScene> fishingHears({
    {"the damage", "damage as each catch that costs time flashes over the game",
     [](Robot&, MiniFishingScene& game, const Earful& heard) -> Difference {
         static NodeSet met;
         for (const auto& child : game.children()) {
             if (isSprite(*child, "fish_attack_effect.png")) callForNew(heard, met, *child, "damage");
         }
         return heardOnceEach(heard, "damage", "flashes");
     }},
});

} // namespace
} // namespace game
