#include "untTransWypTypyEs.h"

#include <string>
#include <utility>
#include <vector>

#include "untCharSets.h"
#include "untTransSlowniki.h"
#include "untTranslatorEs.h"
#include "untUstawienia.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr char kQuote = '"';
constexpr char kApostrophe = '\'';
constexpr char kInvertedExclamation = static_cast<char>(0xA1);
constexpr char kInvertedQuestion = static_cast<char>(0xBF);

// Object pronouns written onto a verb form.  The order matters: "los" and
// "nos" must be tried before "os", which ends both.
constexpr std::string_view kClitics = "me,te,se,nos,los,os,le,lo,la,les,las";
// "le" before these is "se lo", which Spanish never writes as "lelo".
constexpr std::string_view kAfterLe = "<lo><la><los><las>";
// Spanish drops the d of the second-person plural imperative before "os"
// (sentaos = sentad + os): put it back.
constexpr std::string_view kImperativeD = "A=AD,a=ad,E=ED,e=ed,Í=ID,í=id"_e;
constexpr std::string_view kBeforeOs = "a,e,í"_e;

// Categories of verb forms, and of the second-person plural imperative.
const CharSet& verbCategories() {
    static const CharSet set = [] {
        CharSet s;
        for (int c = 80; c <= 198; ++c) s.set(static_cast<std::size_t>(c));
        return s;
    }();
    return set;
}

TByteSet categoryRange(int first, int last) {
    TByteSet s;
    for (int c = first; c <= last; ++c) s.set(static_cast<std::size_t>(c));
    return s;
}

// The contractions of a preposition with the article "el".
struct TContraction {
    std::string_view Written, Lower, Capital;
};
constexpr TContraction kContractions[] = {
    {"del", "de", "De"},
    {"al",  "a",  "A"},
};

// Byte by byte through the case table: called for every token, it builds
// no lower-case copies.
bool sameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LoCaseCharCP1250(a[i]) != LoCaseCharCP1250(b[i])) return false;
    }
    return true;
}

}  // namespace

// The rest of a token split at an apostrophe: it becomes the next word once
// the first part has been analysed, as it would after a nested analysis.
struct TWypSlowoEs::Deferred {
    std::string Rest;
    int ApostrophePos = 0;
    int HeldEnd = 0;
    std::string HeldAfter;
};

TWypSlowoEs::TWypSlowoEs(TCustomWypSlowa* owner) : TCustomWypSlowo(owner) {}

void TWypSlowoEs::AnalyseToken() {
    if (nesting_ >= kMaxNesting) {
        SetText(Text);
        return;
    }
    ++nesting_;
    std::vector<Deferred> deferred;
    try {
        // Every round shortens Text, so the loop ends; the bound on the
        // length the rules take apart bounds the rounds.
        while (applyTokenRules(deferred) == Outcome::Again) {
        }
        // A first part split again adds its own rest before the outer rest.
        for (auto it = deferred.rbegin(); it != deferred.rend(); ++it) {
            if (!Owner) break;
            Owner->AddToken(it->Rest, " ", it->HeldAfter, u"", CapitalFlag, StartPos + it->ApostrophePos,
                            it->HeldEnd, WordFlags{});
        }
    } catch (...) {
        --nesting_;
        throw;
    }
    --nesting_;
}

