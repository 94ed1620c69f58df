// What the stations share where the player makes something of her own: a scrolling list of choices, some of
// them behind a video, and a button that appears when the work may be called done.
#pragma once

#include "Classes/Entity/DepartmentRecords.h"
#include "Classes/stations/StationForm.h"

namespace game {

class ChoiceStationForm : public StationForm {
public:
    static bool isLocked(const Choice& choice);

protected:
    /// From a tap on a choice until it acts, and until it takes another tap.
    static constexpr float kChoiceSeconds = 0.5f;

    ChoiceStationForm(WINDOW_ID id, Resource_EnumID group, unsigned usedHints) : StationForm(id, group, usedHints) {
        addVideoListener();
    }

    /// Takes over "List_Tools" and its row template, in which the lock badge is called `badgeName`.
    void takeToolList(const char* badgeName);
    /// Fills the list anew. `setUp(icon, choice)` gives each row's icon its tag and its listener.
    template <class T, class SetUp> void listChoices(const std::vector<const T*>& choices, SetUp setUp) {
        toolList->removeAllItems();
        listed.clear();
        for (const T* choice : choices) setUp(addRow(*choice), *choice);
        presentList();
    }
    void refreshLock();
    /// Offers the video that unlocks a locked choice. False when the choice is free to use.
    bool offerVideoFor(const Choice& choice);

    /// Makes the two buttons scroll the view for as long as one is held.
    void addArrows(ScrollView* view, Widget* up, Widget* down);
    static void jumpToBottom(ScrollView* view);
    static void glideToTop(ScrollView* view, float seconds);

    /// Takes over "Btn_Close" and hides it.
    void takeDoneButton(Callback onReleased);
    /// Pops it in, unless it is there already.
    void showDoneButton();

    ListView* toolList = nullptr;
    Widget* doneButton = nullptr;

private:
    ImageView* addRow(const Choice& choice);
    void presentList();
    void scrollWhileHeld(Widget* arrow, ScrollView* view, void (*tick)(ScrollView*));
    static void onListMoveUpTick(ScrollView* view);
    static void onListMoveDownTick(ScrollView* view);

    RefPtr<Node> rowTemplate;
    const char* lockName = "";
    std::vector<const Choice*> listed; ///< By row.
};

} // namespace game
