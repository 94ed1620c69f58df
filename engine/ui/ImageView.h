// The widgets that show a picture: image, button and slider.
#pragma once

#include "engine/render/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
public:
    ImageView() { setAnchor(kCentered); }
    explicit ImageView(const std::string& name) : ImageView() { loadTexture(name); }

    /// Shows a picture file or a sprite frame, and takes its size unless that is fixed.
    /// The empty name shows nothing.
    void loadTexture(const std::string& name);
    const Picture& picture() const { return picture_; }
    /// Every picture is stretched to this size from now on.
    void fixSize(Size size);
    /// Takes the size of this picture, and of those that follow.
    void sizeToPicture();

protected:
    void draw(Renderer& renderer, const Affine& transform, Color tint) override;
    Node* cloneSelf() const override { return pictureCopy<ImageView>(); }

    template <class T> T* pictureCopy() const {
        T* copy = blankCopy<T>();
        ImageView& image = *copy;
        image.picture_ = picture_;
        image.sizeFixed_ = sizeFixed_;
        return copy;
    }

private:
    Picture picture_;
    bool sizeFixed_ = false;
};

/// An image that takes touches from the start.
class Button : public ImageView {
public:
    Button() { setTouchEnabled(true); }

    /// A disabled button is dimmed and takes no touches.
    void setEnabled(bool enabled) {
        setTouchEnabled(enabled);
        setBright(enabled);
    }

protected:
    Node* cloneSelf() const override { return pictureCopy<Button>(); }
};

/// A progress bar: its picture is the track, over which the bar is uncovered from the left.
class Slider : public ImageView {
public:
    void loadBarTexture(const std::string& name);
    int percent() const { return percent_; }
    void setPercent(int percent) { percent_ = std::clamp(percent, 0, 100); }

protected:
    void draw(Renderer& renderer, const Affine& transform, Color tint) override;
    Node* cloneSelf() const override;

private:
    Picture bar_;
    int percent_ = 0;
};

} // namespace engine
