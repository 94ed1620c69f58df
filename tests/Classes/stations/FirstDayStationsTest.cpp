// The goods, the fruit, the carts and the checkout.
#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/CheckoutForm.h"
#include "tests/support/Testing.h"

namespace game {
namespace {

using Station = OpenWindow<StationForm>;

// Both batches of six are thrown without waiting between the pieces, so several land together. One
// belt sound and one closing sound over both phases show that neither landing nor finishing is
// handled once per piece.
TEST(Produce, DropsThatLandTogetherRunTheBeltOnceAndEndOnce) {
    Station game(WINDOW_ID_VEGATABLE_SUPPLY);
    for (int phase = 0; phase < 2; ++phase) {
        const auto pieces = game.draggable();
        ASSERT_EQ(pieces.size(), 6u);
        for (const ItemWidget* piece : pieces) game.flick(piece);
        game.wait(1.7f);
    }
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_BELT_RUNS), 1);
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_TASK_DONE), 1);
    game.wait(0.7f);
    EXPECT_EQ(game.window(), WINDOW_ID_CELEBRATE_SUPPLY);
}

TEST(Produce, TheSecondListGetsItsHintCountedFromTheEndOfTheFirst) {
    Station game(WINDOW_ID_VEGATABLE_SELL);
    game.playUntil([&] { return doneItems(*game.form) == 4; });
    // The count of done items falls back to 0 when the second list replaces the first, and that is
    // the moment the waits below start from. The hint must appear between 1.8 and 2.2 seconds
    // later.
    game.waitUntil([&] { return doneItems(*game.form) == 0; });
    const Node* indicator = hints().find("Hint_Indicator");
    game.wait(1.8f);
    EXPECT_FALSE(indicator->isVisible());
    game.wait(0.4f);
    EXPECT_TRUE(indicator->isVisible());
}

TEST(Goods, ARefillFitsOnlyItsOwnPlace) {
    Station game(WINDOW_ID_GOODS_SUPPLY);
    const auto refills = game.draggable();
    const ItemWidget* refill = refills.front();
    // The farthest place is picked so that the drop cannot touch the refill's own place by
    // accident. The refill itself is in the list at distance 0, so it is not chosen as long as
    // another place lies elsewhere.
    const ItemWidget* farthest = std::ranges::max(refills, {}, [&](const ItemWidget* other) {
        return distance(other->target->position(), refill->target->position());
    });
    game.flick(refill->image, farthest->target->worldPosition());
    EXPECT_FALSE(refill->hasDone);
    EXPECT_EQ(refill->image->position(), refill->getDefaultPosition());
}

TEST(Goods, TheCustomerTakesOneOfEachWantedKindAndOrdersSomethingElseNext) {
    Station game(WINDOW_ID_GOODS_SELL);
    game.wait(3.6f);
    const auto first = game.draggable();
    ASSERT_EQ(first.size(), 4u);

    // A good without a target is not part of the order, so tapping it has to bring the wrong
    // sound.
    const auto unwanted =
        std::ranges::find(game.form->getItems(), nullptr, [](const ItemWidget* item) { return item->target; });
    game.tap((*unwanted)->image);
    EXPECT_EQ(game.sounds->timesPlayed(RoleList::getInstance()->getRoleByID(0)->WrongSoundID), 1);

    for (const ItemWidget* item : first) game.flick(item);
    // All four goods that could be dragged were thrown, yet two count as done: one for each of the
    // two wanted kinds. The spare of a kind must not be taken as well.
    EXPECT_EQ(doneItems(*game.form), 2);
    game.wait(5.7f);
    ASSERT_EQ(game.draggable().size(), 4u);
    EXPECT_NE(game.draggable(), first);
}

