// Polish words the dictionaries do not know as written.  Many are regular
// derivatives of words they do know: an adjective in -owy, -cyjny or -rski
// made from a noun, a noun in -ość made from an adjective, a comparative or
// superlative, an adverb made from an adjective, or a past verb whose
// person ending has moved onto an earlier word ("gdzieśmy byli").  Each
// guess rewrites the word to its base, looks the base up, and keeps the
// base's readings only when they are of the kind the derivation needs; the
// word then keeps the text it was written with.  Otherwise the written form
// is analysed again and stays unknown.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "untCharSets.h"
#include "untTranslatorPl.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

struct TEnding {
    std::string_view Ending;
    int Category;
};

// Adjectives in -owy from a noun ("kosmosowy" from "kosmos", found through
// a form in -a or -u of it), by the case form of the ending.
constexpr TEnding kOwyEndings[] = {
    {"owy", 81},  {"owa", 82},  {"owe", 83},   {"owego", 84}, {"owej", 85},
    {"owemu", 86}, {"ową"_e, 87}, {"owym", 88}, {"owych", 89}, {"owymi", 90},
};

// The ten case forms of an adjective family, giving categories 81..90 in
// this order.
using TFamilyEndings = std::array<std::string_view, 10>;
constexpr TFamilyEndings kCyjny = {"cyjny", "cyjna", "cyjne", "cyjnego", "cyjnej",
                                   "cyjnemu", "cyjną"_e, "cyjnym", "cyjnych", "cyjnymi"};
constexpr TFamilyEndings kRski = {"rski", "rska", "rskie", "rskiego", "rskiej",
                                  "rskiemu", "rską"_e, "rskim", "rskich", "rskimi"};
constexpr TFamilyEndings kYczny = {"yczny", "yczna", "yczne", "ycznego", "ycznej",
                                   "ycznemu", "yczną"_e, "ycznym", "ycznych", "ycznymi"};
constexpr TFamilyEndings kNcki = {"ncki", "ncka", "nckie", "nckiego", "nckiej",
                                  "nckiemu", "ncką"_e, "nckim", "nckich", "nckimi"};
constexpr int kFirstFamilyCategory = 81;

// What every ending of a family begins with ("cyjn", "rsk"): a word that
// does not hold it takes none of the family's endings, and the family is
// passed by without holding the word against each.
constexpr std::string_view familyStem(const TFamilyEndings& endings) {
    std::string_view stem = endings[0];
    for (const std::string_view ending : endings) {
        std::size_t k = 0;
        while (k < stem.size() && k < ending.size() && stem[k] == ending[k]) ++k;
        stem = stem.substr(0, k);
    }
    return stem;
}

// Relational adjectives and the noun each is made from: "informacyjny" from
// "informacja", "malarski" from "malarz" (after "r" fails), "teoretyczny"
// from "teoretyka" or "teoria"-like "-a" nouns, "studencki" from "student".
struct TFamily {
    const TFamilyEndings* Endings;
    std::string_view Replacement;
    std::string_view Stem;
    // The lengths of the shortest and the longest ending.
    std::size_t Shortest;
    std::size_t Longest;
};
consteval TFamily family(const TFamilyEndings& endings, std::string_view replacement) {
    TFamily f{&endings, replacement, familyStem(endings), endings[0].size(), endings[0].size()};
    for (const std::string_view ending : endings) {
        f.Shortest = std::min(f.Shortest, ending.size());
        f.Longest = std::max(f.Longest, ending.size());
    }
    return f;
}
constexpr TFamily kAdjectiveFamilies[] = {
    family(kCyjny, "cja"), family(kRski, "r"), family(kRski, "rz"),
    family(kYczny, "yka"), family(kYczny, "a"), family(kNcki, "nt"),
};
static_assert(std::ranges::none_of(kAdjectiveFamilies, [](const TFamily& f) { return f.Stem.empty(); }));

// Whether one of the family's endings may end S (and S be longer): every
// ending begins with the stem, so the stem then stands where an ending of
// one of the family's lengths would begin.  Most unknown words hold no
// stem there, and fail on its first byte.
bool mayTakeFamilyEnding(std::string_view s, const TFamily& family) {
    if (s.size() <= family.Shortest) return false;
    const std::size_t longest = std::min(family.Longest, s.size() - 1);
    for (std::size_t length = family.Shortest; length <= longest; ++length) {
        const std::size_t at = s.size() - length;
        if (s[at] == family.Stem.front() && s.substr(at).starts_with(family.Stem)) return true;
    }
    return false;
}

