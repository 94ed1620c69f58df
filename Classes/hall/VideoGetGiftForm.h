// The reward for a video: four gift boxes, of which the one that the player picks pays. There is no other way out.
#pragma once

#include "Classes/hall/PopUpForm.h"

namespace game {

class VideoGetGiftForm : public PopUpForm {
public:
    VideoGetGiftForm() : PopUpForm(WINDOW_ID_VIDEO_GET_GIFT) {}
    bool init() override;

private:
    void createUI() override;
    void addBox(int index);
    void pick(int chosen);
    ActionPtr openAndReveal(int index, bool isChosen);
    void reveal(Widget* block, bool isChosen);
    void finish();

    std::vector<Widget*> giftBlocks;
    std::vector<Skeleton*> giftBoxes;
    const Node* rewardTemplate = nullptr;
};

} // namespace game
