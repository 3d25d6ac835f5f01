#include "untTransWypSlowo.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "untCharSets.h"
#include "untNumberWords.h"
#include "untTransSlownikiTypy.h"
#include "untTransWypSlowa.h"
#include "untWordLists.h"

namespace {

// Markers that make a token a web address or a file name (case-sensitive).
constexpr std::string_view kUrlMarkers[] = {"http:", "https:", "ftp:", "mailto:", "www.", ".com",
                                            ".htm",  ".exe",   ".zip", ".pas",    ".pdf", ".rar"};
// The detector passes over tokens without a period or a colon.
static_assert(std::all_of(std::begin(kUrlMarkers), std::end(kUrlMarkers), [](std::string_view m) {
    return m.find_first_of(".:") != std::string_view::npos;
}));

// The category a web address or file name gets, by source language.
constexpr int kPolishUrlCategory = 15;
constexpr int kSpanishUrlCategory = 1;

// Years written in four digits.
constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2050;

// Flags that SetText keeps: they say how the token came into the list.
WordFlags lastingFlags() {
    WordFlags f;
    for (int flag : {WordFlag::RawToken, WordFlag::DoNotTranslateHit, WordFlag::DoNotTranslate,
                     WordFlag::Lasting}) {
        f.set(static_cast<std::size_t>(flag));
    }
    return f;
}

bool isFlagNumber(int flag) { return flag >= 0 && flag < WordFlag::Count; }

bool isTrimmed(char ch) { return static_cast<unsigned char>(ch) <= 0x20; }

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isTrimmed(s[b])) ++b;
    while (e > b && isTrimmed(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// The lines of a text broken at CR LF, CR or LF; a break at the end starts
// no further line.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

bool allDigits(std::string_view s) {
    for (char ch : s)
        if (!IsDigitChar(ch)) return false;
    return !s.empty();
}

// The lower-case letters a Roman numeral is written with; a switch, since
// nearly every word is turned away at its first byte.
bool isRomanNumeralLetter(char ch) {
    switch (ch) {
        case 'c':
        case 'd':
        case 'i':
        case 'l':
        case 'm':
        case 'v':
        case 'x':
            return true;
        default:
            return false;
    }
}

// Counts the token's own nesting of analyses, also when one throws.
class AnalysingScope {
public:
    explicit AnalysingScope(int& depth) : depth_(depth) { ++depth_; }
    ~AnalysingScope() { --depth_; }
    AnalysingScope(const AnalysingScope&) = delete;
    AnalysingScope& operator=(const AnalysingScope&) = delete;

private:
    int& depth_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Life

TCustomWypSlowo::TCustomWypSlowo(TCustomWypSlowa* owner) : Owner(owner) {}

TCustomWypSlowo::~TCustomWypSlowo() {
    if (Owner) Owner->forgetDeferred(this);
}

const TRareWordTexts TCustomWypSlowo::kNoRareTexts{};

TRareWordTexts& TCustomWypSlowo::EditRareTexts() {
    if (!rareTexts_) rareTexts_ = std::make_unique<TRareWordTexts>();
    return *rareTexts_;
}

const TWypSlowoPola& TWypSlowoPola::Pristine() {
    static const TWypSlowoPola kPristine;
    return kPristine;
}

void TCustomWypSlowo::ResetToDefault() {
    // Copied from one pristine record rather than from a new one each time:
    // the list's spare word is reset at every out-of-range read.
    static_cast<TWypSlowoPola&>(*this) = TWypSlowoPola::Pristine();
    Meanings.Clear();
    SelectedTranslations.clear();
    Candidates.Clear();
    Nested.reset();
    SubWords.reset();
    rareTexts_.reset();
    keepsHyphen_ = false;
    SetGroup(Owner ? &Owner->DefaultGroup() : nullptr);
}

int TCustomWypSlowo::Index() const { return Owner ? Owner->IndexOf(this) : -1; }

// ---------------------------------------------------------------------------
// Virtual operations with a body of their own

void TCustomWypSlowo::SetCategory(int category) {
    ClassFromToken = false;
    Category = category;
    if (category == 0) IsOutput = false;
    if (category == -1 && !Text.empty() && IsLetterOrDigit(Text.front())) {
        // A word nobody knows is read as a noun.
        Category = 1;
        WordClass = WordClass::Noun;
        ClassFromToken = true;
    } else if (category >= 1) {
        if (HasFlag(WordFlag::Z)) {
            WordClass = WordClass::Pronoun;
        } else if (HasFlag(WordFlag::O)) {
            WordClass = WordClass::Determiner;
        } else {
            WordClass = WordClassOfCode(category, SourceLang);
        }
    }
}

void TCustomWypSlowo::SetText(std::string_view text) {
    // The text may view Text (assign copes) or a reading (which goes only
    // after the copy).
    Text.assign(text);
    Meanings.Clear();
    TokenText = Text;
    if (rareTexts_) rareTexts_->ExtraText.clear();
    SourceText = Text;
    SetCategory(-1);
    SecondClass = WordClass::None;
    MeaningChosen = false;
    static const WordFlags kLasting = lastingFlags();
    Flags &= kLasting;
    Flags.set(WordFlag::RawToken);
    FoundCapitalised = false;
    FoundTitleCase = false;
    FoundAllCaps = false;
    Gender = -1;
    CategorySet.reset();
    ForcedGender = -1;
    Cases.clear();
    if (rareTexts_) rareTexts_->SecondCases.clear();
    Number = -1;
    ForcedNumber = -1;
    ForcedVerbForm = -1;
    PatternMark = 0;
    PatternMark2 = 0;
    // How a pronoun stands is read from its text; a new text is read anew.
    PronounKind = PronounPlace::None;
}

void TCustomWypSlowo::IncludeFlag(int flag) {
    if (isFlagNumber(flag)) Flags.set(static_cast<std::size_t>(flag));
}

// ---------------------------------------------------------------------------
// Texts

bool TCustomWypSlowo::RestartWith(std::string_view text) {
    if (text.empty() || text == Text) return false;
    Text.assign(text);
    Meanings.Clear();
    ExcludeFlag(WordFlag::RawToken);
    ExcludeFlag(WordFlag::DoNotTranslate);
    MeaningChosen = false;
    return true;
}

TPrzedPo& TCustomWypSlowo::Spacing() {
    // A list keeps a word's spacing record in the word itself.
    return ownSpacing_;
}

void TCustomWypSlowo::SetSourceText(std::string_view text) {
    if (!RestartWith(text)) return;
    ReanalyseToken();
}

void TCustomWypSlowo::SetWordText(std::string_view text) { Text.assign(text); }

void TCustomWypSlowo::ReanalyseToken() {
    if (!Owner) {
        AnalysingScope scope(analysing_);
        AnalyseToken();
        return;
    }
    if (Owner->MustDeferAnalysis(*this)) {
        Owner->DeferAnalysis(*this);
        return;
    }
    Owner->RunTokenAnalysis([this] {
        AnalysingScope scope(analysing_);
        AnalyseToken();
    });
}

void TCustomWypSlowo::ApplyFindResult(const TZnajdzOpcje& opts) {
    if (opts.MatchInfo == 0) return;
    MatchInfo = opts.MatchInfo;
    Text = opts.VariantText;
    GivenKey = opts.GivenKey;
    if (opts.MeaningGender >= 0) {
        for (int i = 0; i < Meanings.Count(); ++i) Meanings.GetItem(i).Gender = opts.MeaningGender;
    }
    if (opts.ForcedCase > 0) ForcedCase = opts.ForcedCase;
    if (opts.ForcedDegree > 0) Degree = opts.ForcedDegree;
    Flags |= opts.ExtraFlags;
    NotesA = linesOf(opts.NotesA);
    NotesB = linesOf(opts.NotesB);
}

bool TCustomWypSlowo::LookUpWord() {
    if (Text.empty()) return false;
    const std::string key = Text;  // the look-up may rewrite Text
    bool found = LookUpInDictionaries(key, false, false);
    // A missed exact look-up leaves the word as it was, so a relaxed one
    // that searches alike would miss again.
    if (!found && RelaxedLookUpSearchesMore()) found = LookUpInDictionaries(key, true, false);
    if (found) ChooseFirstMeaning(false);
    return found;
}

void TCustomWypSlowo::SelectCategory(int category, bool filter) {
    SetCategory(category);
    if (!filter || category < 0 || category > 255) return;
    TByteSet one;
    one.set(static_cast<std::size_t>(category));
    ChooseMeaningInCategories(one, true);
}

// ---------------------------------------------------------------------------
// Flags

void TCustomWypSlowo::ExcludeFlag(int flag) {
    if (isFlagNumber(flag)) Flags.reset(static_cast<std::size_t>(flag));
}

void TCustomWypSlowo::IncludeFlags(const WordFlags& flags) { Flags |= flags; }
void TCustomWypSlowo::ExcludeFlags(const WordFlags& flags) { Flags &= ~flags; }
bool TCustomWypSlowo::HasAllFlags(const WordFlags& flags) const { return (Flags & flags) == flags; }
bool TCustomWypSlowo::HasAnyFlag(const WordFlags& flags) const { return (Flags & flags).any(); }

// ---------------------------------------------------------------------------
// Word lists

void TCustomWypSlowo::AddWordsBefore(std::string_view text) {
    if (text.empty()) return;
    AddedBefore += trimmed(text);
    AddedBefore += ' ';
}

void TCustomWypSlowo::AddWordsAfter(std::string_view text) {
    const std::string t = trimmed(text);
    // A blank text adds nothing but blanks, and the marks are looked up by
    // their text.
    if (t.empty() || ContainsText(t, RareTexts().AddedAfter)) return;
    std::string& added = EditRareTexts().AddedAfter;
    const bool first = added.empty();
    added += ' ';
    added += t;
    if (first) added += ' ';
}

// ---------------------------------------------------------------------------
// Token analysers

bool TCustomWypSlowo::DetectUrlOrFileName() {
    // One pass finds the first '@', the first period and any colon.
    std::size_t at = std::string::npos;
    std::size_t dot = std::string::npos;
    bool colon = false;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        switch (Text[i]) {
            case '@':
                if (at == std::string::npos) at = i;
                break;
            case '.':
                if (dot == std::string::npos) dot = i;
                break;
            case ':':
                colon = true;
                break;
            default:
                break;
        }
    }
    const bool address = at != std::string::npos && at > 0 && dot != std::string::npos && dot > 0;
    // Every marker holds a period or a colon: a token with neither, as most
    // words are, need not be searched for a dozen of them.
    if (!address) {
        if (dot == std::string::npos && !colon) return false;
        if (!ContainsAnyOf(Text, kUrlMarkers)) return false;
    }
    FixedText = Text;
    CapitalFlag = false;
    SetCategory(SourceLang == kPolishLangIndex ? kPolishUrlCategory : kSpanishUrlCategory);
    return true;
}

bool TCustomWypSlowo::DetectNumber() {
    if (Text.empty() || !IsDigitChar(Text.front())) return false;
    int digits = 0, periods = 0;
    for (char ch : Text) {
        if (IsDigitChar(ch)) {
            ++digits;
        } else if (ch == '.') {
            ++periods;
        } else if (ch != '%' && ch != ',' && ch != '-') {
            return false;
        }
    }
    FixedText = Text;
    const bool endsWithPeriod = Text.back() == '.';
    const int noun = CodeOfWordClass(WordClass::Noun, SourceLang, false);
    if (Text.size() == 4 && Text.front() != '0' && allDigits(Text) &&
        InRange(std::stoi(Text), kFirstYear, kLastYear)) {
        SetCategory(noun);
        for (int flag : {WordFlag::DATA, WordFlag::Year, WordFlag::DateNumber}) IncludeFlag(flag);
    } else if (Text.find('-') != std::string::npos) {
        SetCategory(noun);
    } else if (periods == 2 && digits > 2) {
        SetCategory(noun);
        for (int flag : {WordFlag::DATA, WordFlag::DateNumber}) IncludeFlag(flag);
    } else {
        SetCategory(CodeOfWordClass(WordClass::Numeral, SourceLang, false));
        if (endsWithPeriod) {
            IncludeFlag(WordFlag::WrittenOrdinal);
            IncludeFlag(WordFlag::OrdinalPeriod);
        }
    }
    if (IsTimeOfDay(Text)) IncludeFlag(WordFlag::TimeOfDay);
    IncludeFlag(WordFlag::LICZ);
    NumberValue = ParseNumber(Text, LangCodeOfLang(SourceLang));
    if (endsWithPeriod) {
        IncludeFlag(WordFlag::WrittenOrdinal);
        IncludeFlag(WordFlag::OrdinalPeriod);
    }
    HasTranslation = true;
    return true;
}

bool TCustomWypSlowo::DetectRomanNumeral(bool requireCapitals) {
    if (Text.empty()) return false;
    // The letters first: they turn away nearly every word at its first byte,
    // before the case pattern is worked out.
    for (char ch : Text) {
        if (!isRomanNumeralLetter(LoCaseCharCP1250(ch))) return false;
    }
    const std::uint8_t kind = CaseKind(Text);
    if (requireCapitals ? kind != 0 : kind != 0 && kind != 2) return false;
    IncludeFlag(WordFlag::LICZ);
    IncludeFlag(WordFlag::WrittenOrdinal);
    SetCategory(CodeOfWordClass(WordClass::Numeral, SourceLang, false));
    FixedText = Text;
    HasTranslation = true;
    return true;
}

// ---------------------------------------------------------------------------
// Choice of a meaning

void TCustomWypSlowo::takeFirstMeaning(bool keepCategory) {
    TZnaczenie& first = Meanings.GetItem(0);
    ClassFromToken = false;
    SourceText = first.Headword;
    if (!keepCategory) {
        Category = first.Category;
        WordClass = first.WordClass;
    }
    MeaningChosen = true;
}

void TCustomWypSlowo::ChooseFirstMeaning(bool keepCategory) {
    if (MeaningChosen) return;
    if (Meanings.Count() == 0) {
        SetText(Text);
        return;
    }
    takeFirstMeaning(keepCategory);
}

void TCustomWypSlowo::ChooseMeaning(int row, bool keepCategory) {
    if (row < 0 || row >= Meanings.Count()) {
        SetText(Text);
        return;
    }
    Meanings.Move(row, 0);
    takeFirstMeaning(keepCategory);
}

bool TCustomWypSlowo::ChooseMeaningByHeadword(std::string_view headword, bool keepCategory) {
    for (int i = 0; i < Meanings.Count(); ++i) {
        if (Meanings.GetItem(i).Headword == headword) {
            ChooseMeaning(i, keepCategory);
            return true;
        }
    }
    return false;
}

bool TCustomWypSlowo::ChooseMeaningInCategories(const TByteSet& categories, bool keepCategory) {
    const int row = Meanings.IndexOfCategoryIn(categories);
    // No fitting meaning leaves the word as it is: choosing an invalid row
    // would turn it back into a bare token.
    if (row < 0) return false;
    ChooseMeaning(row, keepCategory);
    return true;
}

void TCustomWypSlowo::TakeCandidateTexts(const TTlumaczenie& candidate) {
    // Most of these texts are empty, on the candidate and on the word: a
    // word that has no generation texts is given them only when the
    // candidate has one.
    AssignText(ChosenPrefixWord, candidate.PrefixWord);
    const TGenerationTexts& from = candidate.GenerationTexts;
    if (!rareTexts_ && from.Empty()) return;
    auto& to = EditRareTexts().ChosenGenerationTexts;
    for (std::size_t i = 0; i < to.size(); ++i) AssignText(to[i], from[i]);
}
