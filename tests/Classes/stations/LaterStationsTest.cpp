// The scale, fire safety, the candy, the drinks and the warehouse.
#include "Classes/stations/DrinkForm.h"
#include "Classes/stations/SugarForm.h"
#include "Classes/stations/WarehouseForm.h"
#include "tests/support/Testing.h"

namespace game {
namespace {

/// A station that is opened with one table of the configuration replaced.
struct StationWithTable : Robot {
    // The table is written before the hall is launched, because the folder is handed over at
    // launch and the station has to open on these rows. Callers pass the JSON objects without
    // brackets; they are added here. If the screen on top is no StationForm, the cast leaves form
    // null.
    StationWithTable(WINDOW_ID id, const std::string& table, const std::string& rows) : id(id) {
        data.write("config/" + table + ".json", "[" + rows + "]");
        launchIntoHall(&data);
        openWindow(id);
        form = dynamic_cast<StationForm*>(topScreen());
    }

    // Stops at the change of window rather than at the end of the task, so that a test can then
    // look at the window that follows.
    void playToTheEnd() {
        playUntil([this] { return window() != id; });
    }

    // A member and not a local of the constructor, because the launched game is given its address.
    TemporaryFolder data;
    WINDOW_ID id;
    StationForm* form;
};

// A running total since the launch. A test that expects exactly 1 therefore also shows that
// nothing was complained about earlier.
int complaints(const Robot& game) {
    return game.sounds->timesPlayed(RoleList::getInstance()->getRoleByID(0)->WrongSoundID);
}

TEST(Weighing, TakesTheStepsOfAPieceOnlyInTheirOrder) {
    OpenWindow<StationForm> game(WINDOW_ID_WEIGHT);
    game.wait(1.6f);
    auto* piece = dynamic_cast<WeightWidget*>(game.form->getItems().front().get());
    // std::stof reads the leading number and ignores whatever text follows it in the label.
    EXPECT_FLOAT_EQ(std::stof(game.form->find<Label>("Label_Weight")->string()), piece->record->KG);

    // Yields the next button and wraps at the end, so it never hits the piece's own: item 3 gives
    // button 4, item 8 gives button 1.
    game.tap(format("Btn_Item_%d", piece->itemID % 8 + 1));
    EXPECT_EQ(complaints(game), 1);
    // The right button is pressed twice, yet only one ticket may be printed.
    for (int press = 0; press < 2; ++press) game.tap(format("Btn_Item_%d", piece->itemID));
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_TICKET_PRINTED), 1);
    EXPECT_FALSE(game.reachable("Img_Ticket_Ticket"));

    game.wait(1);
    EXPECT_FALSE(piece->isEnabled());
    // The ticket is out of reach right after printing and can be taken a second later. Until it is
    // dropped on the piece, the piece stays disabled and cannot be moved on.
    game.flick(game.reachable("Img_Ticket_Ticket"), piece->image->worldPosition());
    EXPECT_TRUE(piece->isEnabled());
    EXPECT_TRUE(piece->image->find("Item_ScanCode")->isVisible());
}

TEST(Weighing, WeighsWhatThereIsOfAShortList) {
    // The table holds a single row, and its ID is 7 rather than 1. One piece has to mean exactly
    // one weighing before the window changes.
    StationWithTable game(WINDOW_ID_WEIGHT, "Weight", R"({"ID": 7, "Name": "", "Key": "", "ConfigName": "", "KG": 150,
        "BigIcon": "", "Shaddow": "", "SmallIcon": "imgs/weight/apple_small.png"})");
    game.playToTheEnd();
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_WEIGHED), 1);
}

TEST(FireSafety, AToolFitsOnlyItsOwnPlaceAndGoesBackTicked) {
    OpenWindow<StationForm> game(WINDOW_ID_FIRE_CONTROL);
    const ItemWidget* tool = game.form->getItems().front();
    // The first drop goes to another tool's place and must leave the tool undone. The second is
    // given no goal, so the tool goes to its own target.
    game.flick(tool->image, game.form->find("Img_Warning1")->worldPosition());
    EXPECT_FALSE(tool->hasDone);
    game.flick(tool);
    EXPECT_EQ(game.form->find<ImageView>("Img_Extinguisher2")->picture().name(), "imgs/firecontrol/ui_fire_5.png");
    // The place takes on a new picture while the tool itself returns to where it started, ticked
    // and disabled, so it cannot be used again.
    EXPECT_EQ(tool->image->position(), tool->getDefaultPosition());
    EXPECT_TRUE(tool->image->find("Img_Ok")->isVisible());
    EXPECT_FALSE(tool->isEnabled());
}

