// The warehouse: fetch each box with the forklift, and fit it into the truck's load. The scene is wider than the
// window and scrolls with the drive.
#pragma once

#include "Classes/stations/StationForm.h"

namespace game {

class WarehouseForm : public StationForm {
public:
    static Scene* scene() { return Scene::holding(make<WarehouseForm>()); }
    WarehouseForm() : StationForm(WINDOW_ID_WAREHOUSE, RESOURCE_WAREHOUSE, kNoHints) {}
    ~WarehouseForm() override;

    /// The box of this trip, or null. Its tag is the index of its gap.
    const Widget* getBox() const { return box; }
    bool isBoxLoaded() const { return box && box->parent() == car; }

private:
    enum class Arrow { None, Left, Right };

    void createUI() override;
    void initArrows();
    void initTruck();
    void initPuzzleConfig();
    void playCarEnterSceneAnimation();

    void onCarTouchCallback(Widget* sender, TouchEvent event);
    void onCarAutoMoveTick();
    void moveLeft();
    void moveRight();
    void drive(float step, const char* clip);
    void stand();
    void keepPlaying(const char* clip);
    /// Ends the drive, and takes no touch on the forklift until further notice.
    void park();
    /// Plays the clips and then the cheer, and calls back after that.
    void cheerAfter(std::initializer_list<const char*> clips, Callback then);
    float floorX(const char* place) const { return floor->find(place)->position().x; }
    /// Where the root stands when the right end of the scene is in view.
    float scrollLimit() const;

    void createPuzzleBlock();
    void playBlockIntoCarAnimation();
    void arriveAtTruck();
    void onBlockTouchCallback(Widget* sender, TouchEvent event);
    void playCompletStepAnimation();

    void playNoneIndicator() { showArrow(Arrow::None); }
    void playGoLeftIndicator() { showArrow(Arrow::Left); }
    void playGoRightIndicator() { showArrow(Arrow::Right); }
    void showArrow(Arrow arrow);

    Node* floor = nullptr;
    Node* boxLayer = nullptr;
    Widget* car = nullptr;
    Skeleton* forklift = nullptr;
    Node* leftArrow = nullptr;
    Node* rightArrow = nullptr;
    /// In the forklift's own space, so that a resting finger keeps driving.
    Vec2 touchPoint;
    bool hasDriven = false;

    /// The number of each box's picture, and its gap, in the order of delivery.
    std::vector<int> boxPictures;
    std::vector<Node*> gaps;
    std::size_t boxesMade = 0;
    Widget* box = nullptr;
};

} // namespace game
