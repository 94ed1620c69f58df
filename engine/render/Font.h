// Sets a text in a TrueType font.
#pragma once

#include "engine/render/Picture.h"

namespace engine {

struct TextStyle {
    std::string font;
    float size = 24;
    Color color = kBlack;
    float outlineWidth = 0;
    Color outlineColor = kBlack;
    /// Longer lines are broken and centred; 0 keeps one line.
    float wrapWidth = 0;
};

/// Empty for an empty text or a font that cannot be opened.
Picture typeset(const std::string& text, const TextStyle& style);

} // namespace engine