TEST(Candy, AFullBinSendsItsCandyBack) {
    OpenWindow<SugarForm> game(WINDOW_ID_SUGAR_SUPPLY);
    game.wait(1.1f);
    const Node* notice = game.form->find("Item_Group_Full");
    // The first bin has two free places, and nothing is taken out of it.
    std::vector<ItemWidget*> strays = game.draggable();
    // Leaves only the candies of the first kind that do not already lie at their target; the ones
    // lying there would not fill a free place.
    std::erase_if(strays, [](const ItemWidget* candy) { return candy->itemID != 1 || candy->CheckCollidWithTarget(); });
    ASSERT_GE(strays.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Asked before each drop, so the notice must still be hidden after the second candy has
        // taken the last free place. Only the third drop may raise it.
        EXPECT_FALSE(notice->isVisible());
        game.flick(strays[i]);
        game.wait(0.3f);
        EXPECT_EQ(strays[i]->hasDone, i < 2);
    }
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(strays[2]->isEnabled());
    EXPECT_EQ(strays[2]->image->position(), strays[2]->getDefaultPosition());
}

TEST(Candy, TheLastTwoCandiesSortedTogetherEndTheTaskOnce) {
    OpenWindow<SugarForm> game(WINDOW_ID_SUGAR_SUPPLY);
    game.wait(1.1f);
    // Builds a new list on each call, because a candy that has been sorted is disabled and drops
    // out.
    const auto unsorted = [&] {
        std::vector<ItemWidget*> found;
        std::ranges::copy_if(game.form->getItems(), std::back_inserter(found), &ItemWidget::isEnabled);
        return found;
    };
    // One at a time, each landing before the next is dropped, and a candy turned away from a full bin tries again.
    for (int round = 0; round < 10 && unsorted().size() > 2; ++round) {
        // The loop runs over the list as it was at the start of the round, while the count below
        // is taken afresh. That way play stops at exactly two candies, even in the middle of a
        // round.
        for (const ItemWidget* candy : unsorted()) {
            if (unsorted().size() == 2) break;
            game.flick(candy);
            game.wait(0.3f);
        }
    }
    ASSERT_EQ(unsorted().size(), 2u);
    // There is no wait between the two drops, so both candies are on their way at once. Each could
    // be taken for the last one, but the sound of the finished task must come only once.
    for (const ItemWidget* candy : unsorted()) game.flick(candy);
    game.wait(0.3f);
    EXPECT_TRUE(game.form->isFinished());
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_TASK_DONE), 1);
    game.wait(2);
    EXPECT_EQ(game.window(), WINDOW_ID_CELEBRATE_SUPPLY);
}

TEST(Candy, TwentyOfTheWrongKindsEndTheOrderToo) {
    OpenWindow<SugarForm> game(WINDOW_ID_SUGAR_SELL);
    auto* shovel = game.form->find<Widget>("Img_Shovels");
    for (const ItemWidget* candy : game.form->getItems()) {
        // Skips each kind the order still lacks, so that only unwanted candies are poured.
        if (game.form->missingInBag(candy->itemID) > 0) continue;
        game.flick(shovel, candy->target->worldBox().center());
        // The shovel has to come to rest before it can be flicked again.
        game.waitUntil([&] { return !shovel->hasActions(); });
        if (doneItems(*game.form) == 20) break;
    }
    // Twenty candies in five pours make four a pour. The task is not finished at once after the
    // last pour, only within the following half second.
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_CANDY_POURED), 5);
    EXPECT_FALSE(game.form->isFinished());
    game.wait(0.5f);
    EXPECT_TRUE(game.form->isFinished());
}

TEST(Candy, TheShovelStaysWhereItIsLetGoUnlessThatIsOutOfReach) {
    OpenWindow<SugarForm> game(WINDOW_ID_SUGAR_SELL);
    auto* shovel = game.form->find<Widget>("Img_Shovels");
    const Vec2 home = shovel->position(), onTable{800, 60};
    const Vec2 underBackButton{50, Director::instance().winSize().height - 50}, atBottomEdge{800, 2};
    // The two places out of reach come first, while the shovel still starts from home. The table
    // comes last, because the shovel stays there.
    for (const Vec2 place : {underBackButton, atBottomEdge, onTable}) {
        ASSERT_TRUE(game.drag(shovel, place));
        game.wait(0.6f);
        EXPECT_LT(distance(shovel->position(), place == onTable ? onTable : home), 1);
    }
}

TEST(Candy, WithoutAnyOrderTheFirstPourServesTheCustomer) {
    StationWithTable game(WINDOW_ID_SUGAR_SELL, "SugarEvent", "");
    game.drag(game.reachable("Img_Shovels"), game.form->getItems().front()->target->worldBox().center());
    game.playToTheEnd();
    EXPECT_EQ(game.window(), WINDOW_ID_CHECKOUT);
}

