// The robot's own books: what the child did, counted from what the robot saw and did, whoever played, and what that
// is worth by the store's rules. The tables judge every count, pay, choice and the day against these books, never
// against the save or the game's tables of rewards, so that a slip in the game's own record shows as a difference.
#pragma once

#include "Classes/Entity/StoreRecords.h"
#include "tests/robot/Robot.h"
#include "tests/robot/SoundSwitch.h"

namespace game {

class BuySuccessForm;
class UnlockItemForm;
struct CakeItem;
struct Choice;
struct PromotionItem;

/// The picture of what an announcement announces, or null.
const ImageView* announcedPicture(const BuySuccessForm& form);

/// The store's rules for coins, as the store promises them to the child.
namespace pays {
/// The gift box at the end of a day, by how many of the day's customers were served.
inline constexpr int kForDay[] = {10, 50, 100, 150, 200};
inline constexpr int kForMiniGameWon = 50;
/// A video watched to its end from the coin shop.
inline constexpr int kForShopVideo = 10;
/// What one of the video's gift boxes may hold.
inline constexpr int kFewestInGift = 20;
inline constexpr int kMostInGift = 70;
/// The pictures with which a coin shop announces a video's pay, and any form a mini-game's win.
inline constexpr auto kAnnouncedVideo = "imgs/common/ui_reward_1.png";
inline constexpr auto kAnnouncedMiniGame = "imgs/common/ui_reward_2.png";
/// A day has at most this many customers, one of each animal.
inline constexpr int kMostCustomersInADay = 4;

int forDay(int served);
} // namespace pays

/// One of the day's customers: its animal, and whether it was served or sent away.
struct Job {
    int animal;
    bool served;
};

/// Reads the game's data: the piece of clothing of that picture on the dog, or null.
const Avatar* clothingPictured(const std::string& picture);
/// The pictures of clothes that the dog shows.
std::set<std::string> clothesOn(const Node& dog);

/// What an offer sells, as its picture and its name show it: a department, or a dress item.
struct WareOnOffer {
    const Module* department = nullptr;
    const Avatar* dress = nullptr;
};
inline constexpr auto kNewDressName = "imgs/unlockitem/ui_btn_newdress.png";
/// Reads the game's data: the records whose pictures the offer shows. None for a picture and a name of two things.
std::optional<WareOnOffer> wareOnOffer(UnlockItemForm& offer);

/// Reads the game's data: the cake's cream, body or decoration that a picture of a list shows, or null.
const CakeItem* cakeItemPictured(const std::string& picture);
/// Reads the game's data: the promotion's choice that a picture shows, with its tint for a colour, or null.
const PromotionItem* promotionPictured(const ImageView& image);

/// What the child chose on one cake, by the pictures of the choices tapped in its list; none before.
struct CakeChosen {
    const CakeItem* cream = nullptr;
    const CakeItem* body = nullptr;
};

/// The places of the promotion board, and of its group picture, each with the class of what it shows.
struct PromotionPlace {
    int cls;
    const char* name;
};
inline constexpr PromotionPlace kPromotionPlaces[] = {
    {0, "Img_Pormotion_Group"}, {1, "Img_Board_Title"},  {2, "Img_Board_Goods_Icon"}, {4, "Img_Board_Frame"},
    {5, "Img_Board_Texture"},   {6, "Img_WhiteBoard"},   {3, "Img_Board_Item_1"},     {3, "Img_Board_Item_2"},
    {3, "Img_Board_Item_3"},    {3, "Img_Board_Item_4"}, {3, "Img_Board_Item_5"},     {3, "Img_Board_Item_6"},
};
inline constexpr int kPromotionGroupClass = 0, kPromotionStickerClass = 3;
using PromotionBoard = std::array<const PromotionItem*, std::size(kPromotionPlaces)>;

/// What the host told the game of its videos, in order, while the host that the robot gave the game serves it.
struct HostVideos {
    enum Event { Ready, NotReady, Played };
    std::vector<Event> events;
    bool heard = false;
};

class Ledger {
public:
    /// Hears the host: what its offer wall pays.
    Ledger();
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;
    ~Ledger();

