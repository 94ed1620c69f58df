// What the game scene needs to know to open a window. Adding a screen is adding a row.
#pragma once

#include "Classes/ui/Form.h"

namespace game {

enum class AdPlace { Home, Second, Hidden };
enum class MenuKind { Hall, Station, None, CoinsOnly };
enum class Banner { Shown, Hidden };

struct WindowRow {
    WINDOW_ID id;
    /// Null for the hall, which the game scene keeps.
    Form* (*create)();
    FormMode mode;
    MenuKind menu;
    AdPlace adPlace;
    Banner banner;
    bool showsPopAd = false;
};

std::span<const WindowRow> windowTable();
/// Null for an id that the game scene does not open.
const WindowRow* findWindow(WINDOW_ID id);

} // namespace game
