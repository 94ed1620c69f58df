// The live forms by window id. It does not own them.
#pragma once

#include "Classes/Prelude.h"
#include "Classes/services/Singleton.h"
#include "Classes/services/WindowId.h"

namespace game {

class Form;

/// An id outside the table is refused: nothing is stored and nothing is found.
class UIManager : public zan::Singleton<UIManager, Ref> {
public:
    Form* createForm(WINDOW_ID id, Form* form) { return isInTable(id) ? forms[id] = form : nullptr; }
    Form* findForm(WINDOW_ID id) const { return isInTable(id) ? forms[id] : nullptr; }
    /// Empties the slot, whichever form it holds.
    void releaseForm(WINDOW_ID id) { createForm(id, nullptr); }

private:
    static bool isInTable(WINDOW_ID id) { return id >= 0 && id < WINDOW_ID_COUNT; }

    std::array<Form*, WINDOW_ID_COUNT> forms{};
};

class UIFactory : public zan::Singleton<UIFactory, Ref> {};

/// The live form of an id as its own class, or null.
template <class T> T* findForm(WINDOW_ID id) { return dynamic_cast<T*>(UIManager::getInstance()->findForm(id)); }

} // namespace game
