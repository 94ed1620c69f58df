/*
 * Pairs each tool on the board with its place, and changes the picture of that place when the
 * tool's trigger fires. The tag joins them: it is the row in the table of places and, plus one,
 * the number in the name of the tool's picture. Each installed tool is marked as done, and the
 * result follows once checkItems agrees.
 */
#include "Classes/stations/FireControlForm.h"

namespace game {
namespace {

/// By the tag of the tool that belongs there.
constexpr struct {
    const char* name;
    const char* filledPicture;
} kPlaces[] = {
    {"Img_Extinguisher2", "imgs/firecontrol/ui_fire_5.png"},
    {"Img_Warning2", "imgs/firecontrol/ui_fire_3_1.png"},
    {"Img_Warning1", "imgs/firecontrol/ui_fire_4_1.png"},
    {"Img_FirePlug_Empty", "imgs/firecontrol/ui_fire_11.png"},
};

} // namespace

void FireControlForm::createUI() {
    loadScreen("ui/UI_FireControl.csb", LAYOUT_SCALE_X);
    GTools::layoutRight(widget("Img_Tools_Board"));
    // Tag 0, for example, joins Img_Tool_Item1 to Img_Extinguisher2.
    for (int tag = 0; tag < std::ssize(kPlaces); ++tag) {
        auto* picture = widget<ImageView>(format("Img_Tool_Item%d", tag + 1));
        auto* place = widget<ImageView>(kPlaces[tag].name);
        auto* tool = addItem<FireControlWidget>(picture, EGameItemType_FireControl, 0);
        picture->setTag(tag);
        tool->setTag(tag);
        tool->setDefaultScale(picture->scale().x);
        tool->target = place;
        tool->touchCallback = [](ItemWidget*) { playSound(SOUND_BUTTON_CLICK); };
        tool->triggerCallback = [this, tool, place](ItemWidget*) { install(tool, place); };
    }
    playSound(VOICE_PROMPT_FIRE_SAFETY);
}

void FireControlForm::install(FireControlWidget* tool, ImageView* place) {
    tool->setEnabled(false);
    // Must come before checkItems, so that the last tool is marked when the check is made.
    tool->setHasDone(true);
    place->loadTexture(kPlaces[tool->tag()].filledPicture);
    celebrateAt(place->worldPosition());
    if (checkItems()) showResultLayer();
}

} // namespace game
