/*
 * Builds four hidden hint nodes once and then only moves, shows and hides them. The finger alone
 * also runs an action, which is why it has its own way to stop. The idle wait is separate: it
 * lives on the timers of the node passed in and touches no hint itself.
 */
#include "Classes/ui/UIGuideForm.h"

namespace game {
namespace {

constexpr float kFingerSpeed = 400;
constexpr std::string_view kIdleKey = "idleHint";

bool isFingerDown() { return Director::instance().input().isFingerDown(); }

} // namespace

void UIGuideForm::createUI() {
    rootNode = addLayout("ui/UI_Guide.csb");
    clickAni = addHint(ANI_TAPPING_HAND, "Hint_Click");
    trackAni = addHint(ANI_SLIDING_FINGER, "Hint_Track");
    circleAni = addHint(ANI_CIRCLE, "Hint_Circle");
    indicatorAni = addHint(ANI_INDICATOR, "Hint_Indicator");
}

Node* UIGuideForm::addHint(AniId id, std::string name) {
    Node* hint = AniList::getInstance()->createPlaying(id);
    // An empty node stands in for a missing animation, so the show and hide methods need no null
    // check.
    if (!hint) hint = make<Node>();
    hint->setName(std::move(name));
    hint->setVisible(false);
    addChild(hint);
    return hint;
}

void UIGuideForm::showAt(Node* hint, Vec2 position) {
    hint->setPosition(position);
    hint->setVisible(true);
}

void UIGuideForm::showSlideGuide(Vec2 from, Vec2 to) {
    showAt(trackAni, from);
    startTrack({from, to});
}

void UIGuideForm::startTrack(const std::vector<Vec2>& points) {
    trackAni->stopAllActions();
    if (points.empty()) return;
    std::vector<ActionPtr> track = actionList(place(points.front()));
    // Each leg's time follows its length, which keeps the speed even: 800 units take 2 seconds.
    // The leading place() puts the finger back at the start on every round.
    for (std::size_t i = 1; i < points.size(); ++i) {
        track.push_back(moveTo(distance(points[i - 1], points[i]) / kFingerSpeed, points[i]));
    }
    track.push_back(delay(1));
    trackAni->run(repeatForever(sequence(std::move(track))));
}

void UIGuideForm::hideTrack() {
    trackAni->stopAllActions();
    hideGuide();
}

void UIGuideForm::hideCircle() {
    circleAni->setPosition({});
    circleAni->setVisible(false);
}

void UIGuideForm::whenIdle(Node* owner, float seconds, Callback show) {
    owner->scheduler().scheduleOnce(kIdleKey, seconds, [owner, seconds, show = std::move(show)] {
        if (!isFingerDown()) return show();
        // The same key serves the wait and this check on every update, so the new wait replaces
        // the check. With 5 seconds, a finger down at 5 and lifted at 8 brings the hint at about
        // 13.
        owner->scheduler().schedule(kIdleKey, 0, [owner, seconds, show] {
            if (!isFingerDown()) whenIdle(owner, seconds, show);
        });
    });
}

void UIGuideForm::autoHideGuide() {
    hideCircle();
    hideClick();
    hideIndicator();
    hideTrack();
}

} // namespace game
