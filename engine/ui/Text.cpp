/*
 * Composes a label's look when its string changes and takes over the size that results; draw then
 * only places what is ready.
 */
#include "engine/ui/Text.h"

namespace engine {

void Label::setString(std::string string) {
    if (string == string_) return;
    string_ = std::move(string);
    setContentSize(compose());
}

Size Text::compose() {
    letters_ = typeset(string(), style_);
    return letters_.size();
}

void Text::draw(Renderer& renderer, const Affine& transform, Color tint) {
    letters_.draw(renderer, transform, contentSize(), tint);
}

Node* Text::cloneSelf() const {
    auto* copy = blankCopy<Text>();
    // The style must come first, since setString typesets with it.
    copy->style_ = style_;
    copy->setString(string());
    return copy;
}

Size TextAtlas::cell() const {
    // Avoids dividing by zero for an atlas without characters.
    if (characters_.empty()) return {};
    return {strip_.size().width / static_cast<float>(characters_.size()), strip_.size().height};
}

Size TextAtlas::compose() { return {cell().width * static_cast<float>(string().size()), cell().height}; }

void TextAtlas::draw(Renderer& renderer, const Affine& transform, Color tint) {
    const auto cellAt = [size = cell()](std::size_t index) {
        return Rect{{size.width * static_cast<float>(index), 0}, size};
    };
    for (std::size_t i = 0; i < string().size(); ++i) {
        const std::size_t glyph = characters_.find(string()[i]);
        // With characters "0123456789" on a strip 200 wide, a '7' in second place is cut at 140
        // and drawn at 20. An unknown character still takes up its cell.
        if (glyph != std::string::npos) strip_.drawPart(renderer, transform, cellAt(glyph), cellAt(i), tint);
    }
}

Node* TextAtlas::cloneSelf() const {
    auto* copy = blankCopy<TextAtlas>();
    copy->strip_ = strip_;
    copy->characters_ = characters_;
    copy->setString(string());
    return copy;
}

} // namespace engine
