// The groups the later passes and the Polish generation work on: verb groups
// (a verb with the words of its compound tense or periphrasis, with the
// Polish verb a periphrasis needs forced on its auxiliary) and noun phrases
// (a noun with its articles, determiners, numerals and adjectives, checked
// for agreement on the way; a preposition in front makes the phrase
// prepositional).

#include "untTranslatorEs.h"

#include <string_view>

#include "untGenPlCzasownikN.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

TByteSet rangeOf(std::initializer_list<std::pair<int, int>> ranges) {
    TByteSet s;
    for (auto [first, last] : ranges) {
        for (int c = first; c <= last; ++c) s.set(static_cast<std::size_t>(c));
    }
    return s;
}

constexpr int kParticiple = 191;
constexpr int kGerund = 180;
constexpr int kAdverb = 250;

// Form codes of the whole construction.
constexpr int kFormGerund = 25;
constexpr int kFormPerfectGerund = 26;
constexpr int kFormNearFuture = 21;
constexpr int kFormJustDone = 22;   // added to the verb's own form code
constexpr int kFormCompound = 10;   // added to the auxiliary's form code

const TByteSet& verbForms() {
    static const TByteSet set = rangeOf({{80, 180}});
    return set;
}
const TByteSet& participles() {
    static const TByteSet set = rangeOf({{181, 182}, {191, 198}});
    return set;
}
// Adjectives and participles.
const TByteSet& adjectival() {
    static const TByteSet set = rangeOf({{51, 69}, {181, 182}, {191, 198}});
    return set;
}
const TByteSet& adjectivalOrAdverb() {
    static const TByteSet set = rangeOf({{51, 69}, {181, 182}, {191, 198}, {250, 250}});
    return set;
}
const TByteSet& nouns() {
    static const TByteSet set = rangeOf({{1, 19}});
    return set;
}
const TByteSet& pronouns() {
    static const TByteSet set = rangeOf({{201, 210}});
    return set;
}
const TByteSet& modifiers() {
    static const TByteSet set =
        rangeOf({{31, 49}, {51, 69}, {181, 182}, {191, 198}, {215, 216}});
    return set;
}

// Words that stand for a whole phrase.
constexpr TLiteralWordList kPronounWords{
    "<yo><tú><él><ella><nosotros><nosotras><vosotros><vosotras><ellos><ellas><usted>"
    "<ustedes><me><te><le><nos><os><les><se><mí><tí><ti><sí><conmigo><contigo><consigo>"
    "<éste><ése><esto><eso><aquello><aquél><quien><quienes><quién><quiénes><algo>"
    "<alguien><nada><nadie><el cual><el que>"_e};
// Headwords that modify a noun even where their reading is a pronoun's.
constexpr TLiteralWordList kDeterminerWords{
    "<mi><tu><su><suyo><nuestro><vuestro><alguno><bastante><cierto><cualquiera>"
    "<demasiado><mismo><mucho><ninguno><otro><poco><tal><tanto><todo><cuanto><cuánto>"
    "<cuál><unos><unas><así><cada><qué>"_e};
// Headwords that may follow the noun.
constexpr TLiteralWordList kPostnominalWords{"<alguno><mío><tuyo><nuestro><vuestro><suyo>"_e};

int decided(int value) { return value == 1 || value == 2 ? value : 0; }

}  // namespace

void TWypowiedzenieEs::BuildPhrases() {
    for (int i = 0; i < Words.Count(); ++i) i = BuildVerbGroup(i);
    // Between the verbs and the phrases: whether a word is a noun or an
    // adjective decides where its phrase begins and ends.
    for (int i = 0; i < Words.Count(); ++i) ResolveNounAdjective(i);
    for (int i = 0; i < Words.Count(); ++i) i = BuildNounPhrase(i);
}

