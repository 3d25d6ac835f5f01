// The sentence memory (a whole utterance found among stored sentences by
// similarity) and the two passes over an utterance's stored output texts:
// the vowel forms of Polish prepositions and the sentence punctuation that
// differs between Spanish and Polish.

#include <string>
#include <string_view>
#include <vector>

#include "untEngineSettings.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTransWypowiedzenie.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr std::string_view kNumberPlaceholder = "%number%";
constexpr std::string_view kNamePlaceholder = "%propname%";

// Polish writes a comma before these subordinating words.
constexpr std::string_view kSubordinatingWords = "<który><że><gdzie><aby>"_e;

// The length of the longest Polish preposition that takes a vowel form
// ("przez", "przed"; PolishPrepositionNeedsE holds the list).
constexpr std::size_t kLongestVowelFormPreposition = 5;

constexpr char kInvertedExclamation = static_cast<char>(0xA1);
constexpr char kInvertedQuestion = static_cast<char>(0xBF);

bool isBlank(char ch) { return static_cast<unsigned char>(ch) <= 0x20; }

// The case kind the word was found in, a sentence-start capital included.
std::uint8_t caseKindOf(const TCustomWypSlowo& word) {
    return CaseKindOfFlags(word.FoundCapitalised || word.CapitalFlag, word.FoundAllCaps,
                           word.FoundTitleCase);
}

// Every mark "%k%" (k from 1, in decimal without leading zeros) replaced
// by the k-th value, in one pass over the stored text, so that a value that
// itself holds such a mark stays as it is; a mark without a value stays.
std::string fillPlaceholders(std::string_view text, const std::vector<std::string>& values) {
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '%') {
            std::size_t j = i + 1;
            while (j < text.size() && j - i <= 9 && IsDigitChar(text[j])) ++j;
            if (j > i + 1 && j < text.size() && text[j] == '%' && text[i + 1] != '0') {
                const std::size_t k = std::stoul(std::string(text.substr(i + 1, j - i - 1)));
                if (k >= 1 && k <= values.size()) {
                    result += values[k - 1];
                    i = j + 1;
                    continue;
                }
            }
        }
        result += text[i];
        ++i;
    }
    return result;
}

void removeInvertedMarks(std::string& s) {
    std::erase_if(s, [](char ch) { return ch == kInvertedExclamation || ch == kInvertedQuestion; });
}

}  // namespace

void TCustomWypowiedzenie::MatchSentenceMemory() {
    const int percent = EngineSettings().ArchiwumProcent;
    // An utterance the sentence dictionary matched already has its stored
    // translation.
    if (percent >= 100 || IsArchiveHit || !SentenceDictionary) return;
    TCustomWypSlowa& words = GetWords();

    std::string key = words.Leading;
    std::vector<std::string> replaced;
    for (int i = 0; i < words.Count(); ++i) {
        const TCustomWypSlowo& word = words.GetWord(i);
        const TPrzedPo& spacing = words.GetSpacing(i);
        key += spacing.Before;
        if (percent <= 90 && word.HasFlag(WordFlag::LICZ)) {
            key += kNumberPlaceholder;
            replaced.push_back(word.Text);
        } else if (percent <= 90 && word.HasFlag(WordFlag::RawToken) && StartsUpper(word.Text)) {
            key += kNamePlaceholder;
            replaced.push_back(word.Text);
        } else {
            key += ApplyCaseKind(word.Text, caseKindOf(word));
        }
        key += spacing.After;
    }
    key += words.Trailing;

    // The blanks between sentences belong to no sentence: the key goes
    // without them, and they stay around the stored translation.
    std::size_t first = 0;
    while (first < key.size() && isBlank(key[first])) ++first;
    std::size_t end = key.size();
    while (end > first && isBlank(key[end - 1])) --end;
    const std::string blanksBefore = key.substr(0, first);
    const std::string blanksAfter = key.substr(end);
    key = key.substr(first, end - first);
    if (key.empty()) return;

    int row = -1;
    if (!SentenceDictionary->FindSentence(key, percent, row)) return;
    TTransSlownikZdanTlumaczenie* translation = SentenceDictionary->GetSentence(row).Translations.GetItem(0);
    // An entry without a translation has nothing to put in the words' place.
    if (!translation) return;
    std::string stored;
    translation->GetTextForSimilarity(percent, stored);

    IsArchiveHit = true;
    ArchiveSource = key;
    ArchiveTranslation = fillPlaceholders(stored, replaced);
    words.Clear();
    words.Leading = blanksBefore;
    words.Trailing = blanksAfter;
}

