// The dictionary look-up of a Polish word: its readings from the user
// dictionary, the priority dictionary, the word-form references with their
// base forms and the main dictionary; the readings of participles and
// verbal nouns that the references reach only through another form of
// their verb; the order of the readings; and the prefixes taken off a word
// nobody knows.

#include <string>
#include <string_view>
#include <vector>

#include "untCharSets.h"
#include "untEngineText.h"
#include "untPhraseIndex.h"
#include "untStaleApp.h"
#include "untTransLookUpMemory.h"
#include "untTransSlowniki.h"
#include "untTransWypTypyPl.h"
#include "untUstawienia.h"
#include "untWordLists.h"

namespace {

// A participle or verbal noun the references may not list itself, and the
// form of its verb through which they reach the verb: the adverbial
// participle in -ąc (reference class 142) for the active participles, the
// masculine passive participle (150) for the other passive forms, and the
// genitive of the verbal noun (182) for its other cases.  The first row
// whose ending ends the word applies; the longer endings of one family
// stand before the shorter ones they end with.
struct TParticipleRow {
    std::string_view Ending;
    std::string_view Replacement;
    int ReferenceClass;
    int Category;
};

constexpr TParticipleRow kParticipleRows[] = {
    {"ący"_e,   "ąc"_e, 142, 161},
    {"ąca"_e,   "ąc"_e, 142, 162},
    {"ące"_e,   "ąc"_e, 142, 163},
    {"ącego"_e, "ąc"_e, 142, 164},
    {"ącej"_e,  "ąc"_e, 142, 165},
    {"ącemu"_e, "ąc"_e, 142, 166},
    {"ącą"_e,   "ąc"_e, 142, 167},
    {"ącym"_e,  "ąc"_e, 142, 168},
    {"ących"_e, "ąc"_e, 142, 169},
    {"ącymi"_e, "ąc"_e, 142, 170},
    {"na",      "ny",   150, 152},
    {"ta",      "ty",   150, 152},
    {"ne",      "ny",   150, 153},
    {"te",      "ty",   150, 153},
    {"nego",    "ny",   150, 154},
    {"tego",    "ty",   150, 154},
    {"nej",     "ny",   150, 155},
    {"tej",     "ty",   150, 155},
    {"nemu",    "ny",   150, 156},
    {"temu",    "ty",   150, 156},
    {"ną"_e,    "ny",   150, 157},
    {"tą"_e,    "ty",   150, 157},
    {"nym",     "ny",   150, 158},
    {"tym",     "ty",   150, 158},
    {"nych",    "ny",   150, 159},
    {"tych",    "ty",   150, 159},
    {"nymi",    "ny",   150, 160},
    {"tymi",    "ty",   150, 160},
    {"ie",      "ia",   182, 181},
    {"iu",      "ia",   182, 183},
    {"iem",     "ia",   182, 184},
    {"iom",     "ia",   182, 186},
    {"iami",    "ia",   182, 187},
    {"iach",    "ia",   182, 188},
};
static_assert(std::size(kParticipleRows) == 34);

// The grammar codes of a base entry that change how a reference to it
// counts: a pronoun reached through a spelling variant is a false friend of
// the variant (the loop over the references stops there), and an entry
// coded "777" stands for a form the references list only for completeness.
constexpr std::string_view kPronounCode = "90";
constexpr std::string_view kRareFormCode = "777";
// Codes of a reading that only groups words (a multi-word label).
constexpr std::string_view kGroupingCodePrefix = "88";
// The beginnings of the grammar codes of plural-only nouns ("488" and
// "4897" are plural-only codes too).
constexpr std::string_view kPluralOnlyCodes[] = {"47", "48", "%47", "%48"};

// Prefixes tried on a word nobody knows.  Negation first; then the verb
// prefixes, stripped one after another from the same copy, since a verb
// may carry two of them ("po-za-pisywał"); then the prefixes of adjectives,
// each tried on the whole word.
constexpr std::string_view kNegationPrefix = "nie";
constexpr std::string_view kVerbPrefixes[] = {"za", "po", "na", "przy", "roz", "prze", "z", "do"};
constexpr std::string_view kAdjectivePrefixes[] = {"poza", "współ"_e, "ponad", "po", "nad", "między"_e, "nie"};
// The first letters of the prefixes above.
constexpr std::string_view kPrefixInitials = "nzprdwm";

// Whether the prefix begins the text and leaves a rest to analyse.
bool strips(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() && text.starts_with(prefix);
}

// Whether DetachPolishPrefix has a prefix to take off the text.  The verb
// prefixes come off one after another, but only once the first of them
// begins the text itself.  Most words retried begin with no prefix's first
// letter, which one look tells.
bool somePrefixStrips(std::string_view text) {
    if (text.empty() || kPrefixInitials.find(text.front()) == std::string_view::npos) return false;
    if (strips(text, kNegationPrefix)) return true;
    for (std::string_view p : kVerbPrefixes) {
        if (strips(text, p)) return true;
    }
    for (std::string_view p : kAdjectivePrefixes) {
        if (strips(text, p)) return true;
    }
    return false;
}

constexpr bool initialsCover() {
    if (kPrefixInitials.find(kNegationPrefix.front()) == std::string_view::npos) return false;
    for (std::string_view p : kVerbPrefixes) {
        if (kPrefixInitials.find(p.front()) == std::string_view::npos) return false;
    }
    for (std::string_view p : kAdjectivePrefixes) {
        if (kPrefixInitials.find(p.front()) == std::string_view::npos) return false;
    }
    return true;
}
static_assert(initialsCover(), "every prefix's first letter is among kPrefixInitials");

constexpr int kUserWeight = 100;
constexpr int kRareFormWeight = 0;

bool isNounCategory(int c) { return InRange(c, 1, 64) || InRange(c, 68, 75); }
bool isVerbalNounCategory(int c) { return InRange(c, 181, 189); }
bool isAdjectiveCategory(int c) { return InRange(c, 77, 99); }
bool isParticipleCategory(int c) { return InRange(c, 150, 170); }

// The nominal categories of plural-only nouns: the plural cases, and the
// verbal-noun categories of the plural.
TByteSet pluralOnlyCategories() {
    return CategoryRanges({{8, 8}, {11, 12}, {40, 43}, {49, 49}, {55, 57}, {185, 188}});
}

// The label as the entry holds it: valid while the entry is left alone.
std::string_view firstLabelView(const TTransSlownikSlowo& entry) {
    const TTransSlownikPodrekord* record = entry.SubRecords.GetItem(0);
    return record ? std::string_view(record->Label) : std::string_view();
}

std::string firstLabel(const TTransSlownikSlowo& entry) { return std::string(firstLabelView(entry)); }

bool hasSubRecords(TTransSlownikGlowny& dictionary, int row) {
    return dictionary.GetEntry(row).SubRecords.Count() > 0;
}

// The first hit of Key with plain options; -1 when there is none with a
// sub-record.
int findPlain(TTransSlownikGlowny* dictionary, std::string_view key) {
    if (!dictionary) return -1;
    TZnajdzOpcje opts;
    InitFindOptions(key, false, opts);
    if (!dictionary->Find(opts) || !hasSubRecords(*dictionary, opts.Index)) return -1;
    return opts.Index;
}

}  // namespace

