// The shop assistant in the clothes that the player chose. The save is the one source of what is
// worn, so every instance shows the same outfit after a refresh.
#pragma once

#include "Classes/Entity/StoreRecords.h"

namespace game {

class AvatarRender : public Sprite {
public:
    bool init() override;
    void onEnter() override;

    void playActorStandAnimation();
    void playActorSpeakAnimation();

    /// A suit replaces coat and pants; either of those replaces a suit and brings the other with it.
    void setAvatarItem(int dressClass, int avatarID);
    void refreshAvatar();
    void saveAvatar() const;
    void readAvatar();

    // The `AvatarID` worn in each slot, or 0.
    int suitID = 0;
    int coatID = 0;
    int pantsID = 0;
    int hatID = 0;
    int itemID = 0;

private:
    enum Part { DefaultOutfit, Suit, Coat, Pants, Hat, HeldItem, PartCount };

    void createUI();
    void wear(Part part, int avatarID);
    void playClip(const char* clip, bool loop);

    Node* avatarNode = nullptr;
    Node* animationNode = nullptr;
    std::array<ImageView*, PartCount> partImages{};
};

/// An outfit as plain data.
struct AvatarData : Ref {
    int suitID = 0, coatID = 0, pantsID = 0, hatID = 0, itemID = 0;
};

} // namespace game
