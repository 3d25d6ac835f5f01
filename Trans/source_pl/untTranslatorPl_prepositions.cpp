// The phrases of a Polish sentence once the groups are built: a day, a month
// and a year make one date phrase; a preposition takes the dictionary key of
// the sense its phrase's case gives it ("o domu" is "o1", about; "o dom" is
// "o2", for); a phrase without preposition narrows its cases by what stands
// before it (a quantity word, another phrase, a verb), and an adjective
// phrase after a comma agrees with the noun before the comma.

#include "untTranslatorPl.h"

#include <array>
#include <span>

#include "untEngineText.h"
#include "untWordLists.h"

namespace {

// The quantity words after which a genitive is read ("dużo ludzi").
constexpr TLiteralWordList kQuantityWords{
    "<dużo><za dużo><zbyt dużo><mało><za mało><zbyt mało><wiele><za wiele><zbyt wiele>"_e};


// ---- Senses of the prepositions --------------------------------------------

// A preposition whose sense follows from the first of a few case sets its
// phrase meets; with none met it takes Fallback and, since the phrase tells
// nothing, the cases the preposition itself can govern.
struct TSenseByCase {
    std::string_view Cases;
    char Digit;
};

struct TPrepositionSenses {
    TLiteralWordList Prepositions;
    std::array<TSenseByCase, 3> Senses;
    char Fallback;
    std::string_view GovernedCases;
};

constexpr TPrepositionSenses kSensesByCase[] = {
    // "o domu" (about), "o dom" (for), "o Boże" (the interjection).
    {"<o>"_e, {{{"6F", '1'}, {"4D", '2'}, {"7A", '3'}}}, '1', "467ADF"},
    // Place (locative) against direction (accusative).
    {"<po><w><na><we>"_e, {{{"6F", '1'}, {"4D", '2'}}}, '1', "46DF"},
    // Place (instrumental) against direction (accusative).
    {"<pod><nad><przed><między>"_e, {{{"5E", '1'}, {"4D", '2'}}}, '1', "45DE"},
};

bool meets(std::string_view cases, std::string_view set) { return HaveCommonChar(cases, set); }

// ---- Cases after a quantity word or another phrase --------------------------

struct TCaseNarrowing {
    std::string_view Cases;
    // After a quantity word, and after anything else.
    std::string_view AfterQuantity;
    std::string_view Otherwise;
};

// The phrase follows no phrase (a verb, the sentence start) or a pronoun.
// "ADX": nominative or accusative plural; its 'X' is no case and meets
// nothing, it only tells the two readings apart from a plain "AD".
constexpr TCaseNarrowing kAfterNoPhrase[] = {
    {"2AD",     "ADX", "ADX"},
    {"2367ABD", "B",   "ADX"},
    {"236A",    "A",   "A"},
    {"2A",      "A",   "A"},
    {"BD",      "B",   "D"},
    {"24",      "2",   "4"},
};

// The phrase follows another nominal phrase: a genitive attribute.
constexpr TCaseNarrowing kAfterPhrase[] = {
    {"236A",    "2", "2"},
    {"2367ABD", "2", "2"},
    {"2A",      "2", "2"},
    {"2AD",     "2", "2"},
    {"BD",      "B", "B"},
    {"24",      "2", "2"},
};

// Both tables narrow the same cases, so either tells whether a group's
// cases are narrowed at all.
static_assert(std::size(kAfterNoPhrase) == std::size(kAfterPhrase) && [] {
    for (const TCaseNarrowing& row : kAfterPhrase) {
        bool listed = false;
        for (const TCaseNarrowing& other : kAfterNoPhrase) listed = listed || other.Cases == row.Cases;
        if (!listed) return false;
    }
    return true;
}());

bool beginsWithPluralCase(std::string_view cases) {
    return !cases.empty() && cases.front() >= 'A' && cases.front() <= 'F';
}

// SetCaseAfterQuantityPolish on Group, the phrase group of word A.
void narrowCasesAfterQuantity(TWypowiedzeniePl& u, int a, TCustomWypGrupa& group) {
    const auto rowOf = [&](std::span<const TCaseNarrowing> rows) -> const TCaseNarrowing* {
        for (const TCaseNarrowing& row : rows) {
            if (group.Cases == row.Cases) return &row;
        }
        return nullptr;
    };
    // Most groups stand in cases neither table narrows nor in a plural
    // case: nothing changes for them, and whether a preposition leads them
    // (a read of the word before) is asked only of the others.
    const bool narrowed = rowOf(kAfterNoPhrase) != nullptr;
    if (!narrowed && !beginsWithPluralCase(group.Cases)) return;
    if (group.IsPrepositional()) return;
    if (narrowed) {
        const int b = a - 1;
        const int f = u.GroupFirst(b);
        const bool quantity = u.TextInList(b, kQuantityWords);
        const bool afterPhrase = u.InPhraseGroup(f) && !u.TextInList(f, GroupEndingPronouns());
        if (const TCaseNarrowing* row = rowOf(afterPhrase ? std::span(kAfterPhrase) : std::span(kAfterNoPhrase)))
            group.Cases = quantity ? row->AfterQuantity : row->Otherwise;
    }
    if (beginsWithPluralCase(group.Cases)) group.Number = 2;
}

}  // namespace

