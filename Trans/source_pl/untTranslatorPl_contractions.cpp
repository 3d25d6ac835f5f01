// Two passes over the Spanish text of the words once it is generated and
// stored: "de el" and "a el" become "del" and "al", also where the
// preposition and the article are the texts of two words, and a comma the
// Polish sentence puts before "że" does not stay before "que"; and a clitic
// after an infinitive or an affirmative imperative is written into the verb
// ("darle", "sentaos", "dígame").

#include "untTranslatorPl.h"

#include <algorithm>
#include <vector>

#include "untCharSets.h"
#include "untStaleApp.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

struct TContraction {
    std::string_view From;
    std::string_view To;
};

// Tried in this order.
constexpr TContraction kSpanishContractionTable[] = {
    {"de el", "del"},
    {"a el",  "al"},
};

constexpr int kObliquePronoun = 4;
constexpr int kImperativeSecondSingular = 52;
constexpr int kImperativeFirstPlural = 54;
constexpr int kImperativeSecondPlural = 55;
constexpr int kImperativeMood = 5;

constexpr TLiteralWordList kClitics{"<me><te><se><lo><le><la><nos><os><los><les><las>"};
// The final d of the second person plural imperative goes before "os"
// ("sentad" + "os" gives "sentaos").
constexpr std::string_view kImperativeBeforeOs = "ad=aos,id=íos,ed=eos"_e;
constexpr std::string_view kPlainVowels = "aeiouyAEIOUY";
constexpr std::string_view kAccentedVowels = "áéíóúüÁÉÍÓÚÜ"_e;
constexpr std::string_view kAccentable = "aeiouAEIOU";
constexpr std::string_view kWithAccent = "áéíóúÁÉÍÓÚ"_e;
constexpr std::string_view kStrongVowels = "aeoAEO";
// Between vowels "y" is a consonant ("oye" + "me" gives "óyeme").
constexpr std::string_view kSyllableVowels = "aeiouAEIOU";

bool isSyllableVowel(char ch) { return kSyllableVowels.find(ch) != std::string_view::npos; }

std::string trimmed(std::string_view s) { return TrimSet(s, SetFromString(" ")); }

// The case pattern of a word's own text, which a contraction keeps.
std::uint8_t casePatternOf(const TCustomWypSlowo& word) {
    return CaseKindOfFlags(word.CapitalFlag || word.FoundCapitalised, word.FoundAllCaps,
                           word.FoundTitleCase);
}

// Contracted text To at the end of Prefix, in the case pattern of the word
// whose text Prefix begins: a capital at the start of the word's text
// belongs to its first letter, so it reaches To only when To starts it.
std::string joinInCase(std::string_view prefix, std::string_view to, std::uint8_t pattern) {
    if (!prefix.empty() && pattern == 1) return std::string(prefix) + std::string(to);
    return std::string(prefix) + ApplyCaseKind(to, pattern);
}

