#pragma once

// The alternatives that the workers record for the words they emit, kept
// for the menu that a double-click on a translated word brings up: four
// parallel lists, sorted by the target token without regard to case, with
// duplicates accepted.

#include <string>
#include <string_view>
#include <vector>

struct TAltLists {
    std::vector<std::string> AltWords;         // target tokens (engine text)
    std::vector<std::string> AltContexts;      // left token "," right token
    std::vector<std::string> AltSources;       // the source word's text
    std::vector<std::string> AltTranslations;  // the whole translation when it has several tokens

    // Inserts a token before the first entry equal to it without regard to
    // case (or where the order puts it) and returns the index it landed at.
    int Insert(std::string_view word, std::string_view context, std::string_view source,
               std::string_view whole);
    // The first entry equal to Token without regard to case, or -1.
    int FindFirst(std::string_view token) const;
    int Count() const { return static_cast<int>(AltWords.size()); }
    void Clear();
};
