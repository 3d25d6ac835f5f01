// The choice among the readings of a Spanish word form that belongs to two
// word classes ("este" east or this, "era" a noun or a form of ser, "canto"
// a noun or a verb, "la" an article or a pronoun): the look-up leaves every
// reading on the word, ordered by weight, and the neighbours decide which one
// comes to the front.

#include "untTranslatorEs.h"

#include "untUtils.h"
#include "untWordLists.h"

namespace {

const TByteSet kNouns = CategoryRanges({{1, 19}});
// The finite verb forms.
const TByteSet kVerbs = CategoryRanges({{81, 179}});
// Nouns, determiners, adjectives and numerals.
const TByteSet kNominals = CategoryRanges({{1, 19}, {31, 49}, {51, 69}, {215, 215}});
// Adjectives and participles.
const TByteSet kAdjectival = CategoryRanges({{51, 69}, {181, 182}, {191, 198}});
const TByteSet kPronouns = CategoryRanges({{201, 210}});
const TByteSet kPrepositions = SetOf<256>({211, 221});
const TByteSet kDeterminers = CategoryRanges({{31, 49}});
const TByteSet kInfinitive = SetOf<256>({80});
const TByteSet kAdverb = SetOf<256>({250});


constexpr TLiteralWordList kArticles{"<el><la><los><las><un><una><unos><unas>"};

}  // namespace

void TWypowiedzenieEs::DisambiguateWordClasses() {
    for (int a = 0; a < Words.Count(); ++a) ResolveSpecialWords(a);
    for (int a = 0; a < Words.Count(); ++a) ResolveNounVerb(a);
    for (int a = 0; a < Words.Count(); ++a) {
        if (IsInWordList(Words.WordAt(a).Text, "<lo><la><los><las>"_wl)) ResolveArticleOrPronoun(a);
    }
}

void TWypowiedzenieEs::ResolveSpecialWords(int a) {
    if (!IsWordIndex(a)) return;
    TWypSlowoEs& word = Words.WordAt(a);
    // A view, read only by the tests below before any reading changes: it
    // compares the lengths first, where a string against a C literal
    // compares bytes for every word.
    const std::string_view t = word.Text;
    if (t == "este") {
        // "el este de España": the east; "este libro": this.
        const bool noun = TextInList(a - 1, "<el><del><al>"_wl) && !AnyCategoryIn(a + 1, kNouns, false, false);
        word.ChooseMeaningInCategories(noun ? kNouns : CategoryRanges({{31, 49}, {51, 69}}), false);
        word.IncludeFlag(WordFlag::EsteReadingChosen);
    } else if (t == "era") {
        if (!TextInList(a - 1, "<una><la>"_wl) && !ClassIs(a - 1, WordClass::Preposition)) return;
        word.Meanings.SetWeights(50, -1);
        word.ChooseMeaningInCategories(kNouns, false);
        word.IncludeFlag(WordFlag::ClassDecided);
    } else if (t == "hace") {
        // "hace dos años": ago.
        if (!(HasFlag(a + 1, WordFlag::LICZ) || CategoryIs(a + 1, kSpanishNumeralCategory)) ||
            !TextInList(a + 2, "<años><meses><días>"_wl)) {
            return;
        }
        word.Meanings.SetWeights(50, -1);
        word.ChooseMeaningInCategories(kPrepositions, false);
        word.IncludeFlag(WordFlag::ClassDecided);
    } else if (t == "que") {
        if (!TextInList(a - 1, "<el><la><los><las>"_wl)) return;
        word.Meanings.SetWeights(50, -1);
        word.ChooseMeaningInCategories(kPronouns, false);
    } else if (t == "bajo") {
        if (!CategoryIn(a + 1, CategoryRanges({{31, 49}, {kSpanishArticleCategory, kSpanishArticleCategory}}))) return;
        word.ChooseMeaningInCategories(kPrepositions, false);
        word.IncludeFlag(WordFlag::ClassDecided);
    } else if (t == "son") {
        // "el son": the sound; otherwise a form of ser.
        const bool noun = TextInList(a - 1, "<el><un>"_wl);
        word.ChooseMeaningInCategories(noun ? kNouns : CategoryRanges({{80, 198}}), false);
        DetectGenderNumber(a, true);
        DetectPersonAndVerbForm(a);
        word.IncludeFlag(WordFlag::ClassDecided);
    } else if (t == "bastante") {
        if (!CategoryIn(a + 1, CategoryRanges({{51, 69}, {181, 182}, {191, 198}, {250, 250}}))) return;
        word.ChooseMeaningInCategories(kAdverb, false);
    }
}

