/*
 * Draws pictures stretched to the widget's content size, which follows each newly loaded picture
 * until fixSize stops that and sizeToPicture allows it again.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/PictureCache.h"

namespace engine {

void ImageView::loadTexture(const std::string& name) {
    picture_ = name.empty() ? Picture{} : PictureCache::instance().picture(name);
    if (!sizeFixed_) sizeToPicture();
}

void ImageView::fixSize(Size size) {
    sizeFixed_ = true;
    setContentSize(size);
}

void ImageView::sizeToPicture() {
    sizeFixed_ = false;
    setContentSize(picture_.size());
}

void ImageView::draw(Renderer& renderer, const Affine& transform, Color tint) {
    picture_.draw(renderer, transform, contentSize(), dimmedUnlessBright(tint));
}

void Slider::loadBarTexture(const std::string& name) { bar_ = PictureCache::instance().picture(name); }

void Slider::draw(Renderer& renderer, const Affine& transform, Color tint) {
    ImageView::draw(renderer, transform, tint);
    // Cuts the same share from the bar and from the widget, so the bar is uncovered, not squeezed:
    // at 25 percent, 50 of a bar 200 wide fill 75 of a widget 300 wide.
    const auto filled = [this](Size size) {
        return Rect{{}, {size.width * static_cast<float>(percent_) / 100, size.height}};
    };
    bar_.drawPart(renderer, transform, filled(bar_.size()), filled(contentSize()), tint);
}

Node* Slider::cloneSelf() const {
    auto* copy = pictureCopy<Slider>();
    copy->bar_ = bar_;
    copy->percent_ = percent_;
    return copy;
}

} // namespace engine