TEST(Goods, AGoodHeldAsTheOrderEndsStandsBackWithItsShadow) {
    Station game(WINDOW_ID_GOODS_SELL);
    game.wait(3.6f);
    const auto unwanted =
        std::ranges::find(game.form->getItems(), nullptr, [](const ItemWidget* item) { return item->target; });
    ASSERT_NE(unwanted, game.form->getItems().end());
    const Node& shadow = *(*unwanted)->image->find("Item_Shaddow");
    // Filling the whole order first starts the change to the next one, which has to happen while
    // the finger below is down.
    for (const ItemWidget* item : game.draggable()) game.flick(item);
    // Still held as the shelves are switched off for the next order, which takes the good from the finger.
    const Vec2 held = *game.reach((*unwanted)->image);
    game.press(held);
    EXPECT_FALSE(shadow.isVisible());
    game.wait(2.5f);
    // The lift comes after the good was taken away, and the checks follow it to show that a late
    // lift leaves the good and its shadow in place.
    game.lift(held);
    game.wait(0.1f);
    EXPECT_EQ((*unwanted)->image->position(), (*unwanted)->getDefaultPosition());
    EXPECT_TRUE(shadow.isVisible());
}

TEST(Carts, DroppedTogetherEachTakesItsOwnPlace) {
    Station game(WINDOW_ID_BARROW);
    for (const ItemWidget* item : game.draggable()) game.flick(item);
    game.wait(0.6f);
    // Two kinds with four places each must all be filled. If two carts dropped together had
    // claimed the same place, another would stay hidden.
    for (const char* kind : {"Img_Barrow_", "Img_Bassket_"}) {
        for (int n = 1; n <= 4; ++n)
            EXPECT_TRUE(game.form->find("Panel_Location")->find(format("%s%d", kind, n))->isVisible());
    }
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_TASK_DONE), 1);
}

TEST(Checkout, ScansOnlyTheCurrentGoodAddsUpAndGivesEachPieceOfMoneyASlot) {
    OpenWindow<CheckoutForm> game(WINDOW_ID_CHECKOUT);
    const auto& goods = game.form->getItems();
    ASSERT_EQ(goods.size(), 10u);
    float total = 0;
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const CheckoutItem* article = static_cast<CheckoutWidget*>(goods[i].get())->record;
        // The goods come in pairs of one category: indexes 0 and 1 are category 0, and 8 and 9 are
        // category 4.
        EXPECT_EQ(article->Category, static_cast<int>(i / 2));
        game.waitUntil([&] { return goods[i]->isEnabled(); });
        // The pause shows that the till does not move on by itself: after it the current good is
        // still the one that is enabled.
        game.wait(1.1f);
        EXPECT_EQ(std::ranges::count_if(goods, [](const ItemWidget* good) { return good->isEnabled(); }), 1);
        game.drag(goods[i]);
        total += article->Price;
    }
    game.wait(5);
    EXPECT_TRUE(game.form->checkFinishScanGoods());
    // The total is padded to five characters with two decimals, so 7.5 would read 07.50.
    EXPECT_EQ(game.form->find<Label>("Label_Price")->string(), format("%05.2f", total));

    for (const char* panel : {"Panel_Paper", "Panel_Coin"}) {
        for (const auto& piece : game.form->find(panel)->children()) {
            // Tags count from 0 and boxes from 1, so a piece with tag 0 goes to Panel_Box_1.
            game.flick(static_cast<Widget*>(piece.get()),
                       game.form->find(format("Panel_Box_%d", piece->tag() + 1))->worldBox().center());
        }
    }
    game.wait(0.6f);
    int filledSlots = 0;
    for (int box = 1; box <= 4; ++box) {
        filledSlots +=
            std::ranges::count_if(game.form->find(format("Panel_Box_%d", box))->children(), &Node::isVisible);
    }
    // Two pieces sharing a slot would leave fewer than 8 visible, since the pieces are thrown
    // without waiting for one another.
    EXPECT_EQ(filledSlots, 8);
    EXPECT_EQ(game.sounds->timesPlayed(SOUND_TILL_CLOSES), 1);
}

