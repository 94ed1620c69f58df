/*
 * Holds one constant table that ties a window id to the function that builds its form and to the
 * mode, menu, ad place and banner that go with it. Callers either walk all rows through
 * windowTable or look one up with findWindow. Both hand out views of the same static array, so
 * nothing is copied and nothing has to be freed.
 */
#include "Classes/WindowTable.h"

#include "Classes/hall/ActorAvatarForm.h"
#include "Classes/hall/CelebrateForm.h"
#include "Classes/hall/RewardForm.h"
#include "Classes/stations/BarrowForm.h"
#include "Classes/stations/CakeForm.h"
#include "Classes/stations/CheckoutForm.h"
#include "Classes/stations/DrinkForm.h"
#include "Classes/stations/FireControlForm.h"
#include "Classes/stations/GoodsForm.h"
#include "Classes/stations/PromotionForm.h"
#include "Classes/stations/SugarForm.h"
#include "Classes/stations/ToyForm.h"
#include "Classes/stations/VegatableForm.h"
#include "Classes/stations/WarehouseForm.h"
#include "Classes/stations/WeightForm.h"

namespace game {
namespace {

// Turns a form class into a plain function whose address fits the create field, so T must be
// constructible without arguments. The mode is not passed in: the supply and sell rows of one
// station share the same function, and whoever opens the window has to take the mode from the row.
template <class T> Form* build() { return make<T>(); }

// clang-format off
constexpr WindowRow kWindows[] = {
    {WINDOW_ID_HALL,             nullptr,                MODE_SUPPLY, MenuKind::Hall,      AdPlace::Second, Banner::Shown},
    {WINDOW_ID_VEGATABLE_SUPPLY, build<VegatableForm>,   MODE_SUPPLY, MenuKind::Station,   AdPlace::Home,   Banner::Shown},
    {WINDOW_ID_VEGATABLE_SELL,   build<VegatableForm>,   MODE_SELL,   MenuKind::Station,   AdPlace::Home,   Banner::Shown},
    {WINDOW_ID_WEIGHT,           build<WeightForm>,      MODE_SUPPLY, MenuKind::Station,   AdPlace::Home,   Banner::Shown},
    {WINDOW_ID_FIRE_CONTROL,     build<FireControlForm>, MODE_SUPPLY, MenuKind::Station,   AdPlace::Home,   Banner::Shown},
    {WINDOW_ID_SUGAR_SUPPLY,     build<SugarForm>,       MODE_SUPPLY, MenuKind::Station,   AdPlace::Home,   Banner::Shown},
    {WINDOW_ID_SUGAR_SELL,       build<SugarForm>,       MODE_SELL,   MenuKind::Station,   AdPlace::Home,   Banner::Shown},
    {WINDOW_ID_DRINK_SUPPLY,     build<DrinkForm>,       MODE_SUPPLY, MenuKind::Station,   AdPlace::Home,   Banner::Shown},
    {WINDOW_ID_DRINK_SELL,       build<DrinkForm>,       MODE_SELL,   MenuKind::Station,   AdPlace::Home,   Banner::Shown},
    {WINDOW_ID_WAREHOUSE,        build<WarehouseForm>,   MODE_SUPPLY, MenuKind::Station,   AdPlace::Home,   Banner::Hidden},
    {WINDOW_ID_GOODS_SUPPLY,     build<GoodsForm>,       MODE_SUPPLY, MenuKind::Station,   AdPlace::Home,   Banner::Shown},
    {WINDOW_ID_GOODS_SELL,       build<GoodsForm>,       MODE_SELL,   MenuKind::Station,   AdPlace::Home,   Banner::Shown},
    {WINDOW_ID_CAKE,             build<CakeForm>,        MODE_SUPPLY, MenuKind::Station,   AdPlace::Home,   Banner::Shown},
    {WINDOW_ID_PROMOTION,        build<PromotionForm>,   MODE_SUPPLY, MenuKind::Station,   AdPlace::Home,   Banner::Hidden},
    {WINDOW_ID_TOY_SUPPLY,       build<ToyForm>,         MODE_SUPPLY, MenuKind::Station,   AdPlace::Second, Banner::Shown},
    {WINDOW_ID_TOY_SELL,         build<ToyForm>,         MODE_SELL,   MenuKind::Station,   AdPlace::Second, Banner::Shown},
    {WINDOW_ID_CHECKOUT,         build<CheckoutForm>,    MODE_SUPPLY, MenuKind::Station,   AdPlace::Hidden, Banner::Hidden},
    {WINDOW_ID_BARROW,           build<BarrowForm>,      MODE_SUPPLY, MenuKind::Station,   AdPlace::Home,   Banner::Shown, true},
    {WINDOW_ID_CELEBRATE_SUPPLY, build<CelebrateForm>,   MODE_SUPPLY, MenuKind::None,      AdPlace::Hidden, Banner::Shown},
    {WINDOW_ID_CELEBRATE_SELL,   build<CelebrateForm>,   MODE_SELL,   MenuKind::None,      AdPlace::Hidden, Banner::Shown},
    {WINDOW_ID_REWARD,           build<RewardForm>,      MODE_SUPPLY, MenuKind::Station,   AdPlace::Hidden, Banner::Shown},
    {WINDOW_ID_ACTOR_AVATAR,     build<ActorAvatarForm>, MODE_SUPPLY, MenuKind::CoinsOnly, AdPlace::Hidden, Banner::Shown},
};
// clang-format on

} // namespace

// The span stays valid as long as the program runs. Its first row is the hall, whose create is
// null, so code that walks the rows must test create before calling it.
std::span<const WindowRow> windowTable() { return kWindows; }

const WindowRow* findWindow(WINDOW_ID id) {
    // Compares ids from the top, so if two rows had the same id the first would win and the second
    // could never be found this way.
    const auto* row = std::ranges::find(kWindows, id, &WindowRow::id);
    // The end of the array means no match and becomes null, so callers must test the result before
    // they read a field. WINDOW_ID_BUY_SUCCESS, for example, has no row here.
    return row == std::end(kWindows) ? nullptr : row;
}

} // namespace game
