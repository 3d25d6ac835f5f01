// Once the verb groups and noun phrases stand, some readings show themselves
// wrong (a noun that takes an object is a verb, a verb after "ser" is an
// adjective); the verb groups learn whether they are negated, which Polish
// marks with "nie" also after "nunca" or "nadie"; and "que" and "qué" take
// the homonym key that their context asks for.

#include "untTranslatorEs.h"

#include "untUtils.h"
#include "untWordLists.h"

namespace {

const TByteSet kNouns = CategoryRanges({{1, 19}});
const TByteSet kNounsAndAdjectives = CategoryRanges({{1, 19}, {51, 69}});
const TByteSet kAdjectives = CategoryRanges({{51, 69}});
const TByteSet kFiniteVerbs = CategoryRanges({{81, 179}});
const TByteSet kDeterminersAndArticles = CategoryRanges({{31, 49}, {216, 216}});
const TByteSet kPrepositions = SetOf<256>({211, 221});
const TByteSet kSingularNouns = SetOf<256>({1, 2, 5, 6, 11, 12});
const TByteSet kPluralNouns = SetOf<256>({2, 3, 6, 7, 8, 12, 13});
const TByteSet kMasculineNouns = CategoryRanges({{1, 3}, {11, 13}});
const TByteSet kFeminineNouns = CategoryRanges({{5, 8}, {11, 13}});

// "ningún" with its accent, as Spanish writes it, and without, as a page
// may.
constexpr TLiteralWordList kNegativeWords{
    "<jamás><ningún><ningun><ningunos><nunca><nada><nadie><nunca jamás><nunca más><en ninguna parte>"_e};
// Skipped between "que" and its verb.
constexpr TLiteralWordList kNoAndClitics{
    "<no><me><te><se><nos><os><le><les><lo><la><los><las><lo2><la2><los2><las2>"};
// Labels of the transitive verb entries.
constexpr TLiteralWordList kTransitiveLabels{"<4><45><54>"};

TGroupLevelSet verbLevel() {
    TGroupLevelSet levels;
    levels.set(GroupLevel::Verb);
    return levels;
}

}  // namespace

void TWypowiedzenieEs::ResolveNegationAndQue() {
    for (int a = 0; a < Words.Count(); ++a) ReviseVerbAndAdjectiveReadings(a);
    for (int a = 0; a < Words.Count(); ++a) {
        const TWypSlowoEs& word = Words.WordAt(a);
        // Read only by the tests, before any rule runs (as in the special
        // words: a view compares the lengths first).
        const std::string_view text = word.Text;
        if (text == "no") {
            NegateWithNo(a);
        } else if (IsInWordList(word.Text, kNegativeWords)) {
            NegateAfterNegativeWord(a);
        } else if (text == "que") {
            ClassifyQue(a);
        } else if (text == "qué"_e) {
            ResolveInterrogativeQue(a);
        } else if (InByteSet(word.Category, kNouns)) {
            AgreeNounWithPhrase(a);
        }
    }
}

void TWypowiedzenieEs::ReviseVerbAndAdjectiveReadings(int a) {
    if (!IsWordIndex(a)) return;
    TWypSlowoEs& word = Words.WordAt(a);
    TZnaczenia& meanings = word.Meanings;
    const bool severalMeanings = meanings.Count() > 1 && !meanings.GetItem(0).IsFromUserDictionary();

    // A noun followed by a determiner phrase is a verb taking it as object.
    // The walk past the adverbs is taken only for such a noun: the pass
    // asks every word.
    auto phraseAfter = [&] {
        const int b = SkipAdverbs(a + 1, false);
        return CategoryIn(b, kDeterminersAndArticles) && IsPhraseFirst(b) && !IsSingleWordPhrase(b);
    };
    if (severalMeanings && IsSingleWordPhrase(a) && CategoryIn(a, kNounsAndAdjectives) && phraseAfter()) {
        int c = 1;
        while (c < meanings.Count() && !InByteSet(meanings.GetItem(c).Category, kFiniteVerbs)) ++c;
        if (c >= meanings.Count()) return;
        const TTransSlownikPodrekordy& records = meanings.GetItem(c).Entry->SubRecords;
        if (records.Count() == 0 || !IsInWordList(records.GetItem(0)->Label, kTransitiveLabels)) return;
        meanings.GetItem(0).Weight = 100;
        meanings.GetItem(c).Weight = 100;
        word.ChooseMeaning(c, false);
        if (TCustomWypGrupa* phrase = groupOfLevel(a, GroupLevel::Phrase)) {
            Words.DeleteGroup(Words.IndexOfGroup(phrase));
        }
        DetectGenderNumber(a, true);
        DetectPersonAndVerbForm(a);
        BuildVerbGroup(a);
        return;
    }

    // A verb after a copula is a predicative adjective.
    if (meanings.Count() < 2 || meanings.GetItem(0).IsFromUserDictionary() || !IsSingleWordVerbGroup(a) ||
        !meanings.HasCategoryIn(kAdjectives) || !InVerbGroup(a - 1)) {
        return;
    }
    const int copula = GroupFirst(a - 1);
    const TCustomWypSlowo& before = wordAt(a - 1);
    const bool afterCopula =
        TextEquals(copula, "ser") || TextEquals(copula, "estar") || before.ParticipleAfterHaber == 2 ||
        before.ParticipleAfterCopula == 2 ||
        (TextInList(a - 1, "<ser><estar>"_wl) &&
         ((TextEquals(a - 3, "ir") && TextEquals(a - 2, "a")) ||
          (TextEquals(a - 3, "acabar") && TextEquals(a - 2, "de"))));
    if (!afterCopula) return;
    word.ChooseMeaningInCategories(kAdjectives, false);
    DetectGenderNumber(a, true);
    if (TCustomWypGrupa* verbGroup = groupOfLevel(a, GroupLevel::Verb)) {
        Words.DeleteGroup(Words.IndexOfGroup(verbGroup));
    }
    BuildNounPhrase(a);
}

