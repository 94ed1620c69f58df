// The texts of the message box.
#pragma once

#include "Classes/Entity/Record.h"

namespace game {

// These must equal the `MessageID` values in the data, since lookups go by number; the gaps are
// harmless.
enum MessageId : int {
    MESSAGE_LEAVE_STATION = 1,
    MESSAGE_NOT_ENOUGH_COINS = 3,
    MESSAGE_PHOTO_SAVED = 4,
    MESSAGE_NO_VIDEO = 5,
    MESSAGE_WATCH_VIDEO = 8,
    MESSAGE_RATE = 9,
    MESSAGE_LEAVE_HALL = 10,
    MESSAGE_NEEDS_CUSTOMER = 11,
    MESSAGE_PHOTO_NOT_SAVED = 12,
};

struct Message : Record {
    using Record::Record;
    // A missing key reads as 0, which none of the constants uses.
    const int MessageID = integer("MessageID");
    const std::string MessageName = text("MessageName");
};

class MessageList : public zan::Singleton<MessageList, Ref> {
public:
    const Message* getMessageByID(int id) const { return messages.first(&Message::MessageID, id); }

private:
    // Loaded once, when the list is constructed.
    RecordTable<Message> messages{ConfigDataCenter::getInstance()->message()};
};

} // namespace game
