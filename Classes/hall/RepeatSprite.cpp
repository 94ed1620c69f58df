/*
 * Repeats a picture by switching on tiling and then changing the content size instead of the
 * scale. The first picture's size stays in baseRect, which supplies the side that does not grow.
 */
#include "Classes/hall/RepeatSprite.h"

namespace game {

RepeatSprite* RepeatSprite::create(const std::string& file, RepeatDirection direction) {
    auto* sprite = make<RepeatSprite>();
    return sprite->initWithFile(file, direction) ? sprite : nullptr;
}

bool RepeatSprite::initWithFile(const std::string& file, RepeatDirection repeatDirection) {
    if (!loadTile(file)) return false;
    setTiled(true);
    baseRect = {{}, contentSize()};
    direction = repeatDirection;
    return true;
}

bool RepeatSprite::loadTile(const std::string& file) {
    Picture tile = PictureCache::instance().picture(file);
    if (!tile) return false;
    tile.texture()->setSharp(true);
    setPicture(std::move(tile));
    return true;
}

void RepeatSprite::placeSprite(Vec2 begin, Vec2 end) {
    beginPos = begin;
    endPos = end;
    setLength(distance(begin, end));
    setPosition(begin);
    // The angle is negated for setRotation: a line from (0, 0) to (0, 50) measures 90 degrees and
    // is set as -90.
    setRotation(-std::atan2(end.y - begin.y, end.x - begin.x) / kRadiansPerDegree);
}

void RepeatSprite::setLength(float length) {
    // With a tile of 8 by 20, a length of 100 gives 100 by 20 along X and 8 by 100 otherwise.
    const Size base = baseRect.size;
    setContentSize(direction == RepeatDirection::X ? Size{length, base.height} : Size{base.width, length});
}

void RepeatSprite::setSize(Size size) {
    if (direction == RepeatDirection::Both) setContentSize(size);
}

void RepeatSprite::setRepeatTexture(const std::string& file) {
    if (loadTile(file)) setContentSize(baseRect.size);
}

} // namespace game
