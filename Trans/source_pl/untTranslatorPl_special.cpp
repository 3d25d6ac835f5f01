// Words that change the grouping of a Polish sentence once the groups are
// built: the possessives "jego", "jej", "ich" join the phrase of their noun;
// "prawie" is "almost" or a form of "prawo"; "panie" is the vocative of
// "pan" or the plural of "pani"; "koło", "niedaleko", "blisko" and
// "wewnątrz" become prepositions before a genitive.

#include "untTranslatorPl.h"

#include "untEngineText.h"
#include "untWordLists.h"

namespace {

constexpr TLiteralWordList kPossessivePronouns{"<jego><jej><ich>"};
constexpr TLiteralWordList kPrepositionalAdverbs{"<niedaleko><blisko><wewnątrz>"_e};
// "ich" (and its transliterated twin "ih") is also the genitive and
// accusative of "oni", which a verb governs without a noun after it.
constexpr TLiteralWordList kPluralPossessives{"<ich><ih>"};
// The personal and indefinite pronouns after which "ich" is the object of
// the verb that follows ("my ich widzimy"), with their Russian
// transliterations.
constexpr TLiteralWordList kSubjectPronouns{
    "<ja><ty><Ty><on><ona><ono><my><wy><Wy><oni><one><ja0><ty0><on0><on2><on30><on31><ona0><ona2>"
    "<ona30><ona31><ono0><ono3><ono32><my0><wy0><kto><co><nikt><nic><ktoś><coś><ktokolwiek><cokolwiek>"
    "<kto bądź><co bądź><wszystko><â><ty><on><ona><ono><my><vy><oni><kto><kto-to><kto-nibud'>"
    "<kto-libo><koe-kto><nekto><nikto><čto><čto-to><čto-nibud'><čto-libo><koe-čto><nečto><ničto>"_e};
constexpr TLiteralWordList kSmallNumerals{"<dwa><trzy><cztery>"};

constexpr int kAdjectiveCategory = 81;
constexpr int kPluralAdjectiveCategory = 83;
constexpr int kPrepositionCategory = 211;
// A meaning neither preferred nor dispreferred, and one preferred.
constexpr int kNeutralWeight = 50;
constexpr int kPreferredWeight = 100;

const TByteSet& nounCategories() {
    static const TByteSet set = CategoryRanges({{1, 64}, {68, 75}});
    return set;
}

}  // namespace

void TWypowiedzeniePl::AttachSpecialWordsPolish() {
    for (int i = 0; i < Words.Count(); ++i) {
        // The single words are told by their text alone, compared in place:
        // the stage asks it of every word.
        const std::string& text = Words.WordAt(i).Text;
        if (IsInWordList(text, kPossessivePronouns)) {
            AttachPossessivePronoun(i);
        } else if (text == "prawie") {
            AttachPrawie(i);
        } else if (text == "panie") {
            ResolvePanie(i);
        } else if (IsInWordList(text, kPrepositionalAdverbs) && GroupCaseAgrees(i + 1, "2B", false)) {
            // "niedaleko domu": near the house.
            Words.WordAt(i).ChooseMeaningOfClass(WordClass::Preposition);
            groupOf(i + 1)->SetKind(PhraseRole::P);
        } else if (text == "koło"_e) {
            AttachKolo(i);
        }
    }
}

namespace {

// Takes word A out of its group, which keeps its other words: a one-word
// group goes, a longer one loses its edge word.
void releaseFromGroup(TWypSlowaPl& words, TCustomWypGrupa* group, int a) {
    if (!group) return;
    if (group->FirstWord == group->LastWord) {
        words.DeleteGroup(group->Index());
    } else if (group->FirstWord == a) {
        group->SetFirstWord(a + 1);
    } else if (group->LastWord == a) {
        group->SetLastWord(a - 1);
    }
}

}  // namespace

void TWypowiedzeniePl::AttachPossessivePronoun(int a) {
    if (!IsWordIndex(a)) return;
    const std::string text = Words.WordAt(a).Text;
    const bool plural = IsInWordList(text, kPluralPossessives);
    const auto finiteVerb = [&](int i) { return CategoryIn(i, FiniteVerbCategories()); };
    if (InPhraseGroup(a - 1) && CategoryIn(a - 1, NominalCategories()) && !InPhraseGroup(a + 1)) {
        // After its noun: "dom jego".
        TCustomWypGrupa* noun = groupOf(a - 1);
        if (groupOf(a) != noun) releaseFromGroup(Words, groupOf(a), a);
        noun->SetLastWord(a);
        SetWordKey(a, text + "3");
    } else if (ClassIs(a - 1, WordClass::Pronoun)) {
        SetWordKey(a, text + "3");
    } else if (InPhraseGroup(a + 1)) {
        // Before its noun: "jego dom".  After a verb "ich" may still be the
        // verb's object; it keeps its key.
        if (a > 0 && ClassIs(a - 1, WordClass::Verb)) {
            if (!plural) SetWordKey(a, text + "2");
        } else {
            SetWordKey(a, text + "3");
        }
        TCustomWypGrupa* noun = groupOf(a + 1);
        if (groupOf(a) != noun) {
            releaseFromGroup(Words, groupOf(a), a);
            noun->SetFirstWord(a);
        }
    } else if (plural) {
        const bool verbAfter = finiteVerb(a + 1) || (TextInList(a + 1, NegationWords()) && finiteVerb(a + 2));
        const bool contentBefore = ClassIn(a - 1, WordClassBit(WordClass::Noun) | WordClassBit(WordClass::Verb) |
                                                      WordClassBit(WordClass::Adjective));
        if (finiteVerb(a - 1) || (TextInList(a - 1, kSubjectPronouns) && verbAfter) ||
            (finiteVerb(a + 1) && !contentBefore)) {
            SetWordKey(a, text + "2");
        }
    }
}

