#pragma once

// The collocation dictionary: verb, adjective and noun frames of a headword
// with the translation they force.  A stored line is
//
//   head_label item item condition ... = translation {note}
//
// with blank-separated tokens after the '_'.  In the file one line may hold
// several alternatives separated by ';', and one pattern position may list
// alternative words separated by ',' (or '|'); the load prepares the lines
// (BuildCollocationIndex, LinkCollocationsToCategories) so that every line
// holds one alternative and every category name is replaced by its members.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "untTransSlownikiTypy.h"

class TTransSlownikKategorii;

// One parsed collocation.
class TKolokacja {
public:
    // Fills every field from Line (unscrambled), cutting the head at the
    // dictionary's separator.
    void Parse(std::string_view Line, const TTransSlownik& Dictionary);
    void Assign(const TKolokacja& Source);

    // The trimmed text before the first separator; before the first blank
    // when there is none; the whole line when it has neither.
    std::string Head;
    // The last token before "=" that ends in '.' (a part-of-speech label).
    std::string Label;
    // The pattern items in line order.
    std::vector<std::string> Items;
    // The text after "=" up to its first '{', not trimmed at its end.
    std::string Translation;
    // The text from the first '{' after "=" to the end, trimmed.
    std::string TranslationNote;
    // The condition tokens as a word list: "<vt><{cosa}>".
    std::string Conditions;
};

// An owning list of collocations with a current item.
class TKolokacje {
public:
    // Appends an empty collocation, makes it the current item; its index.
    int Add();
    // Item i becomes the current item when i is in range; the current item
    // is returned either way (nullptr while there is none).
    TKolokacja* GetItem(int i);
    // Frees and removes item i; false out of range.  Deleting the current
    // item leaves no current item.
    bool Delete(int i);
    int Count() const;
    void Clear();

private:
    std::vector<std::unique_ptr<TKolokacja>> Items;
    TKolokacja* Current = nullptr;
};

class TTransSlownikKolokacji : public TTransSlownik {
public:
    using TTransSlownik::TTransSlownik;
    // The collocation format: kind 6, '_' ends the key, ';' separates the
    // alternatives, scramble kind 4.
    TTransSlownikKolokacji(std::uint8_t SourceLanguage, std::uint8_t TargetLanguage);

    // The trimmed text before the first '_' (before the first blank when
    // the line has none); '' outside 0..Count-1.
    void GetKey(int Index, std::string& Key) override;

    // Row parsed into CursorRecord on every call; a row outside 0..Count-1
    // leaves the record as it was.
    TKolokacja& GetRecord(int Row);

    // Exact search of a single word with no relaxations; Index := the row.
    bool FindWord(std::string_view Key, int& Index);
    // False only when FindWord cannot find Key: no line's key folds as Key
    // does (FoldedPhraseKey), which every key a search finds does.  Nearly
    // every word of a text heads no frame, and this answers it without a
    // search.  The folded keys are read once the dictionary has been asked
    // about as many words as half its lines, and again once its lines
    // changed; until then, and under a collation the fold does not follow,
    // the answer is true.
    bool MayHoldWord(std::string_view Key);
    // The base search, then every line of the run whose key equals the hit's
    // byte for byte, copied into Results; Opts.Index is the run's first row.
    // A miss leaves Results empty.
    bool Find(TZnajdzOpcje& Opts);

    // Filled by GetRecord; overwritten by each call.
    TKolokacja CursorRecord;
    // The collocations found by the last Find.
    TKolokacje Results;

private:
    // The folded keys of the lines for MayHoldWord, and what they were read
    // under.
    struct THeldKeys {
        TPhraseIndexStamp Stamp;
        std::uint8_t Code = 0;
        bool Built = false;
        // Words asked before the keys were read.
        std::size_t Asked = 0;
        std::unordered_set<std::string> Keys;
        // Whether a word may begin with byte B: the fold drops B, or B folds
        // to what some folded key begins with.  Most words asked begin with
        // no such byte, and their first byte alone rules them out.
        std::array<bool, 256> MayBegin{};
        // The fold of the word asked, kept so that asking allocates nothing
        // once it has grown.
        std::string Folded;
    };
    THeldKeys heldKeys_;
};

// Load-time preparation, in this order after the categories are expanded.
// Each rewrites the bound list under the dictionary's lock; keys never
// change, so the order of the list stays valid.

// Every line with ';'-separated alternatives becomes one line per
// alternative, in their order, with the same head and label; alternative
// phrases that differ in one word become one position with a comma list;
// a position listing "sb", "sth" or "time$" among others gets a line of its
// own for that word.
void BuildCollocationIndex(TTransSlownikKolokacji& Collocations);

// Every pattern position that names a category becomes the comma list of
// its members (a multi-word member held together by byte 0x89 instead of
// blanks, braces doubled into "<<" and ">>").  A name no category bears
// disappears; the built-in names ("sb$", "inf$", "$1", ...) and the
// translation stay as they are.
void LinkCollocationsToCategories(TTransSlownikKolokacji& Collocations,
                                  TTransSlownikKategorii& Categories);

// The steps of BuildCollocationIndex on one line.
//
// When Line holds ',': the pattern between the head (up to the first blank
// after '_') and the first '=' is cut at ',' into alternatives; a leading
// or trailing word that they all share moves out of the list.  Every '|'
// becomes ',' in any case.
void FactorCommaAlternatives(std::string& Line);
// When Word stands in a comma list of Line (",Word ", ",Word," or " Word,"):
// Extra := Line without Word and one comma next to it, and the comma list
// in Line is replaced by Word alone.  Otherwise Extra := '' and Line stays.
void SplitTagAlternative(std::string& Line, std::string& Extra, std::string_view Word);
