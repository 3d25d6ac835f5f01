// Repairs of the word and group structure before the clauses are read: the
// detached conditional particle ("by", "bym", ...) becomes the conditional
// of the past form it belongs to, or the conjunction "aby" after a comma; a
// conditional ending is taken off a word nobody knows; an indefinite
// numeral and the genitive phrase after it become one phrase; the phrase
// after a measure word is its attribute; and an adjective with its noun
// become the two-word entry they make together ("zimna wojna").

#include "untTranslatorPl.h"

#include "untCharSets.h"
#include "untDaneJezykowe.h"
#include "untEngineText.h"
#include "untGenTlumaczPl.h"
#include "untPhraseIndex.h"
#include "untTransSlowniki.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr TLiteralWordList kParticles{"<bym><byś><by><byśmy><byście>"_e};

// Whether Text in small letters may be one of kParticles.  Lowering changes
// each byte in its place, so the edges of the lowered text are the lowered
// edges: they rule out nearly every word before its text is lowered.
bool mayBeParticle(std::string_view text) {
    if (text.empty()) return kParticles.MayHold(text);
    const char edges[] = {LoCaseCharCP1250(text.front()), LoCaseCharCP1250(text.back())};
    return kParticles.EdgesMayHold(std::string_view(edges, sizeof edges));
}
// Between the comma and the particle of "aby": ", tak by", ", i by" ...
constexpr TLiteralWordList kAbyAfterComma{"<tak><i><a><ale><albo>"};

// A past form and the conditional the particle makes of it.
struct TConditionalRecode {
    std::string_view Particle;
    int Past;
    int Conditional;
};

// Past 114..116 (3rd singular masculine, feminine, neuter) and 121, 122
// (3rd plural masculine-personal, other); conditionals 123..135 by person,
// number and gender.  The particle with a person ending ("bym") makes the
// conditional of that person from the 3rd-person past ("zrobił" + "bym").
constexpr TConditionalRecode kConditionalRecodes[] = {
    {"bym",       114, 123},
    {"bym",       116, 123},
    {"bym",       115, 124},
    {"byś"_e,     114, 125},
    {"byś"_e,     116, 125},
    {"byś"_e,     115, 126},
    {"by",        114, 127},
    {"by",        115, 128},
    {"by",        116, 129},
    {"by",        121, 134},
    {"by",        122, 135},
    {"byśmy"_e,   121, 130},
    {"byśmy"_e,   122, 131},
    {"byście"_e,  121, 132},
    {"byście"_e,  122, 133},
};

// "kilka", "wiele", "pięć" ...
const TByteSet& indefiniteNumerals() {
    static const TByteSet set = CategoryRanges({{65, 66}});
    return set;
}

// Measure words after which the quantity phrase is their attribute, and
// the cases of the phrase after them that show it.
struct TMeasureWords {
    TLiteralWordList Words;
    std::string_view Cases;
};

constexpr TMeasureWords kMeasureWords[] = {
    {"<gram><kilogram><dekagram><funt><metr>"_e, "2B"},
    {"<butelka><litr>"_e, "2"},
};

// A word whose past "by" would follow as a word of its own: the impersonal
// "zrobiono by", "trzeba by".
bool endsLikeImpersonal(std::string_view text) { return EndsWith(text, "no") || EndsWith(text, "to"); }

// "by" -> "aby", "BY" -> "ABY", "By" -> "Aby".
std::string abyOf(std::string_view particle) {
    const bool allCapitals = UpperCaseCP1250(particle) == particle && LowerCaseCP1250(particle) != particle;
    if (allCapitals) return "A" + std::string(particle);
    if (StartsUpper(particle)) return "A" + LowerCaseCP1250(particle);
    return "a" + std::string(particle);
}

}  // namespace

// ---- Conditional particles -----------------------------------------------------

bool TWypowiedzeniePl::MoveConditionalToVerb(int verb, std::string_view particle) {
    if (!IsWordIndex(verb)) return false;
    TWypSlowoPl& word = Words.WordAt(verb);
    for (const TConditionalRecode& row : kConditionalRecodes) {
        if (row.Particle == particle && row.Past == word.Category) {
            word.SetCategory(row.Conditional);
            return true;
        }
    }
    return false;
}