void TWypowiedzeniePl::AttachSpecialWords() { AttachSpecialWordsPolish(); }

void TWypowiedzeniePl::ResolvePrepositions() {
    for (int i = 0; i < Words.Count(); ++i) {
        if (!IsPhraseFirst(i)) continue;
        // A day, its month in the genitive and a year: "5 maja 2005".
        if ((HasFlag(i, WordFlag::LICZ) || HasFlag(i, WordFlag::OrdinalPeriod)) && IsSingleWordPhrase(i) &&
            HasFlag(i + 1, WordFlag::Month) && IsSingleWordPhrase(i + 1) && GroupCaseAgrees(i + 1, "2", false)) {
            Words.DeleteGroup(groupOf(i)->Index());
            TCustomWypGrupa& date = *groupOf(i + 1);
            date.SetFirstWord(i);
            if (HasFlag(i + 2, WordFlag::LICZ) && HasFlag(i + 2, WordFlag::Year) && IsSingleWordPhrase(i + 2)) {
                Words.DeleteGroup(groupOf(i + 2)->Index());
                date.SetLastWord(i + 2);
            }
        }
        if (ClassIs(i - 1, WordClass::Preposition)) {
            ChoosePolishPrepositionSense(i);
        } else {
            AgreeGroupAfterQuantity(i);
        }
    }
}

void TWypowiedzeniePl::ChoosePolishPrepositionSense(int a) {
    const int p = a - 1;
    const TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    if (!IsWordIndex(p) || !group) return;
    const CaseSet cases = group->Cases;
    TWypSlowoPl& preposition = Words.WordAt(p);
    const std::string text = preposition.Text;

    for (const TPrepositionSenses& row : kSensesByCase) {
        if (!IsInWordList(text, row.Prepositions)) continue;
        for (const TSenseByCase& sense : row.Senses) {
            if (!sense.Cases.empty() && meets(cases, sense.Cases)) {
                SetWordKey(p, text + sense.Digit);
                return;
            }
        }
        SetWordKey(p, text + row.Fallback);
        // The key first: the look-up under it would give the word the
        // cases of its reading.
        preposition.Cases = row.GovernedCases;
        return;
    }

    const TWypSlowoPl& head = Words.WordAt(a);
    if (text == "z" || text == "ze") {
        char digit = '1';
        if (meets(cases, "5E")) {
            digit = '1';  // with: "z nim", "z dwoma"
        } else if (head.WordClass == WordClass::Numeral) {
            // A numeral decides alone: of (a part of) a quantity, or about
            // ("z pięć" = some five).
            if (!meets(cases, "25BE")) {
                digit = '3';
            } else {
                digit = meets(cases, "2B") && IsSingleWordPhrase(a) ? '4' : '2';
            }
        } else if (meets(cases, "2B")) {
            digit = '2';  // from: "z domu"
        } else if (head.HasFlag(WordFlag::RawToken)) {
            digit = '5';
        }
        SetWordKey(p, std::string("z") + digit);
        return;
    }

    if (text == "za") {
        // "za" before an adjective or adverb is "too" ("za duży") where the
        // case does not make it a place or a price.
        const int c = head.Category;
        const bool modifier = (c >= 77 && c <= 99) || c == kPolishAdverbCategory || InByteSet(c, ParticipleCategories);
        char digit = '7';
        if (meets(cases, "5E")) {
            digit = modifier ? '2' : '1';
        } else if (meets(cases, "4D")) {
            digit = modifier ? '4' : '3';
        } else if ((modifier || c == 210 || c == 216) &&
                   head.Meanings.FindGrammarCodeOfClass(WordClass::Determiner) != "96") {
            digit = '5';
        } else if (meets(cases, "2B")) {
            digit = '6';
        }
        SetWordKey(p, std::string("za") + digit);
    }
    // Every other preposition has one sense.
}

void TWypowiedzeniePl::AgreeGroupAfterQuantity(int a) {
    // A word of no phrase group has nothing to agree or to narrow.  The
    // two passes that call this ask it of every phrase: the group is found
    // once, and the group before the comma only after a comma.
    TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    if (!group) return;
    // An adjective phrase after a comma describes the noun before it: "dom,
    // stary i piękny".
    const int b = a - 2;
    if (TextIs(a - 1, ",")) {
        TCustomWypGrupa* before = groupOfLevel(b, GroupLevel::Phrase);
        if (before && IsObjectOfVerb(a) && CategoryIn(b, NominalCategories())) {
            CaseSet shared = CommonChars(before->Cases, group->Cases);
            shared = CommonChars(shared, GetAgreementCaseSet(b, a));
            if (!shared.empty()) {
                before->Cases = shared;
                group->Cases = shared;
                group->Gender = before->Gender;
                group->Number = before->Number;
                group->IncludeRole(PhraseRole::G);
            }
        }
    }
    // Agreeing changes no word's group.
    narrowCasesAfterQuantity(*this, a, *group);
}

void TWypowiedzeniePl::SetCaseAfterQuantityPolish(int a) {
    if (TCustomWypGrupa* phrase = groupOfLevel(a, GroupLevel::Phrase)) narrowCasesAfterQuantity(*this, a, *phrase);
}