void TCustomWypowiedzenie::AdjacentWordsPass() {
    if (TargetLang != kPolishLangIndex) return;
    TCustomWypSlowa& words = GetWords();
    for (int i = 0; i + 1 < words.Count(); ++i) {
        TCustomWypSlowo& word = words.GetWord(i);
        // Lowering keeps the length, and no preposition with a vowel form is
        // longer than "przez": a longer text is neither lowered nor tested.
        if (word.CachedTranslation.size() > kLongestVowelFormPreposition) continue;
        const std::string text = LowerCaseCP1250(word.CachedTranslation);
        int j = i + 1;
        while (j < words.Count() && !words.GetWord(j).IsOutput) ++j;
        // The test lowers the next word itself, and only after a preposition.
        const std::string_view next = j < words.Count() ? std::string_view(words.GetWord(j).CachedTranslation)
                                                        : std::string_view();
        if (PolishPrepositionNeedsE(text, next)) {
            word.CachedTranslation = ApplyCaseKind(text + "e", caseKindOf(word));
        }
    }
}

void TCustomWypowiedzenie::ConjunctionPass() {
    TCustomWypSlowa& words = GetWords();
    if (TargetLang == kSpanishLangIndex) {
        // The opening mark belongs to the sentence: it goes after the blanks
        // that separate the sentence from the one before.
        std::size_t at = 0;
        while (at < words.Leading.size() && isBlank(words.Leading[at])) ++at;
        if (words.Trailing.find('!') != std::string::npos) {
            words.Leading.insert(at, 1, kInvertedExclamation);
        } else if (words.Trailing.find('?') != std::string::npos) {
            words.Leading.insert(at, 1, kInvertedQuestion);
        }
    }
    if (SourceLang == kSpanishLangIndex) {
        removeInvertedMarks(words.Leading);
        for (int i = 0; i < words.Count(); ++i) {
            removeInvertedMarks(words.GetSpacing(i).Before);
            removeInvertedMarks(words.GetSpacing(i).After);
        }
    }
    if (TargetLang != kPolishLangIndex) return;
    for (int i = 0; i < words.Count(); ++i) {
        TCustomWypSlowo& word = words.GetWord(i);
        if (word.HasFlag(WordFlag::NoComma) || !word.IsOutput) continue;
        if (TextIs(i - 1, ",") || ClassIs(i - 1, WordClass::Conjunction)) continue;
        if (!IsInWordList(word.GetTranslationLemma(), kSubordinatingWords)) continue;
        int v = i;
        if (InPrepositionalPhrase(i)) v = GroupFirst(i);
        if (ClassIs(v - 1, WordClass::Preposition)) --v;
        int p = v - 1;
        while (p >= 0 && !words.GetWord(p).IsOutput) --p;
        if (p < 0 || v <= 0 || TextIs(p, ",")) continue;
        TCustomWypSlowo& target = words.GetWord(v);
        target.AddWordsBefore(",");
        // The added comma sticks to the word before it, as the spacing of
        // the source's own commas does: "Sądzę, że", not "Sądzę , że".
        if (!StartsWith(target.AddedBefore, ",")) continue;
        TPrzedPo& spacing = words.GetSpacing(v);
        if (!spacing.Before.empty() && spacing.Before.back() == ' ') {
            spacing.Before.pop_back();
        } else if (spacing.Before.empty()) {
            std::string& previousAfter = words.GetSpacing(v - 1).After;
            if (!previousAfter.empty() && previousAfter.back() == ' ') previousAfter.pop_back();
        }
    }
}
