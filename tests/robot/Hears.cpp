#include "tests/robot/Hears.h"

#include "tests/robot/Ledger.h"

#include <filesystem>

namespace game {
namespace {

/// "sound/prompt_candy.ogg" is "prompt_candy".
std::string nameOf(const std::string& file) { return std::filesystem::path(file).stem().string(); }

/// The animals' lines, by the occasions that each animal has a line for.
constexpr const char* kAnimals[] = {"fox", "rabbit", "bear", "pig"};
/// The assistant's lines.
constexpr const char* kAssistantsLines[] = {
    "clock_in",           "praise_clean",     "praise_great",   "praise_helper",    "work_carts",
    "work_goods",         "work_produce",     "work_promotion", "work_fire_safety", "work_candy",
    "work_toys",          "work_drinks",      "cheer",          "work_warehouse",   "praise_proud",
    "shop_opens",         "shop_closes",      "welcome",        "prompt_rotten",    "prompt_fresh",
    "prompt_goods",       "prompt_candy",     "prompt_drinks",  "prompt_toys",      "prompt_warehouse",
    "prompt_fire_safety", "prompt_promotion", "greeting"};

} // namespace

int Earful::times(std::string_view sound, double from) const {
    return static_cast<int>(std::ranges::count_if(
        sounds, [&](const Played& played) { return played.at >= from && played.sound == sound; }));
}

std::vector<std::string> Earful::heard(const std::function<bool(std::string_view)>& passes, double from) const {
    std::vector<std::string> found;
    for (const Played& played : sounds) {
        if (played.at >= from && passes(played.sound)) found.push_back(played.sound);
    }
    return found;
}

std::vector<std::string> Earful::justHeard() const {
    std::vector<std::string> found;
    for (const Played& played : sounds) {
        if (played.glance == lastGlance) found.push_back(played.sound);
    }
    return found;
}

std::optional<double> Earful::first(std::string_view sound) const {
    const auto found = std::ranges::find(sounds, sound, &Played::sound);
    return found == sounds.end() ? std::nullopt : std::optional(found->at);
}

std::optional<double> Earful::since(const std::string& state, bool is) const {
    if (!is) {
        states.erase(state);
        return {};
    }
    return states.try_emplace(state, now).first->second;
}

std::optional<double> Earful::latch(const std::string& state, bool is) const {
    if (const auto known = latched.find(state); known != latched.end()) return known->second;
    if (!is) return {};
    return latched[state] = now;
}

std::vector<AnyHears>& AnyHears::all() {
    static std::vector<AnyHears> tables;
    return tables;
}

std::string animalOf(std::string_view sound) {
    for (const std::string_view animal : kAnimals) {
        if (sound.starts_with(animal) && sound.size() > animal.size() && sound[animal.size()] == '_')
            return std::string(animal);
    }
    return {};
}

bool isVoice(std::string_view sound) {
    return std::ranges::find(kAssistantsLines, sound) != std::end(kAssistantsLines) || !animalOf(sound).empty();
}

std::string lineOf(const RoleArmature& customer, const char* occasion) {
    return format("%s_%s", customer.role->Name.c_str(), occasion);
}

Earful& Ear::hear(const Node& screen, const std::vector<std::string>& unheard, double now, Switch sound,
                  bool isNewScene) {
    constexpr double kSecondsPerGlance = 0.1;
    // A screen that leaves the scene and comes back, as the hall or the title, keeps what it heard. A new scene hears
    // what was played as it was built, before this glance.
    Earful& earful = earfuls[&screen];
    if (met.insert(screen)) {
        earful = {};
        earful.cameWithItsScene = isNewScene;
        if (isNewScene) {
            for (const std::string& file : coming)
                earful.sounds.push_back({nameOf(file), -kSecondsPerGlance, glances - 1});
        }
        if (behind) {
            for (const std::string& file : *behind)
                earful.sounds.push_back({nameOf(file), -kSecondsPerGlance, glances - 1});
        }
    } else {
        // Its time runs only while it stands in the running scene, not under a mini-game or out of the scene.
        earful.hasComeBack = earful.lastGlance != glances - 1;
        earful.sawBefore = !earful.hasComeBack;
        earful.now += earful.hasComeBack ? kSecondsPerGlance : now - lastNow;
    }
    earful.lastGlance = glances;
    now = earful.now;
    earful.isSilent = sound.isSilent;
    if (sound.mayBeOff) earful.silentAt(now);
    for (const std::string& file : unheard) earful.sounds.push_back({nameOf(file), now, glances});
    return earful;
}

void Earful::silentAt(double glance) {
    if (silences.empty() || silences.back().second < glance - kGlanceSlack) silences.emplace_back(glance, glance);
    silences.back().second = glance;
}

bool Earful::wasSilent(double from, double to) const {
    return std::ranges::any_of(silences, [&](const auto& silence) {
        return silence.first <= to + kGlanceSlack && silence.second >= from - kGlanceSlack;
    });
}

void Ear::listen(Robot& robot) {
    const std::vector<RecordingAudio::Unheard> played = std::exchange(robot.sounds->unheard, {});
    const Scene* before = std::exchange(lastScene, Director::instance().runningScene());
    const bool isNewScene = before != lastScene;
    std::vector<std::string> unheard;
    unheard.reserve(played.size());
    for (const RecordingAudio::Unheard& sound : played) unheard.push_back(sound.file);
    // What the scene that has just left played in its last steps was heard by the screens that stood in it, even
    // where it was cut short as the next scene came.
    if (isNewScene) {
        for (auto& [screen, earful] : earfuls) {
            if (earful.lastGlance != glances - 1) continue;
            for (const RecordingAudio::Unheard& sound : played) {
                if (sound.scene == before) earful.sounds.push_back({nameOf(sound.file), earful.now, earful.lastGlance});
            }
        }
        // A scene that has died, as a mini-game's does, has nothing to come back to.
        if (scenesLeft.contains(before)) {
            std::vector<std::string>& left = leftBehind[before];
            left.clear();
            for (const RecordingAudio::Unheard& sound : played) {
                if (sound.scene == before) left.push_back(sound.file);
            }
        }
    }
    std::erase_if(leftBehind, [&](const auto& left) { return !scenesLeft.contains(left.first); });
    const double now = robot.sceneRunSeconds();
    // Nothing is missed while the sound is off or being switched; a click of the very tap that switched it off is no
    // fault, nor is a sound of a moment in which it was switched on.
    const SoundSwitch& books = robot.ledger().sound;
    const bool isOff = !books.isOn() && !books.isTurning();
    const bool hasTurned = std::exchange(turns, books.turns()) != turns;
    const bool wasOffBefore = std::exchange(wasOff, isOff);
    const Switch sound{!books.isOn() || books.isTurning(), isOff && wasOffBefore && !hasTurned};
    // What plays while a scene fades out may be the next one's, which is built as the fade starts. A scene asked for
    // while another came, as the title is when the child leaves the game as the night comes, is built before the one
    // that came shows, and shows after it: what it played is kept until no change is under way.
    const auto keepComing = [&] {
        if (!Director::instance().isChangingScene()) coming.clear();
        coming.insert(coming.end(), unheard.begin(), unheard.end());
    };
    Scene* running = Director::instance().runningScene();
    if (!running || !robot.looksOver) {
        keepComing();
        return;
    }
    const auto look = [&](auto& self, Node& node) -> void {
        if (!node.isVisible()) return;
        if (dynamic_cast<const Layer*>(&node)) {
            Earful* earful = nullptr;
            for (const AnyHears& table : AnyHears::all()) {
                if (!table.judges(node)) continue;
                if (!earful) earful = &hear(node, unheard, now, sound, isNewScene);
                for (const Heard<Node>& row : table.rows) {
                    if (const Difference difference = row.differs(robot, node, *earful)) {
                        robot.expect(false, "listening to " + Robot::kindOf(node),
                                     format("%s %s; it must play %s", row.sound, difference->c_str(), row.mustPlay));
                    }
                }
            }
        }
        for (const auto& child : node.children()) self(self, *child);
    };
    scenesLeft.insert(*running);
    const auto left = isNewScene ? leftBehind.find(running) : leftBehind.end();
    behind = left != leftBehind.end() ? &left->second : nullptr;
    look(look, *running);
    behind = nullptr;
    if (left != leftBehind.end()) leftBehind.erase(left);
    // What a screen that has died heard goes with it.
    std::erase_if(earfuls, [&](const auto& earful) { return !met.contains(earful.first); });
    keepComing();
    lastNow = now;
    ++glances;
}

} // namespace game
