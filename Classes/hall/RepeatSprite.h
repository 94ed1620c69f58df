// A sprite whose picture repeats along a line or over an area instead of stretching.
#pragma once

#include "Classes/Prelude.h"

namespace game {

enum class RepeatDirection { X = 0, Y = 1, Both = 2 };

class RepeatSprite : public Sprite {
public:
    /// Null when the picture cannot be loaded.
    static RepeatSprite* create(const std::string& file, RepeatDirection direction);
    bool initWithFile(const std::string& file, RepeatDirection repeatDirection);

    /// Lays it from `begin` towards `end`, like a rope.
    void placeSprite(Vec2 begin, Vec2 end);
    void setBeginPos(Vec2 position) { placeSprite(position, endPos); }
    void setEndPos(Vec2 position) { placeSprite(beginPos, position); }
    void setLength(float length);
    /// Only for one that repeats both ways.
    void setSize(Size size);
    /// Also goes back to the first picture's size. Nothing changes when the file cannot be loaded.
    void setRepeatTexture(const std::string& file);

private:
    bool loadTile(const std::string& file);

    Vec2 beginPos;
    Vec2 endPos;
    RepeatDirection direction = RepeatDirection::X;
    Rect baseRect;
};

} // namespace game