void TWypowiedzenieEs::NegateWithNo(int a) {
    const int k = SkipClitics(a + 1, false);
    TCustomWypGrupa* verbGroup = k > a ? groupOfLevel(k, GroupLevel::Verb) : nullptr;
    if (!verbGroup) return;
    wordAt(a).IsOutput = false;
    verbGroup->NegationCount = 1;
}

void TWypowiedzenieEs::NegateAfterNegativeWord(int a) {
    const int k = FindGroupWord(a + 1, verbLevel(), TRoleSet{}, false, false, false);
    if (TCustomWypGrupa* verbGroup = groupOfLevel(k, GroupLevel::Verb)) verbGroup->NegationCount = 1;
}

void TWypowiedzenieEs::ClassifyQue(int a) {
    if (!IsWordIndex(a) || !wordAt(a).IsOutput) return;
    auto finiteVerbFollows = [&](int q) { return CategoryIn(SkipTexts(q + 1, kNoAndClitics, false), kFiniteVerbs); };
    TWypSlowoEs& word = Words.WordAt(a);

    std::string_view key;
    const int beforeAdverbs = SkipAdverbs(a - 1, true);
    if (TextInList(a - 1, "<el><la><los><las>"_wl)) {
        key = "que3";
    } else if (a == 0) {
        key = "que11";
    } else if (InPhraseGroup(beforeAdverbs)) {
        bool verbBefore = false;
        for (int i = 0; i < a && !verbBefore; ++i) verbBefore = InVerbGroup(i);
        key = finiteVerbFollows(a) || !verbBefore ? "que3" : "que2";
    } else if (ClassIs(a - 1, WordClass::Preposition)) {
        key = "que4";
    } else if ((TextInList(a - 2, "<más><menos>"_wl) &&
                ClassIn(a - 1, WordClassBit(WordClass::Adjective) | WordClassBit(WordClass::Adverb))) ||
               TextInList(a - 1, "<mejor><peor><mayor><menor>"_wl)) {
        key = "que5";
    } else if (TextInList(a - 1, "<y><o>"_wl) && finiteVerbFollows(a)) {
        // A coordinated "que" repeats the key of the one it continues.
        const int earlier = FindText(a - 2, "<que>", false, true, true);
        if (earlier < 0 || !finiteVerbFollows(earlier)) return;
        const std::string earlierKey = wordAt(earlier).Text;
        SetHomonymKey(a, earlierKey);
        // After SetSourceText, which resets the forced gender of a word it
        // cannot find.
        if (InPhraseGroup(earlier - 1)) word.ForcedGender = wordAt(GroupHead(earlier - 1)).GetTranslationGender();
        return;
    } else {
        key = "que1";
    }
    SetHomonymKey(a, key);

    if (!TextInList(a, "<que2><que3><que4>"_wl)) return;
    if (!InGroup(a)) {
        const int groupIndex = Words.AddGroup(a, GroupLevel::Phrase);
        if (groupIndex < 0) return;
        Words.GetGroup(groupIndex).SetKind(ClassIs(a - 1, WordClass::Preposition) ? PhraseRole::P : PhraseRole::X);
    }
    if (TextInList(a, "<que3><que4>"_wl) && IsSingleWordGroup(a)) {
        groupOf(a)->IncludeRoles(SetOf<PhraseRole::Count>({PhraseRole::M, PhraseRole::WD}));
    }
}

void TWypowiedzenieEs::ResolveInterrogativeQue(int a) {
    if (!IsSingleWordGroup(a) || !IsPhraseFirst(a + 1) || !CategoryIn(a + 1, kNounsAndAdjectives)) return;
    TCustomWypSlowo& word = wordAt(a);
    word.ExcludeFlag(WordFlag::GroupHead);
    Words.DeleteGroup(Words.IndexOfGroup(groupOf(a)));
    // Without the key in the data the word keeps its own reading.
    if (dictionariesHold("qué2"_e)) LookUpWordAs(a, "qué2"_e, "", 0);
    TCustomWypGrupa* phrase = groupOfLevel(a + 1, GroupLevel::Phrase);
    if (!phrase) return;
    phrase->SetFirstWord(a);
    if (CategoryIn(a - 1, kPrepositions)) phrase->SetKind(PhraseRole::P);
}

void TWypowiedzenieEs::AgreeNounWithPhrase(int a) {
    TCustomWypGrupa* phrase = groupOfLevel(a, GroupLevel::Phrase);
    if (!phrase) return;
    TWypSlowoEs& word = Words.WordAt(a);
    if (word.Meanings.Count() < 2 || word.Meanings.GetItem(0).IsFromUserDictionary()) return;
    TByteSet s = word.Meanings.CollectCategorySets(false, false);
    if (phrase->Number == 1) s &= kSingularNouns;
    if (phrase->Number == 2) s &= kPluralNouns;
    if (phrase->Gender == 1) s &= kMasculineNouns;
    if (phrase->Gender == 2) s &= kFeminineNouns;
    if (s.none() || CategoryIn(a, s) || !word.ChooseMeaningInCategories(s, false)) return;
    word.Meanings.GetItem(0).Weight = 100;
    DetectGenderNumber(a, false);
}
