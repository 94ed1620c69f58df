// The title screen.
#pragma once

#include "Classes/services/ResourceManager.h"
#include "Classes/ui/Form.h"

namespace game {

class HomeForm : public Form {
public:
    static Scene* scene() { return Scene::holding(createInst()); }
    static HomeForm* createInst() { return make<HomeForm>(); }

    HomeForm() : Form(WINDOW_ID_HOME) {}
    // createButtons may have asked the host for an ad over the title; it must not outlive the
    // screen.
    ~HomeForm() override { ZanSDK::getInstance()->hideOptAD(); }
    bool init() override;

private:
    void createUI() override;
    void createButtons();
    void createCover();
    Skeleton* addAppearing(const std::string& file, Vec2 position, int z);
    void showSoundButton();

    void onClickSoundOnCallback();
    void onClickSoundOffCallback();
    static void onClickToParenetsCallback() { ZanSDK::getInstance()->showParentsMail(); }
    void onStart();

    SheetGroup sheets{RESOURCE_HOME};
    // These pointers are borrowed from the node tree and stay null until createUI has run.
    Layout* rootNode = nullptr;
    Widget* soundOnButton = nullptr;
    Widget* soundOffButton = nullptr;
    // Its touch flag also tells whether start has been tapped: once it is off, a waiting mini-game
    // tap is dropped.
    Widget* startPanel = nullptr;
    Skeleton* coverAnimation = nullptr;
    Skeleton* startAnimation = nullptr;
};

} // namespace game