bool TWypSlowoPl::LookUpInDictionaries(std::string_view text, bool relaxed, bool noFollowUp) {
    return LookUpInDictionaries(text, relaxed ? TLookUpPass::Relaxed : TLookUpPass::Exact, noFollowUp);
}

bool TWypSlowoPl::LookUpKey(std::string_view key) {
    return LookUpInDictionaries(key, TLookUpPass::Plain, false);
}

bool TWypSlowoPl::LookUpInDictionaries(std::string_view text, TLookUpPass pass, bool noFollowUp) {
    // A token met before under the same key and dictionaries gets what its
    // searches gave then, the readings reached through another form of its
    // verb included: they too depend on nothing but the readings found and
    // the dictionaries.  So do the classes and features of the readings,
    // which depend on each reading and the text it was found for alone, not
    // on the order of the readings: they are kept read.  The order follows
    // the subjects of the text, which the settings may change, and is made
    // anew.  The exact and the relaxed pass search alike, so they share
    // what they keep: a token the exact pass did not find is not searched
    // again by the relaxed one.
    const int searches = pass == TLookUpPass::Plain ? 0 : 1;
    TLookUpMemory::SearchOrRecall(*this, text, searches | (noFollowUp ? 4 : 0),
                                  [&](TZnajdzOpcje& applied) {
                                      SearchDictionaries(text, pass, applied);
                                      if (Meanings.Count() == 0 || noFollowUp) return;
                                      AddReferences();
                                      classifyReadings();
                                      AnalyseMeanings();
                                  });

    if (Meanings.Count() > 0 && !noFollowUp) RefineMeanings();
    return Meanings.Count() > 0;
}