void TWypowiedzenieEs::ResolveNounVerb(int a) {
    if (!IsWordIndex(a)) return;
    TWypSlowoEs& word = Words.WordAt(a);
    if (word.Meanings.Count() < 2 || word.Meanings.GetItem(0).IsFromUserDictionary() ||
        word.HasFlag(WordFlag::ClassDecided)) {
        return;
    }
    const TByteSet s = word.Meanings.CollectCategorySets(false, false);
    auto meets = [&](const TByteSet& set) { return (s & set).any(); };
    const int first = word.Meanings.GetItem(0).Category;
    // The reading of Set comes to the front, decided.  A word without such a
    // reading keeps what it has: nothing was decided.
    auto fix = [&](const TByteSet& set) {
        if (!word.ChooseMeaningInCategories(set, false)) return;
        word.Meanings.GetItem(0).Weight = 100;
        DetectGenderNumber(a, true);
        DetectPersonAndVerbForm(a);
        word.IncludeFlag(WordFlag::ClassDecided);
    };

    if (meets(kVerbs) && meets(kNominals) && (InByteSet(first, kNominals) || InByteSet(first, kVerbs))) {
        bool verb = TextInList(a - 1, "<me><te><se><nos><os><le><les><no>"_wl);
        bool nominal =
            ClassIs(a - 1, WordClass::Preposition) || HasFlag(a - 1, WordFlag::Article) ||
            (CategoryIs(a - 1, kSpanishArticleCategory) && ClassIs(a - 2, WordClass::Preposition)) ||
            CategoryIn(a - 1, kDeterminers) || TextInList(a - 1, "<mi><tu><su><uno><una><unas><unos>"_wl) ||
            TextInList(a - 1, "<diferente><diferentes><diverso><otros><otras>"_wl) || CategoryIn(a - 1, kVerbs) ||
            (TextInList(a - 1, kArticles) && ArticleFitsCategories(wordAt(a - 1).Text, word.Text, s, a - 1));
        if (!verb && !nominal) {
            if (meets(kNouns)) {
                // "vio grandes cantos": an agreeing adjective after a verb or
                // a preposition.
                nominal = CategoryIn(a - 2, CategoryRanges({{81, 179}, {211, 211}, {221, 221}})) &&
                          CategoryIn(a - 1, kAdjectival) && GenderAndNumberCompatible(a - 1, a, false);
            } else if (meets(SetOf<256>({53, 57, 63}))) {
                // A plural adjective after an agreeing noun.
                nominal = CategoryIn(a - 1, kNouns) && GenderAndNumberCompatible(a - 1, a, false);
            } else if (meets(SetOf<256>({55, 61})) && CategoryIs(a - 1, 5) &&
                       (IsWordIndex(FindCategory(a - 1, kVerbs, true)) ||
                        IsWordIndex(FindCategory(a + 1, kVerbs, false)))) {
                // A feminine adjective after a feminine noun, when the
                // sentence has its verb elsewhere: the nominal readings are
                // preferred, but nothing is decided.
                word.ChooseMeaningInCategories(kNominals, false);
                word.WeightCategories(CategoryRanges({{1, 19}, {31, 49}, {51, 69}, {81, 179}, {215, 215}}), 100);
            }
        }
        if (nominal) {
            fix(kNominals);
        } else if (verb) {
            fix(kVerbs);
        }
        return;
    }

    if (meets(kInfinitive) && meets(kNominals) && (InByteSet(first, kNominals) || first == 80)) {
        bool verb = TextInList(a - 1, "<a><de><por><para><los><las>"_wl) ||
                    (TextInList(a - 2, "<a><de>"_wl) && TextInList(a - 1, "<lo><la><los><las>"_wl));
        bool nominal = CategoryIs(a - 1, 31) || CategoryIs(a - 1, 41) || TextInList(a - 1, "<del><el><un><en>"_wl);
        // "a el haber sido": the auxiliary before a participle.
        if (word.Text == "haber" && TextIs(a - 2, "a") && TextIs(a - 1, "el") && CategoryIs(a + 1, 191)) {
            verb = true;
            nominal = false;
        }
        if (nominal) {
            fix(kNominals);
        } else if (verb) {
            fix(kInfinitive);
        }
    }
}

