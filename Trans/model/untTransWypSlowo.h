#pragma once

// One word (token) of an utterance: its text as the source had it and as the
// analysers rewrite it, its readings and translation candidates, its
// grammatical features for analysis and for generation, its flags, and the
// texts the output step puts around it.  The language classes of the
// analysers derive from TCustomWypSlowo and supply the abstract operations.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "untBlockPool.h"
#include "untGramatyka.h"
#include "untStaleApp.h"
#include "untTransZnaczenie.h"
#include "untWordLists.h"

class TCustomWypSlowa;
class TCustomWypGrupa;
class TWypowiedzenia;
class TTransSlownikZnaczenie;
class TTransSlownikRekcje;
struct TZnajdzOpcje;

// The spacing of one word: blanks, marks and markup before and after it.
struct TPrzedPo {
    std::string Before;
    std::string After;
};

// The features of the last generated form of a word.
struct TOutputFeatures {
    int Number = 0;
    int VerbNumber = 0;
    int Gender = 0;
    int Degree = 0;
    int Case = 0;
    int Person = 0;
    int FormCode = 0;
    int VerbForm = 0;
    std::uint8_t WordClass = 0;
    std::uint8_t Mark49 = 0;
};

// The plain fields of a word, with the defaults of a new word.  The word
// derives from it so that a reset is one assignment.
struct TWypSlowoPola {
    // The fields of a new word, made once: what a reset copies and what a
    // read past the end of a list sees.
    static const TWypSlowoPola& Pristine();

    // The current text: the token, then the dictionary key found for it; the
    // text the rules compare.
    std::string Text;
    // The text last passed to SetText.
    std::string TokenText;
    // The headword of the chosen meaning (the token until one is chosen).
    std::string SourceText;
    // The token as it stood in the UTF-16 source.
    std::u16string WideText;
    // Numeric grammar category; 0 means "not translated".
    int Category = -1;
    int WordClass = WordClass::None;
    // Used instead of WordClass when choosing senses, unless it is None.
    int SecondClass = WordClass::None;
    WordClassSet ClassMask = 0;
    int Gender = -1;
    int ForcedGender = -1;
    TByteSet CategorySet;
    CaseSet Cases;
    int Number = -1;  // 1 singular, 2 plural
    int ForcedNumber = -1;
    int ForcedVerbForm = -1;
    int Degree = ComparisonDegree::Positive;
    int Person = 0;
    int FormCode = 0;
    // 2 on the participle of a compound tense / after a copula.
    int ParticipleAfterHaber = 0;
    int ParticipleAfterCopula = 0;
    int NegationCount = 0;
    int AnalysisValue = 0;
    // The person a subject word passes to its verb.
    int AgreementPerson = 0;
    int ForcedCase = -1;
    int AnalysisValue2 = -1;
    // Cached gender of the translation.
    int TranslationGender = -1;
    int AnalysisValue3 = -1;
    int ForcedVerbNumber = -1;
    int ForcedVerbGender = -1;
    int ForcedPerson = -1;
    TRodzajCasus GenderCases;
    // The genders of the word's readings.
    TByteSet GenderSet;
    // The alternatives of an ambiguous verb form.
    TByteSet PersonSet;
    TByteSet FormCodeSet;
    // PolishNumberClass of a numeral's translation.
    int NumberClass = 0;
    int TransitivityCode = 0;
    int AnalysisValue4 = 0;
    int AnalysisValue5 = 0;
    int AnalysisValue6 = 0;
    // Form code and person used when the chosen candidate asks for them.
    int AltFormCode = 0;
    int AltPerson = 0;
    // 0-based offsets of the token's first character and of the character
    // after it, in the outermost text.
    int StartPos = 0;
    int EndPos = 0;
    // The token starts a sentence with a capital.
    bool CapitalFlag = false;
    // How the dictionary key was matched against the token's case.
    bool FoundCapitalised = false;
    bool FoundTitleCase = false;
    bool FoundAllCaps = false;
    WordFlags Flags;
    double NumberValue = 0;
    std::uint8_t PronounKind = PronounPlace::None;
    // The word produces output text.
    bool IsOutput = true;
    // False makes the word's Text its translation.
    bool Translate = true;
    // Output taken unchanged from the token: web addresses, numbers.
    std::string FixedText;
    bool HasTranslation = false;
    // The category was derived from the token alone.
    bool ClassFromToken = false;
    // Set: the sub-words' text goes after the translation, else before it.
    std::uint8_t SubWordsAfter = 0;
    // Meaning 0's data has been taken.
    bool MeaningChosen = false;
    int ChosenCandidate = -1;
    std::uint8_t CandidateFlag = 0;
    std::string CachedTranslation;
    // CachedTranslation holds the stored output text (StoreTranslationText),
    // which the passes after generation may have rewritten.
    bool TranslationStored = false;
    // The language of the output text: the source language when the word
    // goes out untranslated.
    std::uint8_t Language = TargetLang;
    std::string WordsBefore;
    std::string WordsAfter;
    // Words put before and after the output text.
    std::vector<std::string> NotesA;
    std::vector<std::string> NotesB;
    // Index of a word whose translation follows in brackets; -1 none.
    int RelatedWord = -1;
    // Words added by AddWordsBefore, emitted before the translation.
    std::string AddedBefore;
    TOutputFeatures OutputFeatures;
    // Read by the rule-pattern test.
    std::uint8_t PatternMark = 0;
    std::uint8_t PatternMark2 = 0;
    // The chosen candidate's PrefixWord.
    std::string ChosenPrefixWord;
    // Texts before and after the whole output.
    std::string PreText;
    std::string PostText;
    // MatchInfo and GivenKey of the look-up that produced Text.
    std::uint8_t MatchInfo = 0;
    std::string GivenKey;
};

