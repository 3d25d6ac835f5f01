#pragma once

// The word, group and word list of a Spanish source sentence, and the token
// rules of a Spanish word: what happens when a word receives a new text from
// the splitter or from a rule.  Quotes and inverted marks go to the spacing,
// numbers and addresses are kept as they stand, "del" and "al" become two
// words, and a token the dictionaries do not know loses a final period, is
// split at hyphens and apostrophes, or has its enclitic object pronouns
// split off (dámelo = da + me + lo).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "untTransWypTypy.h"

class TWypowiedzenieEs;
class TWypSlowaEs;

class TWypGrupaEs : public TCustomWypGrupa {
public:
    explicit TWypGrupaEs(TCustomWypSlowa* owner) : TCustomWypGrupa(owner) {}
};

class TWypSlowoEs : public TCustomWypSlowo {
public:
    explicit TWypSlowoEs(TCustomWypSlowa* owner);

    void AnalyseToken() override;
    // Narrows the readings of a word just looked up to what its token rules
    // imply (pronoun, article, verb with enclitics).
    void RefineMeanings() override;
    // Takes the hidden meanings out of the readings just found and keeps one
    // gender sense of a noun: what the readings alone decide, done before
    // the look-up memory keeps them.  It touches their entries only, never
    // their number or categories, which are all that RefineMeanings reads.
    void AnalyseMeanings() override;

    // Splits enclitic object pronouns off a verb form; whether it did.
    bool SplitEnclitics();
    // Whether Stem is a known verb form that the clitic may follow; on
    // success Stem becomes the form under which it was found (without its
    // accent, or with the d or s that Spanish drops before the pronoun).
    bool IsKnownVerbStem(std::string& stem, std::string_view clitic);

    // A token analysis re-runs itself once per character it peels off (a
    // period, an apostrophe), and a page can hold a token of thousands of
    // them.  The rules therefore run as a loop, and a token longer than this
    // is not taken apart at all: it stays one word without meanings.
    static constexpr std::size_t kMaxSplitLength = 256;
    // How deep the analyses that the rules start on the same word (the stem
    // of an enclitic split, the part of a hyphenated word) may nest.
    static constexpr int kMaxNesting = 8;

private:
    enum class Outcome { Done, Again };
    struct Deferred;
    // One run of the rules over Text; Again when they shortened Text and the
    // rules must run on the shorter text.
    Outcome applyTokenRules(std::vector<Deferred>& deferred);

    int nesting_ = 0;
};

class TWypSlowaEs : public TTypedWypSlowa<TWypSlowoEs, TWypGrupaEs> {
public:
    explicit TWypSlowaEs(TWypowiedzenieEs* owner);
};