    /// The day under way, counted from 1: one more each time the door sign comes to close the shop.
    int day = 1;
    /// Today's customers, in the order their jobs ended.
    std::vector<Job> jobs;
    /// The coins that the child has by the rules: everything paid, less everything bought, never below none.
    long long coins = 0;
    /// The unlock keys of what the child has bought, and of what a test gave it by hand.
    std::set<std::string> owned;
    /// The skin chosen last of each class, by its id; none while the first of its class stands.
    std::map<int, int> skins;

    /// Shared with the host that tells it.
    std::shared_ptr<HostVideos> hostVideos = std::make_shared<HostVideos>();
    /// The menu whose video button the child tapped last, how many of the host's events on videos came before, and
    /// how many times the child has tapped it.
    NodeSet videoAdMenu;
    std::size_t videoEventsBeforeTap = 0;
    int videoAdTaps = 0;

    /// The clothes that the child put on the dog, by kind: a tap on a piece, or what the die showed; none of a kind
    /// not worn.
    std::map<int, const Avatar*> clothes;
    /// The sound switch, by the taps on the sound buttons.
    SoundSwitch sound;

    int served() const;
    /// The pictures of the clothes worn.
    std::set<std::string> outfit() const;
    /// Whether the child owns it: it was never for sale, or it was bought.
    bool owns(const Module& department) const { return !department.IsUnlock || owned.contains(department.Key); }
    bool owns(const GameSkin& skin) const { return !skin.IsUnlock || owned.contains(skin.ItemKey); }
    bool owns(const Avatar& dress) const { return dress.IsLock == 0 || owned.contains(dress.ItemKey); }
    /// The skin that the hall must lay: the one chosen last, or the first of its class.
    const GameSkin* chosenSkin(SkinClass skinClass) const;
    /// What the child chose on the cake of that counter.
    CakeChosen cakeChosen(const Node& counter) const;
    /// What the child has put in each place of the promotion board, by the pictures tapped and the stickers dropped,
    /// over every visit; null in a place where the child has put nothing, which shows the first of its class.
    PromotionBoard promotion{};
    /// The gift box of the video that the child tapped on that screen, from 1; 0 for none.
    int giftBoxTapped(const Node& boxes) const { return giftForm == &boxes && giftForms.contains(boxes) ? giftBox : 0; }

    /// What a test sets by hand, as no child could.
    void give(long long amount);
    void giveDepartment(const Module& department) { owned.insert(department.Key); }

    /// A finger of the child's is coming down, and has come down on whatever takes it. As the engine does, the books
    /// follow the finger that came down while none was down, whichever it is, until it comes up.
    void pressing(FingerId finger);
    void pressed(FingerId finger);
    /// A finger of the child's is moving, and then has moved, and the game has answered.
    void moving(FingerId finger);
    void moved();
    /// The finger is about to come up there, and the game has not yet answered.
    void lifting(Vec2 world, FingerId finger);
    /// Whether the child's finger has come down on the node, be it only between two glances.
    bool hasTouched(const Node& node) const { return touched.contains(node); }
    /// When the child's finger last came down on the node, by the game's clock, if it ever did.
    std::optional<double> lastTouched(const Node& node) const;
    /// How often the child's finger has come down on a piece of the station that has a place to go: the station
    /// answers each such touch with its pick-up sound.
    int piecesTaken(const Node& station) const;
    /// Whether the child has rubbed the hall's spot of litter or water away: the tool of its kind, held, moved with
    /// its head over the spot while it was there. A spot goes at its first rub; the hall is cleaned once, as it opens.
    bool hasRubbed(const Node& spot) const { return rubbed.contains(spot); }
    /// Looks at the screens after each step, for what the child got by them.
    void look(Robot& robot);
    /// A celebration of a customer's job has come, and then been closed by its own button.
    void celebrationCame();
    void customerServed();

private:
    /// The gesture on the node has ended: by a lift on it, or else by a lift beside it or a loss of the touch.
    void ended(Node& node, bool onIt);
    /// Books a touch that came down on a piece of a station that can be taken to its place.
    void bookTaking(Node& touched);
    /// Books a change of the coins made now, or at `at`, as the game made it, in the order of their making.
    void add(long long amount, std::optional<double> at = {});
    /// False when it is owned already, or the coins are short.
    bool buy(const std::string& key, int price);
    /// Puts the piece on by the dress-up's rule: a suit in place of a coat and trousers, which come together.
    void wear(const Avatar& piece);

