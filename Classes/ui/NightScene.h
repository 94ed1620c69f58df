// The night between two days: the sky turns once, and then the next day's game scene fades in.
#pragma once

#include "Classes/ui/Form.h"

namespace game {

inline constexpr float kNightFadeSeconds = 1;

class NightSceneForm : public Form {
public:
    static NightSceneForm* createInst() { return make<NightSceneForm>(); }

    NightSceneForm() : Form(WINDOW_ID_NIGHT) {}
    bool init() override { return buildScreen(); }
    void onExit() override;

private:
    void createUI() override;
};

struct NightScene {
    static Scene* scene() { return Scene::holding(NightSceneForm::createInst()); }
};

} // namespace game