void TWypSlowoPl::SearchDictionaries(std::string_view text, TLookUpPass pass, TZnajdzOpcje& applied) {
    const std::string searched(text);
    const bool wordSearch = pass != TLookUpPass::Plain;
    bool firstHit = true;

    auto options = [&](TZnajdzOpcje& opts) {
        if (wordSearch) {
            InitWordSearchOptions(searched, CapitalFlag, opts);
            opts.UseVariants = true;
            opts.UseCaseVariants = true;
        } else {
            InitFindOptions(searched, false, opts);
        }
    };
    // The token takes the key it was found under; where the key matched only
    // with its case relaxed, the case of the token decides how the
    // translation is written.
    auto takeFoundKey = [&](const TZnajdzOpcje& opts) {
        if (!wordSearch || !firstHit) return;
        firstHit = false;
        const std::string key = opts.Key;
        Text = key;
        if (opts.CapitalisedWord || opts.AllCapsWord) markFoundCase(searched, key);
    };
    auto addMeaning = [&](TTransSlownikGlowny& dictionary, int row, std::string_view headword) -> TZnaczenie& {
        TZnaczenie& meaning = Meanings.GetItem(Meanings.Add());
        meaning.DictionaryKind = dictionary.Kind;
        meaning.Headword = std::string(headword);
        meaning.EntryIndex = row;
        meaning.Entry.CopyFrom(dictionary.GetEntry(row));
        return meaning;
    };
    // An unknown label reads as a noun's: a reading always has a category
    // the later stages can work with.
    auto categoryOfLabel = [](TZnaczenie& meaning) {
        const std::string label = firstLabel(*meaning.Entry);
        meaning.Category = GrammarCodeOfString(label, SourceLang, false);
        meaning.WordClass = WordClassOfGrammarString(label, SourceLang, false);
    };
    auto categoryOfReference = [](TZnaczenie& meaning, int classByte) {
        meaning.Category = classByte;
        meaning.WordClass = WordClassOfCode(classByte, SourceLang);
    };

    // Found: the form is a headword of its own among its references, so the
    // main dictionary need not be asked for it again.
    bool found = false;
    TZnajdzOpcje opts;

    // The user and the priority dictionary hold a few words, and nearly
    // every word searched is none of them: their indexes rule it out before
    // the search (WordMayBeHeld).
    if (UserDictionary) {
        options(opts);
        if (WordMayBeHeld(*UserDictionary, opts.Key) && UserDictionary->Find(opts) &&
            hasSubRecords(*UserDictionary, opts.Index)) {
            takeFoundKey(opts);
            TZnaczenie& meaning = addMeaning(*UserDictionary, opts.Index, opts.Key);
            categoryOfLabel(meaning);
            meaning.Weight = kUserWeight;
            found = true;
        }
    }

    bool priorityHit = false;
    if (PriorityDictionary) {
        options(opts);
        if (WordMayBeHeld(*PriorityDictionary, opts.Key) && PriorityDictionary->Find(opts) &&
            hasSubRecords(*PriorityDictionary, opts.Index)) {
            priorityHit = true;
            takeFoundKey(opts);
            const std::string key = opts.Key;
            TZnaczenie& meaning = addMeaning(*PriorityDictionary, opts.Index, key);
            TZnajdzOpcje formOpts;
            InitFindOptions(key, false, formOpts);
            if (FormReferences && FormReferences->Find(formOpts) && FormReferences->Results.Count() > 0) {
                categoryOfReference(meaning, FormReferences->Results.GetItem(0)->ClassChar);
            } else {
                categoryOfLabel(meaning);
            }
            found = true;
        }
    }

    if (!priorityHit && FormReferences) {
        TZnajdzOpcje formOpts;
        options(formOpts);
        if (FormReferences->Find(formOpts)) {
            const std::string form = formOpts.Key;
            // The base searches below move the reference list's cursor.
            std::vector<TOdwolanie> references;
            for (int i = 0; i < FormReferences->Results.Count(); ++i)
                references.push_back(*FormReferences->Results.GetItem(i));
            bool produced = false;
            for (const TOdwolanie& reference : references) {
                if (SameWordFolded(reference.Base, form, SourceLang, false, false)) found = true;
                if (const int row = findPlain(MainDictionary, reference.Base); row >= 0) {
                    const std::string code = firstLabel(MainDictionary->GetEntry(row));
                    if (formOpts.MatchInfo != 0 && code == kPronounCode) break;
                    takeFoundKey(formOpts);
                    TZnaczenie& meaning = addMeaning(*MainDictionary, row, reference.Base);
                    categoryOfReference(meaning, reference.ClassChar);
                    meaning.Weight = code == kRareFormCode ? kRareFormWeight : reference.Weight;
                    produced = true;
                } else if (const int prow = findPlain(PriorityDictionary, reference.Base); prow >= 0) {
                    takeFoundKey(formOpts);
                    TZnaczenie& meaning = addMeaning(*PriorityDictionary, prow, reference.Base);
                    categoryOfReference(meaning, reference.ClassChar);
                    meaning.Weight = reference.Weight;
                    produced = true;
                }
            }
            if (produced) {
                ApplyFindResult(formOpts);
                applied = formOpts;
            }
        }
    }

    if ((Meanings.Count() == 0 || !found) && MainDictionary) {
        options(opts);
        if (MainDictionary->Find(opts) && hasSubRecords(*MainDictionary, opts.Index)) {
            takeFoundKey(opts);
            TZnaczenie& meaning = addMeaning(*MainDictionary, opts.Index, opts.Key);
            categoryOfLabel(meaning);
        }
    }
}

