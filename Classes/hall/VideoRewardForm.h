// Offers a gift for watching a video. It closes as the video starts, but the game stands still while
// the host plays it, so the offer is still there at its end to bring the gift boxes.
#pragma once

#include "Classes/hall/PopUpForm.h"

namespace game {

class VideoRewardForm : public PopUpForm {
public:
    VideoRewardForm() : PopUpForm(WINDOW_ID_VIDEO_REWARD) { addVideoListener(); }
    bool init() override;
    /// Tells the sub-window callback whether a video was watched by now.
    void closeForm(Ref*) override;
    void finishVideoWatch(const std::string& tag) override;

private:
    void createUI() override;

    bool isVideoWatched = false;
};

} // namespace game
