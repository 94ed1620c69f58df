/*
 * Shows how the day went and then pays for it. Building the screen reads the saved result of each
 * job, sets up that job's portrait and counts the happy customers in satisfiedCount. From there
 * each step starts the next: the close tap shrinks the card, a gift box comes in, a touch opens
 * it, and an event of its animation pays the coins that kPay holds for the count. The owner's
 * callback and the removal of the form come last.
 */
#include "Classes/hall/StasticForm.h"

#include "Classes/Entity/Progress.h"
#include "Classes/Entity/RoleList.h"
#include "Classes/ui/GameScene.h"

namespace game {
namespace {

/// By the number of satisfied customers.
constexpr struct {
    // Row n belongs to n satisfied customers, so a day without any still pays 10 and one with
    // three pays 150.
    int coins;
    const char* picture;
} kPay[kMaxJobsPerDay + 1] = {{10, "imgs/common/ui_reward_1.png"},
                              {50, "imgs/common/ui_reward_2.png"},
                              {100, "imgs/common/ani_jinbi_100.png"},
                              {150, "imgs/common/ani_jinbi_150.png"},
                              {200, "imgs/common/ani_jinbi_200.png"}};

void dropStarsInto(Node* portrait) {
    for (int number = 1; number <= 3; ++number) {
        Node* star = portrait->find(format("Img_Star_%d", number))->find("Img_Star");
        star->setVisible(true);
        star->setScale(5);
        star->setOpacity(0);
        // The stars set off after 0, 0.2 and 0.4 seconds and need half a second each, so the last
        // one has landed after 0.9.
        star->run(sequence(delay(static_cast<float>(number - 1) * 0.2f), spawn(fadeIn(0.5f), scaleTo(0.5f, 1))));
    }
}

} // namespace

// The count indexes the table unchecked, so it must lie between 0 and kMaxJobsPerDay.
int StasticForm::payFor(int satisfiedCustomers) { return kPay[satisfiedCustomers].coins; }

void StasticForm::show() { GameScene::running()->addPopLayer(this, kPopUpZ); }

void StasticForm::createUI() {
    rootWidget = addLayout("ui/UI_Stastic.csb");
    rootWidget->find("Img_Center")->setPosition(winSize.center() + Vec2{0, 50});
    rootWidget->find("Panel_Spine")->setPosition(winSize.center());
    // showJob decides which portraits are visible, and the line-up places just those, so it has to
    // come second.
    for (int job = 1; job <= kMaxJobsPerDay; ++job) showJob(job);
    lineUpPortraits();

    auto* closeButton = rootWidget->find<Widget>("Img_Close");
    closeButton->setCascadeOpacity(false);
    onTap(closeButton, [this, closeButton] { onClose(closeButton); });
    showFormAction(rootWidget, "Panel_Game", "Img_Center", 1);
}

void StasticForm::lineUpPortraits() {
    // The day's customers stand in the order of their jobs, from the left, with the row in the middle of the card
    // however many came.
    std::vector<Node*> shown;
    for (int job = 1; job <= kMaxJobsPerDay; ++job) {
        Node* portrait = rootWidget->find(format("Img_Hero_%d", job));
        if (portrait->isVisible()) shown.push_back(portrait);
    }
    if (shown.empty()) return;
    // The first two slots give the spacing even when their portraits are hidden. They are read
    // before the loop below moves anything.
    const float first = rootWidget->find("Img_Hero_1")->position().x;
    const float step = rootWidget->find("Img_Hero_2")->position().x - first;
    const float middle = first + step * static_cast<float>(kMaxJobsPerDay - 1) / 2;
    for (std::size_t place = 0; place < shown.size(); ++place) {
        // Three portraits stand -1, 0 and 1 steps from the middle, two stand -0.5 and 0.5 steps
        // from it.
        const float fromMiddle = static_cast<float>(place) - static_cast<float>(shown.size() - 1) / 2;
        shown[place]->setPositionX(middle + step * fromMiddle);
    }
}

void StasticForm::showJob(int job) {
    const std::optional<JobResult> result = savedJobResult(job);
    Node* portrait = rootWidget->find(format("Img_Hero_%d", job));
    portrait->setVisible(result && result->roleId >= 0);
    if (!result) return;

    if (const Role* role = RoleList::getInstance()->getRoleByID(result->roleId)) {
        portrait->find<ImageView>("Img_Icon")->loadTexture(role->Icon);
        logDebug("roleID=%d,role=%s", role->ID, role->Icon.c_str());
    }
    if (!result->served) return;
    ++satisfiedCount;
    dropStarsInto(portrait);
}

void StasticForm::onClose(Widget* button) {
    button->setTouchEnabled(false);
    // The card needs 0.6 seconds to vanish, and the box is brought in after 0.5, during the last
    // of the shrinking.
    rootWidget->find("Img_Center")->run(sequence(delay(0.2f), scaleTo(0.1f, 1.1f), scaleTo(0.3f, 0), removeSelf()));
    delayExecute(this, 0.5f, [this] { showGiftBoxAnimation(); });
}

void StasticForm::showGiftBoxAnimation() {
    auto* panel = rootWidget->find<Widget>("Panel_Spine");
    auto* box = make<Skeleton>("skeleton/baohe/baohe.json");
    box->playThenLoop("baohe01", "baohe04");
    box->setPosition(panel->contentSize().center());
    panel->addChild(box, 1);
    playSound(SOUND_GIFT_APPEARS);

    onRelease(panel, [this, panel, box] {
        playSound(SOUND_GIFT_OPENS);
        panel->setTouchEnabled(false);
        box->setAnimation("baohe03", false);
        // The listener is set only at the opening, so events of the earlier animations pay
        // nothing. The event's name is logged but not tested.
        box->setEventListener([this, box](const std::string& event) {
            logDebug("event.name=%s", event.c_str());
            payOut(box);
        });
    });
}

void StasticForm::payOut(const Node* box) {
    changeCoins(payFor(satisfiedCount));

    auto* coins = make<ImageView>(kPay[satisfiedCount].picture);
    coins->setPosition(box->worldPosition());
    coins->run(spawn(moveBy(2, {0, 200}), fadeOut(2)));
    addChild(coins);
    // The coin picture has faded out after 2 seconds. The callback goes before the removal, which
    // may destroy the form and callfunc with it.
    delayExecute(this, 2.5f, [this] {
        if (callfunc) callfunc();
        removeFromParent();
    });
}

} // namespace game