// Runs the stations on tables that are too short: one good, an order whose Item2 names an ID that
// is not in Goods, no vegetables at all and a single article for the till. The window must still
// change in the end, and a station that throws does not keep the next ones from being tried.
TEST(Stations, EndOnShortData) {
    TemporaryFolder assets;
    assets.write("config/Goods.json", R"([{"ID": 1, "Name": "", "Key": "", "ConfigName": "Panel_soap", "ConfigCount": 2,
        "BigIcon": "imgs/goods/soap.png", "Shaddow": "imgs/goods/soap_place.png", "SmallIcon": "imgs/goods/soap_done.png",
        "StandScale": 100, "TargetScale": 100}])");
    assets.write("config/GoodsEvent.json", R"([{"ID": 1, "Name": "", "Item1": 1, "Item2": 5, "Animation": "bath"}])");
    assets.write("config/Vegatable.json", "[]");
    assets.write(
        "config/Casher.json",
        R"([{"ID": 1, "Name": "", "Key": "", "ConfigName": "Img_milk", "StandScale": 100, "TargetScale": 100}])");
    Robot robot;
    robot.launchIntoHall(&assets);
    for (const WINDOW_ID id : {WINDOW_ID_GOODS_SUPPLY, WINDOW_ID_GOODS_SELL, WINDOW_ID_VEGATABLE_SUPPLY,
                               WINDOW_ID_VEGATABLE_SELL, WINDOW_ID_CHECKOUT}) {
        robot.openWindow(id);
        EXPECT_NO_THROW(robot.playUntil([&] { return robot.window() != id; })) << "window " << id;
    }
}

TEST(ItemWidget, KindsDifferInHowTheyHitAndWhatFollows) {
    Harness game;
    auto* target = make<Layout>();
    target->setPosition({500, 100});
    target->setContentSize({100, 100});
    game.scene().addChild(target);
    std::string events;
    // This local make hides the engine's function of the same name, which is why the image is
    // created through engine::make.
    const auto make = [&](EGameItemType type) {
        auto* image = engine::make<ImageView>("ui_btn_back.png");
        game.scene().addChild(image, 7);
        RefPtr<ItemWidget> item = ItemFactory::create(image, type, 0);
        item->setDefaultPosition({100, 150});
        item->target = target;
        item->touchCallback = [&](ItemWidget*) { events += "touch "; };
        item->triggerCallback = [&](ItemWidget*) { events += "trigger "; };
        item->releaseCallback = [&](ItemWidget*) { events += "release "; };
        item->clickCallback = [&](ItemWidget*) { events += "click "; };
        return item;
    };
    const auto dragTo = [&](Vec2 point) {
        events.clear();
        game.press({100, 150});
        game.moveFinger(point);
    };

    auto item = make(EGameItemType_Normal);
    EXPECT_EQ(item->touchZOrder, 7);
    dragTo({470, 150});
    // The events are compared before the finger lifts: a hit triggers and releases the item during
    // the move. At x 470 the item's centre is short of the target, which starts at 500, so its box
    // makes the hit.
    EXPECT_EQ(events, "touch trigger release ");
    EXPECT_AT(item->image->position(), 470, 150);
    game.lift({470, 150});

    // With the point test the same drag misses, because 470 lies outside the target, and the
    // release comes without a trigger.
    item->isCollideByPoint = true;
    dragTo({470, 150});
    game.lift({470, 150});
    EXPECT_EQ(events, "touch release ");

    item->isDraggable = false;
    dragTo({110, 150});
    game.lift({110, 150});
    EXPECT_EQ(events, "click ");

    item = make(EGameItemType_FireControl);
    dragTo({550, 150});
    // This kind also triggers under the finger, but its image is back at its default place at
    // once, where the normal kind stayed at the drop.
    EXPECT_EQ(events, "touch trigger release ");
    EXPECT_AT(item->image->position(), 100, 150);

    EXPECT_EQ(ItemFactory::create(item->image, static_cast<EGameItemType>(9), 0), nullptr);
    // The expected log text includes a line number, so the test fails if the number in that
    // message changes.
    EXPECT_TRUE(game.logged("function:create line:72"));
}

} // namespace
} // namespace game
