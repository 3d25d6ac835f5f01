#pragma once

// A quick answer before a phrase search: whether a dictionary holds any
// key that the search could find at all.  The splitter asks for a phrase at
// every token, and nearly every pair of words begins no stored key; each
// such question used to cost a full halving with the collating comparison.
//
// The index holds, sorted, the folded form of every key whose folded form
// holds a blank.  The fold is coarse enough that two keys CompareWords
// calls equal, under any of its relaxations, always fold alike (see
// FoldedPhraseKey); so a phrase whose folded form begins no folded key of
// the index cannot be found, nor can any longer phrase that begins with it.

#include <string>
#include <string_view>
#include <vector>

#include "untCollation.h"
#include "untTransSlownikiTypy.h"

// Key folded for the collation Code: bytes the collation skips and hyphens
// dropped, every other byte upper-cased with its accent removed (Ñ as N),
// and the letters CH and LL, however written, as the two plain letters.
// Under any other code the key stays as it is.
std::string FoldedPhraseKey(std::string_view Key, LangCode Code);

// False only when no search of Dictionary for Key (FindNearest) or for a
// longer key that begins with Key (FindPrefixEntry) can answer true: Key
// holds a blank that the collation reads, and its folded form begins the
// folded form of no key of Dictionary.  The dictionary's keys are read
// for it once it has been asked enough searches to pay for that, and read
// again once its lines changed; until then the answer is true.
bool PhraseMayBeHeld(TTransSlownik& Dictionary, std::string_view Key);

class TPhraseIndex {
public:
    TTransSlownik::TPhraseIndexStamp Stamp;
    LangCode Code = kLangCodeBytes;
    // Searches asked before the keys were read; Stamp and Code are those
    // the keys were read under once Built.
    std::size_t Asked = 0;
    bool Built = false;
    // Folded keys holding a blank, sorted in byte order, each once.
    std::vector<std::string> Keys;
};
