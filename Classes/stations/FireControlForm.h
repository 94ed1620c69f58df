// The fire-safety check: each of the board's four tools goes to the place that shows its outline.
#pragma once

#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/StationForm.h"

namespace game {

class FireControlForm : public StationForm {
public:
    static Scene* scene() { return Scene::holding(make<FireControlForm>()); }
    FireControlForm() : StationForm(WINDOW_ID_FIRE_CONTROL, RESOURCE_FIRE_CONTROL, kNoHints) {}
    bool init() override { return buildScreen(); }

    bool checkItems() const { return std::ranges::all_of(getItems(), &ItemWidget::hasDone); }

private:
    void createUI() override;
    void install(FireControlWidget* tool, ImageView* place);
};

} // namespace game