    Ref ear;
    double now = 0;
    /// The changes of the coins of the last few seconds, in the order the game made them, and the coins before them.
    struct Change {
        double at;
        long long amount;
    };
    std::vector<Change> changes;
    long long settled = 0;
    /// The last look at a mini-game, which pays as the child leaves it.
    double miniGameLeft = 0;
    /// The finger that the engine follows, what it is down on, and where that stood then.
    FingerId finger = 0;
    bool wasDown = false;
    RefPtr<Node> held;
    Rect boxPressed;
    NodeSet touched;
    std::map<const Node*, double> touchTimes;
    NodeSet stationsTakenAt;
    NodeSet rubbed;
    /// Whether the finger moving is the one followed, on what it came down on, which gets the move.
    bool movesHeld = false;
    std::map<const Node*, int> takings;
    /// The animal of the customer whose celebration stands. Reads the game's record of the customer served, which
    /// the celebration's table holds to the animal that it cheers, as the statistics do from the dialog's answer.
    std::optional<int> customer;
    /// The customer's dialog that the child has answered, whether the last answer sends the customer away, and its
    /// animal.
    RefPtr<Node> answeredCard;
    bool refuses = false;
    int refused = 0;
    /// The screens that have paid, or sold, already: each does so once.
    NodeSet done;
    /// The scenes met, and the game scenes among them.
    NodeSet scenesMet;
    NodeSet gameScenes;
    /// The coin shops whose video button the child tapped; the one tapped last, until the host's video screen comes;
    /// and the one whose video that screen plays, until the host reports its end.
    NodeSet videoShops;
    const Node* videoTappedIn = nullptr;
    const Node* videoShop = nullptr;
    /// The gift boxes of the video tapped last, and the box.
    NodeSet giftForms;
    const Node* giftForm = nullptr;
    int giftBox = 0;
    /// Whether the day's gift box has paid, so that the door sign that comes next closes the day.
    bool dayPaid = false;
    /// A skin bought, which is chosen when its announcement is tapped away.
    const GameSkin* skinToChoose = nullptr;
    /// The dress-up whose die was thrown: what its dog wears next is what the die chose.
    RefPtr<Node> dieThrown;
    /// The time that the running scene had run at the last look.
    double ran = 0;
    /// The choices tapped in the lists of the cake counters and the promotion corners that have yet to act, each with
    /// its icon in the list and how long the icon has run since; and what acted on each cake.
    struct ChoiceTapped {
        RefPtr<Node> icon;
        const Node* station;
        const Choice* choice;
        double waited = 0;
        /// The promotion's list offers a choice's video as the choice acts; the cake's, as it is tapped.
        const char* offersVideoAsItActs = nullptr;
    };
    std::vector<ChoiceTapped> choicesTapped;
    NodeSet choiceStations;
    /// The icons of a promotion corner's list as a group was chosen, which choose nothing while the list stands.
    NodeSet iconsOnGroups;
    std::map<const Node*, CakeChosen> cakes;
    /// Books what a tap on a list's choice, or a sticker let go, has done.
    void choose(const Node& station, const Choice& choice);
    /// Whether a choice offers its video in place of acting, which the books then note: its row shows the lock, and
    /// the child has not watched its video, whose end unlocks it before its row drops the lock.
    bool offersVideo(const Node& icon, const Choice& choice, const char* lockName);
    /// The keys of the choices whose videos the child has watched; the choice that offered its video last, once the
    /// child has said yes to it, and once the host's video screen plays it, until the host reports a video's end.
    std::set<std::string> unlocked;
    NodeSet videoStations;
    const Node* videoAskedIn = nullptr;
    const Choice* videoAskedFor = nullptr;
    /// Each offer asks its question in a dialog of its own, made as the offer is: dialogs may stand one over another,
    /// and the yes of each plays the video of its own choice.
    struct Question {
        const Node* station;
        const Choice* choice;
    };
    std::vector<Question> questionsToCome;
    std::map<const Node*, Question> questions;
    NodeSet questionsMet;
    /// How long the scene has run since the child said yes: the question pops out and asks the host for the video,
    /// which comes at once, or a message that there is none, and the yes is spent.
    std::optional<double> videoAgreedFor;
    const Node* videoWatchedIn = nullptr;
    const Choice* videoWatchedFor = nullptr;
    void dropSticker(Node& station, const PromotionItem& sticker);
    /// Where the finger that the books follow comes up, while they take its lifting.
    std::optional<Vec2> liftedAt;
};

} // namespace game