void TWypSlowoPl::AddReferences() {
    if (!FormReferences || !MainDictionary) return;
    if (Text.empty()) return;
    // Most words end in none of the endings: a look at the last letter
    // rules a row out before its ending is compared, and the word is
    // copied only for the row that applies.
    const char last = LoCaseCharCP1250(Text.back());
    const TParticipleRow* row = nullptr;
    for (const TParticipleRow& r : kParticipleRows) {
        if (LoCaseCharCP1250(r.Ending.back()) == last && EndsWith(Text, r.Ending, false)) {
            row = &r;
            break;
        }
    }
    if (!row) return;
    std::string form = Text.substr(0, Text.size() - row->Ending.size());
    form += row->Replacement;
    for (int i = 0; i < Meanings.Count(); ++i) {
        if (Meanings.GetItem(i).Category == row->Category) return;
    }
    TZnajdzOpcje opts;
    InitFindOptions(form, false, opts);
    if (!FormReferences->Find(opts)) return;
    std::vector<TOdwolanie> references;
    for (int i = 0; i < FormReferences->Results.Count(); ++i)
        references.push_back(*FormReferences->Results.GetItem(i));
    for (const TOdwolanie& reference : references) {
        if (reference.ClassChar != row->ReferenceClass) continue;
        const int entryRow = findPlain(MainDictionary, reference.Base);
        if (entryRow < 0) continue;
        TZnaczenie& meaning = Meanings.GetItem(Meanings.Add());
        meaning.DictionaryKind = MainDictionary->Kind;
        meaning.Headword = reference.Base;
        meaning.EntryIndex = entryRow;
        meaning.Entry.CopyFrom(MainDictionary->GetEntry(entryRow));
        meaning.Category = row->Category;
        meaning.WordClass = WordClassOfCode(row->Category, SourceLang);
        meaning.Weight = reference.Weight;
    }
}