TWypSlowoEs::Outcome TWypSlowoEs::applyTokenRules(std::vector<Deferred>& deferred) {
    // 1, 2: quotes and inverted marks belong to the spacing.
    while (!Text.empty() && (Text.front() == kQuote || Text.front() == kInvertedExclamation ||
                             Text.front() == kInvertedQuestion)) {
        Spacing().Before += Text.front();
        Text.erase(0, 1);
    }
    while (!Text.empty() && Text.back() == kQuote) {
        Spacing().After.insert(Spacing().After.begin(), kQuote);
        Text.pop_back();
    }
    if (Text.empty()) return Outcome::Done;
    const std::string s = Text;

    // 3: numbers, Roman numerals, addresses and file names stay as written.
    if (DetectNumber() || DetectRomanNumeral(true) || DetectUrlOrFileName()) return Outcome::Done;

    // 4, 5: the contractions "del" and "al" are two words.
    for (const TContraction& c : kContractions) {
        if (!sameTextIgnoringCase(s, c.Written)) continue;
        Text = IsLowerLetter(s.front()) ? c.Lower : c.Capital;
        LookUpWord();
        if (Owner) {
            Owner->AddToken("el", " ", Spacing().After, u"", false, EndPos, EndPos, WordFlags{});
            Spacing().After.clear();
        }
        return Outcome::Done;
    }

    // 6
    if (LookUpWord()) {
        // (assign, not = " ": g++ 12 sees a bogus overlap in the inlined copy)
        if (!Text.empty() && Text.back() == kApostrophe && Spacing().After.empty())
            Spacing().After.assign(1, ' ');
        return Outcome::Done;
    }

    if (s.size() > kMaxSplitLength) {
        SetText(s);
        return Outcome::Done;
    }

    // 7: a final period the dictionaries do not know belongs to the spacing.
    if (s != "." && s.back() == '.') {
        if (Owner && Owner->Count() > 0) {
            Owner->GetSpacing(Owner->Count() - 1).After += '.';
        } else {
            OwnSpacing().After += '.';
        }
        --EndPos;
        return RestartWith(s.substr(0, s.size() - 1)) ? Outcome::Again : Outcome::Done;
    }

    // 8
    if (s != "-" && s.find('-') != std::string::npos) {
        SplitHyphenated();
        return Outcome::Done;
    }

    // 9: apostrophes.
    if (const std::size_t at = s.find(kApostrophe); at != std::string::npos) {
        const int p = static_cast<int>(at) + 1;
        // The marks peeled off go into the spacing at once, so that they keep
        // the order the text wrote them in.
        if (p == 1) {
            ++StartPos;
            Spacing().Before += kApostrophe;
            return RestartWith(s.substr(1)) ? Outcome::Again : Outcome::Done;
        }
        if (at + 1 == s.size()) {
            --EndPos;
            Text = s.substr(0, at);
            if (LookUpWord()) {
                Spacing().After.insert(Spacing().After.begin(), kApostrophe);
                return Outcome::Done;
            }
            Text = s;
            Spacing().After.insert(Spacing().After.begin(), kApostrophe);
            return RestartWith(s.substr(0, at)) ? Outcome::Again : Outcome::Done;
        }
        Deferred rest{s.substr(at + 1), p, EndPos, std::move(Spacing().After)};
        Spacing().After.clear();
        EndPos = StartPos + p;
        deferred.push_back(std::move(rest));
        return RestartWith(s.substr(0, at + 1)) ? Outcome::Again : Outcome::Done;
    }

    // 10
    if (!SplitEnclitics()) SetText(s);
    return Outcome::Done;
}

bool TWypSlowoEs::SplitEnclitics() {
    // The letters the pronouns end in: a word ending in none of them holds none.
    static const CharSet kCliticEnds = ItemEdgeBytes(kClitics, false);
    if (Text.empty() || !kCliticEnds.test(ByteIndex(LoCaseCharCP1250(Text.back())))) return false;
    if (!EndsWithAny(Text, kClitics, false)) return false;
    std::string stem;
    RemoveSuffixAny(Text, kClitics, false, stem);
    std::string clitic = Text.substr(stem.size());
    std::string second;
    bool known = IsKnownVerbStem(stem, clitic);
    if (!known && EndsWithAny(stem, kClitics, false)) {
        second = clitic;
        std::string inner;
        RemoveSuffixAny(stem, kClitics, false, inner);
        clitic = stem.substr(inner.size());
        // The same pronoun twice, and "le" before lo/la/los/las, are never
        // two pronouns.
        const bool le = sameTextIgnoringCase(clitic, "le") &&
                        IsInWordList(second, kAfterLe, true);
        if (!sameTextIgnoringCase(clitic, second) && !le) {
            stem = inner;
            known = IsKnownVerbStem(stem, clitic);
        }
    }
    if (!known) return false;

    std::string heldAfter = std::move(Spacing().After);
    Spacing().After.clear();
    IncludeFlag(WordFlag::EncliticVerb);
    SetSourceText(stem);
    TByteSet verbReadings;
    for (int c : {84, 92, 95}) verbReadings.set(static_cast<std::size_t>(c));
    ChooseMeaningInCategories(verbReadings, false);
    if (Owner) {
        WordFlags pronoun;
        pronoun.set(WordFlag::Z);
        pronoun.set(WordFlag::EncliticPronoun);
        if (second.empty()) {
            Owner->AddToken(clitic, " ", heldAfter, u"", false, 0, 0, pronoun);
        } else {
            Owner->AddToken(clitic, " ", "", u"", false, 0, 0, pronoun);
            Owner->AddToken(second, " ", heldAfter, u"", false, 0, 0, pronoun);
        }
    }
    return true;
}