void TWypowiedzeniePl::ResolveConditionalParticles() {
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& word = Words.WordAt(i);
        const bool mayBe = mayBeParticle(word.Text);
        const std::string particle = mayBe ? LowerCaseCP1250(word.Text) : std::string();
        if (mayBe && IsInWordList(particle, kParticles)) {
            const bool aby = TextIs(i - 1, ",") || (TextIs(i - 2, ",") && TextInList(i - 1, kAbyAfterComma)) ||
                             (TextIs(i - 3, ",") && TextIs(i - 2, "po") && TextIs(i - 1, "to"));
            if (aby) {
                word.SetSourceText(abyOf(word.Text));
                ResolveWordReadings(i);
                continue;
            }
            if (IsWordIndex(i - 1) && endsLikeImpersonal(Words.WordAt(i - 1).Text)) continue;
            const int verb = FindClass(i + 1, WordClassBit(WordClass::Verb), false);
            if (MoveConditionalToVerb(verb, particle)) word.IsOutput = false;
            continue;
        }
        if (word.Meanings.Count() != 0 || word.HasFlag(WordFlag::DoNotTranslateHit)) continue;
        // "zrobiłbym": the past form with the particle written onto it.
        std::string_view ending;
        for (int person = ConditionalEndings.Low; person <= ConditionalEndings.High; ++person) {
            const std::string_view e = ConditionalEndings[person];
            if (e.size() < word.Text.size() && EndsWith(word.Text, e)) {
                ending = e;
                break;
            }
        }
        if (ending.empty()) continue;
        const std::string original = word.Text;
        const std::string stem = DropRight(original, static_cast<int>(ending.size()));
        if (IsKnownKey(stem + "by", word.CapitalFlag) || !IsKnownKey(stem, word.CapitalFlag)) continue;
        word.SetSourceText(stem);
        ResolveWordReadings(i);
        // Only a past form takes the ending ("jakby" is no "jak" + "by"):
        // any other stem gives the word back as it was written.
        if (!MoveConditionalToVerb(i, LowerCaseCP1250(ending))) word.SetSourceText(original);
    }
}

// ---- Nominal-group joins -----------------------------------------------------

void TWypowiedzeniePl::JoinGenitiveGroups() {
    const int count = Words.GroupCount();
    for (int g = 0; g < count && g < Words.GroupCount(); ++g) {
        TCustomWypGrupa& group = Words.GetGroup(g);
        const int last = group.LastWord;
        TCustomWypGrupa* next = groupOfLevel(last + 1, GroupLevel::Phrase);
        if (!CategoryIn(last, indefiniteNumerals()) || !next || next->Cases.find('B') == std::string::npos) continue;
        // "pięć domów": the numeral and its genitive plural are one phrase
        // in the nominative or accusative plural.
        const int gender = next->Gender;
        const int end = next->LastWord;
        Words.DeleteGroup(next->Index());
        group.Gender = gender;
        group.Number = 2;
        group.Cases = "AD";
        group.SetLastWord(end);
        group.IncludeRole(PhraseRole::SC);
    }
}

void TWypowiedzeniePl::AgreeMeasureUnits() {
    for (int i = 0; i < Words.Count(); ++i) {
        if (!InPhraseGroup(i)) continue;
        const int j = GroupLast(i) + 1;
        for (const TMeasureWords& row : kMeasureWords) {
            if (!TextInList(i, row.Words) || !GroupCaseAgrees(j, row.Cases, false)) continue;
            // "kilogram mąki": the quantity is an attribute of the measure,
            // not a genitive object.
            TCustomWypGrupa& quantity = *groupOf(j);
            quantity.SetKind(PhraseRole::G);
            quantity.IncludeRole(PhraseRole::A);
            quantity.Cases = "1";
            quantity.Case = GrammaticalCase::Nominative;
            break;
        }
    }
}

