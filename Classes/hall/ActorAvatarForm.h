// The dressing room: a tab for each class of clothes, a board with that class's items, and the assistant to wear them.
#pragma once

#include "Classes/Entity/StoreRecords.h"
#include "Classes/ui/Form.h"

namespace game {

class AvatarRender;

class ActorAvatarForm : public Form {
public:
    static Scene* scene() { return Scene::holding(make<ActorAvatarForm>()); }

    ActorAvatarForm();
    ~ActorAvatarForm() override;
    bool init() override { return buildScreen(); }
    /// Puts a lock on the items of the board that are still to be bought.
    void refresh(Ref*) override;

    /// The ids of the items that never had a price.
    static std::vector<int> getUnlockItemsByClass(int dressClass);

private:
    void createUI() override;
    void createButtons();
    void createTabs();
    void createItemBoard();

    static void onTouchGoHomeCallback() { notifications::post(ENotify_Finish_GoBackMenu); }
    static void onTouchCaptureCallback() { notifications::post(ENotify_CapturePhoto); }
    void onTouchToolsCallback(Widget* tab, TouchEvent event);
    void onTouchItemsCallback(Widget* slot, TouchEvent event);
    void onTouchRandomCallback();
    void showClass(int dressClass);
    void openItemBoard();
    void hideItemBoard();
    void slideContentTo(float x);
    void randomClickGuide() const;

    Layout* rootWidget = nullptr;
    Node* contentPanel = nullptr;
    Node* toolsPanel = nullptr;
    Widget* itemBoard = nullptr;
    std::vector<ImageView*> slots; ///< Each tagged with the `AvatarID` that it shows.
    Node* avatarAnchor = nullptr;
    AvatarRender* avatarRender = nullptr;
    bool isBoardOpen = false;
    int currentClass = DRESS_SUIT;
};

} // namespace game