bool TWypSlowoEs::IsKnownVerbStem(std::string& stem, std::string_view clitic) {
    if (stem.empty() || !FormReferences) return false;
    auto found = [&](const std::string& key, const CharSet& categories) {
        TZnajdzOpcje opts;
        InitWordSearchOptions(key, CapitalFlag, opts);
        return FormReferences->Find(opts) && FormReferences->Results.IndexOfClass(categories) >= 0;
    };
    const bool os = sameTextIgnoringCase(clitic, "os");
    const bool osAfterVowel = os && EndsWithAny(stem, kBeforeOs, false);
    // First the stem as written, then without its accent (dá-me-lo).
    std::vector<std::string> attempts{stem};
    if (std::string folded = FoldAccents(stem, kSpanishLangIndex); folded != stem)
        attempts.push_back(std::move(folded));
    for (const std::string& attempt : attempts) {
        std::string key = attempt;
        bool known = !osAfterVowel && found(key, verbCategories());
        // The variants below are built from the stem as written, whichever
        // attempt this is.
        if (!known && osAfterVowel) {
            key = stem;
            ApplySuffixRules(stem, kImperativeD, key, true);
            CharSet imperative;
            imperative.set(95);
            known = found(key, imperative);
        } else if (!known && sameTextIgnoringCase(clitic, "nos")) {
            key = ConcatKeepCaps(stem, "s");
            known = found(key, verbCategories());
        }
        if (known) {
            stem = key;
            return true;
        }
    }
    return false;
}

void TWypSlowoEs::AnalyseMeanings() {
    for (int i = 0; i < Meanings.Count(); ++i) Meanings.GetItem(i).Entry.RemoveHiddenMeanings();

    // A noun entry can hold a masculine and a feminine sense ("el capital",
    // "la capital"); the reading's gender keeps the one that fits.
    for (int m = 0; m < Meanings.Count(); ++m) {
        TZnaczenie& meaning = Meanings.GetItem(m);
        if (meaning.IsFromUserDictionary()) continue;
        char label;
        if (meaning.Category >= 1 && meaning.Category <= 3) {
            label = '1';
        } else if (meaning.Category >= 5 && meaning.Category <= 8) {
            label = '2';
        } else {
            continue;
        }
        const TTransSlownikPodrekordy& records = meaning.Entry->SubRecords;
        int keep = -1;
        for (int r = 0; r < records.Count(); ++r) {
            if (StartsWith(records.GetItem(r)->Label, std::string_view(&label, 1))) {
                keep = r;
                break;
            }
        }
        if (keep < 0) continue;
        std::vector<int> others;
        for (int r = records.Count() - 1; r >= 0; --r) {
            if (r != keep) others.push_back(r);
        }
        meaning.Entry.DeleteSubRecords(others);
    }
}

void TWypSlowoEs::RefineMeanings() {
    static const TByteSet kPronouns = categoryRange(201, 210);
    static const TByteSet kVerbForms = categoryRange(80, 196);
    int i = 0;
    while (i < Meanings.Count() && Meanings.GetItem(i).IsFromUserDictionary()) ++i;
    while (i < Meanings.Count() && Meanings.Count() > 1) {
        const int category = Meanings.GetItem(i).Category;
        const bool drop = (HasFlag(WordFlag::Z) && !InByteSet(category, kPronouns)) ||
                          (HasFlag(WordFlag::Article) && category != 216) ||
                          (HasFlag(WordFlag::EncliticVerb) && !InByteSet(category, kVerbForms));
        if (drop) {
            Meanings.Delete(i);
        } else {
            ++i;
        }
    }
}

// ---------------------------------------------------------------------------

TWypSlowaEs::TWypSlowaEs(TWypowiedzenieEs* owner) : TTypedWypSlowa(owner) {}
