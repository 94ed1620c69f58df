// What each screen must say and play. The robot listens to every sound that the game plays, whoever plays, and at
// each glance lays what it heard while a screen stood before that screen's table, as it lays what the screen shows
// before the table of what it shows. A row names its sounds by their files' names ("prompt_candy", "coin"), never by
// the game's catalogue, so that a sound put in the wrong place is heard as the wrong one.
//     const Hears<SugarForm> candyHears({
//         {"the prompt", "put each candy in its jar, once, as the station opens",
//          [](Robot&, SugarForm&, const Earful& heard) { ... }},
//     });
#pragma once

#include "tests/robot/Shows.h"

namespace game {

/// One sound heard, by its file's name, and the glance at which it was heard, in the time that its screen stood and
/// by the ear's count of glances.
struct Played {
    std::string sound;
    double at;
    long glance;
};

/// All that the robot heard while one screen stood, from the glance at which it first saw the screen.
class Earful {
public:
    /// When the robot first saw the screen, and now, in the time that the screen stood in the running scene.
    double came = 0;
    double now = 0;
    /// The ear's glance at which it last saw the screen, and whether it has come back to the scene at this one.
    long lastGlance = -1;
    bool hasComeBack = false;
    /// Whether the robot saw the screen at the glance before this one: what this glance finds new was then made since,
    /// in the robot's hearing.
    bool sawBefore = false;
    /// Whether the robot first saw the screen as its scene came, having heard what was played as the scene was built.
    bool cameWithItsScene = false;
    std::vector<Played> sounds;

    double seconds() const { return now - came; }
    /// How often the sound was heard from `from` on.
    int times(std::string_view sound, double from = -1) const;
    /// The sounds heard from `from` on that pass the test.
    std::vector<std::string> heard(const std::function<bool(std::string_view)>& passes, double from = -1) const;
    /// The sounds heard at this glance.
    std::vector<std::string> justHeard() const;
    /// When the sound was first heard, if it was.
    std::optional<double> first(std::string_view sound) const;
    /// Since when the state that `is` says is there has been there, at every glance that asked: "since the station
    /// finished". The ear keeps it under that name until a glance finds the state gone.
    std::optional<double> since(const std::string& state, bool is) const;
    /// When the robot first saw the state that `is` says is there, kept for as long as the screen stands.
    std::optional<double> latch(const std::string& state, bool is) const;
    /// Counts `more` of a family of things, kept for as long as the screen stands, and says how many there are.
    int tally(const std::string& family, int more = 0) const { return tallies[family] += more; }
    /// Whether the sound was off, or being switched, at some glance from `from` to `to`, by the robot's booking of the
    /// switch: nothing plays then, and nothing is missed.
    bool wasSilent(double from, double to) const;
    bool wasSilent(double from) const { return wasSilent(from, now); }
    /// The sound was off at this glance and the last one, and not switched in between, so that a click made just
    /// before the switch is excused.
    bool isSilent = false;
    void silentAt(double glance);

    /// A glance is a tenth of a second; a sound played in the same step as the state that calls for it may be heard
    /// at the glance before the robot sees the state.
    static constexpr double kGlanceSlack = 0.15;

private:
    mutable std::map<std::string, double> states, latched;
    mutable std::map<std::string, int> tallies;
    /// The stretches of glances at which the sound was off.
    std::vector<std::pair<double, double>> silences;
};

/// One sound, or family of sounds, of a screen.
template <class Screen> struct Heard {
    const char* sound;    ///< "the prompt"
    const char* mustPlay; ///< "put each candy in its jar, once, as the station opens"
    std::function<Difference(Robot&, Screen&, const Earful&)> differs;
};

/// The table of one kind of screen, as the robot listens.
struct AnyHears {
    std::string screen;
    std::function<bool(const Node&)> judges;
    std::vector<Heard<Node>> rows;
    static std::vector<AnyHears>& all();
};

template <class Screen> struct Hears {
    explicit Hears(std::vector<Heard<Screen>> rows) {
        AnyHears table{Robot::kindOf(typeid(Screen)),
                       [](const Node& node) { return dynamic_cast<const Screen*>(&node) != nullptr; },
                       {}};
        for (Heard<Screen>& row : rows) {
            table.rows.push_back({row.sound, row.mustPlay,
                                  [differs = std::move(row.differs)](Robot& robot, Node& node, const Earful& heard) {
                                      return differs(robot, static_cast<Screen&>(node), heard);
                                  }});
        }
        AnyHears::all().push_back(std::move(table));
    }
};

/// What the robot hears: it takes in the sounds played since the last glance and lays them before the tables of the
/// screens in the scene, failing the run on the first row that hears something else than it must.
class Ear {
public:
    void listen(Robot& robot);

private:
    /// What the switch was at this glance, by the robot's books.
    struct Switch {
        bool mayBeOff;
        bool isSilent;
    };
    Earful& hear(const Node& screen, const std::vector<std::string>& unheard, double now, Switch sound,
                 bool isNewScene);

    NodeSet met;
    std::map<const Node*, Earful> earfuls;
    /// The switch at the glance before, by the books: whether it was off, and how often it had turned.
    bool wasOff = false;
    int turns = 0;
    /// The scene at the glance before, only compared, and what a scene that is yet to come may have played: a scene is
    /// built, and may speak, in the step before it shows, or while the one before it fades out.
    const Scene* lastScene = nullptr;
    std::vector<std::string> coming;
    /// The scenes that the robot has seen running, and what each played in its last steps before another came over
    /// it, for those of its screens that the robot meets only when it comes back: a window opened in the very step in
    /// which a mini-game came.
    NodeSet scenesLeft;
    std::map<const Scene*, std::vector<std::string>> leftBehind;
    const std::vector<std::string>* behind = nullptr;
    double lastNow = 0;
    long glances = 0;
};

/// Whether the sound is a spoken line, by its name: the assistant's and the customers'.
bool isVoice(std::string_view sound);
/// The animal whose line the sound is, "fox" for "fox_wait"; empty for any other sound.
std::string animalOf(std::string_view sound);
/// The line of that customer's animal for the occasion: "fox_wait", ...
std::string lineOf(const RoleArmature& customer, const char* occasion);

} // namespace game
