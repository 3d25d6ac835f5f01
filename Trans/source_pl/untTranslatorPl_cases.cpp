// Polish says with a bare case what Spanish says with a preposition: a
// genitive attribute takes "de" ("dom ojca", la casa del padre), a dative
// object "a", an instrumental "con" ("piszę ołówkiem", escribo con el
// lápiz), and a direct object that names a person the personal "a" ("kocham
// Marię", amo a María).  Every nominal group is given the case and number
// its Spanish words are generated in, and the preposition it needs is
// stored on the group; the output writes it before the group's first word.

#include "untTranslatorPl.h"

#include "untEngineText.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

// Forms that stand alone for a plural ("te", "tamte") and go out as a
// plural nominative.
const TByteSet& pluralStandAloneCategories() {
    static const TByteSet set = CategoryRanges({{89, 91}});
    return set;
}
constexpr int kDativePluralAdjectiveCategory = 88;
constexpr TLiteralWordList kPluralStandAloneForms{"<te><tamte><owe>"};
constexpr TLiteralWordList kPrepositionsBeforeDativePlural{"<ku><przeciw>"};

// A genitive after these is no attribute of a noun: a pronoun object of
// its own ("mnie", "kogo"), or a word that opens no nominal group.
constexpr TLiteralWordList kGenitivePronouns{"<mnie><ciebie><nas><was><kogo>"};
constexpr TLiteralWordList kNoAttributeBefore{"<,><-><--><dookoła><naokoło>"_e};
// Indefinite and quantity words: the object they begin is no known person.
constexpr TLiteralWordList kIndefiniteLemmas{"<un><una><unos><unas><mucho><mucha><muchos><muchas>"};
// Coordinators of two instrumental groups: the first one's "con" is theirs.
constexpr TLiteralWordList kInstrumentalCoordinators{"<i><oraz><a><ale>"};
// Verbs whose instrumental is a predicative ("jest lekarzem"), not a means.
constexpr TLiteralWordList kPredicativeVerbs{"<być><stać>"_e};
// Spanish prepositions: a word whose translation begins with one ("por
// nada" for "niczym") says its case itself.
constexpr TLiteralWordList kSpanishPrepositions{
    "<a><ante><bajo><con><contra><de><desde><en><entre><hacia><hasta><para><por><según><sin><sobre><tras>"_e};

bool isPlural(char c) { return c >= 'A' && c <= 'F'; }

// The cases whose groups the stage below may give a Spanish preposition:
// the genitive, dative, accusative and instrumental, singular or plural.
bool takesPrepositionByCase(char c) {
    switch (c) {
        case '2':
        case 'B':
        case '3':
        case 'C':
        case '4':
        case 'D':
        case '5':
        case 'E':
            return true;
        default:
            return false;
    }
}

}  // namespace