void TWypowiedzeniePl::AttachPrawie(int a) {
    if (!IsWordIndex(a)) return;
    TWypSlowoPl& word = Words.WordAt(a);
    static const TByteSet adverb = CategoryRanges({{kPolishAdverbCategory, kPolishAdverbCategory}});
    // After a preposition it is the noun: "w prawie" (in law).
    if (ClassIs(a - 1, WordClass::Preposition) && !InGroup(a)) {
        word.ChooseMeaningInCategories(nounCategories(), false);
        word.Meanings.SetWeights(kNeutralWeight, 0);
        BuildNominalGroup(a);
    } else if (InPrepositionalPhrase(a) && !IsSingleWordPhrase(a)) {
        word.ChooseMeaningInCategories(nounCategories(), false);
        word.Meanings.SetWeights(kNeutralWeight, 0);
    } else {
        word.ChooseMeaningInCategories(adverb, false);
        word.Meanings.SetWeights(kNeutralWeight, 0);
    }
}

void TWypowiedzeniePl::ResolvePanie(int a) {
    if (!IsWordIndex(a)) return;
    const auto comma = [&](int i) { return TextIs(i, ","); };
    const TCustomWypGrupa* next = groupOfLevel(a + 1, GroupLevel::Phrase);
    const bool vocative =
        (comma(a - 1) && (comma(a + 1) || a == Count() - 1)) || GroupCaseAgrees(a - 1, "7", false) ||
        GroupCaseAgrees(a + 1, "7", false) || TextIs(a - 1, "o", true, true) ||
        CategoryIs(a - 1, kAdjectiveCategory) || CategoryIs(a + 1, kAdjectiveCategory) ||
        (CategoryIn(a + 1, nounCategories()) && next && next->Gender == Gender::MasculinePersonal);
    static const TByteSet pluralVerbs = CategoryRanges({{106, 106}, {122, 122}, {135, 135}, {141, 141}});
    bool plural = false;
    CaseSet pluralCases = "AD";
    if (!vocative) {
        plural = CategoryIs(a - 1, kPluralAdjectiveCategory) || CategoryIs(a + 1, kPluralAdjectiveCategory) ||
                 ClassIs(a - 1, WordClass::Numeral) || TextInList(a - 1, kSmallNumerals) ||
                 (CategoryIn(FindClauseVerb(a), pluralVerbs) && !comma(a - 1) && !comma(a + 1) &&
                  FindSubjectWord(a, true) == a);
        if (!plural && (InVerbGroup(a - 1) || InVerbGroup(a + 1))) {
            plural = true;
            pluralCases = "AD7";
        }
    }
    TWypSlowoPl& word = Words.WordAt(a);
    if (plural && pluralCases == "AD7") word.Meanings.SetWeights(kPreferredWeight, -1);
    word.ChooseMeaningByHeadword(plural ? "pani" : "pan", false);
    word.Cases = plural ? pluralCases : CaseSet("7");
    word.Gender = plural ? Gender::Feminine : Gender::MasculinePersonal;
    if (TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase)) {
        group->Cases = word.Cases;
        group->Gender = word.Gender;
    }
}

void TWypowiedzeniePl::AttachKolo(int a) {
    if (!IsWordIndex(a)) return;
    // The phrase "koło" would govern: the first word after it past adverbs
    // outside groups and sentence adverbs, when its phrase can be genitive;
    // -1 otherwise.
    const auto genitiveAfter = [&]() {
        int x = a + 1;
        while (IsWordIndex(x) &&
               ((ClassIs(x, WordClass::Adverb) && !InGroup(x)) || TextInList(x, AdverbsOutsideGroups()))) {
            ++x;
        }
        return GroupCaseAgrees(x, "2B", false) ? x : -1;
    };
    // 0 the preposition; 1 the noun; 2 the preposition, sure; 3 the noun,
    // sure.
    int b = 0;
    if (TCustomWypGrupa* own = groupOfLevel(a, GroupLevel::Phrase)) {
        b = 3;
        if (own->FirstWord == own->LastWord) {
            // "koło domu": near the house.  A lone "koło" that governs
            // nothing stays the wheel ("to jest koło"): the group goes only
            // when a genitive phrase takes its place.
            const int x = genitiveAfter();
            if (x >= 0) {
                Words.DeleteGroup(own->Index());
                for (int y = a + 1; y < x; ++y) releaseFromGroup(Words, groupOf(y), y);
                TCustomWypGrupa& governed = *groupOf(x);
                governed.SetFirstWord(a + 1);
                governed.Cases = CommonChars(governed.Cases, "2B");
                governed.SetKind(PhraseRole::P);
                b = 2;
            }
        } else if (own->LastWord == a) {
            // "duże koło samochodu": the wheel of a car.
            b = genitiveAfter() >= 0 ? 1 : 3;
        }
    }
    TWypSlowoPl& word = Words.WordAt(a);
    static const TByteSet preposition = CategoryRanges({{kPrepositionCategory, kPrepositionCategory}});
    word.ChooseMeaningInCategories(b == 1 || b == 3 ? nounCategories() : preposition, false);
    if (b == 2 || b == 3) word.Meanings.SetWeights(kNeutralWeight, 0);
}
