// The cheer after every finished job. Closing it brings back the hall and reports the job.
#pragma once

#include "Classes/ui/Form.h"

namespace game {

struct SplitBoard;

class CelebrateForm : public Form {
public:
    CelebrateForm() : Form(WINDOW_ID_CELEBRATE_SUPPLY) {}
    void onExit() override;

private:
    void createUI() override;
    void addTitleAndFigure(const SplitBoard& board, bool withNativeAd);
    void addConfetti();
    void onClose();

    Layout* rootNode = nullptr;
};

} // namespace game