int TWypowiedzenieEs::BuildVerbGroup(int a) {
    if (!CategoryIn(a, verbForms()) || InGroup(a)) return a;
    const int b = SkipClass(a + 1, WordClassBit(WordClass::Adverb), false);
    const int groupIndex = Words.AddGroup(a, GroupLevel::Verb);
    if (groupIndex < 0) return a;
    TCustomWypGrupa& group = Words.GetGroup(groupIndex);
    TCustomWypSlowo& verb = wordAt(a);
    TCustomWypSlowo& next = wordAt(b);
    const bool infinitiveFollows = CategoryIs(b + 1, kSpanishInfinitiveCategory);
    TByteSet expected;
    group.SourceFormCode = verb.FormCode;

    if (TextEquals(a, "haber") && AnyCategoryIn(b, SetOf<256>({kParticiple}), false, false)) {
        expected = SetOf<256>({kParticiple});
        group.SetLastWord(b);
        verb.IncludeFlag(WordFlag::PerfectAuxiliary);
        verb.IsOutput = false;
        next.IncludeFlag(WordFlag::PERF);
        next.ParticipleAfterHaber = 2;
        if (verb.FormCode >= 1 && verb.FormCode <= 9) {
            group.SourceFormCode = verb.FormCode + kFormCompound;
        } else if (verb.FormCode == kFormGerund) {
            group.SourceFormCode = kFormPerfectGerund;
        }
    } else if (TextEquals(a, "haber") && TextIs(b, "de") && infinitiveFollows) {
        group.SetLastWord(b + 1);
        verb.ForceTranslation("musieć **71"_e);
        next.IsOutput = false;
    } else if (TextEquals(a, "llegar") && TextIs(b, "a") && infinitiveFollows) {
        group.SetLastWord(b + 1);
        verb.ForceTranslation("zdołać *6"_e);
        next.IsOutput = false;
    } else if (TextEquals(a, "estar") && TextIs(b, "para") && infinitiveFollows) {
        group.SetLastWord(b + 1);
        verb.ForceTranslation("mieć *5 zamiar"_e);
        next.IsOutput = false;
    } else if (TextEquals(a, "estar") && TextIs(b, "por") && infinitiveFollows) {
        group.SetLastWord(b + 1);
        verb.ForceTranslation("być *5"_e);
        next.ForceTranslation("do $2");
        // Polish says "to be for doing": the verbal noun in the genitive.
        wordAt(b + 1).ForcedVerbForm = 9;
        wordAt(b + 1).ForcedCase = GrammaticalCase::Genitive;
    } else if (TextEquals(a, "tener") && TextIs(b, "que") && infinitiveFollows) {
        group.SetLastWord(b + 1);
        verb.ForceTranslation("musieć *5"_e);
        next.IsOutput = false;
    } else if (TextEquals(a, "volver") && TextIs(b, "a") && infinitiveFollows) {
        group.SetLastWord(b + 1);
        verb.ForceTranslation("wrócić *6"_e);
        next.ForceTranslation("by");
    } else if (TextEquals(a, "ir") && TextIs(b, "a") && infinitiveFollows &&
               (verb.FormCode == 1 || verb.FormCode == 2)) {
        group.SetLastWord(b + 1);
        next.IsOutput = false;
        if (verb.FormCode == 1) {
            // "voy a comer": the Polish perfective future of the infinitive.
            group.SourceFormCode = kFormNearFuture;
            verb.IsOutput = false;
            wordAt(b + 1).IncludeFlag(WordFlag::DOK);
        } else {
            verb.ForceTranslation("mieć */3"_e);
        }
    } else if (TextEquals(a, "acabar") && TextIs(b, "de") && infinitiveFollows &&
               (verb.FormCode == 1 || verb.FormCode == 2)) {
        group.SetLastWord(b + 1);
        verb.IsOutput = false;
        next.IsOutput = false;
        group.SourceFormCode = verb.FormCode + kFormJustDone;
        wordAt(b + 1).IncludeFlag(WordFlag::DOK);
        wordAt(b + 1).NotesA.push_back(std::string("właśnie "_e));
    } else if (TextInListExact(a, "<llevar><quedarse><ir><venir><seguir><continuar><estar>"_wl) &&
               AnyCategoryIn(b, SetOf<256>({kGerund}), false, false)) {
        expected = SetOf<256>({kGerund});
        group.SetLastWord(b);
        verb.IsOutput = false;
        next.IncludeFlag(WordFlag::NDK);
        if (TextInListExact(a, "<seguir><continuar>"_wl)) next.NotesA.push_back("nadal ");
    } else if (TextInListExact(a, "<estar><ser>"_wl) && AnyCategoryIn(b, participles(), false, false)) {
        expected = participles();
        group.SetLastWord(b);
        verb.IncludeFlag(WordFlag::Copula);
        next.IncludeFlag(WordFlag::CopulaParticiple);
        next.ParticipleAfterCopula = 2;
        next.IncludeFlag(TextEquals(a, "ser") ? WordFlag::NDK : WordFlag::DOK);
    }

    group.Person = verb.Person;
    group.PersonSet = verb.PersonSet;

    const int last = group.LastWord;
    // Where the auxiliary is written it carries the tense and the person;
    // the infinitive after it stays an infinitive ("muszę wyjść").
    TCustomWypSlowo& lastWord = wordAt(last);
    if (last > a && verb.IsOutput && CategoryIs(last, kSpanishInfinitiveCategory) && lastWord.ForcedVerbForm < 0) {
        lastWord.ForcedVerbForm = pvfLemma;
    }
    if (expected.any() && !CategoryIn(last, expected)) {
        wordAt(last).ChooseMeaningInCategories(expected, false);
        DetectGenderNumber(last, true);
        DetectPersonAndVerbForm(last);
    }
    return last;
}

void TWypowiedzenieEs::PhraseOpening(int w, int& state, int& kind) {
    state = 0;
    kind = 0;
    if (!IsWordIndex(w)) return;
    // Every word that may open a phrase comes here: its category and its
    // lists are read from the word itself.
    const TWypSlowoEs& word = Words.WordAt(w);
    const int category = word.Category;
    auto determiner = [&] { return IsInWordList(word.SourceText, kDeterminerWords, false, false); };
    if (IsInWordList(word.Text, kPronounWords) || (InByteSet(category, pronouns()) && !determiner())) {
        kind = 2;
    } else if (InByteSet(category, modifiers()) || determiner()) {
        state = 1;
        kind = 1;
    } else if (InByteSet(category, nouns())) {
        state = 2;
        kind = 2;
    }
}