void TWypowiedzeniePl::LookupAdjectiveNounCompounds() {
    if (!MainDictionary) return;
    for (int i = 0; i + 1 < Words.Count(); ++i) {
        const bool nounFirst = ClassIs(i, WordClass::Noun) && ClassIs(i + 1, WordClass::Adjective);
        const bool adjectiveFirst = ClassIs(i, WordClass::Adjective) && ClassIs(i + 1, WordClass::Noun);
        if ((!nounFirst && !adjectiveFirst) || !InPhraseGroup(i) || groupOf(i) != groupOf(i + 1)) continue;
        const int n = nounFirst ? i : i + 1;
        const int a = nounFirst ? i + 1 : i;
        TWypSlowoPl& noun = Words.WordAt(n);
        const TWypSlowoPl& adjective = Words.WordAt(a);

        int number = noun.Number;
        int gender = noun.Gender;
        const std::string nounCode = noun.Meanings.GetGrammarCodeOfClass(0, WordClass::Noun);
        if (!nounCode.empty()) ParseGrammarFieldEx(nounCode, kPolishLangIndex, false, number, gender);
        const auto generate = [&](const std::string& entry, int wantedNumber) {
            std::string form;
            GeneratePolishForm(entry, GrammaticalCase::Nominative, wantedNumber, gender, 0, 0, 0, 0, 0, false, false,
                               false, form);
            return form;
        };
        // A key whose first word begins no key of the dictionary is not
        // searched, and the second word's form is not generated for it:
        // every text the search finds folds as the key does, first word
        // and all.  Nor is one the phrase index rules out whole.  Empty:
        // no key to search.
        const auto mayBegin = [&](std::string_view first) {
            first = first.substr(0, first.find(' '));
            return first.empty() || PhraseMayBeginWith(*MainDictionary, first);
        };
        const auto keyOf = [&](const std::string& firstForm, const auto& secondForm) {
            if (!mayBegin(firstForm)) return std::string();
            std::string key = firstForm + " " + secondForm();
            if (!PhraseMayBeHeld(*MainDictionary, key)) key.clear();
            return key;
        };
        const std::string adjectiveEntry = adjective.SourceText + " *7";
        const auto adjectiveForm = [&](int wantedNumber) { return generate(adjectiveEntry, wantedNumber); };
        const auto nounPlural = [&] { return generate(noun.SourceText + " *" + nounCode, 2); };
        std::string key = nounFirst ? keyOf(noun.SourceText, [&] { return adjectiveForm(number); })
                                    : keyOf(adjectiveForm(number), [&] { return noun.SourceText; });
        // An entry kept in the plural ("białe drzwi") is found from the
        // singular words when both can be plural.
        std::string pluralKey;
        // An adjective's form stands in the cases its category gives it
        // with a noun of any gender.
        const CaseSet adjectiveCases = GetDeterminerCaseSet(a, adjective.Text, adjective.Category, Gender::All);
        if (number <= 1 && HaveCommonChar(CommonChars(adjectiveCases, noun.Cases), "ABCDEF")) {
            pluralKey = nounFirst ? keyOf(nounPlural(), [&] { return adjectiveForm(2); })
                                  : keyOf(adjectiveForm(2), nounPlural);
        }
        int row = -1;
        if (key.empty() || !MainDictionary->FindWord(key, row)) {
            if (pluralKey.empty() || !MainDictionary->FindWord(pluralKey, row)) continue;
            key = pluralKey;
        }
        TTransSlownikSlowo& entry = MainDictionary->GetEntry(row);
        TTransSlownikPodrekord* first = entry.SubRecords.GetItem(0);
        if (entry.Restricted || !first || first->Meanings.Count() == 0 ||
            !(StartsWith(first->Label, "<") || StartsWith(first->Label, ">"))) {
            continue;
        }
        const std::string nounText = noun.Text;
        const int category = noun.Category;
        noun.SetWordText(Words.WordAt(i).Text + " " + Words.WordAt(i + 1).Text);
        if (!LookUpWordAs(n, key, "", 0)) {
            // The two words stay as they were rather than losing both.
            noun.SetWordText(nounText);
            LookUpWordAs(n, nounText, "", category);
            continue;
        }
        noun.SetCategory(category);
        Words.DeleteWord(a);
    }
}
