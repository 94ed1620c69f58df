// The widgets that show a string: in a font, or in characters cut from a picture.
#pragma once

#include "engine/render/Font.h"
#include "engine/ui/Widget.h"

namespace engine {

/// Takes the size of what it shows.
class Label : public Widget {
public:
    Label() { setAnchor(kCentered); }

    const std::string& string() const { return string_; }
    void setString(std::string string);

protected:
    /// Prepares the new string and returns its size.
    virtual Size compose() { return {}; }

private:
    std::string string_;
};

class Text : public Label {
public:
    Text() = default;
    explicit Text(TextStyle style) : style_(std::move(style)) {}

protected:
    Size compose() override;
    void draw(Renderer& renderer, const Affine& transform, Color tint) override;
    Node* cloneSelf() const override;

private:
    TextStyle style_;
    Picture letters_;
};

class TextAtlas : public Label {
public:
    TextAtlas() = default;
    /// `strip` shows `characters` side by side, all equally wide. Others are left blank.
    TextAtlas(Picture strip, std::string characters) : strip_(std::move(strip)), characters_(std::move(characters)) {}

protected:
    Size compose() override;
    void draw(Renderer& renderer, const Affine& transform, Color tint) override;
    Node* cloneSelf() const override;

private:
    Size cell() const;

    Picture strip_;
    std::string characters_;
};

} // namespace engine
