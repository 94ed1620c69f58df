// What the hall's pop-ups show: the celebration, the coin shop, the video's gift, the photo, the announcement of
// what was received, the lock and the offer to buy, and what every pop-up shares.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Player.h"
#include "Classes/Entity/Progress.h"
#include "Classes/Entity/RoleList.h"
#include "Classes/hall/BuySuccessForm.h"
#include "Classes/hall/CelebrateForm.h"
#include "Classes/hall/LockModuleForm.h"
#include "Classes/hall/PhotoForm.h"
#include "Classes/hall/PopUpForm.h"
#include "Classes/hall/RewardForm.h"
#include "Classes/hall/SkinForm.h"
#include "Classes/hall/UnlockItemForm.h"
#include "Classes/hall/VideoGetGiftForm.h"
#include "Classes/hall/VideoRewardForm.h"
#include "Classes/ui/NavMenuForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"
#include "tests/robot/shows/PerScreen.h"

namespace game {
namespace {

constexpr int kGiftBoxes = 4;

/// The picture that the offer wall's coins are announced with.
constexpr auto kCoinsOfWall = "imgs/common/ui_reward_0.png";

/// The animals whose heads a node's pictures show: "fox" for "fox_head.png".
std::set<std::string> headsShown(const Node& node) {
    std::set<std::string> heads;
    if (!node.isVisible()) return heads;
    std::string picture;
    if (const auto* image = dynamic_cast<const ImageView*>(&node)) picture = image->picture().name();
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) picture = sprite->picture().name();
    constexpr std::string_view kHead = "_head.png";
    if (picture.ends_with(kHead)) {
        const std::size_t from = picture.rfind('/') + 1;
        heads.insert(picture.substr(from, picture.size() - kHead.size() - from));
    }
    for (const auto& child : node.children()) heads.merge(headsShown(*child));
    return heads;
}

const Shows<CelebrateForm> celebrationShows({
    {"the cheering figure", "after a customer's job that customer's animal, after a department's work the dog",
     [](Robot& robot, CelebrateForm& form) -> Difference {
         const Player& player = *Player::getInstance();
         // The game scene opens the celebration after a customer's window in its mode for selling.
         const bool afterCustomer = form.mode == MODE_SELL;
         if (afterCustomer && !player.customer) return {};
         const std::string wanted = afterCustomer ? player.customer->role->Name : "dog";
         const std::set<std::string> heads = headsShown(partOf(robot, form, "Img_Title"));
         if (heads == std::set{wanted}) return {};
         return format("shows %zu animals (%s first), not the %s", heads.size(),
                       heads.empty() ? "none" : heads.begin()->c_str(), wanted.c_str());
     }},
    // The close button pops in a second after the cheer has begun; while the game is put aside it waits.
    {"the close button", "a way back to the hall, once it has popped in",
     [](Robot& robot, CelebrateForm& form) -> Difference {
         Node& close = partOf(robot, form, "Btn_Close");
         if (!isStill(close, form)) return {};
         return unlessEqual(isSeen(close), true);
     }},
});

/// Whether the dialog of a pop-up stands still, at full size, and so can be judged.
bool dialogSettled(const Node& form, const char* dialog = "Img_Center") {
    const Node* center = const_cast<Node&>(form).seek(dialog);
    return center && isStill(*center, form) && center->scale().x == 1;
}

/// Each button that has popped in, and so stands still, shows.
Difference buttonsShown(Robot& robot, const Node& form, std::initializer_list<const char*> buttons) {
    for (const char* name : buttons) {
        Node& button = partOf(robot, form, name);
        if (isStill(button, form) && !isSeen(button)) return format("hides %s", name);
    }
    return {};
}

const Shows<RewardForm> coinShopShows({
    {"the offers' coins", "50 on the mini-game and 10 on the video, what each pays",
     [](Robot& robot, RewardForm& form) -> Difference {
         const auto& game = partOf<Label>(robot, partOf(robot, form, "Btn_Minigame"), "Txt_Gold").string();
         const auto& video = partOf<Label>(robot, partOf(robot, form, "Btn_Video"), "Txt_Gold").string();
         if (game != format("%d", pays::kForMiniGameWon)) return format("offers %s for the mini-game", game.c_str());
         return unlessEqual(video, format("%d", pays::kForShopVideo));
     }},
    {"the buttons", "the mini-game, the video and the close button",
     [](Robot& robot, RewardForm& form) -> Difference {
         if (!dialogSettled(form)) return {};
         return buttonsShown(robot, form, {"Btn_Minigame", "Btn_Video", "Btn_Close"});
     }},
});

const Shows<VideoRewardForm> videoOfferShows({
    // The video button closes the offer as the video starts, so a video can have ended only while it pops out.
    {"the gift's light", "nothing behind the card while it stands open, before any video",
     [](Robot& robot, VideoRewardForm& form) -> Difference {
         if (!dialogSettled(form) || !isSeen(partOf(robot, form, "Panel_Spine"))) return {};
         return "shows, though no video has been watched";
     }},
    // The video button grows with its first breath, and then breathes for as long as it shows: it is judged by its
    // size.
    {"the video button", "a button that grows to its size and starts the video",
     [](Robot& robot, VideoRewardForm& form) -> Difference {
         // Nothing grows while the host shows something over the game.
         if (!dialogSettled(form) || Director::instance().overlay()) return {};
         const Node& video = partOf(robot, form, "Btn_Video");
         if (!isSeen(video) || video.scale().x < 0.5f) return "does not show";
         return {};
     },
     1.5},
    {"the close button", "a way to leave the offer",
     [](Robot& robot, VideoRewardForm& form) -> Difference {
         if (!dialogSettled(form)) return {};
         return buttonsShown(robot, form, {"Btn_Close"});
     }},
});

/// The coins that a box shows, or nothing while it shows none.
std::optional<int> coinsIn(const Node& block) {
    const auto* number = const_cast<Node&>(block).seek<Label>("Text_Number");
    if (!number || !isSeen(*number)) return {};
    try {
        return std::stoi(number->string());
    } catch (const std::exception&) {
        return -1;
    }
}

const Shows<VideoGetGiftForm> giftBoxesShows({
    {"the boxes", "four gift boxes to pick from",
     [](Robot& robot, VideoGetGiftForm& form) -> Difference {
         for (int box = 1; box <= kGiftBoxes; ++box) {
             Node& block = partOf(robot, form, format("Block_%d", box));
             const auto* rig = firstOfKind<Skeleton>(block);
             if (!isStill(block, form)) return {};
             if (!rig || !isSeen(block) || !isSeen(*rig)) return format("hides box %d", box);
         }
         return {};
     }},
    // What the box holds is judged on the coin board, against the robot's books.
    // What the box holds is judged on the coin board, against the robot's books.
    {"the box opened", "first the box that the child tapped, and no other with it",
     [](Robot& robot, VideoGetGiftForm& form) -> Difference {
         auto& first = memoryPer<std::optional<int>>(form);
         if (!first) {
             std::vector<int> open;
             for (int box = 1; box <= kGiftBoxes; ++box) {
                 if (coinsIn(partOf(robot, form, format("Block_%d", box)))) open.push_back(box);
             }
             if (open.empty()) return {};
             if (open.size() > 1) return "opens several boxes at once";
             first = open.front();
         }
         const int tapped = robot.ledger().giftBoxTapped(form);
         if (*first == tapped) return {};
         return tapped ? format("opens box %d, not box %d that was tapped", *first, tapped)
                       : format("opens box %d, though none was tapped", *first);
     }},
    {"the coins in the others", "from 20 to 70 coins in each box, with the picture of coins",
     [](Robot& robot, VideoGetGiftForm& form) -> Difference {
         for (int box = 1; box <= kGiftBoxes; ++box) {
             Node& block = partOf(robot, form, format("Block_%d", box));
             const std::optional<int> coins = coinsIn(block);
             if (!coins) continue;
             if (*coins < pays::kFewestInGift || *coins > pays::kMostInGift)
                 return format("shows %d in box %d", *coins, box);
             const auto& icon = partOf<ImageView>(robot, block, "Img_Reward_Icon").picture().name();
             if (icon != kCoinsOfWall) return format("shows %s in box %d", icon.c_str(), box);
         }
         return {};
     }},
});

const Shows<PhotoForm> photoShows({
    {"the photo", "a picture of the window under it, filling the frame",
     [](Robot& robot, PhotoForm& form) -> Difference {
         Node& holder = partOf(robot, form, "Img_Capture");
         if (!dialogSettled(form, "Img_Capture")) return {};
         const auto* photo = firstOfKind<RenderTexture>(holder);
         if (!photo || !isSeen(*photo)) return "shows no photo";
         const Rect frame = holder.worldBox(), shown = photo->worldBox();
         const Size window = Director::instance().winSize();
         if (std::abs(photo->contentSize().width - window.width) > 1 ||
             std::abs(photo->contentSize().height - window.height) > 1)
             return format("shows a photo of %.0fx%.0f, not of the window", photo->contentSize().width,
                           photo->contentSize().height);
         if (std::abs(frame.origin.x - shown.origin.x) > 1 || std::abs(frame.origin.y - shown.origin.y) > 1 ||
             std::abs(frame.size.width - shown.size.width) > 1 || std::abs(frame.size.height - shown.size.height) > 1)
             return "does not fill its frame";
         return {};
     }},
    {"the buttons", "share, keep, mail and close",
     [](Robot& robot, PhotoForm& form) -> Difference {
         if (!dialogSettled(form, "Img_Capture")) return {};
         return buttonsShown(robot, form, {"Btn_Share", "Btn_Photos", "Btn_Email", "Btn_Close"});
     }},
});

/// Whether the picture is that of a thing that the child owns by the robot's books: a department, a dress item or a
/// skin. Reads the game's data: the pictures of the things.
bool isOwnedPicture(const Ledger& books, const std::string& picture) {
    const ItemList& items = *ItemList::getInstance();
    for (const Module* department : items.getModules()) {
        if (department->UnlockItemIcon == picture && books.owns(*department)) return true;
    }
    for (int kind = DRESS_SUIT; kind <= DRESS_ITEM; ++kind) {
        for (const Avatar* dress : items.getAvatarClass(kind)) {
            if (dress->UIIcon == picture && books.owns(*dress)) return true;
        }
    }
    for (const SkinClass kind : {SKIN_WALLPAPER, SKIN_FLOOR}) {
        for (const GameSkin* skin : items.getGameSkinByClass(kind)) {
            if (skin->Icon == picture && books.owns(*skin)) return true;
        }
    }
    return false;
}

const Text* countOf(const BuySuccessForm& form) {
    for (const auto& child : form.children()) {
        if (const auto* text = dynamic_cast<const Text*>(child.get())) return text;
    }
    return nullptr;
}

const Shows<BuySuccessForm> announcementShows({
    {"the picture",
     "what was bought over an offer or the skin shop, and now owned; over the coin shop the video's or the "
     "mini-game's coins",
     [](Robot& robot, BuySuccessForm& form) -> Difference {
         const ImageView* image = announcedPicture(form);
         if (!image) return "shows no picture";
         const std::string& picture = image->picture().name();
         const Node* opener = form.parent();
         if (const auto* offer = dynamic_cast<const UnlockItemForm*>(opener)) {
             const auto& offered = partOf<ImageView>(robot, *offer, "Img_Icon").picture().name();
             if (picture != offered)
                 return format("shows %s, not %s that was offered", picture.c_str(), offered.c_str());
         }
         if (dynamic_cast<const UnlockItemForm*>(opener) || dynamic_cast<const SkinForm*>(opener)) {
             if (!isOwnedPicture(robot.ledger(), picture))
                 return format("shows %s, which the child does not own", picture.c_str());
         }
         if (dynamic_cast<const RewardForm*>(opener)) {
             // What it pays is judged on the coin board, against the robot's books.
             if (picture != pays::kAnnouncedVideo && picture != pays::kAnnouncedMiniGame)
                 return format("shows %s over the coin shop", picture.c_str());
         }
         return {};
     }},
    {"the rising count", "the coins of an offer wall over its coins, and no count over anything bought",
     [](Robot&, BuySuccessForm& form) -> Difference {
         const ImageView* image = announcedPicture(form);
         const Text* count = countOf(form);
         if (!image || !count || !isSeen(*count)) return {};
         if (image->picture().name() != kCoinsOfWall)
             return format("rises %s over %s", count->string().c_str(), image->picture().name().c_str());
         return {};
     }},
});

const Module* coveredDepartment(Robot& robot) { return ItemList::getInstance()->getModuleByWindowID(robot.window()); }

const Shows<LockModuleForm> lockShows({
    {"the lock", "a lock over a department not bought, and none once it is bought",
     [](Robot& robot, LockModuleForm& form) -> Difference {
         const Module* department = coveredDepartment(robot);
         if (!department) return "covers a window that sells nothing";
         const bool bought = robot.ledger().owns(*department);
         if (!bought) return unlessEqual(isSeen(partOf(robot, form, "Img_Lock")), true);
         // The lock goes once the announcement of the purchase is tapped away.
         if (const auto* offer = shownOnTop<UnlockItemForm>(); offer && offer->isRunning()) return {};
         return "still shows over a department bought";
     }},
    {"the coin board", "the coins the child has, beside the lock",
     [](Robot& robot, LockModuleForm&) -> Difference {
         NavMenuForm* menu = NavMenuForm::current();
         if (!menu) return {};
         Node& board = partOf(robot, *menu, "Img_Coin_Bg");
         if (!isStill(board, *menu)) return {};
         return unlessEqual(isSeen(board), true);
     }},
});

/// What the robot made of an offer when it came: whether it offered what the child owned then, and whether it
/// offered what was tapped, over a lock or in the dress-up. The child may leave the window under it meanwhile.
struct WareVisit {
    std::optional<bool> ownedAtFirst;
    std::optional<Difference> kindAtFirst;
};

Difference judgeKind(Robot& robot, const WareOnOffer& ware) {
    // A dress item tapped as the child leaves the dress-up is offered over the hall.
    if (robot.window() == WINDOW_ID_ACTOR_AVATAR && !ware.dress) return "offers a department in the dress-up";
    const Module* covered = coveredDepartment(robot);
    if (shownOnTop<LockModuleForm>() && covered && ware.department != covered) {
        return format("offers %s over the lock of department %d",
                      ware.department ? format("department %d", ware.department->ID).c_str() : "clothes", covered->ID);
    }
    return {};
}

const Shows<UnlockItemForm> offerShows({
    {"the ware", "over a lock its department, in the dress-up a dress item; and the name of the same",
     [](Robot& robot, UnlockItemForm& form) -> Difference {
         const std::optional<WareOnOffer> ware = wareOnOffer(form);
         if (!ware) return "shows a picture and a name of two different things";
         auto& visit = memoryPer<WareVisit>(form);
         if (!visit.kindAtFirst) visit.kindAtFirst = judgeKind(robot, *ware);
         return *visit.kindAtFirst;
     }},
    {"a ware not owned", "a thing that the child had not bought when the offer came",
     [](Robot& robot, UnlockItemForm& form) -> Difference {
         auto& visit = memoryPer<WareVisit>(form);
         if (!visit.ownedAtFirst) {
             const std::optional<WareOnOffer> ware = wareOnOffer(form);
             if (!ware) return {};
             const Ledger& books = robot.ledger();
             visit.ownedAtFirst = ware->department ? books.owns(*ware->department) : books.owns(*ware->dress);
         }
         if (*visit.ownedAtFirst && !shownOnTop<BuySuccessForm>()) return "offers a thing already bought";
         return {};
     }},
});

const Shows<PopUpForm> popUpShows({
    {"the dialog", "in the middle of the window's width, at full size once it has popped in",
     [](Robot& robot, PopUpForm& form) -> Difference {
         const char* name = dynamic_cast<PhotoForm*>(&form) ? "Img_Capture" : "Img_Center";
         Node& dialog = partOf(robot, form, name);
         if (!isStill(dialog, form) || !isSeen(partOf(robot, form, "Panel_Game"))) return {};
         if (dialog.scale().x != 1) return format("stands at %.2f of its size", dialog.scale().x);
         const float middle = Director::instance().winSize().width / 2;
         const Rect box = dialog.worldBox();
         const float center = box.size.width > 0 ? box.origin.x + box.size.width / 2 : dialog.worldPosition().x;
         if (std::abs(center - middle) > 1) return format("stands at %.0f, not at %.0f", center, middle);
         return {};
     }},
});

} // namespace
} // namespace game