// The stress of a verb form ending in a vowel, n or s falls on its
// next-to-last syllable; with a clitic behind it, that syllable is the third
// from the end and takes a written accent ("diga" + "me" gives "dígame",
// "sentemos" + "nos" gives "sentémonos").  A form stressed on its last
// syllable (the infinitive, "sentad") or of one syllable ("da") keeps its
// stress where the joined word needs none.  Within a diphthong the accent
// goes on its strong vowel.
std::string withEncliticAccent(std::string_view verb, std::string joined) {
    if (verb.empty() || LastChar(verb) == 'd' || LastChar(verb) == 'D') return joined;
    // Only the last word of a longer text is the verb the clitic joins.
    const std::size_t start = verb.rfind(' ') == std::string_view::npos ? 0 : verb.rfind(' ') + 1;
    if (std::any_of(joined.begin() + static_cast<std::ptrdiff_t>(start), joined.end(),
                    [](char ch) { return kAccentedVowels.find(ch) != std::string_view::npos; })) {
        return joined;
    }
    const char last = LoCaseCharCP1250(LastChar(verb));
    if (kPlainVowels.find(last) == std::string_view::npos && last != 'n' && last != 's') return joined;
    // The vowel groups of the verb, from its end.
    struct Group {
        std::size_t First, Last;
    };
    std::vector<Group> groups;
    for (std::size_t i = verb.size(); i-- > start;) {
        if (!isSyllableVowel(verb[i])) continue;
        if (!groups.empty() && groups.back().First == i + 1) {
            groups.back().First = i;
        } else {
            groups.push_back({i, i});
        }
    }
    if (groups.size() < 2) return joined;
    const Group& stressed = groups[1];
    std::size_t at = stressed.Last;
    for (std::size_t i = stressed.First; i <= stressed.Last; ++i) {
        if (kStrongVowels.find(verb[i]) != std::string_view::npos) {
            at = i;
            break;
        }
    }
    const std::size_t vowel = kAccentable.find(joined[at]);
    if (vowel != std::string_view::npos) joined[at] = kWithAccent[vowel];
    return joined;
}

// Text begins with the words of Pair, in any case, and ends there or goes on
// after a blank.
bool beginsWithPair(std::string_view text, std::string_view pair) {
    return !text.empty() && LoCaseCharCP1250(text.front()) == pair.front() && StartsWith(text, pair, false) &&
           (text.size() == pair.size() || text[pair.size()] == ' ');
}

// Text ends with Word, in any case, and begins there or after a blank.
bool endsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && EndsWith(text, word, false) &&
           (text.size() == word.size() || text[text.size() - word.size() - 1] == ' ');
}