void TWypSlowoPl::classifyReadings() {
    // Whether the text holds several words matters only to a reading
    // without a label, which few have.
    auto severalWords = [this] { return Text.find(' ') != std::string::npos; };
    for (int i = 0; i < Meanings.Count(); ++i) {
        TZnaczenie& m = Meanings.GetItem(i);
        m.Entry.RemoveHiddenMeanings();
        if (m.Entry->SubRecords.Count() == 0) continue;
        const std::string_view label = firstLabelView(*m.Entry);
        if (label.starts_with(kGroupingCodePrefix) || (label.empty() && severalWords())) {
            m.WordClass = WordClass::Other;
            m.Category = CodeOfWordClass(WordClass::Other, SourceLang, false);
        }
    }
}

void TWypSlowoPl::RefineMeanings() {
    const int count = Meanings.Count();
    if (count < 2) return;

    auto sameHeadwordAsText = [this](const TZnaczenie& m) {
        return SameWordFolded(m.Headword, Text, SourceLang, false, false);
    };
    auto swaps = [&](const TZnaczenie& e, const TZnaczenie& l) {
        if (l.IsFromUserDictionary() || e.IsFromUserDictionary()) {
            return l.IsFromUserDictionary() && !e.IsFromUserDictionary();
        }
        if (e.Weight != l.Weight) return e.Weight < l.Weight;
        if (sameHeadwordAsText(l) && !sameHeadwordAsText(e)) return true;
        if (isNounCategory(l.Category) && isVerbalNounCategory(e.Category)) return true;
        return isAdjectiveCategory(l.Category) && isParticipleCategory(e.Category);
    };
    // Two of the rules can order one pair both ways (a verbal noun spelt
    // like the word before a noun that is not), so the passes are bounded:
    // an order that settles never needs more passes than there are
    // readings.
    for (int pass = 0; pass < count; ++pass) {
        bool moved = false;
        for (int j = 0; j + 1 < Meanings.Count(); ++j) {
            if (swaps(Meanings.GetItem(j), Meanings.GetItem(j + 1))) {
                Meanings.Move(j + 1, j);
                moved = true;
            }
        }
        if (!moved) break;
    }

    // A user reading that does not fit the subject of the text gives way.
    for (int k = 0; k < count; ++k) {
        if (!Meanings.GetItem(0).IsFromUserDictionary() || MeaningMatchesProfile(0)) break;
        Meanings.Move(0, Meanings.Count());
    }

    // A plural-only noun ("drzwi") read as a plural case of another noun
    // comes before readings of the same weight.
    static const TByteSet kPluralOnly = pluralOnlyCategories();
    const TByteSet categories = Meanings.CollectCategorySets(false, false);
    if ((categories & ~kPluralOnly).none()) return;
    for (int i = 0; i < Meanings.Count(); ++i) {
        TZnaczenie& m = Meanings.GetItem(i);
        if (m.IsFromUserDictionary() || m.Entry->SubRecords.Count() == 0) continue;
        const std::string_view label = firstLabelView(*m.Entry);
        bool pluralOnly = false;
        for (std::string_view code : kPluralOnlyCodes) pluralOnly = pluralOnly || label.starts_with(code);
        if (!pluralOnly || !InByteSet(m.Category, kPluralOnly)) continue;
        int to = i;
        while (to > 0 && !Meanings.GetItem(to - 1).IsFromUserDictionary() &&
               Meanings.GetItem(to - 1).Weight == m.Weight)
            --to;
        if (to != i) Meanings.Move(i, to);
        break;
    }
}

