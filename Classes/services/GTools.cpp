/*
 * Collects helpers for placing nodes, handling text and lists, and showing ads. Layout codes move
 * or scale a node from where the art put it, and ad areas pass through toPixels on their way to
 * the host. Both rely on the globals that chooseDesignSize sets: before it runs these are 0, and
 * so is whatever is multiplied by them.
 */
#include "Classes/services/GTools.h"

#include "Classes/services/Effects.h"
#include "Classes/services/Random.h"
#include "Classes/services/ZanSDK.h"
#include "Classes/services/ZanUtils.h"

namespace game {
namespace {

/// Leaves a side of an ad to the host.
constexpr int kAny = -1;

struct PixelRect {
    int x, y, width, height;
};

// The casts drop the fraction, so 10.9 pixels become 10.
PixelRect toPixels(const Rect& rect) {
    return {static_cast<int>(rect.origin.x * GAME_DESTINY_X), static_cast<int>(rect.origin.y * GAME_DESTINY_Y),
            static_cast<int>(rect.size.width * GAME_DESTINY_X), static_cast<int>(rect.size.height * GAME_DESTINY_Y)};
}

} // namespace

// Reads the node's present position, scale or size, so a code must be applied once: a second call
// would shift or scale the result again.
void GTools::applyLayoutCode(Node* node, int code) {
    const Size window = Director::instance().winSize();
    const Vec2 at = node->position();
    const Vec2 center = window.center();
    // Keeps the distance to the right and top edges: x 900 in art 960 wide becomes 1078 in a
    // window of 1138.
    const Vec2 fromFarEdges = window.extent() - (kArtSize.extent() - at);
    const Vec2 factor{GAME_SCALE_X, GAME_SCALE_Y};
    const Size size = node->contentSize();
    switch (code) {
    case LAYOUT_TOP: return node->setPositionY(fromFarEdges.y);
    case LAYOUT_RIGHT: return node->setPositionX(fromFarEdges.x);
    case LAYOUT_CENTER: return node->setPosition(center);
    case LAYOUT_CENTER_X:
    case LAYOUT_BOTTOM_CENTER: return node->setPositionX(center.x);
    case LAYOUT_CENTER_Y:
    case LAYOUT_LEFT_CENTER: return node->setPositionY(center.y);
    case LAYOUT_TOP_CENTER: return node->setPosition({center.x, fromFarEdges.y});
    case LAYOUT_RIGHT_CENTER: return node->setPosition({fromFarEdges.x, center.y});
    case LAYOUT_SCALE: return node->setScale(node->scale() * factor);
    case LAYOUT_SCALE_X: return node->setScaleX(node->scale().x * factor.x);
    case LAYOUT_SCALE_Y: return node->setScaleY(node->scale().y * factor.y);
    case LAYOUT_SCALE_POSITION: return node->setPosition(at * factor);
    case LAYOUT_SCALE_SIZE: return node->setContentSize({size.width * factor.x, size.height * factor.y});
    default: return; // Positions are measured from the bottom and the left already.
    }
}

void GTools::setWidgetZOrder(Node* root, std::string_view name, int z) {
    // A null root or an unknown name changes nothing.
    if (Node* widget = root ? root->seek(name) : nullptr) widget->setZOrder(z);
}

std::string GTools::currentTime() {
    const std::tm now = localTime();
    return format("%02d/%02d", now.tm_hour, now.tm_min);
}

// Minutes wrap at the hour: 125 gives "2:05", and 3700 gives "1:40".
std::string GTools::intToTime(int seconds) { return format("%d:%02d", seconds / 60 % 60, seconds % 60); }

bool GTools::addAnimation(const std::string& prefix, const std::string& name, int count) {
    return PictureCache::instance().addNumberedAnimation(prefix, name, count);
}

void GTools::screenSplash() {
    auto* flash = make<ColorLayer>(kWhite);
    flash->run(sequence(fadeOut(0.5f), removeSelf()));
    Director::instance().runningScene()->addChild(flash, kEffectZ);
}

Color GTools::getSpriteColor4BByPixel(const Image& image, Vec2 point) {
    if (!Rect{{}, {image.size().width + 1, image.size().height + 1}}.contains(point)) return kTransparent;
    // Points count from 1 and pixels from 0: x 5 reads column 4, while 0 and 1 both read column 0.
    return image.at(std::max(static_cast<int>(point.x) - 1, 0), std::max(static_cast<int>(point.y) - 1, 0));
}

std::vector<std::string> GTools::split(const std::string& text, const std::string& separator) {
    return zan::ZanUtils::splitAt(text, separator);
}

std::vector<std::string> GTools::splitString(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size();) {
        // min turns a failed find into the end of the text, and an empty separator yields the text
        // whole. With a comma, "a,,b," gives "a", "" and "b": inner empty pieces stay, but none
        // follows a final comma.
        const std::size_t end = std::min(separator.empty() ? text.size() : text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string GTools::getStrInPatternString(const std::string& text, const std::string& separator, int index) {
    const std::vector<std::string> pieces = split(text, separator);
    // An index outside the pieces, negative ones included, gives an empty string.
    return index >= 0 && index < std::ssize(pieces) ? pieces[index] : "";
}

// The second argument is a number of values, not the upper end.
int GTools::random(int first, int count) { return first + randomBelow(count); }

int GTools::findValueInList(const std::vector<int>& list, int value) {
    // With duplicates the first position wins.
    const auto found = std::ranges::find(list, value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

std::vector<int> GTools::randomIndexFromList(const std::vector<int>& list, int count) {
    const int size = static_cast<int>(list.size());
    // The results are positions in the list, not its values. The count must stay below the list's
    // size; an equal, larger or negative one gives an empty result.
    return count >= 0 && count < size ? drawDistinct(numbersFrom(0, size - 1), count) : std::vector<int>{};
}

void GTools::showNativeAd(int area, bool) {
    // A rectangle of no size at the window's centre, so its x and y are half the window in pixels.
    const PixelRect half = toPixels({Director::instance().winSize().center(), {}});
    const PixelRect areas[] = {
        {kAny, half.y, kAny, half.y}, {kAny, 0, kAny, half.y}, {0, 0, half.x, kAny}, {half.x, 0, half.x, kAny}};
    // Must come before the lookup, as the area is the index into the table.
    if (area < NATIVE_AD_TOP || area > NATIVE_AD_RIGHT) return;
    const auto [x, y, width, height] = areas[area];
    ZanSDK::getInstance()->showNativeAdWithRect(x, y, width, height, 0);
}

void GTools::showNativeWithRect(const Rect& rect, bool fullWidth) {
    const auto [x, y, width, height] = toPixels(rect);
    ZanSDK::getInstance()->showNativeAdWithRect(fullWidth ? kAny : x, y, width, height, 0);
}

void GTools::showOptAdWithRect(const Rect& rect) {
    const auto [x, y, width, height] = toPixels(rect);
    ZanSDK::getInstance()->showOptAD(x, y, width, height);
}

// Restarts both measures together, the time from now and the count from 0.
void GTools::endRandomPopAd() {
    lastRandomPopTime = wallClock();
    randomPopCount = 0;
}

} // namespace game