// The bytes the families' endings end with.
constexpr std::array<bool, 256> kFamilyEndingLastBytes = [] {
    std::array<bool, 256> last{};
    for (const TFamily& f : kAdjectiveFamilies) {
        for (const std::string_view ending : *f.Endings) last[static_cast<unsigned char>(ending.back())] = true;
    }
    return last;
}();

// Whether some family's ending may end S.  Most unknown words end in a
// byte no ending ends with (a capital, a digit, a consonant) and are left
// at once.
bool mayTakeAFamilyEnding(std::string_view s) {
    if (s.empty() || !kFamilyEndingLastBytes[static_cast<unsigned char>(s.back())]) return false;
    return std::ranges::any_of(kAdjectiveFamilies, [&](const TFamily& f) { return mayTakeFamilyEnding(s, f); });
}

// Nouns in -ość from an adjective ("miłość" from "miły"), by case.
constexpr TEnding kOscEndings[] = {{"ość"_e, 17}, {"ości"_e, 26}, {"ością"_e, 5}};
constexpr std::string_view kOscToNominative = "ością=ość,ości=ość,ość=ość"_e;
constexpr std::string_view kOscToAdjective = "kość=ki,gość=gi,lość=li,iość=i,ość=y"_e;

// Comparative endings, by the case form they stand for.
constexpr TEnding kComparativeEndings[] = {
    {"szy", 81},  {"si", 91},   {"sza", 82},  {"sze", 83},   {"szego", 84}, {"szej", 85},
    {"szemu", 86}, {"szą"_e, 87}, {"szym", 88}, {"szych", 89}, {"szymi", 90},
};
// Comparatives to their positive.  These three are irregular and may be the
// whole word; the regular ones below apply only to a part of it.
constexpr std::string_view kIrregularComparatives = "głośniejszy=głośny,krótszy=krótki,dzikszy=dziki"_e;
constexpr std::string_view kRegularComparatives =
    "śniejszy=sny,ślejszy=sły,roźniejszy=roźny,źniejszy=zny,niejszy=ny,miejszy=my,wiejszy=wy,rzejszy=ry,"
    "lszy=ły,szy=y"_e;
constexpr std::string_view kSuperlativePrefix = "naj";

// Adverbs back to their adjective ("ładnie" from "ładny", "szybko" from
// "szybki").
constexpr std::string_view kAdverbToAdjective =
    "śnie=sny,sznie=szny,cznie=czny,źnie=zny,nie=ny,le=ły,wo=wy,wie=wy,go=gi,ko=ki,e=y,o=y"_e;

// Person endings that move off a past verb onto an earlier word, in the
// order they are tried.
constexpr std::string_view kMobileEndings[] = {"m", "ś"_e, "śmy"_e, "ście"_e};

constexpr int kAdverbialParticiple = 142;
constexpr int kParticipleAdverb = 218;

// Noun categories in which the base noun of a relational adjective can be
// the nominative it is listed by.
const TByteSet& nominativeNounCategories() {
    static const TByteSet set = CategoryRanges({{1, 1}, {14, 21}, {44, 44}, {51, 53}, {58, 59}, {181, 181}});
    return set;
}

// The noun forms in -a and in -u a noun's -owy adjective is found through.
const TByteSet& formsInA() {
    static const TByteSet set = CategoryRanges({{1, 2}, {15, 16}, {19, 28}, {30, 30}, {32, 32}, {40, 40}});
    return set;
}
const TByteSet& formsInU() {
    static const TByteSet set = CategoryRanges({{2, 2}, {19, 19}, {46, 46}});
    return set;
}

// S ends with Ending and is longer than it.  The guesses hold every
// unknown word against some eighty endings, and most fail on the last
// byte, which is compared first without a call.
bool endsWithLonger(std::string_view s, std::string_view ending) {
    return s.size() > ending.size() && (ending.empty() || s.back() == ending.back()) && s.ends_with(ending);
}

