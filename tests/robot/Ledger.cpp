#include "tests/robot/Ledger.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Player.h"
#include "Classes/Entity/RoleArmature.h"
#include "Classes/hall/ActorAvatarForm.h"
#include "Classes/hall/AvatarRender.h"
#include "Classes/hall/BuySuccessForm.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/RewardForm.h"
#include "Classes/hall/SkinForm.h"
#include "Classes/hall/StasticForm.h"
#include "Classes/hall/UnlockItemForm.h"
#include "Classes/hall/VideoGetGiftForm.h"
#include "Classes/minigames/MiniScreen.h"
#include "Classes/stations/CakeForm.h"
#include "Classes/stations/PromotionForm.h"
#include "Classes/stations/StationForm.h"
#include "Classes/ui/AlertDialog.h"
#include "Classes/ui/GameScene.h"
#include "Classes/ui/NavMenuForm.h"
#include "tests/robot/Changes.h"
#include "tests/robot/Shows.h"

#include <limits>

namespace game {

int pays::forDay(int served) { return kForDay[std::clamp(served, 0, kMostCustomersInADay)]; }

namespace {

template <class T> T* ancestorOfKind(Node& node) {
    for (Node* at = &node; at; at = at->parent()) {
        if (auto* found = dynamic_cast<T*>(at)) return found;
    }
    return nullptr;
}

/// The coins shown in a gift box of the video, once it has opened.
std::optional<int> coinsShownIn(Node& box) {
    const auto* number = box.seek<Label>("Text_Number");
    if (!number || !isSeen(*number)) return {};
    try {
        return std::stoi(number->string());
    } catch (const std::exception&) {
        return {};
    }
}

/// The number at the end of a name such as "Img_Btn_3", or 0.
int numberOf(const std::string& name) {
    const std::size_t digits = name.find_last_not_of("0123456789") + 1;
    return digits < name.size() ? std::stoi(name.substr(digits)) : 0;
}

} // namespace

const ImageView* announcedPicture(const BuySuccessForm& form) {
    if (form.children().empty()) return nullptr;
    for (const auto& child : form.children().front()->children()) {
        const auto* image = dynamic_cast<const ImageView*>(child.get());
        if (image && image->picture().name() != "imgs/common/ani_common_light.png") return image;
    }
    return nullptr;
}

const Avatar* clothingPictured(const std::string& picture) {
    static const std::map<std::string, const Avatar*> pieces = [] {
        std::map<std::string, const Avatar*> all;
        for (int kind = DRESS_SUIT; kind <= DRESS_ITEM; ++kind) {
            for (const Avatar* piece : ItemList::getInstance()->getAvatarClass(kind))
                all.emplace(piece->AniIcon, piece);
        }
        return all;
    }();
    const auto found = pieces.find(picture);
    return found == pieces.end() ? nullptr : found->second;
}

std::set<std::string> clothesOn(const Node& dog) {
    std::set<std::string> shown;
    if (!dog.isVisible()) return shown;
    if (const auto* image = dynamic_cast<const ImageView*>(&dog); image && clothingPictured(image->picture().name())) {
        ChangeRecord::noteRead(*image);
        shown.insert(image->picture().name());
    }
    for (const auto& child : dog.children()) shown.merge(clothesOn(*child));
    return shown;
}

std::optional<WareOnOffer> wareOnOffer(UnlockItemForm& offer) {
    const auto* icon = offer.seek<ImageView>("Img_Icon");
    const auto* name = offer.seek<ImageView>("Img_Label");
    if (!icon || !name) return {};
    const std::string &picture = icon->picture().name(), &label = name->picture().name();
    const ItemList& items = *ItemList::getInstance();
    for (const Module* department : items.getModules()) {
        if (department->IsUnlock && department->UnlockItemIcon == picture && department->UnlockItemName == label)
            return WareOnOffer{department, nullptr};
    }
    for (int kind = DRESS_SUIT; kind <= DRESS_ITEM; ++kind) {
        for (const Avatar* dress : items.getAvatarClass(kind)) {
            if (dress->UIIcon == picture && label == kNewDressName) return WareOnOffer{nullptr, dress};
        }
    }
    return {};
}

const CakeItem* cakeItemPictured(const std::string& picture) {
    for (int type = CakeForm::Cream; type <= CakeForm::Decoration; ++type) {
        for (const CakeItem* item : ItemList::getInstance()->getCakeItemsByClass(type)) {
            if (item->SmallIcon == picture) return item;
        }
    }
    return nullptr;
}

const PromotionItem* promotionPictured(const ImageView& image) {
    for (int cls = PROMOTION_GROUP; cls <= PROMOTION_COLOR; ++cls) {
        for (const PromotionItem* item : ItemList::getInstance()->getPromotionByClass(cls)) {
            if (item->SmallIcon == image.picture().name() && (cls != PROMOTION_COLOR || item->Color == image.color()))
                return item;
        }
    }
    return nullptr;
}

/// Whether the row of a list's icon shows the video's lock, by which a choice offers its video instead.
bool showsLock(const Node& icon, const char* lockName) {
    const Node* lock = icon.parent() ? icon.parent()->seek(lockName) : nullptr;
    return lock && lock->isVisible();
}

/// A choice in a list acts this long after its tap, in the time of its list.
constexpr double kSecondsForAChoice = 0.5;
/// The question of a choice's video pops out in 0.3 s of its scene and then asks the host for the video.
constexpr double kSecondsForAnAgreedVideo = 1;

Ledger::Ledger() {
    // The game scene takes the offer wall's coins for as long as it lives: over the mini-games too, and from the
    // moment it is made, while the night still fades into it. Its menu lives in it all that time.
    notifications::observe(&ear, ENotify_OfferWall_Reward, [this](Ref* amount) {
        const auto* coins = dynamic_cast<const Integer*>(amount);
        auto* menu = findForm<NavMenuForm>(WINDOW_ID_NAV_MENU);
        if (coins && menu && ancestorOfKind<GameScene>(*menu)) add(coins->value);
    });
    // A video that the coin shop asked for pays as the host reports its end, once, if the shop is still there.
    notifications::observe(&ear, ENotify_Finish_WatchVideo, [this](Ref*) {
        if (videoShops.contains(std::exchange(videoShop, nullptr))) add(pays::kForShopVideo);
        // A choice's video unlocks it as its end is reported, if its station is still there.
        const Choice* watched = std::exchange(videoWatchedFor, nullptr);
        if (watched && videoStations.contains(std::exchange(videoWatchedIn, nullptr))) unlocked.insert(watched->KEY);
    });
}

Ledger::~Ledger() { notifications::stopObservingAll(&ear); }

int Ledger::served() const { return static_cast<int>(std::ranges::count(jobs, true, &Job::served)); }

std::set<std::string> Ledger::outfit() const {
    std::set<std::string> pictures;
    for (const auto& [kind, piece] : clothes) pictures.insert(piece->AniIcon);
    return pictures;
}

void Ledger::wear(const Avatar& piece) {
    clothes[piece.ClassID] = &piece;
    // Reads the game's data: the first coat and the first trousers, which complete a half of a suit.
    const auto completeWith = [&](DressClass kind) {
        const auto all = ItemList::getInstance()->getAvatarClass(kind);
        if (!clothes.contains(kind) && !all.empty()) clothes[kind] = all.front();
    };
    if (piece.ClassID == DRESS_SUIT) clothes.erase(DRESS_COAT), clothes.erase(DRESS_PANTS);
    if (piece.ClassID == DRESS_COAT || piece.ClassID == DRESS_PANTS) {
        clothes.erase(DRESS_SUIT);
        completeWith(DRESS_COAT);
        completeWith(DRESS_PANTS);
    }
}

const GameSkin* Ledger::chosenSkin(SkinClass skinClass) const {
    // Reads the game's data: which skins there are, and which is first.
    const ItemList& items = *ItemList::getInstance();
    if (const auto chosen = skins.find(skinClass); chosen != skins.end()) return items.getGameSkinByID(chosen->second);
    const auto all = items.getGameSkinByClass(skinClass);
    return all.empty() ? nullptr : all.front();
}

void Ledger::add(long long amount, std::optional<double> at) {
    // Coins never go below none, so the order of the changes counts: one booked late goes where the game made it.
    constexpr double kSecondsToBookLate = 5;
    const double when = at.value_or(now);
    // One booked late came before what was booked at the same moment; one booked now, after it.
    const auto place = at ? std::ranges::lower_bound(changes, when, {}, &Change::at)
                          : std::ranges::upper_bound(changes, when, {}, &Change::at);
    changes.insert(place, {when, amount});
    const auto sum = [](long long before, long long change) {
        return std::clamp<long long>(before + change, 0, std::numeric_limits<int>::max());
    };
    for (; !changes.empty() && changes.front().at < now - kSecondsToBookLate; changes.erase(changes.begin()))
        settled = sum(settled, changes.front().amount);
    coins = settled;
    for (const Change& change : changes) coins = sum(coins, change.amount);
}

bool Ledger::buy(const std::string& key, int price) {
    if (owned.contains(key) || coins < price) return false;
    owned.insert(key);
    add(-price);
    return true;
}

void Ledger::pressing(FingerId coming) {
    // Another finger that comes down while one is down is not followed. The one followed that comes down again had
    // lost its lifting on the way: its gesture ends without one.
    wasDown = Director::instance().input().isFingerDown();
    if (held && (!wasDown || coming == finger)) ended(*std::exchange(held, nullptr), false);
    sound.pressing();
}

void Ledger::pressed(FingerId coming) {
    if (wasDown && coming != finger) return;
    finger = coming;
    held = const_cast<Node*>(Director::instance().input().gestureOwner());
    if (held) boxPressed = held->worldBox();
    if (held) touched.insert(*held);
    if (held) touchTimes[held.get()] = now;
    if (held) sound.pressed(*held);
    if (held) bookTaking(*held);
}

void Ledger::bookTaking(Node& touched) {
    const StationForm* station = ancestorOfKind<StationForm>(touched);
    if (!station) return;
    const auto& pieces = station->getItems();
    const auto piece = std::ranges::find(pieces, &touched, [](const auto& item) { return item->image.get(); });
    if (piece == pieces.end() || !(*piece)->isDraggable || !(*piece)->target) return;
    // A station that died is out of the set, and one made later at its address counts anew.
    if (stationsTakenAt.insert(*station)) takings[station] = 0;
    ++takings[station];
}

int Ledger::piecesTaken(const Node& station) const {
    return stationsTakenAt.contains(station) ? takings.at(&station) : 0;
}

std::optional<double> Ledger::lastTouched(const Node& node) const {
    // A node that died is out of the set, and one made later at its address is in only once touched, anew.
    if (!touched.contains(node)) return std::nullopt;
    return touchTimes.at(&node);
}

void Ledger::moving(FingerId moving) {
    movesHeld = moving == finger && held && held.get() == Director::instance().input().gestureOwner();
}

void Ledger::moved() {
    if (!std::exchange(movesHeld, false) || !held) return;
    // The cleaner picks up litter, the mop wipes up water: each at once, where its head passes over them.
    const std::string& tool = held->name();
    auto* hall = ancestorOfKind<HallForm>(*held);
    if (!hall || (tool != "Img_Cleaner" && tool != "Img_Mop")) return;
    const auto* widget = dynamic_cast<const Widget*>(held.get());
    const Node* head = widget ? held->seek("Panel_Collision") : nullptr;
    const Node* spots = hall->seek(tool == "Img_Mop" ? "Panel_Water" : "Panel_Dirty");
    if (!head || !spots) return;
    // The tool follows the finger. The hall puts it away at once as the last spot goes, so its head is judged where
    // the finger took it.
    Rect box = head->worldBox();
    box.origin = box.origin + (widget->touch().location - widget->worldPosition());
    for (const auto& spot : spots->children()) {
        if (spot->isVisible() && spot->worldBox().intersects(box)) rubbed.insert(*spot);
    }
}

void Ledger::lifting(Vec2 world, FingerId lifted) {
    if (lifted != finger) return;
    const RefPtr<Node> node = std::exchange(held, nullptr);
    if (!node) return;
    // A gesture lost before its lifting ended then. A button that squashes under a still finger has not been left.
    const bool stillHeld = node.get() == Director::instance().input().gestureOwner();
    // A lift while the scene changes, or while the game stands still, loses the gesture.
    const Director& director = Director::instance();
    const bool isLost = !director.isAnimating() || (!director.overlay() && director.isChangingScene());
    // A gesture still held ends where the finger comes up; a lost one, where the finger was last.
    if (!isLost && stillHeld) liftedAt = world;
    ended(*node, !isLost && stillHeld && (node->containsWorldPoint(world) || boxPressed.contains(world)));
    liftedAt.reset();
}

void Ledger::ended(Node& node, bool onIt) {
    const std::string& name = node.name();
    // The skin shop's pictures and the coin shop's offers act also when the finger slides off them, or loses its
    // touch.
    const bool actsOnAnyEnd = (ancestorOfKind<SkinForm>(node) && !ancestorOfKind<BuySuccessForm>(node)) ||
                              (ancestorOfKind<RewardForm>(node) && (name == "Btn_Video" || name == "Btn_Minigame")) ||
                              (ancestorOfKind<PromotionForm>(node) && name == "Img_List_Icon");
    if (!onIt && !actsOnAnyEnd) return;
    sound.tapped(node);
    if ((name == "Btn_Enter" || name == "Btn_Exit" || name == "Btn_Close") && ancestorOfKind<HallForm>(node)) {
        // The customer's dialog, which shows the department wished for. Each answer closes it anew, and the last one
        // tapped acts once it has closed: a customer sent away goes then.
        Node* card = node.parent() ? node.parent()->parent() : nullptr;
        if (!card || !card->seek("Img_Preview")) return;
        const RoleArmature* served = Player::getInstance()->customer;
        answeredCard = card;
        refuses = name == "Btn_Exit" && served;
        if (refuses) refused = served->role->ID;
        return;
    }
    if (auto* counter = ancestorOfKind<CakeForm>(node); counter && name == "Img_List_Icon") {
        const auto* icon = dynamic_cast<const ImageView*>(&node);
        const CakeItem* item = icon ? cakeItemPictured(icon->picture().name()) : nullptr;
        if (!item) return;
        if (offersVideo(node, *item, "ImgLock")) return;
        if (choiceStations.insert(*counter)) cakes[counter] = {};
        choicesTapped.push_back({&node, counter, item});
        return;
    }
    if (auto* corner = ancestorOfKind<PromotionForm>(node)) {
        const auto* image = dynamic_cast<const ImageView*>(&node);
        const PromotionItem* item = image ? promotionPictured(*image) : nullptr;
        if (!item) return;
        // A group's picture chooses it at once; a sticker is dropped where it is let go; the rest of the list acts
        // half a second after the tap. A choice locked behind a video offers the video instead.
        if (item->Class == PROMOTION_GROUP && name.starts_with("Img_Item_")) {
            // The corner is on the groups from then on: a choice of the list that stands, tapped before or after,
            // acts on none, until another class fills the list anew.
            std::erase_if(choicesTapped, [&](const ChoiceTapped& tapped) { return tapped.station == corner; });
            if (const auto* list = corner->seek<ListView>("List_Tools")) {
                for (Node* row : list->items()) {
                    if (const Node* icon = row->seek("Img_List_Icon")) iconsOnGroups.insert(*icon);
                }
            }
            return choose(*corner, *item);
        }
        if (name != "Img_List_Icon" || item->Class == PROMOTION_GROUP) return;
        // A sticker offers its video as the finger comes down on it, and drops whatever the class; the rest offer
        // it, or act, half a second after the tap, in the class of their list.
        if (item->Class != PROMOTION_STICKER && (!onIt || iconsOnGroups.contains(node))) return;
        if (item->Class == PROMOTION_STICKER) {
            if (!offersVideo(node, *item, "Img_Video_Lock")) dropSticker(*corner, *item);
            return;
        }
        choiceStations.insert(*corner);
        choicesTapped.push_back({&node, corner, item, 0, "Img_Video_Lock"});
        return;
    }
    // The question that a choice's video asks: yes plays the video.
    if (name == "Btn_Video" && ancestorOfKind<AlertDialog>(node)) {
        const auto* dialog = ancestorOfKind<AlertDialog>(node);
        const auto question = dialog ? questions.find(dialog) : questions.end();
        if (question == questions.end() || !questionsMet.contains(*dialog)) return;
        videoAskedIn = question->second.station;
        videoAskedFor = question->second.choice;
        videoAgreedFor = videoStations.contains(videoAskedIn) ? std::optional(0.0) : std::nullopt;
        return;
    }
    if (name == "Panel_Spine" && ancestorOfKind<StasticForm>(node) && done.insert(node)) {
        add(pays::forDay(served()));
        dayPaid = true;
        return;
    }
    if (auto* offer = ancestorOfKind<UnlockItemForm>(node); offer && name == "Img_Unlock_Item") {
        // Reads the game's data: the price of what the offer shows. An offer sells once; short of coins, it sells
        // nothing, and may sell after a visit to the coin shop.
        const std::optional<WareOnOffer> ware = wareOnOffer(*offer);
        if (!ware || done.contains(*offer)) return;
        if (ware->department ? buy(ware->department->Key, ware->department->Price)
                             : buy(ware->dress->ItemKey, ware->dress->Price))
            done.insert(*offer);
        return;
    }
    if (ancestorOfKind<ActorAvatarForm>(node)) {
        if (name == "Btn_Random") dieThrown = ancestorOfKind<ActorAvatarForm>(node);
        // A piece of the open board, by its picture, which the child owns; one not owned is offered instead.
        const auto* slot = dynamic_cast<const ImageView*>(&node);
        bool onBoard = false;
        for (const Node* at = node.parent(); at && !onBoard; at = at->parent()) onBoard = at->name() == "Img_Item_Bg";
        if (!slot || !onBoard || !name.starts_with("Img_Item_")) return;
        for (int kind = DRESS_SUIT; kind <= DRESS_ITEM; ++kind) {
            for (const Avatar* piece : ItemList::getInstance()->getAvatarClass(kind)) {
                if (piece->UIIcon == slot->picture().name() && owns(*piece)) wear(*piece);
            }
        }
        return;
    }
    if (ancestorOfKind<SkinForm>(node)) {
        if (dynamic_cast<BuySuccessForm*>(node.parent())) {
            if (const GameSkin* skin = std::exchange(skinToChoose, nullptr)) skins[skin->ClassID] = skin->ID;
            return;
        }
        const Node* page = node.parent();
        const int slot = numberOf(name);
        if (!name.starts_with("Img_Btn_") || !page || slot < 1) return;
        const SkinClass skinClass = page->name() == "Panel_Floor" ? SKIN_FLOOR : SKIN_WALLPAPER;
        // Reads the game's data: the skins of the class in their order, and their prices.
        const auto all = ItemList::getInstance()->getGameSkinByClass(skinClass);
        if (slot > std::ssize(all)) return;
        const GameSkin& skin = *all[slot - 1];
        if (owns(skin)) {
            skins[skinClass] = skin.ID;
        } else if (coins >= skin.Price) {
            buy(skin.ItemKey, skin.Price);
            skinToChoose = &skin;
        }
        return;
    }
    if (auto* shop = ancestorOfKind<RewardForm>(node); shop && name == "Btn_Video") {
        videoShops.insert(*shop);
        videoTappedIn = shop;
        return;
    }
    if (auto* menu = ancestorOfKind<NavMenuForm>(node); menu && name == "Img_VideoAd") {
        videoAdMenu.clear();
        videoAdMenu.insert(*menu);
        videoEventsBeforeTap = hostVideos->events.size();
        ++videoAdTaps;
        return;
    }
    if (auto* gifts = ancestorOfKind<VideoGetGiftForm>(node); gifts && name.starts_with("Block_")) {
        if (!giftForms.insert(*gifts)) return; // The first tap picks.
        giftForm = gifts;
        giftBox = numberOf(name);
    }
}

void Ledger::celebrationCame() {
    const RoleArmature* cheering = Player::getInstance()->customer;
    customer = cheering ? std::optional(cheering->role->ID) : std::nullopt;
}

void Ledger::customerServed() {
    if (customer) jobs.push_back({*customer, true});
    customer.reset();
}

void Ledger::look(Robot& robot) {
    now = robot.gameSeconds();
    const double ranSince = robot.sceneRunSeconds() - std::exchange(ran, robot.sceneRunSeconds());
    sound.look(robot);
    // A gesture that ended without a lift: the touch was lost.
    if (held && held.get() != Director::instance().input().gestureOwner()) ended(*std::exchange(held, nullptr), false);
    Scene& scene = robot.scene();
    // A mini-game pays as the child leaves it, and announces the win a moment later.
    if (std::ranges::any_of(scene.children(),
                            [](const auto& child) { return dynamic_cast<minigames::MiniScreen*>(child.get()); }))
        miniGameLeft = now;
    if (scenesMet.insert(scene)) {
        // Each game scene starts the day afresh, after the night or after the title screen.
        if (dynamic_cast<GameScene*>(&scene) && gameScenes.insert(scene)) {
            jobs.clear();
            dayPaid = false;
            answeredCard = nullptr;
        }
    }
    // A card that the hall drops as it leaves for a window has not closed by its answer.
    if (answeredCard && !ancestorOfKind<HallForm>(*answeredCard)) {
        if (refuses && robot.window() == WINDOW_ID_HALL) jobs.push_back({refused, false});
        answeredCard = nullptr;
    }
    // The day goes on when the door sign comes to close the shop, after the day's pay.
    if (dayPaid) {
        const auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
        if (hall && const_cast<HallForm*>(hall)->seek("Panel_Board")) {
            dayPaid = false;
            ++day;
        }
    }
    // What the die put on, as the dog shows it once the die has stopped: read once, as a child sees it.
    if (const RefPtr<Node> dressUp = std::exchange(dieThrown, nullptr)) {
        clothes.clear();
        if (const auto* dog = firstOfKind<AvatarRender>(*dressUp)) {
            for (const std::string& picture : clothesOn(*dog)) {
                const Avatar* piece = clothingPictured(picture);
                clothes[piece->ClassID] = piece;
            }
        }
    }
    // The host's video screen, come after a tap on the coin shop's video button, plays the video that the shop asked
    // for. The shop then pays when the host reports the end of a video, which the shop cannot tell from another.
    // A tap that a mini-game's coming cut short asks for nothing.
    if (!videoShops.contains(videoTappedIn) || ancestorOfKind<Scene>(const_cast<Node&>(*videoTappedIn)) != &scene)
        videoTappedIn = nullptr;
    Node* hostScreen = Director::instance().overlay();
    if (hostScreen && hostScreen->seek("Panel_Stage") && videoTappedIn)
        videoShop = std::exchange(videoTappedIn, nullptr);
    if (videoAgreedFor) *videoAgreedFor += ranSince;
    if (videoAgreedFor > kSecondsForAnAgreedVideo) videoAgreedFor.reset();
    if (hostScreen && hostScreen->seek("Panel_Stage") && std::exchange(videoAgreedFor, std::nullopt) &&
        videoStations.contains(videoAskedIn)) {
        videoWatchedIn = std::exchange(videoAskedIn, nullptr);
        videoWatchedFor = std::exchange(videoAskedFor, nullptr);
    }
    // A choice tapped in a list acts half a second later in the time of its list, which stands still under another
    // scene, unless the list was filled anew, or its station left, since.
    std::erase_if(choicesTapped, [&](ChoiceTapped& tapped) {
        const Node* station = ancestorOfKind<ChoiceStationForm>(*tapped.icon);
        if (!choiceStations.contains(tapped.station) || station != tapped.station) return true;
        if (tapped.icon->isRunning()) tapped.waited += ranSince;
        if (tapped.waited < kSecondsForAChoice) return false;
        if (!tapped.offersVideoAsItActs || !offersVideo(*tapped.icon, *tapped.choice, tapped.offersVideoAsItActs))
            choose(*station, *tapped.choice);
        return true;
    });
    // The questions that the offers asked came up with them, in the order they were asked.
    for (AlertDialog* dialog : shownOfKind<AlertDialog>()) {
        const Node* video = dialog->seek("Btn_Video");
        if (questionsToCome.empty() || !video || !video->isVisible() || !questionsMet.insert(*dialog)) continue;
        questions[dialog] = questionsToCome.front();
        questionsToCome.erase(questionsToCome.begin());
    }
    questionsToCome.clear();
    // The mini-games' pays, by the rule for what each announcement announces. Announcements stack: one that a scene
    // kept while a mini-game ran comes back with it, under the win's.
    for (BuySuccessForm* announcement : shownOfKind<BuySuccessForm>()) {
        const ImageView* picture = announcedPicture(*announcement);
        if (picture && done.insert(*announcement) && picture->picture().name() == pays::kAnnouncedMiniGame)
            add(pays::kForMiniGameWon, miniGameLeft);
    }
    if (giftForm && giftForms.contains(*giftForm) && !done.contains(*giftForm)) {
        // The coins of the box tapped, once it shows them: the table of the boxes holds it to the one that opens first.
        Node* block = const_cast<Node&>(*giftForm).seek(format("Block_%d", giftBox));
        if (const std::optional<int> shown = block ? coinsShownIn(*block) : std::nullopt) {
            done.insert(*giftForm);
            add(*shown);
        }
    }
}

void Ledger::give(long long amount) { add(amount); }

CakeChosen Ledger::cakeChosen(const Node& counter) const {
    const auto found = cakes.find(&counter);
    return found != cakes.end() && choiceStations.contains(counter) ? found->second : CakeChosen{};
}

void Ledger::choose(const Node& station, const Choice& choice) {
    if (dynamic_cast<const CakeForm*>(&station)) {
        const auto& item = static_cast<const CakeItem&>(choice);
        CakeChosen& chosen = cakes[&station];
        if (item.Type == CakeForm::Cream) chosen.cream = &item;
        if (item.Type == CakeForm::Body) chosen.body = &item;
        return;
    }
    const auto& item = static_cast<const PromotionItem&>(choice);
    const auto place = std::ranges::find(kPromotionPlaces, item.Class, &PromotionPlace::cls);
    if (place != std::end(kPromotionPlaces)) promotion[place - std::begin(kPromotionPlaces)] = &item;
}

bool Ledger::offersVideo(const Node& icon, const Choice& choice, const char* lockName) {
    if (!showsLock(icon, lockName) || unlocked.contains(choice.KEY)) return false;
    if (const auto* station = ancestorOfKind<ChoiceStationForm>(const_cast<Node&>(icon))) {
        videoStations.insert(*station);
        questionsToCome.push_back({station, &choice});
        videoAgreedFor.reset();
    }
    return true;
}

void Ledger::dropSticker(Node& station, const PromotionItem& sticker) {
    // The sticker carried lies under the finger where it comes up, or where it was last when the touch was lost; it
    // goes on the first place of the board that it touches there.
    const auto* carried = station.seek<ImageView>("Img_DragIcon");
    if (!carried) return;
    Rect box = carried->worldBox();
    if (liftedAt) box.origin += *liftedAt - carried->worldPosition();
    for (std::size_t place = 0; place < std::size(kPromotionPlaces); ++place) {
        if (kPromotionPlaces[place].cls != PROMOTION_STICKER) continue;
        const Node* spot = station.seek(kPromotionPlaces[place].name);
        if (spot && spot->worldBox().intersects(box)) return promotion[place] = &sticker, void();
    }
}

} // namespace game
