// A picture of dirt that a tool wipes away, and that can tell how much of it is left.
#pragma once

#include "Classes/Prelude.h"

namespace game {

class DirtLayer : public RenderTexture {
public:
    /// As large as the picture, which is a file or a sprite frame.
    DirtLayer(const std::string& picture, float wipeRadius) : DirtLayer(*make<Sprite>(picture), wipeRadius) {}

    /// Erases one disc.
    void wipeAt(Vec2 world);
    /// The share of the whole rectangle, from 0 to 1, that still has any dirt on it.
    double dirtyShare() const;

private:
    DirtLayer(Sprite& dirt, float wipeRadius);

    RefPtr<Disc> eraser;
};

} // namespace game