// Whether a contraction starts at Text: its pair is the whole text or
// begins it, or the pair's first word ends Text and its second begins
// NextText.  The stage asks it of every word and most words make none, so
// it reads the texts where they are, lowering no copy of them and
// splitting neither into its words: the next text's first letter rules
// out most of them.
bool mayContract(std::string_view text, std::string_view nextText, bool hasNext) {
    for (const TContraction& c : kSpanishContractionTable) {
        if (beginsWithPair(text, c.From)) return true;
    }
    if (!hasNext) return false;
    for (const TContraction& c : kSpanishContractionTable) {
        const std::size_t blank = c.From.find(' ');
        if (beginsWithPair(nextText, c.From.substr(blank + 1)) && endsWithWord(text, c.From.substr(0, blank))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void TWypowiedzeniePl::ApplySpanishContractions() {
    if (TargetLang != kSpanishLangIndex) return;
    const std::string noText;
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& word = Words.WordAt(i);
        // The last word has none after it; it is not asked of the list,
        // which would reset its spare word for every sentence.
        const bool hasNext = IsWordIndex(i + 1);
        TWypSlowoPl* const next = hasNext ? &Words.WordAt(i + 1) : nullptr;
        const std::string& nextText = next ? next->CachedTranslation : noText;
        // Every change shortens the two texts or turns the comma into a
        // blank, so the rounds end; the bound only guards that argument.
        const std::size_t maxRounds = word.CachedTranslation.size() + nextText.size() + 2;
        for (std::size_t round = 0; round < maxRounds; ++round) {
            bool changed = false;
            if (word.CachedTranslation == "," && hasNext && LowerCaseCP1250(nextText) == "que") {
                // The comma leaves the blank its place needs, unless the
                // spacing around it already holds one ("Sé que", not two
                // blanks).
                const bool blankAround =
                    (Words.GetSpacing(i - 1).After + Words.GetSpacing(i).Before + Words.GetSpacing(i).After +
                     Words.GetSpacing(i + 1).Before)
                        .find(' ') != std::string::npos;
                word.CachedTranslation = blankAround ? "" : " ";
                changed = true;
            }
            if (!changed && !mayContract(word.CachedTranslation, nextText, hasNext)) break;
            const std::string t = word.CachedTranslation;
            const std::string lower = LowerCaseCP1250(t);
            const std::uint8_t pattern = casePatternOf(word);
            bool inside = false;
            for (const TContraction& c : kSpanishContractionTable) {
                if (lower == c.From) {
                    word.CachedTranslation = ApplyCaseKind(c.To, pattern);
                } else if (StartsWith(lower, std::string(c.From) + " ")) {
                    word.CachedTranslation = ApplyCaseKind(c.To, pattern) + t.substr(c.From.size());
                } else {
                    continue;
                }
                inside = true;
                break;
            }
            if (!inside && hasNext) {
                const std::size_t lastBlank = t.rfind(' ');
                const std::string tail = lastBlank == std::string::npos ? trimmed(t) : t.substr(lastBlank + 1);
                const std::size_t firstBlank = nextText.find(' ');
                const std::string head = trimmed(
                    firstBlank == std::string::npos ? std::string_view(nextText)
                                                    : std::string_view(nextText).substr(0, firstBlank));
                const std::string pair = LowerCaseCP1250(trimmed(tail + " " + head));
                for (const TContraction& c : kSpanishContractionTable) {
                    if (pair != c.From) continue;
                    const std::string prefix =
                        lastBlank == std::string::npos ? std::string() : t.substr(0, lastBlank + 1);
                    word.CachedTranslation = joinInCase(prefix, c.To, pattern);
                    next->CachedTranslation =
                        firstBlank == std::string::npos ? std::string() : nextText.substr(firstBlank + 1);
                    inside = true;
                    break;
                }
            }
            if (!changed && !inside) break;
        }
    }
}

void TWypowiedzeniePl::AttachSpanishEnclitics() {
    if (TargetLang != kSpanishLangIndex) return;
    for (int i = 0; i + 1 < Words.Count(); ++i) {
        TWypSlowoPl& verb = Words.WordAt(i);
        TWypSlowoPl& clitic = Words.WordAt(i + 1);
        if (!InRange(verb.Category, 100, 149) || clitic.PronounKind != kObliquePronoun) continue;
        const std::string t = verb.CachedTranslation;
        const std::string c = clitic.CachedTranslation;
        if (t.empty() || !IsInWordList(c, kClitics, true)) continue;
        const TCustomWypGrupa* group = groupOf(i);
        const int tenseMood = group ? group->TenseMood : 0;
        const int person = group ? group->Person : 0;
        // Only an infinitive or an affirmative imperative carries its
        // clitic behind it; a clitic left after another finite form stays
        // a word of its own ("veo lo" rather than "veolo").
        const bool imperative = InRange(verb.Category, 107, 109) ||
                                tenseMood == kImperativeSecondSingular ||
                                tenseMood == kImperativeFirstPlural ||
                                tenseMood == kImperativeSecondPlural || tenseMood == kImperativeMood;
        if (verb.Category != kPolishInfinitiveCategory &&
            !(CategoryIn(i, FiniteVerbCategories()) && imperative)) {
            continue;
        }
        std::string joined;
        if ((tenseMood == kImperativeSecondPlural || (tenseMood == kImperativeMood && person == 5)) &&
            EndsWithAny(t, "ad,id,ed") && c == "os" && LowerCaseCP1250(t) != "id") {
            // "id" (of ir) keeps its d: "idos".
            ApplySuffixRules(t, kImperativeBeforeOs, joined);
        } else if ((tenseMood == kImperativeFirstPlural || (tenseMood == kImperativeMood && person == 4)) &&
                   EndsWith(t, "mos") && c == "nos") {
            joined = DropRight(t, 1) + c;
        } else {
            joined = t + c;
        }
        verb.CachedTranslation = withEncliticAccent(t, joined);
        clitic.CachedTranslation.clear();
        // The clitic now writes nothing: its blank would stand alone
        // ("dame ." for "dame.").
        std::string& before = Words.GetSpacing(i + 1).Before;
        if (!before.empty() && before.find_first_not_of(' ') == std::string::npos) before.clear();
    }
}