/// A machine with a single drink in it.
struct DrinkSale : StationWithTable {
    // The price is in hundredths: 220 shows as 2.20. The coins are a list of kinds. As the tests
    // below show, kind 1 is worth 1.00, since it pays 40 and leaves 0.60, and kind 2 is worth
    // 0.10, since 1,1,2,2 make 2.20.
    DrinkSale(int price, const char* coins)
        : StationWithTable(WINDOW_ID_DRINK_SELL, "Drink",
                           format(R"({"ID": 1, "Name": "", "Key": "", "BigIcon": "ani_drink_water.png",
                                      "Price": %d, "Coins": "{%s}"})",
                                  price, coins)) {
        wait(1.1f);
    }

    // Returns only the coins a finger can reach at this moment, in the order of the tray's
    // children. Call it again after a coin has moved.
    std::vector<Widget*> coins() const {
        std::vector<Widget*> found;
        for (const auto& child : form->find("Img_Tray")->children()) {
            if (auto* coin = dynamic_cast<Widget*>(child.get()); reach(coin)) found.push_back(coin);
        }
        return found;
    }
    // Waits until the coin has gone in, so that the display can be read or the next coin dropped
    // straight afterwards.
    void insert(const Widget* coin) {
        drag(coin, form->find("Panel_Drink")->worldBox().center());
        wait(0.6f);
    }
    // The tests do not know which slot the drink is in, so all nine buttons are tapped in turn.
    void pressLitButton() {
        for (int slot = 1; slot <= 9; ++slot) tap(format("Btn_Item_%d", slot));
    }
    std::string display() const { return form->find<Label>("Label_Coin")->string(); }
};

TEST(Drinks, CoinsThatAddUpToThePriceBuyTheDrink) {
    DrinkSale game(220, "1,1,2,2");
    // The list is taken once before the first coin goes in, so coins leaving the tray do not
    // disturb the loop.
    for (const Widget* coin : game.coins()) game.insert(coin);
    EXPECT_EQ(game.display(), "2.20");
    game.pressLitButton();
    EXPECT_EQ(game.display(), "0.00");
}

TEST(Drinks, OneOrderIsOneDrinkAndTheChangeStays) {
    DrinkSale game(40, "1");
    game.insert(game.coins().front());
    game.pressLitButton();
    // The 0.60 left after the first press would pay for another drink at 0.40, but the second
    // press must not sell one.
    game.pressLitButton();
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_DRINK_FALLS), 1);
    EXPECT_EQ(game.display(), "0.60");
    // The change pays for what is still ordered, so no second coin goes in before the window
    // changes.
    game.playToTheEnd();
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_COIN_INTO_MACHINE), 1);
}

TEST(Drinks, ADrinkCaughtOnItsWayBackStaysUnderTheFinger) {
    DrinkSale game(100, "1");
    game.insert(game.coins().front());
    game.pressLitButton();
    game.wait(0.6f);
    const Widget* drink = game.reachable("Img_Bought_Drink");
    ASSERT_TRUE(game.grab(drink));
    game.slideTo({700, 300});
    game.lift({700, 300});
    // A single step after the lift, so the drink is still on its way back when it is pressed
    // again. Its place is read just before the press and must then hold.
    game.step();
    const Vec2 caught = drink->worldBox().center();
    game.press(caught);
    game.wait(0.3f);
    EXPECT_LT(distance(drink->worldPosition(), caught), 1);
}

TEST(Drinks, TheHintStartsAtACoinOnTheTrayThoughTheFirstOrderLeftSome) {
    DrinkSale game(100, "1,2,2,2,2,2,2,2");
    game.insert(game.coins().front());
    game.pressLitButton();
    // The next order fills the tray up to eight coins again, and they have to lie still before
    // they can be dragged.
    game.playUntil([&] { return game.coins().size() == 8 && !game.form->find("Img_Tray")->hasActions(); });
    // Takes seven coins from the back, so that the front one is the only coin left for the hint to
    // start at.
    for (int i = 0; i < 7; ++i) game.insert(game.coins().back());
    const Node* finger = hints().find("Hint_Track");
    for (int hint = 0; hint < 5; ++hint) {
        game.tap(game.coins().front());
        game.waitUntil([&] { return finger->isVisible(); });
        // Measured as soon as the finger shows; the tolerance allows for the little it may have
        // moved by then.
        EXPECT_LT(distance(finger->position(), game.coins().front()->worldPosition()), 10);
    }
}

TEST(Drinks, UnknownCoinsAndThoseBeyondTheTrayAreLeftOut) {
    DrinkSale game(100, "0,4,3,3,3,3,3,3,3,3,3,3");
    // The entries 0 and 4 name no coin and are skipped, and of the 3s only as many are laid out as
    // the tray has places for, which is eight.
    EXPECT_EQ(game.coins().size(), 8u);
    game.playToTheEnd();
}

