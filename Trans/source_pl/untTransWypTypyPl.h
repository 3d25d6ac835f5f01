#pragma once

// The word, group and word list of a Polish source sentence, and the token
// rules of a Polish word: what happens when a word receives a new text.
// Quotes go to the spacing, numbers, Roman numerals and addresses stay as
// written, a leading comma or hyphen becomes a word of its own that is not
// translated, and a token the dictionaries do not know loses a final
// period, is split at a slash, a hyphen or an apostrophe, or loses trailing
// digits, before it is given up as unknown.  The word looks itself up in the
// Polish way (untTransWypTypyPl_lookup.cpp), reads the features of its
// readings (_meanings.cpp) and chooses its senses and candidates
// (_senses.cpp).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "untTransWypTypy.h"

class TWypowiedzeniePl;
class TWypSlowaPl;

// How a Polish look-up searches.  Plain: a key the analysis chose (a
// homonym key), exact search options, and the word keeps its Text.  Exact
// and Relaxed: the word's own token, with the word-search options of the
// settings (case and spelling variants); the first hit gives the word its
// Text.  The token is looked up Exact first and Relaxed when that found
// nothing; the two differ only in which call it is.
enum class TLookUpPass { Plain = 0, Exact = 1, Relaxed = 2 };

// The person (GrammaticalPerson 1..6) of a Polish verb category; 0 for the
// forms without a person and for every category outside 101..149.
int PersonOfPolishCategory(int category);
// The verb form code of a Polish verb or verbal-noun category; 0 when it has
// none.
int FormCodeOfPolishCategory(int category);

class TWypGrupaPl : public TCustomWypGrupa {
public:
    explicit TWypGrupaPl(TCustomWypSlowa* owner) : TCustomWypGrupa(owner) {}

    // The word before the group is a preposition.
    bool IsPrepositional() const override;
    bool IsSubjectRole() const override;
};

class TWypSlowoPl : public TCustomWypSlowo {
public:
    explicit TWypSlowoPl(TCustomWypSlowa* owner);

    // A hidden-subject marker ("ono4") the verb-group stage leaves for the
    // hidden-subject stage.
    std::string PersonEnding;

    void AnalyseToken() override;
    // The token's look-up: Exact, or Relaxed when Relaxed is set.
    bool LookUpInDictionaries(std::string_view text, bool relaxed, bool noFollowUp) override;
    // Exact and Relaxed search alike.
    bool RelaxedLookUpSearchesMore() const override { return false; }
    // A homonym key: Plain.
    bool LookUpKey(std::string_view key) override;
    // The readings of Text from the user dictionary, the priority
    // dictionary, the word-form references with their base forms and the
    // main dictionary; unless NoFollowUp, the participle and verbal-noun
    // readings, the classes and features of the readings and their order
    // follow.  True when the word has a reading afterwards.
    bool LookUpInDictionaries(std::string_view text, TLookUpPass pass, bool noFollowUp);
    // Its dictionary searches, without the follow-up: the readings they add
    // and the fields they set.  Applied: the result handed to
    // ApplyFindResult, if any.
    void SearchDictionaries(std::string_view text, TLookUpPass pass, TZnajdzOpcje& applied);
    // A participle or verbal noun whose base verb the references know only
    // through another of its forms gets that verb's reading.
    void AddReferences();
    // The order of the readings: the user's, the heavier, the headword
    // spelt as the word and the plural-only noun first.
    void RefineMeanings() override;
    void AnalyseMeanings() override;
    int FindSense(int row, bool fallback, bool anyClass) override;
    void ExpandMeanings() override;
    void BuildTranslations() override;
    void SetText(std::string_view text) override;

    // Takes a Polish prefix off a word nobody knows and looks the rest up.
    void DetachPolishPrefix();
    // The unknown-word stage's second analysis of the token, which also
    // takes Polish prefixes off.
    void ReanalyseWithPrefixes();
    // Whether the token rules, run on Text again, would end as they did
    // last time: the word has no reading, and its last analysis found
    // nothing and reset it to Text.
    bool LastAnalysisMissed() const;
    // Back to Text, a text of which LastAnalysisMissed held before the word
    // was tried with another: the word as SetSourceText(Text) leaves it, but
    // without the token rules searching Text again.
    void RestoreMissedText(std::string_view text);

    // ---- Features of the readings ------------------------------------------------
    // Reading Row's case sets, gender, number, person, form code and the
    // genders a past form agrees with, read from its category (Category
    // when positive, else the reading's own) and its grammar code.
    void AnalyseMeaning(int row, int category);
    // AnalyseMeaning of reading 0 as Category, when there is a reading.
    void AnalyseFirstMeaning(int category);
    // The word takes reading 0's gender, number, case sets and flags, and
    // the case sets of the later readings of the same family.
    void CopyFeaturesFromMeanings();
    // The word takes the form code, person and verb flags of its readings.
    void CopyValenceFromMeanings();
    // The cases the entry of the first reading with a marker word governs:
    // the marker's digits, then the letter of each ("2" gives "2B"); empty
    // when no reading has one.
    void GetMarkedLemma(std::string& text);
    // The case code of the first government item of the translation the
    // first reading with one would take; 0 when none.
    int GetGovernedCase();

    // A token longer than this is not taken apart: it stays one word
    // without meanings.  The rules peel one character at a time off a
    // token, and a page can hold one of thousands of them.
    static constexpr std::size_t kMaxSplitLength = 256;
    // How deep the analyses the rules start on the same word (the parts of
    // a compound) may nest.
    static constexpr int kMaxNesting = 8;

private:
    // The classes whose senses FindSense takes: the second class, or the
    // word class when there is none, and for an adjective also the numeral.
    WordClassSet SenseClassMask() const;
    // Takes the hidden translations out of the entries of the readings, and
    // reads a reading that only groups words, or one without a label of a
    // text of several words, as of no class.
    void classifyReadings();
    enum class Outcome { Done, Again };
    Outcome applyTokenRules(std::string& initialText);
    void splitAtSlash(std::size_t at);
    void splitAtHyphen(std::size_t at);
    // Gives WordFlag::CompoundPart to this word and every word after it.
    void markSplitCompound();

    int nesting_ = 0;

    // A word search by what it reads of the word: the text searched and the
    // capital mark.  With the settings and the dictionaries these decide
    // what it finds.  The settings and the dictionaries bound stay as they
    // are while the words of a sentence live, and an edit of a dictionary
    // line raises the generation of the lines, which the search keeps: a
    // search that found nothing finds nothing again while it matches.
    struct TWordSearch {
        std::string Text;
        bool CapitalFlag = false;
        std::uint64_t Generation = 0;  // 0: no search kept
        bool Matches(std::string_view text, bool capitalFlag) const;
        void Keep(std::string_view text, bool capitalFlag);
    };
    // The last search of the token rules that found nothing: the stages
    // that analyse an unknown word again (a guess giving up, the prefix
    // retry) begin with the search its last analysis missed.
    TWordSearch missedSearch_;
    // The text the token rules last reset the word to when they found
    // nothing, with the capital mark it was searched with.
    TWordSearch unknownEnd_;
};

class TWypSlowaPl : public TTypedWypSlowa<TWypSlowoPl, TWypGrupaPl> {
public:
    explicit TWypSlowaPl(TWypowiedzeniePl* owner);
};
