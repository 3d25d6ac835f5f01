#pragma once

// The dictionary texts the alternatives menu offers for a source word: the
// meanings of its user-dictionary entry, then those of the main entries of
// its base forms (or of its own main entry when it has no base forms).  Uses
// the user-interface thread's twins of the dictionaries.

#include <string>
#include <string_view>
#include <vector>

class TTransSlownikGlowny;
class TTransSlownikOdwolan;

// The texts of every meaning of every sub-record of the entry of Word in
// Dictionary, in order; none when the word is not there.
std::vector<std::string> EntryMeanings(TTransSlownikGlowny* dictionary, std::string_view word);

// The menu's texts for a source word, from PopupUserDictionary,
// PopupFormReferences and PopupMainDictionary.
std::vector<std::string> PopupMeanings(const std::string& sourceWord);