void TWypowiedzeniePl::InsertPrepositionsForCases() {
    // Part of the lemma before its first blank.
    const auto firstLemmaWord = [&](int a) {
        const std::string lemma = Words.WordAt(a).GetTranslationLemma();
        return lemma.substr(0, lemma.find(' '));
    };
    // An oblique pronoun next to a finite verb becomes a clitic, which
    // carries its case itself.
    const auto isClitic = [&](int a) {
        return Words.WordAt(a).PronounKind == PronounPlace::Oblique && NextToAuxiliary(a);
    };
    const auto isInstrumental = [](const TCustomWypGrupa& g) {
        return !g.TargetCase.empty() && (g.TargetCase[0] == '5' || g.TargetCase[0] == 'E');
    };

    for (int f = 0; f < Words.Count();) {
        TCustomWypGrupa* phrase = groupOfLevel(f, GroupLevel::Phrase);
        if (!phrase) {
            ++f;
            continue;
        }
        TCustomWypGrupa& group = *phrase;
        const int last = group.LastWord;

        // 1. A noun counted by a number or a numeral before it.
        int g = -1;
        for (int k = f; k <= last && g < 0; ++k) {
            if (ClassIs(k, WordClass::Noun)) g = k;
        }
        if (g >= 0 && (HasFlag(g - 1, WordFlag::LICZ) || ClassIs(g - 1, WordClass::Numeral))) {
            Words.WordAt(g).IncludeFlag(WordFlag::CountedNoun);
        }

        // 2. The case and number of the Spanish words.
        if (group.Cases == "36AD") {
            // A plural noun that is nominative or accusative here, not a
            // singular dative or locative.
            group.Cases = "A";
            group.Number = 2;
            group.TargetCase = "A";
            group.TargetNumber = 2;
            // The last noun takes the reading that fits the plural.
            const int n = LastNounOfGroup(f);
            if (n >= 0) ChooseReadingByValency(n);
        } else {
            const auto has = [&](char c) { return group.Cases.find(c) != std::string::npos; };
            char c = group.Cases.empty() ? '1' : group.Cases[0];
            const auto prefer = [&](char singular, char plural) {
                if (has(singular)) {
                    c = singular;
                } else if (has(plural)) {
                    c = plural;
                }
            };
            if (group.Kind == PhraseRole::D) prefer('4', 'D');
            if (group.Kind == PhraseRole::C) prefer('3', 'C');
            if (group.Kind == PhraseRole::G) prefer('2', 'B');
            group.TargetCase = std::string(1, c);
            group.TargetNumber = isPlural(c) ? 2 : 1;
        }
        if (f == last &&
            (CategoryIn(f, pluralStandAloneCategories()) || TextInList(f, kPluralStandAloneForms) ||
             (CategoryIs(f, kDativePluralAdjectiveCategory) &&
              TextInList(f - 1, kPrepositionsBeforeDativePlural, false, true)))) {
            group.TargetCase = "A";
            group.TargetNumber = 2;
        }

        // 3. The Spanish preposition, unless the group has one or keeps its
        // case without one.
        // A word read as a conjunction ("niczym", como) heads no nominal
        // group, and a translation that begins with a preposition needs
        // no other (below).
        // The other cases take no preposition at all.
        const char targetCase = group.TargetCase[0];
        const bool settled = !takesPrepositionByCase(targetCase) || group.HasRole(PhraseRole::VB) ||
                             group.HasRole(PhraseRole::DU) || ClassIs(f - 1, WordClass::Preposition) ||
                             group.HasRole(PhraseRole::SD) || (f == last && ClassIs(f, WordClass::Conjunction));
        std::string preposition;
        switch (settled ? '\0' : targetCase) {
            case '2':
            case 'B': {
                const bool excluded = group.HasRole(PhraseRole::S) || TextInList(f, kGenitivePronouns) ||
                                      TextInList(f - 1, kNoAttributeBefore) ||
                                      // A verb, or a verbal noun said as a Spanish
                                      // verb ("czytanie książek", leer los
                                      // libros), takes the genitive as its object.
                                      ClassIs(f - 1, WordClass::Verb) ||
                                      (f == 1 && ClassIs(0, WordClass::Conjunction));
                // A genitive attribute of the noun before it.
                if (!excluded && InPhraseGroup(f - 1) && !ClassIs(f - 1, WordClass::Pronoun) &&
                    !ClassIs(f - 1, WordClass::Numeral) && !HasFlag(f - 1, WordFlag::LICZ)) {
                    preposition = "de";
                }
                break;
            }
            case '3':
            case 'C':
                if (!IsObjectOfVerb(f) && !isClitic(f)) preposition = "a";
                break;
            case '4':
            case 'D': {
                const int n = LastNounOfGroup(f);
                if (n < 0 || !GroupKindIs(n, PhraseRole::D) || !HasFlag(n, WordFlag::Person) ||
                    HasFlag(n, WordFlag::ORZ)) {
                    break;
                }
                if (Words.WordAt(FindClauseVerb(n)).GetTranslationLemma() == "tener") break;
                if (IsInWordList(firstLemmaWord(n), kIndefiniteLemmas)) break;
                // A dative object of the clause takes the "a" already.
                int first = -1;
                int end = -1;
                GetClause(n, first, end);
                bool dative = false;
                for (int k = first; k >= 0 && k <= end && !dative; ++k) {
                    dative = InPhraseGroup(k) && IsPhraseFirst(k) && GroupKindIs(k, PhraseRole::C) &&
                             !IsObjectOfVerb(k) && !isClitic(k);
                }
                if (!dative) preposition = "a";
                break;
            }
            case '5':
            case 'E': {
                if (HasFlag(g >= 0 ? g : f, WordFlag::ORZ)) break;
                // "ołówkiem i długopisem": the chain of coordinated groups
                // shares the "con" of its first instrumental.
                bool coordinated = false;
                for (int k = f - 1; !coordinated && TextInList(k, kInstrumentalCoordinators) && InPhraseGroup(k - 1);) {
                    const TCustomWypGrupa& before = *groupOfLevel(k - 1, GroupLevel::Phrase);
                    coordinated = isInstrumental(before);
                    k = before.FirstWord - 1;
                }
                if (coordinated) break;
                const int v = FindClauseVerb(f);
                // The verb is matched by its form or by its headword.
                if (TextInList(v, kPredicativeVerbs) || TextInListExact(v, kPredicativeVerbs)) break;
                if (ClassIs(f, WordClass::Adjective) && f == last) break;
                preposition = "con";
                break;
            }
            default:
                break;
        }
        // The lemma costs a choice of translation: only a group that would
        // take a preposition asks it, and the tests above only read.
        if (!preposition.empty() && IsInWordList(firstLemmaWord(f), kSpanishPrepositions)) preposition.clear();
        if (!preposition.empty()) {
            group.PrepositionTexts.push_back(preposition);
            group.IncludeRole(PhraseRole::DU);
        }
        f = last + 1;
    }
}
