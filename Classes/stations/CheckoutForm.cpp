/*
 * Runs a purchase from the belt to the ticket as a chain in which one animation starts the next.
 * createUI sets up the till and the goods; then playGoodsPrepareAnimation and
 * playScanGoodAnimation call each other, once for each good, with currentGood as their shared
 * place. When the goods are used up the till opens, and the money is dragged piece by piece into
 * its boxes. The last piece closes the till, the ticket is printed, and handing it over brings up
 * the result. The hints follow cashMode and currentGood.
 */
#include "Classes/stations/CheckoutForm.h"

#include "Classes/Entity/ItemList.h"

namespace game {
namespace {

constexpr int kCategories = 5;
constexpr std::size_t kGoodsPerCategory = 2;
// Both the distance between two goods and the length of one belt move; they have to be equal for
// the goods to stop at the same spot.
constexpr Vec2 kBeltStep{300, 0};
constexpr int kPiecesPerPanel = 4;
constexpr int kOverTillZ = 2;
constexpr auto kTillIdle = "animation_daiji";
constexpr auto kTillPrints = "animation_shouyinji_dapiao";
constexpr const char* kMoneyPictures[] = {"imgs/casher/ani_casher_cash1.png", "imgs/casher/ani_casher_cash2.png",
                                          "imgs/casher/ani_casher_coin1.png", "imgs/casher/ani_casher_coin2.png"};

} // namespace

// The till keeps the banner away itself, so that it is gone also when it is opened on its own (`scene`).
void CheckoutForm::onEnter() {
    StationForm::onEnter();
    hideBanner();
}

void CheckoutForm::createUI() {
    loadScreen("ui/UI_Checkout.csb");
    heroPanel = widget("Panel_Hero");
    GTools::layoutRight(heroPanel->find("Img_Dot_2"));
    addHero(heroPanel, heroPanel->find("Img_Dot_1"));

    // The desk's last piece must still reach the right edge after the desk has moved left.
    Node* deskEnd = widget("Img_Desk3");
    const float piece = deskEnd->contentSize().width, missing = winSize.width + kBeltStep.x - 3 * piece;
    if (missing > 0 && piece > 0) deskEnd->setScaleX(missing / piece);
    hideWidgetItem(widget("Panel_Box"));

    Node* tillPlace = widget("Img_Checker");
    hideOwnPicture(tillPlace);
    tillPlace->addChild(till = make<Skeleton>("skeleton/checkout/shouyinji.json"));
    till->addAnimation(kTillIdle, true);
    priceLabel = tillPlace->find<Label>("Label_Price");
    priceLabel->setZOrder(kOverTillZ);
    refresh();

    ticket = widget<Widget>("Img_Ticket");
    ticket->setZOrder(kOverTillZ);
    ticket->setVisible(false);
    ticket->setTouchEnabled(true);
    ticket->setTouchListener(std::bind_front(&CheckoutForm::onTouchTicketCallback, this));
    rememberHome(ticket);

    scannerLight = widget("Img_Scanner_Light");
    initGoods();
    delayExecute(this, 1, [this] { playGoodsPrepareAnimation(); });
}

// At least five characters with leading zeros: 3.5 shows as 03.50, 12.75 as it is, and 123.5 as
// 123.50.
void CheckoutForm::refresh(Ref*) { priceLabel->setString(format("%05.2f", total)); }

void CheckoutForm::onScheduleGuide() {
    if (cashMode) {
        std::vector<Widget*> left = money;
        // putAway switches a piece's touch off, so what remains is the money still to be dragged.
        std::erase_if(left, [](const Widget* piece) { return !piece->isTouchEnabled(); });
        if (left.empty()) return;
        const Widget* piece = pickRandom(left);
        hints().showSlideGuide(piece->worldPosition(), boxFor(piece)->worldBox().center());
    } else if (currentGood < goods.size() && goods[currentGood]->isEnabled()) {
        // Reached only while the good is enabled, so there is no hint during a scan or after the
        // last good.
        const ItemWidget* good = goods[currentGood];
        hints().showSlideGuide(good->image->worldPosition(), good->target->worldBox().center());
    }
}

// Scanning

void CheckoutForm::initGoods() {
    Node* pictures = loadLayout("ui/UI_Checkou_Config.csb")->find("Panel_Config");
    for (int category = 0; category < kCategories; ++category) {
        const auto articles = ItemList::getInstance()->getCheckoutListByCategory(category);
        for (const CheckoutItem* article : drawDistinct(articles, kGoodsPerCategory)) {
            if (auto* picture = pictures->seek<ImageView>(article->ConfigName)) addGood(*article, picture);
        }
    }
}

// Good number n, counted from 0, stands 300 * n to the left of the first place: 0, 300, 600. At
// its turn the belt has moved n + 1 steps, so it stops 300 to the right of that place.
void CheckoutForm::addGood(const CheckoutItem& article, ImageView* picture) {
    Node* belt = widget("Panel_Content");
    const Vec2 firstPlace = belt->find("Img_Dot_2")->position();
    // The dots count from 2: the first good takes Img_Dot_2, a tenth Img_Dot_11.
    Node* place = belt->find(format("Img_Dot_%zu", goods.size() + 2));
    place->setPositionX(firstPlace.x - kBeltStep.x * static_cast<float>(goods.size()));
    picture->setPosition(place->position());
    belt->addChild(picture);

    auto* good = addItem<CheckoutWidget>(picture, EGameItemType_Checkout, article.ID);
    good->setEnabled(false); // Until it is its turn.
    good->setDefaultScale(article.StandScale);
    good->touchScale = article.TargetScale;
    good->target = scannerLight->find("Panel_Scanner_Check");
    good->touchCallback = [this](ItemWidget*) {
        playSound(SOUND_ITEM_PICKED_UP);
        cancelGuide();
    };
    good->triggerCallback = [this, price = article.Price](ItemWidget* scanned) {
        // Switched off first, so that one good is not added to the total twice. The label follows
        // only in bagIt.
        scanned->setEnabled(false);
        total += price;
        playScanGoodAnimation();
    };
    good->releaseCallback = [this](ItemWidget*) { showGuide(); };
    goods.push_back(good);
}

// The belt's picture and the panel with the goods move by the same step in the same second, and so
// stay together. With no good left, paying begins instead.
void CheckoutForm::playGoodsPrepareAnimation() {
    cancelGuide();
    if (currentGood == goods.size()) return playEnterCashModeAnimation();
    goods[currentGood]->setEnabled(true);
    widget("Img_Transfer")->run(moveBy(1, kBeltStep));
    widget("Panel_Content")->run(sequence(moveBy(1, kBeltStep), call([this] { showGuide(); })));
    playSound(SOUND_BELT_RUNS);
}

// currentGood rises only after the jump has had its second: bagIt still needs the old value, and
// the belt must not move before the good is in the bag.
void CheckoutForm::playScanGoodAnimation() {
    const auto bagIt = [this] {
        refresh();
        ImageView* picture = goods[currentGood]->image;
        goods[currentGood]->hasDone = true;
        // Once in the bag it is hidden, or the belt would carry it out again.
        picture->run(
            sequence(jumpTo(1, picture->convertToParent(widget("Img_Dot_Target")->worldPosition()), 0), hide()));
        celebrateAt(picture->worldPosition());
    };
    playSound(SOUND_SCANNER_BEEP);
    scannerLight->run(sequence(blink(1, 4), call(bagIt), delay(1), call([this] {
                                   ++currentGood;
                                   playGoodsPrepareAnimation();
                               })));
}

// Paying

void CheckoutForm::playEnterCashModeAnimation() {
    scannerLight->setVisible(false);
    customer->run(sequence(moveTo(3, heroPanel->find("Img_Dot_2")->position()), scaleTo(0, 2)));
    widget("Panel_Container")->run(sequence(moveBy(1, -kBeltStep), call([this] {
                                                till->setAnimation("animation_shouyinji_open", false);
                                                playSound(SOUND_TILL_OPENS);
                                            })));
    Node* payArea = widget("Panel_Box");
    payArea->setVisible(true);
    showWidgetItem(payArea);
    // Has to come before layOutMoney and putAway, which make the pictures they need visible again.
    for (const auto& panel : payArea->children()) hideWidgetItem(panel);
    layOutMoney("Panel_Paper", 0, 1.5f);
    layOutMoney("Panel_Coin", 2, 2);
    cashMode = true;
    delayExecute(this, 1, [this] { showGuide(); });
}

// The first two pieces are one of each kind, the other two are drawn: the coins, with firstKind 2,
// get 2, 3 and then twice either 2 or 3.
void CheckoutForm::layOutMoney(const char* panelName, int firstKind, float wait) {
    int index = 0;
    for (ImageView* piece : numbered<ImageView>(widget(panelName), "Img_Dot", kPiecesPerPanel)) {
        // Both kinds are always there, so neither overflows its three slots.
        const int kind = firstKind + (index < 2 ? index : randomBelow(2));
        ++index;
        piece->setTag(kind);
        piece->loadTexture(kMoneyPictures[kind]);
        piece->setVisible(true);
        rememberHome(piece);
        piece->setScale(0);
        piece->run(sequence(delay(wait), scaleTo(0.5f, 1)));
        piece->setTouchEnabled(true);
        piece->setTouchListener(std::bind_front(&CheckoutForm::onTouchCoinCallback, this));
        money.push_back(piece);
    }
}

void CheckoutForm::onTouchCoinCallback(Widget* piece, TouchEvent event) {
    followFinger(piece);
    if (event == TouchEvent::Began) {
        cancelGuide();
        playSound(SOUND_ITEM_PICKED_UP);
    } else if (event == TouchEvent::Moved) {
        // It is enough that the piece overlaps its box during the drag; the finger need not be
        // lifted.
        if (piece->worldBox().intersects(boxFor(piece)->worldBox())) putAway(piece);
    } else {
        restoreWidgetPosition(piece, kWayHomeSeconds);
        showGuide();
    }
}

// The slot is counted as the flight starts, so that two pieces of one kind in the air get
// different slots. The first piece of kind 2 goes to Img_Dot1 in Panel_Box_3.
void CheckoutForm::putAway(Widget* piece) {
    constexpr float kSeconds = 0.5f;
    Node* slot = boxFor(piece)->find(format("Img_Dot%d", ++slotsTaken[piece->tag()]));
    piece->setTouchEnabled(false);
    // hide has to come before the call: checkFinishCheckout looks for visible pieces, and the last
    // one would otherwise count itself and keep the till open.
    piece->run(sequence(spawn(rotateTo(kSeconds, slot->rotation()), scaleTo(kSeconds, slot->scale().x),
                              moveTo(kSeconds, piece->convertToParent(slot->worldPosition()))),
                        hide(), call([this, piece, slot] {
                            slot->setVisible(true);
                            addParticleOnNode(kStarParticles, this, piece->worldPosition(), kEffectZ);
                            playSound(SOUND_COIN);
                            checkFinishCheckout() ? playCloseCheckoutAnimation() : showGuide();
                        })));
}

// The ticket

void CheckoutForm::playCloseCheckoutAnimation() {
    playSound(SOUND_TILL_CLOSES);
    cancelGuide();
    widget("Panel_Box")->setVisible(false);
    till->setAnimation("animation_shouyinji_close", false);
    till->addAnimation(kTillPrints, false);
    // Other clips end here too; only the end of the printing brings out the ticket and returns the
    // till to idling.
    till->setCompleteListener([this](const std::string& clip) {
        if (clip != kTillPrints) return;
        ticket->setVisible(true);
        till->setAnimation(kTillIdle, true);
    });
    hints().showSlideGuide(ticket->worldBox().center(), widget("Panel_Hero_Target")->worldBox().center());
}

// Overlapping the hero's target during the drag hands the ticket over; its touch goes off at once,
// so that this happens a single time. A gesture that ends before that sends the ticket home.
void CheckoutForm::onTouchTicketCallback(Widget*, TouchEvent event) {
    if (event == TouchEvent::Began) return;
    if (event != TouchEvent::Moved) return restoreWidgetPosition(ticket, kWayHomeSeconds);
    followFinger(ticket);
    if (!ticket->worldBox().intersects(widget("Panel_Hero_Target")->worldBox())) return;
    ticket->setTouchEnabled(false);
    ticket->setVisible(false);
    hints().hideTrack();
    celebrateAt(ticket->worldPosition());
    delayExecute(this, 1, [this] { showResultLayer(); });
}

} // namespace game
