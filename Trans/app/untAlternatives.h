#pragma once

// The alternatives that the workers record for the words they emit, kept
// for the menu that a double-click on a translated word brings up: the
// target token, its context, the source word and the whole translation of
// every emitted word, in the order of the tokens without regard to case;
// among equal tokens the one recorded last comes first.
//
// A page records one entry per word, so a long page records many: an entry
// is appended, and the order is made only when the entries are read (on a
// double-click), never by shifting what is already there.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TAltEntry {
    std::string Word;         // target token (engine text)
    std::string Context;      // left token "," right token
    std::string Source;       // the source word's text
    std::string Translation;  // the whole translation when it has several tokens
};

class TAltLists {
public:
    void Insert(std::string_view word, std::string_view context, std::string_view source,
                std::string_view whole);
    // The same for an entry made ready elsewhere (a worker's batch), moved in.
    void Insert(TAltEntry entry);
    // The first entry whose token equals Token without regard to case, or -1.
    int FindFirst(std::string_view token) const;
    // The entry at Index of the order above; an empty one outside the list.
    const TAltEntry& At(int index) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear();

private:
    // Brings the entries appended since the last read into the order.
    void order() const;

    // Reading orders the entries; it changes no entry, so it is allowed on a
    // list read as constant.
    mutable std::vector<TAltEntry> entries_;
    mutable std::size_t ordered_ = 0;  // the first ordered_ entries are in order
};