void TWypowiedzenieEs::ResolveArticleOrPronoun(int a) {
    if (!IsWordIndex(a)) return;
    TWypSlowoEs& word = Words.WordAt(a);
    if (word.HasFlag(WordFlag::Z) || word.HasFlag(WordFlag::Article)) return;
    // "lo vi", "se la das": a verb after the clitics makes them pronouns.
    if (CategoryIn(SkipClitics(a, false), kVerbs)) {
        if (!InByteSet(word.Category, kPronouns)) word.ChooseMeaningInCategories(kPronouns, false);
    } else {
        word.SelectCategory(kSpanishArticleCategory, true);
    }
}

void TWypowiedzenieEs::ResolveNounAdjective(int a) {
    if (!IsWordIndex(a)) return;
    TWypSlowoEs& word = Words.WordAt(a);
    if (word.Meanings.Count() < 2 || word.Meanings.GetItem(0).IsFromUserDictionary() || InVerbGroup(a)) return;
    const TByteSet s = word.Meanings.CollectCategorySets(false, false);
    static const TByteSet kNounOrAdjectival = CategoryRanges({{1, 19}, {51, 69}, {181, 182}, {191, 198}});
    if (!(s & kNouns).any() || !(s & kAdjectival).any() ||
        !InByteSet(word.Meanings.GetItem(0).Category, kNounOrAdjectival)) {
        return;
    }
    // "el todo"; "América del Sur" reads "sur" after its noun.
    if (word.Text == "todo" || TextInList(a + 1, "<este><norte><sur><sudeste><oeste>"_wl)) return;

    enum class Choice { None, Noun, Adjective };
    Choice choice = Choice::None;
    const bool afterConjunction = TextInList(a - 1, "<e><y><o><u>"_wl);
    if (TextInList(a - 1, "<más><menos>"_wl) ||
        (TextInList(a, "<grande><grandes><principal><principales><fiel><fieles>"_wl) &&
         AnyCategoryIn(a + 1, kNouns, false, false) && AnyCategoryIn(a + 1, kAdjectival, false, false)) ||
        CategoryIn(a - 1, kNouns) || CategoryIn(a + 1, kNouns)) {
        choice = Choice::Adjective;
    } else if (CategoryIn(a - 1, kAdjectival) || CategoryIn(a + 1, kAdjectival) ||
               CategoryIn(a - 1, CategoryRanges({{31, 49}, {kSpanishNumeralCategory, kSpanishArticleCategory}})) ||
               (afterConjunction && CategoryIn(a - 2, kNouns))) {
        choice = Choice::Noun;
    } else if (afterConjunction && CategoryIn(a - 2, kAdjectival)) {
        choice = Choice::Adjective;
    } else if (ClassIs(a - 1, WordClass::Preposition)) {
        choice = Choice::Noun;
    }

    if (choice != Choice::None) {
        word.IncludeFlag(WordFlag::ClassDecided);
    } else if (TextInList(a, "<soldado><soldados>"_wl)) {
        choice = Choice::Noun;
    } else if (!TextIs(a - 1, "como")) {
        choice = Choice::Adjective;
    } else {
        return;
    }
    word.ChooseMeaningInCategories(choice == Choice::Noun ? kNouns : kAdjectival, false);
    word.Meanings.GetItem(0).Weight = 100;
    DetectGenderNumber(a, true);
    DetectPersonAndVerbForm(a);
}