std::string replaceEnding(std::string_view s, std::string_view ending, std::string_view replacement) {
    std::string result(s.substr(0, s.size() - ending.size()));
    result += replacement;
    return result;
}

bool startsWithSuperlative(std::string_view s) { return StartsWith(s, kSuperlativePrefix, false); }

// The first of Endings that S ends with (and is longer than); null when none.
template <std::size_t N>
const TEnding* firstEndingOf(std::string_view s, const TEnding (&endings)[N]) {
    const auto found = std::ranges::find_if(endings, [&](const TEnding& e) { return endsWithLonger(s, e.Ending); });
    return found == std::end(endings) ? nullptr : &*found;
}

// Whether GuessComparative has anything to try on S: the superlative
// prefix, an adverb's comparative in -ej, or a comparative ending.
bool mayBeComparative(std::string_view s) {
    return startsWithSuperlative(s) || s.ends_with("ej") || firstEndingOf(s, kComparativeEndings) != nullptr;
}

}  // namespace

// The steps the guesses share.
namespace {

// A word is guessed at only while nobody knows it; punctuation marks are
// not analysed at all.
bool isUnknownWord(TWypSlowoPl& w) {
    return w.Translate && w.Meanings.Count() == 0 && !w.HasFlag(WordFlag::DoNotTranslateHit);
}

// Word A analysed and looked up as Text, and given one reading.
void guessLookUp(TWypowiedzeniePl& u, int a, std::string_view text) {
    u.Words.WordAt(a).SetSourceText(text);
    u.ResolveWordReadings(a);
}

// The guess holds: the word keeps the base's readings as the derived
// category, read for its senses as SecondClass, and its written text.
void acceptGuess(TWypSlowoPl& w, std::string_view written, int category, int secondClass, int flag) {
    w.SetCategory(category);
    w.SecondClass = secondClass;
    w.IncludeFlag(flag);
    w.SetWordText(written);
}

struct TMobileEnding {
    std::string_view Ending;
    // Past forms the ending goes with, and the personal forms they become.
    std::string_view Forms;
    int From[2];
    int To[2];
};
// "-m"/"-ś" go on a singular l-form ("byłem", "byłaś"), "-śmy"/"-ście" on
// a plural one ("byliśmy").
constexpr TMobileEnding kMobileVerbs[] = {
    {"m", "<ł><ła><ło>"_e, {114, 115}, {110, 111}},
    {"ś"_e, "<ł><ła><ło>"_e, {114, 115}, {112, 113}},
    {"śmy"_e, "<li><ły>"_e, {121, 122}, {117, 118}},
    {"ście"_e, "<li><ły>"_e, {121, 122}, {119, 120}},
};

// Puts a person ending that has moved onto an earlier word back on the
// past verb V: its readings become personal forms and its text takes the
// ending.  Whether the verb's form takes that ending.
bool moveEndingOntoVerb(TWypSlowoPl& verb, std::string_view ending) {
    const std::size_t blank = verb.Text.find(' ');
    const std::string left = verb.Text.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : verb.Text.substr(blank);
    for (const TMobileEnding& m : kMobileVerbs) {
        if (m.Ending != ending) continue;
        std::string_view form;
        for (std::string_view f : {"ł"_e, "ła"_e, "ło"_e, "li"_e, "ły"_e}) {
            if (left.ends_with(f) && IsInWordList(f, m.Forms)) form = f;
        }
        if (form.empty()) return false;
        for (int k = 0; k < 2; ++k) {
            TByteSet from;
            from.set(static_cast<std::size_t>(m.From[k]));
            verb.RecodeCategories(from, m.To[k]);
            if (verb.Category == m.From[k]) verb.SetCategory(m.To[k]);
        }
        // "był" + "m" is "byłem"; "była" + "m" is "byłam"; "byli" + "śmy"
        // is "byliśmy".  The neuter "było" takes no such ending in writing.
        if (form == "ł"_e) {
            verb.SetWordText(left + "e" + std::string(ending) + rest);
        } else if (form != "ło"_e) {
            verb.SetWordText(left + std::string(ending) + rest);
        }
        return true;
    }
    return false;
}

}  // namespace

