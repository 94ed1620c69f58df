// Converts between texts in braces, such as {1,2,3}, and points, sizes and lists; formats times.
#pragma once

#include "Classes/Prelude.h"

namespace zan {

class ZanUtils {
public:
    ZanUtils() = delete;

    static std::string pointToString(engine::Vec2 point);
    // Numbers that are missing or do not parse are 0; so is everything for a null text.
    static engine::Vec2 toPoint(const char* text);
    static engine::Size toSize(const char* text);
    static engine::Size toEngineSize(const char* text) { return toSize(text); }
    static engine::Rect toRect(const char* text);

    /// The pieces between the braces. A text that does not begin with "{" is an empty list.
    static std::vector<std::string> SplitString(const std::string& text, const std::string& separator);
    static std::vector<int> SplitStringToInt(const std::string& text, const std::string& separator);
    static std::vector<float> SplitStringToFloat(const std::string& text, const std::string& separator);
    /// Keeps empty pieces. An empty separator gives the whole text.
    static std::vector<std::string> splitAt(const std::string& text, const std::string& separator);

    /// Local date and time as digits, year first.
    static std::string getcurrTime();
    static std::string toStringForHourTime(float seconds);
    static std::string toStringForMinuteTime(float seconds);
    static std::string toStringForSecondTime(float seconds);
};

} // namespace zan

namespace game {

// A node that is moved away and must come back keeps its home position in its tag data.
inline void setHome(Node* node, Vec2 home) { node->setTagData(zan::ZanUtils::pointToString(home)); }
inline void rememberHome(Node* node) { setHome(node, node->position()); }
inline Vec2 homeOf(const Node* node) { return zan::ZanUtils::toPoint(node->tagData().c_str()); }

} // namespace game