TEST(Drinks, AWrongButtonCostsNothingButTwoSeconds) {
    OpenWindow<DrinkForm> game(WINDOW_ID_DRINK_SELL);
    const std::string wanted =
        game.form->find("Panel_Hero")->childByName("Image_Dialog")->find<ImageView>("Image_Item")->picture().name();
    // The coins go in until they pay for another drink than the one asked for.
    const Widget* other = nullptr;
    // The condition is tested again and again during play. It keeps the first button that can be
    // reached and belongs to a drink with another picture than the wanted one.
    game.playUntil([&] {
        for (int slot = 1; slot <= 9 && !other; ++slot) {
            const bool isWanted = game.form->find<ImageView>(format("Img_Drink_%d", slot))->picture().name() == wanted;
            if (!isWanted) other = game.reachable(format("Btn_Item_%d", slot));
        }
        return other != nullptr;
    });
    const Label* display = game.form->find<Label>("Label_Coin");
    const std::string amount = display->string();
    game.tap(other);
    EXPECT_EQ(complaints(game), 1);
    // The button is still blocked after 1.9 seconds and free again after 2.1, which brackets the
    // two seconds. The amount must be the same as before the press.
    game.wait(1.9f);
    EXPECT_FALSE(game.reach(other));
    game.wait(0.2f);
    EXPECT_TRUE(game.reach(other));
    EXPECT_EQ(display->string(), amount);
}

TEST(Drinks, WipingOffEveryMarkIsNotEnoughWhileDirtIsLeft) {
    OpenWindow<DrinkForm> game(WINDOW_ID_DRINK_SUPPLY);
    // A negative result stands for a layer with no mark left to deal with.
    game.playUntil([&] { return game.form->checkFinishBubbleLayerDeal() < 0; });
    game.wait(2.1f);
    ASSERT_TRUE(game.grab(game.reachable("Img_Prop_3")));
    for (const char* panel : {"Panel_Water", "Panel_Bubble"}) {
        // Touches every mark at its corner only, with the prop held all the time. This is enough
        // to count the marks as wiped, while the dirt between them remains.
        for (const auto& mark : game.form->find(panel)->children()) game.moveFinger(mark->worldBox().origin);
    }
    game.letGo();
    game.wait(1.1f);
    EXPECT_EQ(game.form->checkCleanWaterLayerDeal(), -1);
    EXPECT_EQ(game.form->checkCleanBubbleLayerDeal(), -1);
    EXPECT_FALSE(game.form->isFinished());
    EXPECT_TRUE(game.sounds->loops.empty());
}

TEST(Warehouse, ABoxFetchedBeforeTheTruckHasArrivedStaysInPlay) {
    OpenWindow<WarehouseForm> game(WINDOW_ID_WAREHOUSE);
    const Node* car = game.form->find("Img_Car");
    game.grab(game.reachable("Img_Car"));
    game.slideTo(game.form->find("Img_Pedal_Left")->worldPosition());
    game.waitUntil([&] { return game.form->isBoxLoaded(); });
    game.letGo();
    // The premise of the test: the box was loaded before the truck sounded its horn. Without it
    // the waiting below would show nothing.
    ASSERT_EQ(game.sounds->timesPlayed(SOUND_TRUCK_HORN), 0);
    const Vec2 place = car->position();

    // Long enough for the truck to arrive. Neither the box nor the car may be reset by that, and
    // all three boxes must still find their gaps.
    game.wait(5);
    EXPECT_TRUE(game.form->isBoxLoaded());
    EXPECT_EQ(car->position(), place);
    game.playUntil([&] { return game.window() != WINDOW_ID_WAREHOUSE; });
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_BOX_FITS), 3);
}

TEST(Warehouse, ABoxFitsOnlyItsOwnGap) {
    OpenWindow<WarehouseForm> game(WINDOW_ID_WAREHOUSE);
    // Asks for the box anew on each check, because the one to be moved may not be there yet. The
    // pointer is kept only once it can be reached.
    game.playUntil([&] { return game.reach(game.form->getBox()).has_value(); });
    const Widget* box = game.form->getBox();
    const Vec2 onForks = box->position();
    // The second gap belongs to another box, so this one has to return to the forks and count as
    // loaded still.
    game.flick(box, game.form->find("Img_Move_Block_2")->worldPosition());
    game.wait(0.3f);
    ASSERT_TRUE(game.form->isBoxLoaded());
    EXPECT_EQ(box->position(), onForks);
    EXPECT_FALSE(game.form->find("Img_Move_Block_1")->isVisible());
}

} // namespace
} // namespace game