void TWypowiedzeniePl::GuessByInflectionSuffix() {
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        if (!isUnknownWord(w)) continue;
        // Most unknown words take no ending: the text is copied only for
        // one that does.
        const TEnding* e = firstEndingOf(w.Text, kOwyEndings);
        if (!e) continue;
        const std::string written = w.Text;
        // The noun is found through its genitive: "kosmosa", "lasu".
        std::string base = replaceEnding(written, e->Ending, "a");
        guessLookUp(*this, a, base);
        bool accepted = w.Meanings.Count() > 0 && InByteSet(w.Category, formsInA());
        if (!accepted) {
            base.back() = 'u';
            guessLookUp(*this, a, base);
            accepted = w.Meanings.Count() > 0 && InByteSet(w.Category, formsInU());
        }
        if (accepted) {
            acceptGuess(w, written, e->Category, WordClass::Noun, WordFlag::GuessedFromNoun);
        } else {
            guessLookUp(*this, a, written);
        }
    }
}

void TWypowiedzeniePl::GuessAdjectiveBySuffixTable() {
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        if (!isUnknownWord(w)) continue;
        if (!mayTakeAFamilyEnding(w.Text)) continue;
        const std::string written = w.Text;
        for (const TFamily& family : kAdjectiveFamilies) {
            if (!mayTakeFamilyEnding(written, family)) continue;
            for (std::size_t k = 0; k < family.Endings->size() && w.Meanings.Count() == 0; ++k) {
                const std::string_view ending = (*family.Endings)[k];
                if (!endsWithLonger(written, ending)) continue;
                guessLookUp(*this, a, replaceEnding(written, ending, family.Replacement));
                if (w.ChooseMeaningInCategories(nominativeNounCategories(), false)) {
                    acceptGuess(w, written, kFirstFamilyCategory + static_cast<int>(k), WordClass::Noun,
                                WordFlag::GuessedFromNoun);
                } else {
                    guessLookUp(*this, a, written);
                }
            }
            if (w.Meanings.Count() > 0) break;
        }
    }
}

void TWypowiedzeniePl::GuessOscNoun() {
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        if (!isUnknownWord(w)) continue;
        const TEnding* e = firstEndingOf(w.Text, kOscEndings);
        if (!e) continue;
        const std::string written = w.Text;
        std::string nominative = written;
        ApplySuffixRules(written, kOscToNominative, nominative);
        std::string adjective = nominative;
        ApplySuffixRules(nominative, kOscToAdjective, adjective);
        guessLookUp(*this, a, adjective);
        if (w.ChooseMeaningOfClass(WordClass::Adjective)) {
            acceptGuess(w, written, e->Category, WordClass::Adjective, WordFlag::QualityNoun);
        } else {
            guessLookUp(*this, a, written);
        }
    }
}

void TWypowiedzeniePl::GuessComparative() {
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        if (!isUnknownWord(w) || !mayBeComparative(w.Text)) continue;
        const std::string written = w.Text;
        const auto giveUp = [&] {
            guessLookUp(*this, a, written);
            w.Degree = ComparisonDegree::Positive;
        };
        const auto comparativeUnlessSuperlative = [&] {
            if (w.Degree != ComparisonDegree::Superlative) w.Degree = ComparisonDegree::Comparative;
        };

        // "najlepszy" may be listed as a word of its own without "naj".
        if (startsWithSuperlative(written)) {
            guessLookUp(*this, a, written.substr(kSuperlativePrefix.size()));
            if (w.Meanings.Count() > 0) {
                w.Degree = ComparisonDegree::Superlative;
                continue;
            }
            giveUp();
        }

        if (written.size() > 2 && written.ends_with("ej") && !written.ends_with("szej")) {
            // The comparative of an adverb: "ładniej" from "ładnie".
            std::string text = written;
            if (startsWithSuperlative(text) && text.size() > 5) {
                text = text.substr(kSuperlativePrefix.size());
                w.SetSourceText(text);
                w.Degree = ComparisonDegree::Superlative;
            }
            std::string positive = replaceEnding(text, "ej", "e");
            w.SetSourceText(positive);
            for (const auto& [from, to] : {std::pair{"nie", "no"}, {"wie", "wo"}}) {
                if (w.HasMeaningOfClass(WordClass::Adverb) || !positive.ends_with(from)) continue;
                positive = replaceEnding(positive, from, to);
                w.SetSourceText(positive);
            }
            if (w.ChooseMeaningOfClass(WordClass::Adverb)) {
                comparativeUnlessSuperlative();
                w.SetWordText(written);
            } else {
                giveUp();
            }
            continue;
        }

        for (const TEnding& e : kComparativeEndings) {
            if (!endsWithLonger(written, e.Ending)) continue;
            std::string text = written;
            if (startsWithSuperlative(text) && text.size() > 4) {
                text = text.substr(kSuperlativePrefix.size());
                w.SetSourceText(text);
                w.Degree = ComparisonDegree::Superlative;
            }
            std::string positive = replaceEnding(text, e.Ending, "szy");
            // A regular rule must leave a stem: its pattern is then an
            // ending of the word without its first letter.
            std::string rewritten;
            if (ApplySuffixRules(positive, kIrregularComparatives, rewritten)) {
                positive = rewritten;
            } else if (ApplySuffixRules(std::string_view(positive).substr(1), kRegularComparatives, rewritten)) {
                positive = positive.front() + rewritten;
            }
            guessLookUp(*this, a, positive);
            if (w.WordClass == WordClass::Adjective) {
                comparativeUnlessSuperlative();
                w.SetCategory(e.Category);
                w.SetWordText(written);
            } else {
                giveUp();
            }
            break;
        }
    }
}

