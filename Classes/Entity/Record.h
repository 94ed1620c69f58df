// The base of every configuration record, and the table that holds the records of one file.
//
// A record declares each member with the call that reads it:  const int ID = integer("ID");
// A value that is wrong reads as 0 or empty, and the log names its file, row and key.
#pragma once

#include "Classes/services/ConfigDataCenter.h"
#include "Classes/services/SoundId.h"

#include <deque>

namespace game {

class Record {
public:
    struct Row {
        const json::Value& value;
        std::string file;
        int number; ///< From 1.
    };

    explicit Record(const Row& row);

protected:
    // For member initialisers only: the row is gone afterwards.

    // A missing key is no fault for these.
    int integer(const char* key) const;
    bool flag(const char* key) const { return integer(key) > 0; }
    float hundredths(const char* key) const { return static_cast<float>(integer(key)) / 100; }
    RES_SOUND_ID soundId(const char* key) const { return static_cast<RES_SOUND_ID>(integer(key)); }
    std::string textOrEmpty(const char* key) const;
    Vec2 point(const char* key) const;
    Size size(const char* key) const;

    // These keys are required.
    std::string text(const char* key) const;
    /// Empty for the text "null".
    std::string optionalText(const char* key) const;
    std::vector<int> intList(const char* key) const;
    /// Black for the text "null".
    Color color(const char* key) const;

private:
    void complain(const char* key, const char* problem) const;

    const Row* row;
};

template <class T> class RecordTable {
public:
    RecordTable() = default;
    template <class... Context> explicit RecordTable(const json::Value* root, const Context&... context) {
        load(root, context...);
    }

    /// Replaces the records. Anything but an array gives none. `context` goes on to each constructor.
    template <class... Context> void load(const json::Value* root, const Context&... context) {
        records.clear();
        if (!root) return;
        const std::string file = JsonReader::getInstance()->pathOf(root);
        if (!root->IsArray()) logError("%s: not a list of rows", file.c_str());
        for (const json::Value& value : json::elements(*root)) {
            records.emplace_back(Record::Row{value, file, static_cast<int>(records.size()) + 1}, context...);
        }
    }
    void clear() { records.clear(); }

    // All results are in file order; of two records with one id, the earlier is found.
    template <class Test> const T* first(Test matches) const {
        const auto found = std::ranges::find_if(records, matches);
        return found == records.end() ? nullptr : &*found;
    }
    template <class Member, class Value> const T* first(Member member, const Value& value) const {
        return first([&](const T& record) { return record.*member == value; });
    }
    std::vector<const T*> all() const {
        std::vector<const T*> list;
        list.reserve(records.size());
        for (const T& record : records) list.push_back(&record);
        return list;
    }
    template <class Member> std::vector<const T*> where(Member member, int value) const {
        std::vector<const T*> list = all();
        std::erase_if(list, [&](const T* record) { return record->*member != value; });
        return list;
    }
    /// Like `where`, but in the order of the records' `Index`.
    template <class Member> std::vector<const T*> byIndexWhere(Member member, int value) const {
        std::vector<const T*> list = where(member, value);
        std::ranges::stable_sort(list, {}, &T::Index);
        return list;
    }

private:
    std::deque<T> records;
};

} // namespace game