void TWypSlowoPl::ReanalyseWithPrefixes() {
    // The rules read the text and what its searches find.  A text that no
    // prefix can be taken off, whose last analysis found nothing and reset
    // the word to it, would go the same way again: only the reset at the end
    // is left.
    if (Meanings.Count() == 0 && !somePrefixStrips(Text) && unknownEnd_.Matches(Text, CapitalFlag)) {
        SetText(Text);
        return;
    }
    IncludeFlag(WordFlag::RetryWithPrefixes);
    ReanalyseToken();
}

bool TWypSlowoPl::LastAnalysisMissed() const {
    return Meanings.Count() == 0 && unknownEnd_.Matches(Text, CapitalFlag);
}

void TWypSlowoPl::RestoreMissedText(std::string_view text) {
    // The searches the prefixes ask for may find what the last analysis,
    // which perhaps did not try them, missed.
    if (HasFlag(WordFlag::RetryWithPrefixes)) {
        SetSourceText(text);
        return;
    }
    // The token rules would search the text again, miss as they did and
    // reset the word to it, keeping that search and that end.
    if (!RestartWith(text)) return;
    SetText(text);
    missedSearch_.Keep(text, CapitalFlag);
    unknownEnd_.Keep(text, CapitalFlag);
}

void TWypSlowoPl::DetachPolishPrefix() {
    ExcludeFlag(WordFlag::RetryWithPrefixes);
    if (!somePrefixStrips(Text)) return;
    const std::string full = Text;
    static const TByteSet kVerbCategories = CategoryRanges({{100, 189}});
    static const TByteSet kAdjectiveCategories = CategoryRanges({{77, 99}});

    // The negation and a verb prefix take off what an adjective prefix
    // takes off again ("nie", "po").  An analysis of a rest that begins
    // with a letter and found nothing at all ends by resetting the word to
    // that rest, and the same analysis run again right after it searches
    // alike and resets alike: it would leave the word as it is.  So the
    // rest of the last analysis, while that analysis is such a miss, is
    // not analysed again.
    std::string missedRest;
    auto analyse = [&](std::string_view rest) {
        SetSourceText(rest);
        const bool missed = Meanings.Count() == 0 && Text == rest && HasFlag(WordFlag::RawToken) &&
                            IsLetterChar(rest.front());
        missedRest = missed ? std::string(rest) : std::string();
    };

    if (Meanings.Count() == 0 && strips(full, kNegationPrefix)) {
        analyse(full.substr(kNegationPrefix.size()));
        if (Meanings.Count() > 0) {
            IncludeFlag(WordFlag::NIE);
            return;
        }
        SetWordText(full);
    }

    if (Meanings.Count() == 0) {
        std::string rest = full;
        for (std::string_view prefix : kVerbPrefixes) {
            if (!strips(rest, prefix)) continue;
            rest.erase(0, prefix.size());
            analyse(rest);
            Meanings.KeepCategories(kVerbCategories);
            if (Meanings.Count() > 0) return;
            SetWordText(full);
        }
    }

    if (Meanings.Count() == 0) {
        for (std::string_view prefix : kAdjectivePrefixes) {
            if (!strips(full, prefix)) continue;
            const std::string_view rest = std::string_view(full).substr(prefix.size());
            if (rest == missedRest) continue;
            analyse(rest);
            Meanings.KeepCategories(kAdjectiveCategories);
            if (Meanings.Count() > 0) return;
            SetWordText(full);
        }
    }
}