void TWypowiedzeniePl::GuessAdverbFromAdjective() {
    const int adverbCategory = CodeOfWordClass(WordClass::Adverb, SourceLang, false);
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        if (!isUnknownWord(w)) continue;
        const std::string_view text = w.Text;
        if (!text.ends_with("ie") && !text.ends_with("le") && !text.ends_with('o')) continue;
        const std::string written = w.Text;
        std::string adjective = written;
        ApplySuffixRules(written, kAdverbToAdjective, adjective);
        w.SetSourceText(adjective);
        if (w.ChooseMeaningOfClass(WordClass::Adjective)) {
            acceptGuess(w, written, adverbCategory, WordClass::Adjective, WordFlag::AdverbWanted);
            continue;
        }
        w.SetText(written);
        // "błyszcząco" from the adverbial participle "błyszcząc".
        if (!written.ends_with("ąco"_e)) continue;
        w.SetSourceText(replaceEnding(written, "ąco"_e, "ąc"_e));
        if (w.ChooseMeaningOfClass(WordClass::Verb) && w.Category == kAdverbialParticiple) {
            w.IncludeFlag(WordFlag::AdverbFromParticiple);
            w.SetWordText(written);
            w.SetCategory(kParticipleAdverb);
        } else {
            w.SetText(written);
        }
    }
}

void TWypowiedzeniePl::MarkUnknownWords() {
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        if (!isUnknownWord(w)) continue;
        w.ReanalyseWithPrefixes();
        if (w.Meanings.Count() > 0) ResolveWordReadings(a);
    }
}

void TWypowiedzeniePl::SplitMobilePersonEndings() {
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        if (!isUnknownWord(w)) continue;
        std::string_view ending;
        for (std::string_view e : kMobileEndings) {
            if (endsWithLonger(w.Text, e)) {
                ending = e;
                break;
            }
        }
        if (ending.empty()) continue;
        const std::string written = w.Text;

        std::string stem = written.substr(0, written.size() - ending.size());
        if (stem.size() > 1 && stem.back() == '-') stem.pop_back();
        guessLookUp(*this, a, stem);
        // "jakeś": the ending took an "e" with it.
        if (w.Meanings.Count() == 0 && stem.size() > 1 && stem.back() == 'e') {
            stem.pop_back();
            guessLookUp(*this, a, stem);
        }

        bool found = false;
        if (w.Meanings.Count() > 0) {
            int v = a + 1;
            while (IsWordIndex(v) && !ClassIs(v, WordClass::Verb)) ++v;
            if (IsWordIndex(v)) found = moveEndingOntoVerb(Words.WordAt(v), ending);
            if (!found && ending != "m") {
                // "Tyś", "Myśmy": without a past verb the ending stands for
                // the present of "być".
                Words.InsertWord(a + 1, "jeste" + std::string(ending), false, false);
                found = true;
            }
        }
        if (!found && w.Text != written) guessLookUp(*this, a, written);
    }
}