// The texts of a word that hardly any word is given.  A word makes them
// when one is first written, so that the many words without any cost
// nothing to make and to free; a word without them reads them all empty.
struct TRareWordTexts {
    std::string ExtraText;
    std::string SecondCases;
    // Word list of translations to prefer.
    std::string PreferredTranslations;
    std::string TextBefore;
    std::string TextAfter;
    std::string LeadWord;
    // Marks added by AddWordsAfter; not part of the output.
    std::string AddedAfter;
    std::string PrefixText;
    std::string SuffixText;
    // The chosen candidate's generation texts.
    std::array<std::string, 6> ChosenGenerationTexts;
};

class TCustomWypSlowo : public TWypSlowoPola {
public:
    explicit TCustomWypSlowo(TCustomWypSlowa* owner);
    virtual ~TCustomWypSlowo();
    TCustomWypSlowo(const TCustomWypSlowo&) = delete;
    TCustomWypSlowo& operator=(const TCustomWypSlowo&) = delete;
    // Words come and go with every sentence, and a word is too big for the
    // allocator's quick path of small blocks.
    static void* operator new(std::size_t size) { return block_pool::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { block_pool::Give(p, size); }

    // The word list that owns the word; null for a free word.
    TCustomWypSlowa* Owner;
    TZnaczenia Meanings;
    // The dictionary translations chosen by SelectTranslations; not owned.
    std::vector<const TTransSlownikZnaczenie*> SelectedTranslations;
    TTlumaczenia Candidates;
    // Utterances of bracketed text after the word; created on demand.
    // Its deleter comes with it, as the utterance list is built above the
    // word.
    std::unique_ptr<TWypowiedzenia, void (*)(TWypowiedzenia*)> Nested{nullptr, nullptr};
    // Sub-words generated with the word.
    std::unique_ptr<TCustomWypSlowa> SubWords;
    // The word list's word-changed event, fired when a candidate is chosen.
    std::function<void(TCustomWypSlowo& word, int index)> OnChanged;

    // The word's rare texts: all empty until one is written.
    const TRareWordTexts& RareTexts() const { return rareTexts_ ? *rareTexts_ : kNoRareTexts; }
    // The rare texts to write, made on the first call.
    TRareWordTexts& EditRareTexts();

    // ---- Virtual operations ------------------------------------------------
    virtual void SetCategory(int category);
    // Analyses a new token (special tokens, look-up).
    virtual void AnalyseToken() = 0;
    // True when the word has at least one meaning afterwards.
    virtual bool LookUpInDictionaries(std::string_view text, bool relaxed, bool noFollowUp);
    // Whether the relaxed look-up of a token may find what the exact one did
    // not; false where the two search alike, and LookUpWord asks once.
    virtual bool RelaxedLookUpSearchesMore() const { return true; }
    // A look-up under a key an analysis rule chose (a homonym key, a base
    // form): plain search options, and the word keeps its Text.
    virtual bool LookUpKey(std::string_view key) { return LookUpInDictionaries(key, false, false); }
    // Run after a successful look-up, then AnalyseMeanings.
    virtual void RefineMeanings() = 0;
    virtual void AnalyseMeanings() = 0;
    // The chosen sub-record of meaning Row; -1 none.
    virtual int FindSense(int row, bool fallback, bool anyClass);
    // Fills SelectedTranslations; true when something was selected.
    virtual bool SelectTranslations(int row, int sense, bool several, bool addRest);
    // The word's group (the list's default group while ungrouped).  Not
    // virtual: nearly every pass asks it of nearly every word.
    TCustomWypGrupa* GetGroup() const { return group_; }
    void SetGroup(TCustomWypGrupa* group) { group_ = group; }
    virtual void SetText(std::string_view text);
    // Flag numbers of 208 and above are ignored.
    virtual void IncludeFlag(int flag);
    // Narrows the meanings and chooses their senses.
    virtual void ExpandMeanings();
    // Fills Candidates and chooses candidate 0.
    virtual void BuildTranslations();
    // Back to the state of a new word of the same list (the group too); the
    // language classes reset their own fields and call this.
    virtual void ResetToDefault();

    // ---- Position and nesting ----------------------------------------------
    // Position in the owner; -1 for a free word.
    int Index() const;
    // Creates Nested (of the same worker and source language as the word's
    // utterance list) unless it exists.  Defined with the utterance list.
    void EnsureNested();

    // ---- Texts --------------------------------------------------------------
    // Nothing for an empty text or one equal to Text; otherwise Text := T,
    // meanings emptied, RawToken and DoNotTranslate dropped, MeaningChosen off, and
    // the token analysed again.
    void SetSourceText(std::string_view text);
    // Text := T, nothing else.
    void SetWordText(std::string_view text);
    // The token analysis of the word's Text once more, as SetSourceText
    // runs it, for a word whose flags now ask for more of it.
    void ReanalyseToken();
    // Takes what a dictionary search found out about the key (variant text,
    // forced features, notes), when the search matched a variant.
    void ApplyFindResult(const TZnajdzOpcje& opts);
    // False for an empty Text; otherwise the plain look-up, then the relaxed
    // one; on success the first meaning is chosen.
    bool LookUpWord();
    // SetCategory; with Filter the first meaning of that category moves to
    // the front and is taken.
    void SelectCategory(int category, bool filter);

    // ---- Flags -------------------------------------------------------------
    void ExcludeFlag(int flag);
    // Asked of nearly every word by nearly every pass: inline, a bit test.
    bool HasFlag(int flag) const {
        return flag >= 0 && flag < WordFlag::Count && Flags[static_cast<std::size_t>(flag)];
    }
    void IncludeFlags(const WordFlags& flags);
    void ExcludeFlags(const WordFlags& flags);
    bool HasAllFlags(const WordFlags& flags) const;
    bool HasAnyFlag(const WordFlags& flags) const;

    // ---- Word lists ----------------------------------------------------------
    // The passes ask these of every word: inline, straight to the list test.
    bool TextInList(std::string_view list, bool ignoreCase = false, bool stripDigits = false) const {
        return IsInWordList(Text, list, ignoreCase, stripDigits);
    }
    bool TextIs(std::string_view word, bool ignoreCase = false, bool stripDigits = false) const {
        return IsBracketedWord(Text, word, ignoreCase, stripDigits);
    }
    // Appends the trimmed text and a blank to AddedBefore; nothing for "".
    void AddWordsBefore(std::string_view text);
    // Appends a blank and the trimmed text to AddedAfter (a blank after it
    // the first time), unless AddedAfter already holds it.
    void AddWordsAfter(std::string_view text);

    // ---- Token analysers, called by the language classes' AnalyseToken ----
    // An e-mail address, a web address or a file name: kept as it stands.
    bool DetectUrlOrFileName();
    // A number, year, date, ordinal or time of day written in digits.
    bool DetectNumber();
    // A Roman numeral; with RequireCapitals only one in capitals counts.
    bool DetectRomanNumeral(bool requireCapitals);
    // Splits a hyphenated token that the dictionary does not know as one
    // word into two words; always false.
    bool SplitHyphenated();

    // While the first part of a split hyphenated word is analysed again, it
    // keeps its hyphen: no hyphen rule may split it once more.
    bool KeepsHyphen() const { return keepsHyphen_; }

    // ---- Choice of a meaning (meaning data becomes the word's) -------------
    // Nothing when a meaning was chosen already; without meanings the word
    // goes back to a fresh token of its Text.
    void ChooseFirstMeaning(bool keepCategory);
    // An invalid row: back to a fresh token; else meaning Row moves to the
    // front and is taken.
    void ChooseMeaning(int row, bool keepCategory);
    bool ChooseMeaningOfClass(int wordClass);
    // The first meaning with that exact headword, or false (word untouched).
    bool ChooseMeaningByHeadword(std::string_view headword, bool keepCategory);
    // The first meaning of a category in the set, or false (word untouched).
    bool ChooseMeaningInCategories(const TByteSet& categories, bool keepCategory);
    void WeightCategories(const TByteSet& categories, int weight);
    void RecodeCategories(const TByteSet& categories, int category);
    bool HasMeaningOfClass(int wordClass) const;
    bool MeaningMatchesProfile(int row);
    WordClassSet GetWordClassMask() const;
    void ForceTranslation(std::string_view texts);
    std::string GetTranslationLemma();
    std::string GetTranslationCode();
    int GetTranslationGender();
    bool GetGovernmentEs(const TTransSlownikRekcje& governments, std::string& text, int& caseCode);
    void GetGovernmentPl(const TTransSlownikRekcje& governments, std::string& text,
                         std::string_view cases, int& caseCode);
    bool FirstGovernmentEs(std::string& text, int& caseCode);
    bool FirstGovernmentPl(std::string& text, int& caseCode, std::string_view cases);
    // Chooses candidate Row and passes its agreement values to the group.
    void AdjustPronoun(int row);
    // Copies the candidate's PrefixWord and generation texts to the word.
    void TakeCandidateTexts(const TTlumaczenie& candidate);

    // ---- Output text --------------------------------------------------------
    std::string BuildTranslationText(int candidate);
    std::string GetTranslationText();
    void StoreTranslationText();
    std::string GetOutputText();

protected:
    // What SetSourceText does to the word before it analyses it again; false
    // (nothing done) for an empty text or the current one.
    bool RestartWith(std::string_view text);
    // The word's spacing record in its list; outside a list its own one.
    TPrzedPo& Spacing();
    TPrzedPo& OwnSpacing() { return ownSpacing_; }

    // Records in which case Token matched the dictionary key Key, which
    // decides how the translation is written.
    void markFoundCase(const std::string& token, const std::string& key);

    // The dictionary searches of LookUpInDictionaries, without its
    // follow-up: the readings they add and the fields they set.  Applied:
    // the result handed to ApplyFindResult, if any.
    void searchDictionaries(std::string_view text, bool relaxed, TZnajdzOpcje& applied);

    // The first sub-record of reading Row that has translations and passes
    // Test; -1 when none does or Row is no reading.
    template <class Test>
    int FirstSenseWhere(int row, Test test) {
        if (row < 0 || row >= Meanings.Count()) return -1;
        const TTransSlownikPodrekordy& records = Meanings.GetItem(row).Entry->SubRecords;
        for (int r = 0; r < records.Count(); ++r) {
            const TTransSlownikPodrekord& record = *records.GetItem(r);
            if (record.Meanings.Count() > 0 && test(record)) return r;
        }
        return -1;
    }

    // ---- Steps of ExpandMeanings, shared with the language classes --------
    // A copy of meaning 0 with only its first sub-record, for the word that
    // the steps below may leave without readings (AlsoAllowed as for
    // PruneSubRecords); null when they cannot, and without meanings.
    std::unique_ptr<TZnaczenie> SpareReading(WordClassSet alsoAllowed);
    // Of two readings of the same line and category the lighter goes;
    // whether a user-dictionary reading matches the active text profile.
    bool DeleteLighterDuplicates();
    // Deletes the sub-records whose class the word cannot have, then the
    // readings left without one.  In the single-sense modes the classes are
    // ClassMask; otherwise those of the reading's category and AlsoAllowed.
    void PruneSubRecords(WordClassSet alsoAllowed);
    // Every reading without a sense gets one (FindSense); a verb tries the
    // fall-backs; with none at all and no profile hit, reading 0 takes
    // sense 0.
    void ChooseSenses(bool profileHit);
    // The automatic modes' pruning: with a profile hit the first user
    // reading alone; else one neutral reading with a sense, and preferred
    // readings with a sense ahead of the senseless ones before them.
    void KeepReadingsWorthTranslating(bool profileHit);

private:
    friend class TCustomWypSlowa;
    // Takes meaning 0's data (the common part of the choices).
    void takeFirstMeaning(bool keepCategory);
    // The split itself, inside a running token analysis of the list.
    void splitHyphenatedNow();

    // Nesting depth of this word's own token analysis.
    int analysing_ = 0;
    // The word waits in its list for its token analysis.
    bool awaitingAnalysis_ = false;
    // Set while the first part of a split word is analysed again: that part
    // keeps its hyphen and must not be split a second time.
    bool keepsHyphen_ = false;
    // The spacing of the word: in a list, the list's record for it (kept
    // here, so that it moves and goes with the word); outside one, its own.
    TPrzedPo ownSpacing_;
    // Where the owner last saw the word in its list, so that finding a
    // word's place costs no walk over the list; checked before it is
    // trusted, -1 before the list has placed it.
    int listIndex_ = -1;
    TCustomWypGrupa* group_ = nullptr;
    // Null until a rare text is written; a reset frees them.
    std::unique_ptr<TRareWordTexts> rareTexts_;
    static const TRareWordTexts kNoRareTexts;
};

// The word class of a sub-record's label (WordClassOfGrammarString with no
// class as its default).  The few labels of a dictionary are asked about
// again for every reading: the answers for the labels asked last are kept
// per thread.
int LabelWordClass(std::string_view label, std::uint8_t lang);