bool TWypowiedzenieEs::PhraseAgreement(int i, int& number, int& gender) {
    const int n = decided(wordAt(i).Number);
    const int g = decided(wordAt(i).Gender);
    if ((n && number && n != number) || (g && gender && g != gender)) return false;
    if (!number) number = n;
    if (!gender) gender = g;
    return true;
}

int TWypowiedzenieEs::BuildNounPhrase(int a) {
    if (!IsWordIndex(a) || InGroup(a)) return a;
    int state = 0, kind = 0;
    PhraseOpening(a, state, kind);
    if (kind == 0) return a;
    const int groupIndex = Words.AddGroup(a, GroupLevel::Phrase);
    if (groupIndex < 0) return a;
    TCustomWypGrupa& group = Words.GetGroup(groupIndex);

    int c = a;
    // Every phrase of the list starts with "tod": another word need not put
    // its two texts together to be looked up.
    if (!InGroup(a + 1) && wordAt(a).Text.starts_with("tod") &&
        PhraseInList(a, 2, "<todo el><toda la><todos los><todas las>")) {
        c = a + 1;
        group.SetLastWord(c);
        PhraseOpening(c, state, kind);
    }
    int number = decided(wordAt(c).Number);
    int gender = decided(wordAt(c).Gender);
    int head = kind == 2 ? c : -1;

    if (HasFlag(c, WordFlag::IMIE)) {
        // A first name with the names and surnames after it.
        head = c;
        int last = c;
        while (IsWordIndex(last + 1) && !InGroup(last + 1) && HasFlag(last + 1, WordFlag::IMIE)) ++last;
        while (IsWordIndex(last + 1) && !InGroup(last + 1) && HasFlag(last + 1, WordFlag::NAZW)) ++last;
        group.SetLastWord(last);
        c = last;
        state = 0;
    }

    auto ungrouped = [&](int i) { return IsWordIndex(i) && !InGroup(i); };
    while (state > 0 && ungrouped(c + 1)) {
        int i = c + 1;
        bool goOn = false;
        if (state == 1) {
            if ((CategoryIs(c, kSpanishArticleCategory) &&
                 (CategoryIs(i, kSpanishNumeralCategory) || TextInListExact(i, "<mismo><todo>"_wl))) ||
                (TextInList(c, "<el><la><los><las>"_wl) && TextIs(i, "que")) ||
                (TextInList(c, "<el><la>"_wl) && TextIs(i, "cual")) ||
                (TextInList(c, "<los><las>"_wl) && TextIs(i, "cuales"))) {
                goOn = true;
            } else if (TextInList(c, "<que><cual><cuales>"_wl) || TextInList(i, "<que><cual><cuales>"_wl)) {
                goOn = false;
            } else if (CategoryIn(i, adjectivalOrAdverb())) {
                goOn = true;
            } else if (CategoryIn(i, nouns())) {
                if (kind < 2) {
                    state = 2;
                    kind = 2;
                    head = i;
                    goOn = true;
                }
            } else if (CategoryIs(c, kSpanishNumeralCategory) && CategoryIs(i, kSpanishNumeralCategory)) {
                goOn = true;
            } else if (CategoryIn(c, adjectivalOrAdverb()) && TextInList(i, "<e><y><o><u><,>"_wl)) {
                // Coordinated adjectives: "blanca y (muy) roja".
                if (CategoryIs(i + 1, kAdverb) && CategoryIn(i + 2, adjectival()) &&
                    ungrouped(i + 1) && ungrouped(i + 2)) {
                    i += 2;
                    goOn = true;
                } else if (CategoryIn(c, adjectival()) && CategoryIn(i + 1, adjectival()) &&
                           ungrouped(i + 1)) {
                    i += 1;
                    goOn = true;
                }
            }
        } else {
            if (CategoryIn(i, adjectival())) {
                // A second noun after the adjective ends the phrase.
                state = 1;
                goOn = true;
            } else if (CategoryIs(i, kAdverb) && CategoryIn(i + 1, adjectival()) && ungrouped(i + 1)) {
                i += 1;
                state = 1;
                goOn = true;
            } else if (TextInListExact(i, kPostnominalWords)) {
                goOn = true;
            }
        }
        if (!goOn || !PhraseAgreement(i, number, gender)) break;
        group.SetLastWord(i);
        c = i;
    }

    while (group.LastWord > a && CategoryIs(group.LastWord, kAdverb)) group.SetLastWord(group.LastWord - 1);

    group.Number = number;
    group.Gender = gender;
    if (head < group.FirstWord || head > group.LastWord) head = group.LastWord;
    SetGroupHead(head);

    // A preposition before the phrase, perhaps with adverbs between.
    int p = a - 1;
    while (ClassIs(p, WordClass::Adverb) && !InGroup(p)) --p;
    if (ClassIs(p, WordClass::Preposition)) {
        group.SetFirstWord(p + 1);
        group.SetKind(PhraseRole::P);
    }
    return group.LastWord;
}
