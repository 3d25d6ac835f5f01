#pragma once

// The first search of a phrase that grows word by word: whether its first
// two words are a key, and where a longer key would be looked for.  Text
// repeats its word pairs, and each such search is a halving and a prefix
// walk over the dictionary, so a dictionary keeps what it answered, while
// its lines stand as they stood and under the same collation.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "untKeyedAnswers.h"
#include "untTransSlownikiTypy.h"

// What FindNearest of Key (InitFindOptions, no sentence start) in
// Dictionary answers: true when a row holds Key; Row := the row from which
// FindPrefixEntry of a longer key goes on, or -1.  A key that the phrase
// index rules out (PhraseMayBeHeld) is not searched: false, Row -1, as no
// longer key can be found either.
bool FindPhraseStart(TTransSlownik& Dictionary, std::string_view Key, int& Row);

struct TPhraseStartAnswer {
    bool Found = false;
    int Row = -1;
};

// The answers of one dictionary object, by key.
class TPhraseStartMemo : public TKeyedAnswers<TPhraseStartAnswer> {
public:
    using TAnswer = TPhraseStartAnswer;
    // At most this many answers, and this many bytes of keys, are kept; a
    // full memory starts afresh.
    static constexpr std::size_t kSize = 1 << 15;
    static constexpr std::size_t kKeyBytes = std::size_t{1} << 20;

    TPhraseStartMemo() : TKeyedAnswers(kSize, kKeyBytes) {}

    // What the answers were asked under.
    TTransSlownik::TPhraseIndexStamp Stamp;
    std::uint8_t CollationCode = 0;
    std::uint8_t SourceLanguage = 0;
    std::uint8_t SourceLangCode = 0;
};
