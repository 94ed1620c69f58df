// Small helpers that the screens share: fitting 960 x 640 art to the window, clocks, lists and ad places.
#pragma once

#include "Classes/services/DesignSize.h"
#include "Classes/services/Singleton.h"

namespace game {

enum LayoutCode : int {
    LAYOUT_END = 0,
    LAYOUT_TOP = 1, ///< Keeps the distance from the top edge.
    LAYOUT_BOTTOM = 2,
    LAYOUT_LEFT = 3,
    LAYOUT_RIGHT = 4, ///< Keeps the distance from the right edge.
    LAYOUT_CENTER = 5,
    LAYOUT_CENTER_X = 6,
    LAYOUT_CENTER_Y = 7,
    LAYOUT_TOP_CENTER = 8,
    LAYOUT_BOTTOM_CENTER = 9,
    LAYOUT_LEFT_CENTER = 10,
    LAYOUT_RIGHT_CENTER = 11,
    LAYOUT_SCALE = 12, ///< Stretches from the art size to the window.
    LAYOUT_SCALE_X = 13,
    LAYOUT_SCALE_Y = 14,
    LAYOUT_SCALE_POSITION = 15,
    LAYOUT_SCALE_SIZE = 16,
};

/// The half of the window that a native ad is given.
enum NativeAdArea : int { NATIVE_AD_TOP = 0, NATIVE_AD_BOTTOM = 1, NATIVE_AD_LEFT = 2, NATIVE_AD_RIGHT = 3 };

class GTools : public zan::Singleton<GTools> {
public:
    /// Applies the codes in order. Unknown ones are skipped; `LAYOUT_END` or less ends the list.
    template <class... Codes> static void autoLayoutNode(Node* node, Codes... codes) {
        for (const int code : {static_cast<int>(codes)...}) {
            if (!node || code <= LAYOUT_END) return;
            applyLayoutCode(node, code);
        }
    }
    static void layoutTop(Node* node) { autoLayoutNode(node, LAYOUT_TOP); }
    static void layoutBottom(Node* node) { autoLayoutNode(node, LAYOUT_BOTTOM); }
    static void layoutLeft(Node* node) { autoLayoutNode(node, LAYOUT_LEFT); }
    static void layoutRight(Node* node) { autoLayoutNode(node, LAYOUT_RIGHT); }
    static void layoutCenter(Node* node) { autoLayoutNode(node, LAYOUT_CENTER); }
    static void layoutScale(Node* node) { autoLayoutNode(node, LAYOUT_SCALE); }
    static void layoutScaleX(Node* node) { autoLayoutNode(node, LAYOUT_SCALE_X); }
    static void layoutScaleY(Node* node) { autoLayoutNode(node, LAYOUT_SCALE_Y); }
    static void nodeReLayout(Node* node) { autoLayoutNode(node, LAYOUT_SCALE_POSITION, LAYOUT_SCALE_SIZE); }
    /// A hook for devices that need their own adjustment; none does.
    static void adjustLayoutPostion(Node*) {}
    static void setWidgetZOrder(Node* root, std::string_view name, int z);

    static Rect toWorldRect(const Node* node) { return node ? node->worldBox() : Rect{}; }
    static Vec2 toWorldPoint(const Node* node) { return node ? node->worldPosition() : Vec2{}; }

    /// Hour and minute as "08/05"; the time cards draw the slash as a colon.
    static std::string currentTime();
    static long currentMachineTime() { return wallClock(); }
    /// Minutes and seconds as "2:05"; hours are dropped.
    static std::string intToTime(int seconds);

    /// Caches the loaded frames prefix01.png, prefix02.png, ... below `count` as an animation.
    static bool addAnimation(const std::string& prefix, const std::string& name, int count);
    static void removeAnimation(const std::string& name) { PictureCache::instance().removeAnimation(name); }
    /// A white flash over the running scene.
    static void screenSplash();
    /// `point` counts from 1, rows from the top. Transparent outside the image.
    static Color getSpriteColor4BByPixel(const Image& image, Vec2 point);

    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    /// Unlike `split`, gives no empty piece at the end and skips only one character of each separator.
    static std::vector<std::string> splitString(const std::string& text, const std::string& separator);
    static std::string getStrInPatternString(const std::string& text, const std::string& separator, int index);

    /// One of the `count` numbers from `first` on.
    static int random(int first, int count);
    /// The index, or -1.
    static int findValueInList(const std::vector<int>& list, int value);
    /// Different indices into `list`; none unless the list has more than `count` entries.
    static std::vector<int> randomIndexFromList(const std::vector<int>& list, int count);

    static void showNativeAd(int area, bool unused = false);
    static void showNativeWithRect(const Rect& rect, bool fullWidth);
    static void showOptAdWithRect(const Rect& rect);
    static bool canShowRandomPopAd() { return true; }
    void endRandomPopAd();

private:
    static void applyLayoutCode(Node* node, int code);

    std::time_t lastRandomPopTime = 0;
    int randomPopCount = 0;
};

} // namespace game
