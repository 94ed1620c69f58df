// The cake: a body, the crust of its baking, a cream cover, and the knowledge of where its outline runs.
#pragma once

#include "Classes/GUI/Item/ItemKinds.h"

namespace game {

class CakeWidget : public ShadowedWidget {
public:
    enum Status : int { Raw = 0, Baking = 1, Baked = 2, Burned = 3 };

    CakeWidget() : ShadowedWidget(EGameItemType_Cake, "Item_Shadow", LosesShadow) {}
    void doWidget() override;

    int getStatus() const { return status; }
    void setStatus(int newStatus);
    void showSmoke() { showChild("Particle_Smoke", true); }
    void hideSmoke() { showChild("Particle_Smoke", false); }

    int getGlassBodyID() const { return glassBodyID; }
    /// An id without a record changes no picture.
    void setGlassBodyID(int id);
    int getCreamCoverID() const { return creamCoverID; }
    /// An id without a record takes the cream off.
    void setCreamCoverID(int id);

    /// The pixel of the cake's outline picture under the point; transparent off the cake.
    Color getColorInCakeBody(Vec2 worldPoint) const;
    /// The same, asked of the cake as it is drawn now.
    Color getColorInRender(Vec2 worldPoint) const;

private:
    Color pixelUnder(const Image& picture, Vec2 worldPoint) const;

    int status = Raw;
    int glassBodyID = 0;
    int creamCoverID = 0;
    ImageView* statusHead = nullptr;
    ImageView* cover = nullptr;
    ImageView* cream = nullptr;
};

} // namespace game
