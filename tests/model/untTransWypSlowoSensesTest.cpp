// The choice among a word's readings, senses and translations, and the
// candidates built from them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LookupTestSupport.h"
#include "untEngineText.h"

namespace {

using lookup_test::addMeaning;
using lookup_test::candidates;
using lookup_test::Group;
using lookup_test::headwords;
using lookup_test::SettingsScope;
using lookup_test::texts;
using lookup_test::Word;
using main_format_test::ModeScope;

// A Spanish-source verb whose first translation has a perfective partner
// (a plain tag) and one whose first has an imperfective partner (a tag
// with its mark).
constexpr std::string_view kPerfectivePair = "hacer_45 robić *5 <zrobić *6>, tworzyć *5"_e;
// Within a pair the code after the star tells the members apart: 5 stands on the imperfective verb
// and 6 on the perfective one. Here the perfective skończyć leads and the bracketed partner
// kończyć carries ±, so an imperfective request has to reach into the brackets.
constexpr std::string_view kImperfectivePair = "acabar_45 skończyć *6 <kończyć *5 ±>"_e;

// ---------------------------------------------------------------------------
// Choice of translations

TEST(SelectTranslations, ResolvesAnAspectPairByTheWordsFlag) {
    // Both scopes are named locals, so they live until the test returns. An unnamed temporary
    // would be destroyed at the end of its own line, before the word is built.
    const ModeScope mode(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    struct Case {
        std::string_view name;
        std::string_view line;
        std::vector<int> flags;
        std::string_view selected;
    } cases[] = {
        {"no aspect asked: first of the pair", kPerfectivePair, {}, "robić"_e},
        {"perfective asked", kPerfectivePair, {WordFlag::DOK}, "zrobić"_e},
        {"imperfective asked, partner is perfective", kPerfectivePair, {WordFlag::NDK}, "robić"_e},
        {"imperfective asked", kImperfectivePair, {WordFlag::NDK}, "kończyć"_e},
        {"perfective asked, partner is imperfective", kImperfectivePair, {WordFlag::DOK}, "skończyć"_e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh word for each case keeps the flags and the selection of one row out of the next.
        Word word;
        for (int f : c.flags) word.IncludeFlag(f);
        addMeaning(word, c.line);
        // The arguments are the reading's row, the sense within it, whether several translations
        // may be taken, and whether the rest are appended. With both switches off exactly one text
        // is expected, so the result shows which member of the pair won.
        EXPECT_TRUE(word.SelectTranslations(0, 0, false, false));
        EXPECT_EQ(texts(word.SelectedTranslations), c.selected);
    }
}

// DOK makes zrobić stand for the first translation. Since the rest are asked for as well, robić,
// which the flag passed over, must still appear, and neither member may appear twice.
TEST(SelectTranslations, ThePairCountsOnceWhenSeveralAreSelected) {
    const ModeScope mode(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word word;
    word.IncludeFlag(WordFlag::DOK);
    addMeaning(word, kPerfectivePair);
    // Pass 4 takes one; AddRest appends the others, the pair's first too.
    word.SelectTranslations(0, 0, true, true);
    // The chosen partner leads, then the others follow in the order of the entry line: robić, then
    // tworzyć.
    EXPECT_EQ(texts(word.SelectedTranslations), "zrobić|robić|tworzyć"_e);
}

// Each translation of the line can win on one ground only: bank by its subject, brzeg by its lone
// plus, bankier by being listed, while ławka has no mark at all. The text that comes out therefore
// names the pass that admitted it.
TEST(SelectTranslations, PassesPreferForcedThenListedThenSubjectThenPrimary) {
    const ModeScope mode(AppMode::SpanishToPolish);
    // "+e" is the subject field 8, "+m" 25.
    constexpr std::string_view kLine = "banco_1 ławka *3, bank *3 +e, brzeg *2 +m +, bankier *11"_e;
    struct Case {
        std::string_view name;
        int subject;  // -1: no profile ticked
        // Wanted translations, each in its own angle brackets and written one after another
        // without a separator.
        std::string_view preferred;
        bool several;
        std::string_view selected;
    } cases[] = {
        {"primary mark without a profile", -1, "", false, "brzeg"},
        {"subject of the profile", 8, "", false, "bank"},
        {"listed beats subject", 8, "<bankier>", false, "bankier"},
        {"several listed", -1, "<bankier><ławka>"_e, true, "ławka|bankier"_e},
        {"subject no translation has", 40, "", false, "brzeg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCategorySet active;
        // The cast is applied only to subjects of 0 and above, because -1 turned into an unsigned
        // size would be a huge index. The row without a profile ticks 0 instead, which no mark in
        // the line stands for, so it behaves as having no matching subject.
        active.set(c.subject < 0 ? 0 : static_cast<std::size_t>(c.subject));
        // The scope is built inside the loop because the ticked subjects differ by case. It has to
        // exist before the selection runs, since the profile reaches the word only through the
        // settings.
        const SettingsScope settings(WorkMode::ContextualAutomatic, true, active);
        Word word;
        word.EditRareTexts().PreferredTranslations = c.preferred;
        addMeaning(word, kLine);
        // With several allowed, every listed translation is taken, but in the order of the entry:
        // the list "<bankier><ławka>" gives "ławka|bankier". brzeg stays out although it has the
        // primary mark, because the listed pass already found something.
        EXPECT_TRUE(word.SelectTranslations(0, 0, c.several, false));
        EXPECT_EQ(texts(word.SelectedTranslations), std::string(c.selected));
    }
}

// The two translations differ in nothing but their place, so the second one can win only through
// its Added field.
TEST(SelectTranslations, ForcedTranslationsComeFirst) {
    const ModeScope mode(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word word;
    addMeaning(word, "banco_1 ławka *3, bank *3"_e);
    // Item 1 is bank, counted from zero. The entry is changed through Edit(), while tests that
    // merely read it use the arrow.
    word.Meanings.GetItem(0).Entry.Edit().SubRecords.GetItem(0)->Meanings.GetItem(1)->Added = true;
    word.SelectTranslations(0, 0, false, false);
    EXPECT_EQ(texts(word.SelectedTranslations), "bank");
}

// A sense with one translation selects it, whichever pass admits it and
// however many are asked for, and lists it once.
TEST(SelectTranslations, TheOnlyTranslationOfASenseIsSelectedOnce) {
    const ModeScope mode(AppMode::SpanishToPolish);
    struct Case {
        std::string_view name;
        std::string_view line;
        std::string_view preferred;
        bool added;
        std::vector<int> flags;
    } cases[] = {
        {"plain", "banco_1 ławka *3"_e, "", false, {}},
        {"of the subject", "banco_1 bank *3 +e", "", false, {}},
        {"marked", "banco_1 brzeg *2 +m +", "", false, {}},
        {"listed", "banco_1 bankier *11", "<bankier>", false, {}},
        {"forced", "banco_1 bankier *11", "", true, {}},
        {"a verb asked for an aspect", "hacer_45 robić *5"_e, "", false, {WordFlag::DOK}},
    };
    // "+e" is the subject field 8.
    TCategorySet active;
    // Subject 8 is ticked for every case, so the "+e" row goes through the subject pass while the
    // other rows have nothing that matches the profile.
    active.set(8);
    const SettingsScope settings(WorkMode::ContextualAutomatic, true, active);
    for (const Case& c : cases) {
        // Both switches are tried in each combination: six cases times four settings give 24
        // words. Asking for the rest is the risky setting, since the translation already taken
        // could be appended a second time.
        for (bool several : {false, true}) {
            for (bool addRest : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (several ? ", several" : "") + (addRest ? ", with the rest" : ""));
                Word word;
                // In the last case robić is asked for a perfective form and has no partner to
                // offer. It must be selected all the same rather than leave the sense empty.
                for (int f : c.flags) word.IncludeFlag(f);
                word.EditRareTexts().PreferredTranslations = c.preferred;
                addMeaning(word, c.line);
                // The reference is taken before the selection and used again after it, so the
                // final comparison is made against the very objects that the word's entry holds.
                TTransSlownikZnaczenia& translations = word.Meanings.GetItem(0).Entry.Edit().SubRecords.GetItem(0)->Meanings;
                // A fatal assertion, because GetItem(0) is used right below and the whole case
                // rests on there being a single translation.
                ASSERT_EQ(translations.Count(), 1);
                translations.GetItem(0)->Added = c.added;
                EXPECT_TRUE(word.SelectTranslations(0, 0, several, addRest));
                // This must stop the test when it fails: front() on an empty vector is undefined
                // behaviour.
                ASSERT_EQ(word.SelectedTranslations.size(), 1u);
                // Pointers are compared, not texts. The selection has to refer to the entry's own
                // translation; an equal copy would fail here.
                EXPECT_EQ(word.SelectedTranslations.front(), translations.GetItem(0));
            }
        }
    }
}

TEST(SelectTranslations, InvalidRowOrSenseSelectsNothing) {
    const ModeScope mode(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word word;
    addMeaning(word, "banco_1 ławka *3"_e);
    // The word has one reading with one sense, so 0 is the only valid index on either side. Each
    // pair breaks one index and keeps the other valid, once just below the range and once just
    // past it, so neither check can hide behind the other.
    for (auto [row, sense] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        SCOPED_TRACE(std::to_string(row) + "/" + std::to_string(sense));
        // A leftover element is planted so that the empty list below proves the call cleared it.
        // Without it the list would be empty from the start. Being null, it also must not be read
        // through on the way.
        word.SelectedTranslations.push_back(nullptr);
        EXPECT_FALSE(word.SelectTranslations(row, sense, true, true));
        EXPECT_TRUE(word.SelectedTranslations.empty());
    }
}

// ---------------------------------------------------------------------------
// Senses

TEST(FindSense, VerbSensesByTheWordsFlags) {
    const ModeScope mode(AppMode::PolishToSpanish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    // Polish source: a plain sense, a reflexive one, a transitive-only one.
    constexpr std::string_view kVerb = "robić_#5 hacer *45#*r hacerse *45#*T hacerle *45"_e;
    // The expected value is the index of a sub-record, counted from zero, or -1 when no sense is
    // found. In kVerb the plain sense is 0, the one marked *r is 1 and the one marked *T is 2.
    struct Case {
        std::string_view name;
        int wordClass;
        // Used when the first class finds nothing in the entry: the noun whose second class is a
        // verb gets sense 0 of an entry that has only verb senses.
        int secondClass;
        std::vector<int> flags;
        std::string_view line;
        // The two ways of loosening the search. With fallback, a reflexive request on an entry
        // with just a plain sense yields 0 instead of -1. It does not work the other way: a plain
        // request is not given a reflexive sense, and the result stays -1.
        bool fallback, anyClass;
        int sense;
    } cases[] = {
        {"plain verb", WordClass::Verb, WordClass::None, {}, kVerb, false, false, 0},
        {"reflexive", WordClass::Verb, WordClass::None, {WordFlag::R}, kVerb, false, false, 1},
        {"reflexive sense wanted", WordClass::Verb, WordClass::None, {WordFlag::ReflexiveSense}, kVerb, false, false, 1},
        {"sense with sobie", WordClass::Verb, WordClass::None, {WordFlag::SobieSense}, kVerb, false, false, 2},
        {"second class decides", WordClass::Noun, WordClass::Verb, {}, kVerb, false, false, 0},
        {"only special senses", WordClass::Verb, WordClass::None, {},
         "robić_#5#*r hacerse *45"_e, true, false, -1},
        {"reflexive wanted, none: fallback", WordClass::Verb, WordClass::None, {WordFlag::R},
         "robić_#5 hacer *45"_e, true, false, 0},
        {"reflexive wanted, none, no fallback", WordClass::Verb, WordClass::None, {WordFlag::R},
         "robić_#5 hacer *45"_e, false, false, -1},
        {"noun by its label", WordClass::Noun, WordClass::None, {},
         "dom_5 hacer *45#1 casa *2", false, false, 1},
        {"adjective takes a numeral sense", WordClass::Adjective, WordClass::None, {},
         "pierwszy_5 primar *45#95 primero *95", false, false, 1},
        {"special senses only: by label with any class", WordClass::Verb, WordClass::None, {},
         "robić_#5#*r hacerse *45#*T hacerle *45", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Word word;
        word.WordClass = c.wordClass;
        word.SecondClass = c.secondClass;
        for (int f : c.flags) word.IncludeFlag(f);
        // The direction is passed here as well as set by the scope, because the entry line is in
        // the Polish-source layout and the marks *r and *T belong to it.
        addMeaning(word, c.line, AppMode::PolishToSpanish);
        EXPECT_EQ(word.FindSense(0, c.fallback, c.anyClass), c.sense);
    }
    // A word without readings has no row 0. Even with both ways of loosening the search turned on,
    // the answer must be -1.
    Word empty;
    EXPECT_EQ(empty.FindSense(0, true, true), -1);

    // A sub-record without translations is never a sense.
    const ModeScope spanish(AppMode::SpanishToPolish);
    Word noun;
    noun.WordClass = WordClass::Noun;
    // The first sub-record has the label of a noun but nothing after it, so index 0 is skipped
    // although its class fits. The second one, which holds dom, gives 1.
    addMeaning(noun, "casa_1#1 dom *11");
    EXPECT_EQ(noun.FindSense(0, false, false), 1);
}

// ---------------------------------------------------------------------------
// Narrowing the meanings

struct MeaningRow {
    std::string_view line;
    // Which dictionary the reading comes from: main, user or priority. A user reading can push out
    // the others, as the case with mio shows.
    std::uint8_t kind;
    // In these tables 50 is a neutral reading and a larger weight a preferred one. Between two
    // copies of one row the heavier is kept.
    int weight;
    int category;
};

// One word with its readings, in the order they are added. That order matters, since pruning
// depends on which reading stands first: a preferred one ahead of the neutral ones stays alone,
// while behind the first neutral one it stays beside it.
struct ExpandCase {
    std::string_view name;
    int mode;
    std::vector<MeaningRow> meanings;
    std::vector<int> flags;
    std::string_view left;  // headwords that stay, in order
};

constexpr std::uint8_t kMain = dkMain, kUser = dkUser, kPriority = dkPriority;

// The word is a noun in every row, so a verb label such as 45 gives its reading no sense. The
// pruning depends on the work mode: three equal readings shrink to the first in automatic mode and
// all stay in the listing mode.
TEST(ExpandMeanings, KeepsTheReadingsWorthTranslating) {
    const ModeScope identity(AppMode::SpanishToPolish);
    // Categories: 1 a noun, 80 a verb.  A noun entry has no verb sense, so
    // without its verb class flag its meaning has no sense.
    const ExpandCase cases[] = {
        {"automatic: neutral readings keep the first",
         WorkMode::ContextualAutomatic,
         {{"uno_1 a *1", kMain, 50, 1}, {"dos_1 b *1", kMain, 50, 1}, {"tres_1 c *1", kMain, 50, 1}},
         {},
         "uno"},
        {"automatic: a preferred reading first leaves only itself",
         WorkMode::ContextualAutomatic,
         {{"pref_1 p *1", kMain, 60, 1}, {"uno_1 a *1", kMain, 50, 1}, {"dos_1 b *1", kMain, 50, 1}},
         {},
         "pref"},
        {"automatic: a preferred reading after the first neutral survives beside it",
         WorkMode::ContextualAutomatic,
         {{"uno_1 a *1", kMain, 50, 1}, {"pref_1 p *1", kMain, 60, 1}, {"dos_1 b *1", kMain, 50, 1}},
         {},
         "uno|pref"},
        {"automatic: a reading without a sense goes",
         WorkMode::ContextualAutomatic,
         {{"uno_45 a *5", kMain, 50, 80}, {"dos_1 b *1", kMain, 50, 80}},
         {},
         "dos"},
        {"automatic: a preferred reading with a sense moves before senseless ones",
         WorkMode::ContextualAutomatic,
         {{"pref0_45 a *5", kPriority, 70, 80}, {"pref1_1 b *1", kMain, 60, 80}},
         {},
         "pref1|pref0"},
        {"listing mode keeps every reading",
         WorkMode::ContextualManual,
         {{"uno_1 a *1", kMain, 50, 1}, {"dos_1 b *1", kMain, 50, 1}, {"tres_1 c *1", kMain, 50, 1}},
         {},
         "uno|dos|tres"},
        {"mode 9 without the flag keeps every reading of another headword",
         WorkMode::LikelySemanticInterpretations,
         {{"uno_1 a *1", kMain, 50, 1}, {"dos_1 b *1", kMain, 50, 1}},
         {},
         "uno|dos"},
        {"mode 9 with the flag prunes",
         WorkMode::LikelySemanticInterpretations,
         {{"uno_1 a *1", kMain, 50, 1}, {"dos_1 b *1", kMain, 50, 1}},
         {WordFlag::ClassDecided},
         "uno"},
        {"mode 9 drops a second reading of the same headword",
         WorkMode::LikelySemanticInterpretations,
         {{"uno_1 a *1", kMain, 50, 1}, {"dos_1 b *1", kMain, 50, 1}, {"uno_1 c *1", kPriority, 50, 1}},
         {},
         "uno|dos"},
        {"the lighter copy of one reading goes",
         WorkMode::ContextualManual,
         {{"uno_1 a *1", kMain, 40, 1}, {"uno_1 a *1", kMain, 70, 1}},
         {},
         "uno"},
        {"a user reading of the profile is the only one left",
         WorkMode::ContextualAutomatic,
         {{"pref_1 p *1", kMain, 60, 1}, {"mio_1 m *1", kUser, 100, 1}, {"otro_1 o *1", kUser, 100, 1}},
         {},
         "mio"},
        {"no reading of the word's class: the first one comes back",
         WorkMode::ContextualAutomatic,
         {{"uno_45 a *5", kMain, 50, 1}, {"dos_45 b *5", kMain, 50, 1}},
         {},
         "uno"},
        {"do-not-translate word loses its readings", AppMode::SpanishToPolish, {{"uno_1 a *1", kMain, 50, 1}}, {WordFlag::DoNotTranslate}, ""},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings must be in place before ExpandMeanings runs, as the same two readings give
        // "uno" or "uno|dos" depending on the mode.
        const SettingsScope settings(c.mode);
        Word word;
        word.WordClass = WordClass::Noun;
        for (int f : c.flags) word.IncludeFlag(f);
        for (const MeaningRow& m : c.meanings) {
            // The helper returns the stored reading itself, so a change made through the reference
            // is a change to the word.
            TZnaczenie& meaning = addMeaning(word, m.line, AppMode::SpanishToPolish, m.kind, m.weight, m.category);
            // Copies of one line share their row.
            if (c.meanings.size() == 2 && c.meanings[0].line == c.meanings[1].line)
                meaning.EntryIndex = 0;
        }
        // Narrowing works on the word in place and may reorder as well as remove: pref1, which has
        // a noun sense, ends ahead of the heavier pref0, which has none.
        word.ExpandMeanings();
        EXPECT_EQ(headwords(word), c.left);
    }
}

// Both sub-records are verb senses and the word is a noun, so narrowing leaves nothing and the
// first reading is brought back. It returns cut down to a single sub-record, not with both.
TEST(ExpandMeanings, TheRestoredReadingHasOnlyItsFirstSubRecord) {
    const ModeScope identity(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word word;
    word.WordClass = WordClass::Noun;
    addMeaning(word, "uno_45 a *5#45 b *5", AppMode::SpanishToPolish, kMain, 50, 1);
    word.ExpandMeanings();
    // Fatal, because the next line reads item 0.
    ASSERT_EQ(word.Meanings.Count(), 1);
    EXPECT_EQ(word.Meanings.GetItem(0).Entry->SubRecords.Count(), 1);
}

TEST(ExpandMeanings, AWordLeftWithoutReadingsGetsItsFirstBack) {
    // The steps may drop the last reading in more than one way; each time
    // the first reading comes back as it stood before them.
    const ModeScope identity(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    struct Case {
        std::string_view name;
        std::vector<MeaningRow> meanings;
        // Gives all readings of the case the same row, which makes them copies of one entry, so
        // that the lighter one is dropped.
        bool sameRow;
        std::string_view left;  // headword and first label
    } cases[] = {
        {"the one reading with a noun sense is a lighter copy",
         {{"uno_1 a *1", kMain, 40, 1}, {"uno_45 b *5", kMain, 70, 1}},
         true,
         "uno 1"},
        {"the user reading of the profile has no noun sense",
         {{"pref_1 p *1", kMain, 60, 1}, {"mio_45 m *5", kUser, 100, 1}},
         false,
         "pref 1"},
        {"a reading with a noun sense stays",
         {{"dos_45 b *5", kMain, 50, 1}, {"tres_1 c *1", kMain, 50, 1}},
         false,
         "tres 1"},
    };
    // In the first case the copy of weight 40 loses to the one of weight 70, which then goes for
    // want of a noun sense, so "uno 1" is restored. In the second the user reading pushes out pref
    // and falls for the same reason. In the third tres survives by itself, and the first reading,
    // dos, must not replace it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Word word;
        word.WordClass = WordClass::Noun;
        for (const MeaningRow& m : c.meanings) {
            TZnaczenie& meaning = addMeaning(word, m.line, AppMode::SpanishToPolish, m.kind, m.weight, m.category);
            if (c.sameRow) meaning.EntryIndex = 0;
        }
        word.ExpandMeanings();
        ASSERT_EQ(word.Meanings.Count(), 1);
        // The headword alone could not tell the two copies of uno apart. With the label of the
        // first sub-record added, "uno 1" is distinct from "uno 45".
        EXPECT_EQ(word.Meanings.GetItem(0).Headword + " " + word.Meanings.GetItem(0).Entry->SubRecords.GetItem(0)->Label,
                  c.left);
    }
}

TEST(ExpandMeanings, AWordWithoutReadingsStillTakesItsClassMask) {
    // Nothing to narrow, but the mask of its second class is set as for a
    // word with readings.
    const ModeScope identity(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word word;
    word.WordClass = WordClass::Noun;
    // The second class is what the mask must show. The expected value is the verb bit by itself,
    // without the bit of the noun in WordClass.
    word.SecondClass = WordClass::Verb;
    word.ExpandMeanings();
    EXPECT_EQ(word.ClassMask, WordClassBit(WordClass::Verb));
    EXPECT_EQ(word.Meanings.Count(), 0);
}

// One reading has four senses of different classes, and the labels that survive show what was
// allowed. In the listing mode these are the classes of the category plus the verb class if its
// flag is set. In mode 9 a single sense is left, chosen by the word's own class.
TEST(ExpandMeanings, SubRecordsOfOtherClassesGo) {
    const ModeScope identity(AppMode::SpanishToPolish);
    // "1" a noun, "45" a verb, "7" an adjective, "9" an adverb.
    constexpr const char* kLine = "mix_1 a *1#45 b *5#7 c *7#9 d *8";
    struct Case {
        std::string_view name;
        int mode;
        int wordClass;
        int category;
        std::vector<int> flags;
        // Labels of the surviving sub-records in their order, separated by spaces.
        std::string_view labels;
    } cases[] = {
        {"noun reading keeps its noun sense", WorkMode::ContextualManual, WordClass::Noun, 1, {}, "1"},
        {"the verb flag keeps the verb sense too", WorkMode::ContextualManual, WordClass::Noun, 1, {WordFlag::VerbReading}, "1 45"},
        {"the category's classes count", WorkMode::ContextualManual, WordClass::Noun, 62, {}, "1 7"},
        {"mode 9 keeps the last of the word's class", WorkMode::LikelySemanticInterpretations, WordClass::Adjective, 1, {}, "7"},
        {"mode 9 keeps the very first without one", WorkMode::LikelySemanticInterpretations, WordClass::Pronoun, 1, {}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsScope settings(c.mode);
        Word word;
        // In both rows for mode 9 the category is 1, a noun, yet the adjective keeps "7". The word
        // class decides there, and when no sense has it, as for the pronoun, the first sense is
        // kept so that the reading is not left empty.
        word.WordClass = c.wordClass;
        for (int f : c.flags) word.IncludeFlag(f);
        addMeaning(word, kLine, AppMode::SpanishToPolish, kMain, 50, c.category);
        word.ExpandMeanings();
        ASSERT_EQ(word.Meanings.Count(), 1);
        std::string labels;
        // The reference is taken after the narrowing, and the word is not changed while it is in
        // use.
        const TTransSlownikPodrekordy& records = word.Meanings.GetItem(0).Entry->SubRecords;
        for (int r = 0; r < records.Count(); ++r)
            labels += (r ? " " : "") + records.GetItem(r)->Label;
        EXPECT_EQ(labels, c.labels);
    }
}

// ---------------------------------------------------------------------------
// Candidates

TEST(BuildTranslations, CandidatesByMode) {
    const ModeScope identity(AppMode::SpanishToPolish);
    struct Case {
        std::string_view name;
        int mode;
        // The setting that lets a single reading offer a second translation in automatic mode:
        // with it the first row gives "ławka *3|bank *3", without it just "ławka *3".
        bool secondMeaning;
        std::vector<std::string_view> lines;
        // Expected candidates, with a bar between them. The words of one candidate are separated
        // by spaces and keep their codes.
        std::string_view built;
    } cases[] = {
        {"automatic, one reading, second meaning on", WorkMode::ContextualAutomatic, true,
         {"banco_1 ławka *3 +, bank *3 +#45 bankować *5"_e}, "ławka *3|bank *3"_e},
        {"automatic, second meaning off", WorkMode::ContextualAutomatic, false, {"banco_1 ławka *3 +, bank *3 +"_e}, "ławka *3"_e},
        {"automatic, two readings give one each", WorkMode::ContextualAutomatic, true,
         {"banco_1 ławka *3, bank *3"_e, "bancos_1 ławki *3"_e}, "ławka *3|ławki *3"_e},
        {"listing adds the other senses", WorkMode::ContextualManual, true,
         {"banco_1 ławka *3, bank *3#45 bankować *5"_e}, "ławka *3|bank *3|bankować *5"_e},
        {"listing gives each reading's senses together", WorkMode::ContextualManual, true,
         {"banco_1 ławka *3#45 bankować *5"_e, "bancos_1 ławki *3#7 bankowy *7"_e},
         "ławka *3|bankować *5|ławki *3|bankowy *7"_e},
        {"the same words once", WorkMode::ContextualManual, true,
         {"banco_1 ławka *3, bank *3"_e, "bancos_1 bank *3"_e}, "ławka *3|bank *3"_e},
        {"multi-word translations keep every word", WorkMode::ContextualAutomatic, true,
         {"banco_1 ławka *3 parkowa *7"_e}, "ławka *3 parkowa *7"_e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsScope settings(c.mode, c.secondMeaning);
        Word word;
        for (std::string_view line : c.lines) addMeaning(word, line);
        // The word needs a category that is put out. With category 0 a word may end up silent and
        // without candidates, as the next test shows.
        word.Category = 1;
        word.BuildTranslations();
        // In automatic mode the verb sense bankować is left out; the listing mode adds it after
        // the noun translations. Readings are worked through one by one, so the senses of banco
        // come before those of bancos, and a text already present, such as bank from the second
        // reading, is not added again.
        EXPECT_EQ(candidates(word), std::string(c.built));
        EXPECT_TRUE(word.HasTranslation);
        // After a successful build the first candidate is already chosen, so no separate call is
        // needed to get a usable translation.
        EXPECT_EQ(word.ChosenCandidate, 0);
    }
}

// Four words that do not take the usual path through the dictionary entry. In the expected texts a
// leading equals sign stands before a text taken over as it is, without a code.
TEST(BuildTranslations, FixedTextsAndUntranslatedWords) {
    const ModeScope identity(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word fixed;
    addMeaning(fixed, "banco_1 ławka *3"_e);
    fixed.Category = 1;
    // The word also has a reading with a translation. The fixed text has to replace it, not join
    // it.
    fixed.FixedText = "1999";
    fixed.BuildTranslations();
    EXPECT_EQ(candidates(fixed), "=1999");

    Word kept;
    kept.Text = "Madrid";
    kept.Category = 1;
    // With translation turned off the word's own text becomes its candidate, even though it has no
    // readings.
    kept.Translate = false;
    kept.BuildTranslations();
    EXPECT_EQ(candidates(kept), "=Madrid");

    Word silent;
    addMeaning(silent, "el_96 ten *96");
    // The entry does have a translation, so the lack of candidates comes from the category and not
    // from an empty dictionary result.
    silent.Category = 0;
    silent.BuildTranslations();
    EXPECT_FALSE(silent.IsOutput);
    EXPECT_EQ(silent.Candidates.Count(), 0);
    EXPECT_FALSE(silent.HasTranslation);

    // A word that should be put out but has no readings. No candidate is invented for it: the
    // chosen index is -1, where a built word has 0, and ClassFromToken records that the class
    // could not come from an entry.
    Word nothing;
    nothing.Category = 1;
    nothing.BuildTranslations();
    EXPECT_EQ(nothing.Candidates.Count(), 0);
    EXPECT_TRUE(nothing.ClassFromToken);
    EXPECT_FALSE(nothing.HasTranslation);
    EXPECT_EQ(nothing.ChosenCandidate, -1);
}

// The same word with two translations is built under five modes. Mode 3 is the control: it must
// give both ser and estar, which proves that the single candidate in the other four is the result
// of the mode.
TEST(BuildTranslations, FrequentWordsKeepOneCandidateInSimplifiedModes) {
    const ModeScope identity(AppMode::PolishToSpanish);
    for (int mode : {4, 7, 10, 12, 3}) {
        SCOPED_TRACE(mode);
        // Built anew in each round, so the previous mode is gone before the next one starts.
        const SettingsScope settings(mode);
        Word word;
        word.Category = 100;
        word.WordClass = WordClass::Verb;
        addMeaning(word, "być_5 ser *45, estar *45"_e, 4);
        word.SourceText = "być"_e;
        word.BuildTranslations();
        EXPECT_EQ(word.Candidates.Count(), mode == 3 ? 2 : 1);
    }
}

// The ordinal form goes to the last part of the number: tens and units both change, while hundreds
// and thousands before them stay cardinal. So 21 becomes "dwudziesty pierwszy", 120 "sto
// dwudziesty" and 1100 "tysiąc setny". A changed word also trades code 95 for the adjective code
// 7, and raz, which is not converted, keeps its own.
TEST(BuildTranslations, NumeralsBecomeOrdinals) {
    const ModeScope identity(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    struct Case {
        std::string_view line;
        std::string_view built;
    } cases[] = {
        {"tres_95 trzy *95", "trzeci *7"},
        {"veintiuno_95 dwadzieścia *95 jeden *95"_e, "dwudziesty *7 pierwszy *7"},
        {"ciento_95 sto *95 dwadzieścia *95"_e, "sto *95 dwudziesty *7"},
        {"mil_95 tysiąc *95 sto *95"_e, "tysiąc *95 setny *7"_e},
        {"primero_95 raz *95", "raz *95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Word word;
        word.Category = 1;
        // The flag is set before the candidates are built, because the conversion shows in the
        // built texts and not in the entry.
        word.IncludeFlag(WordFlag::OrdinalWanted);
        addMeaning(word, c.line);
        word.BuildTranslations();
        EXPECT_EQ(candidates(word), c.built);
    }
}

// ---------------------------------------------------------------------------
// Choice of a candidate and agreement

TEST(AdjustPronoun, GroupHeadGivesItsGroupTheTranslationsGenderAndNumber) {
    // The group's number and gender after its head has chosen a translation. A number of 0 and a
    // gender of -1 mean that the translation said nothing, which is also what a word that is not
    // the group head leaves behind.
    struct Case {
        std::string_view name;
        int mode;
        std::vector<std::string_view> parts;
        std::vector<int> flags;
        int targetNumber;
        int targetGender;
    } cases[] = {
        {"feminine noun", AppMode::SpanishToPolish, {"książka *3"_e}, {WordFlag::GroupHead}, 0, 3},
        {"plural-only noun", AppMode::SpanishToPolish, {"drzwi *47"}, {WordFlag::GroupHead}, 2, 1},
        {"verb code gives no gender", AppMode::SpanishToPolish, {"czytać *5"_e}, {WordFlag::GroupHead}, 0, -1},
        {"pronoun without code", AppMode::SpanishToPolish, {"to *90"}, {WordFlag::GroupHead}, 0, 4},
        {"singular wanted", AppMode::SpanishToPolish, {"to *90"}, {WordFlag::GroupHead, WordFlag::PluralOnly}, 1, 4},
        {"not a group head", AppMode::SpanishToPolish, {"książka *3"_e}, {}, 0, -1},
        {"Spanish feminine", AppMode::PolishToSpanish, {"casa *2"}, {WordFlag::GroupHead}, 0, 2},
        {"Spanish adjective gives nothing", AppMode::PolishToSpanish, {"bueno *7"}, {WordFlag::GroupHead}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModeScope identity(c.mode);
        // Declared before the word, which keeps a pointer to it. Locals are destroyed in reverse
        // order, so the group outlives the word.
        Group group;
        Word word;
        word.SetGroup(&group);
        // The PluralOnly flag gives the group the number 1 for "to", while drzwi gets 2 without
        // any such flag, from the translation itself.
        for (int f : c.flags) word.IncludeFlag(f);
        // Add returns the index of the new candidate, and GetItem turns it into the object to
        // fill. The candidates are set by hand here, so the test does not depend on
        // BuildTranslations.
        word.Candidates.GetItem(word.Candidates.Add()).Parts.assign(c.parts.begin(), c.parts.end());
        word.AdjustPronoun(0);
        EXPECT_EQ(group.TargetNumber, c.targetNumber);
        EXPECT_EQ(group.TargetGender, c.targetGender);
    }
}

// A Spanish noun standing alone passes its gender on, 2 for sociedad. A translation of two words
// passes on none, so the value set by the first choice must be taken back and not left over.
TEST(AdjustPronoun, SpanishHeadOfOneWordGivesItsOutputFeatures) {
    const ModeScope identity(AppMode::PolishToSpanish);
    Group group;
    Word word;
    word.SetGroup(&group);
    word.IncludeFlag(WordFlag::GroupHead);
    word.Candidates.GetItem(word.Candidates.Add()).Parts = {"sociedad *2"};
    word.Candidates.GetItem(word.Candidates.Add()).Parts = {"mesa *2", "redonda *7"};
    word.AdjustPronoun(0);
    EXPECT_EQ(group.OutGender, 2);
    // Index 1 counts in the order of that moment. The call moves the chosen candidate to the
    // front, which is why "mesa *2" is found at index 0 below.
    word.AdjustPronoun(1);
    EXPECT_EQ(group.OutGender, -1);
    EXPECT_EQ(word.Candidates.GetItem(0).Parts.front(), "mesa *2");
}

// Choosing a candidate reorders the list, copies its details into the word and calls OnChanged. An
// index outside the list clears the choice and still calls the handler.
TEST(AdjustPronoun, MovesTheChosenCandidateAndTellsTheList) {
    const ModeScope identity(AppMode::SpanishToPolish);
    Word word;
    int told = 0;
    // The handler runs within AdjustPronoun, so its own check of the index counts towards this
    // test. The counter is captured by reference and compared at the end.
    word.OnChanged = [&told](TCustomWypSlowo&, int index) {
        ++told;
        EXPECT_EQ(index, -1);
    };
    for (const char* text : {"a", "b", "c"}) {
        TTlumaczenie& c = word.Candidates.GetItem(word.Candidates.Add());
        c.Parts = {text};
        // Each candidate gets a flag and a prefix of its own, so that values copied from the wrong
        // candidate would show.
        c.Flag = static_cast<std::uint8_t>(text[0]);
        c.PrefixWord = std::string("pre-") + text;
    }
    word.AdjustPronoun(2);
    // The chosen one is taken out and put in front while the others keep their order. Swapping it
    // with the first would give "c|b|a".
    EXPECT_EQ(candidates(word), "c|a|b");
    EXPECT_EQ(word.ChosenCandidate, 0);
    EXPECT_EQ(word.CandidateFlag, 'c');
    EXPECT_EQ(word.ChosenPrefixWord, "pre-c");
    // There are three candidates, so 7 is out of range. The choice becomes -1 and the flag 0, and
    // nothing of the earlier choice of c remains in them.
    word.AdjustPronoun(7);
    EXPECT_EQ(word.ChosenCandidate, -1);
    EXPECT_EQ(word.CandidateFlag, 0);
    EXPECT_EQ(told, 2);
}

// The value is read from the numeral words of the chosen translation: dwadzieścia and dwa add up
// to 22. A value that the word already has is kept, so 3 stays 3 although the translation says
// five.
TEST(AdjustPronoun, QuantityWordsGetTheirValueAndClass) {
    const ModeScope identity(AppMode::SpanishToPolish);
    struct Case {
        std::string_view name;
        std::vector<std::string_view> parts;
        double given;
        std::vector<int> flags;
        double value;
        int numberClass;
    } cases[] = {
        {"five", {"pięć *95"_e}, 0, {}, 5, 1},
        {"twenty two", {"dwadzieścia *95"_e, "dwa *95"}, 0, {}, 22, 0},
        {"value already known", {"pięć *95"_e}, 3, {}, 3, 0},
        {"a date is left alone", {"pięć *95"_e}, 0, {WordFlag::DATA}, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group group;
        Word word;
        word.SetGroup(&group);
        word.WordClass = WordClass::Numeral;
        word.NumberValue = c.given;
        // A starting value that none of the computed results uses. The date row must still show 9,
        // which proves the class was not touched, while the other rows must overwrite it with 1 or
        // 0.
        word.NumberClass = 9;
        for (int f : c.flags) word.IncludeFlag(f);
        word.Candidates.GetItem(word.Candidates.Add()).Parts.assign(c.parts.begin(), c.parts.end());
        word.AdjustPronoun(0);
        // Exact comparison of doubles is fine here, as small whole numbers are represented
        // exactly.
        EXPECT_EQ(word.NumberValue, c.value);
        EXPECT_EQ(word.NumberClass, c.numberClass);
    }
}

// ---------------------------------------------------------------------------
// The translation's lemma, code and gender

TEST(TranslationOfTheWord, LemmaCodeAndGender) {
    const ModeScope identity(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    // The lemma joins the words of the translation without their codes, and the code is that of
    // the last word. For "stół *11 okrągły *7" that is "stół okrągły" with 7, while the gender 1
    // is that of the noun stół and not of the adjective.
    struct Case {
        std::string_view line;
        int wordClass;
        std::string_view lemma;
        std::string_view code;
        int gender;
    } cases[] = {
        {"libro_1 książka *3"_e, WordClass::Noun, "książka"_e, "3", 3},
        {"mesa_2 stół *11 okrągły *7"_e, WordClass::Noun, "stół okrągły"_e, "7", 1},
        {"lectura_2 czytanie", WordClass::Noun, "czytanie", "", 4},
        {"leer_45 czytać *5"_e, WordClass::Verb, "czytać"_e, "5", -1},
        {"leer_45 czytać *5"_e, WordClass::Noun, "czytać"_e, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Word word;
        // The class matters for the last two rows: the same entry gives the code 5 to a verb and
        // an empty code to a noun, although the lemma is the same in both.
        word.WordClass = c.wordClass;
        addMeaning(word, c.line);
        // No candidates have been built at this point, so the three getters must find the
        // translation from the reading by themselves.
        EXPECT_EQ(word.GetTranslationLemma(), std::string(c.lemma));
        EXPECT_EQ(word.GetTranslationCode(), c.code);
        EXPECT_EQ(word.GetTranslationGender(), c.gender);
    }
}

// One word is changed step by step, and each change must outrank what was there before: its own
// text when it is not translated, then the fixed text over the dictionary, and finally nothing at
// all once it is not put out, even with the fixed text still set.
TEST(TranslationOfTheWord, LemmaOfWordsThatAreNotTranslated) {
    const ModeScope identity(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word word;
    word.Text = "Madrid";
    addMeaning(word, "madrid_1 Madryt *11");
    word.Translate = false;
    EXPECT_EQ(word.GetTranslationLemma(), "Madrid");
    word.Translate = true;
    word.FixedText = "1999";
    EXPECT_EQ(word.GetTranslationLemma(), "1999");
    word.IsOutput = false;
    EXPECT_EQ(word.GetTranslationLemma(), "");

    // Without readings the word's own text serves as the lemma. The gender is -1 until
    // TranslationGender supplies one, which is then returned as it is.
    Word unknown;
    unknown.Text = "xyz";
    EXPECT_EQ(unknown.GetTranslationLemma(), "xyz");
    EXPECT_EQ(unknown.GetTranslationGender(), -1);
    unknown.TranslationGender = 2;
    EXPECT_EQ(unknown.GetTranslationGender(), 2);
}

// ---------------------------------------------------------------------------
// Governments

// Each key asked of FirstGovernmentEs: whether it is governed, the
// preposition text it becomes and the case it takes.
struct SpanishGovernmentCase {
    std::string_view key;
    bool found;
    std::string_view text;
    int caseCode;
};

// Asks the keys one after another on the same word, so a query must not disturb the answers to the
// later ones.
void expectSpanishGovernments(Word& word, std::initializer_list<SpanishGovernmentCase> cases) {
    for (const SpanishGovernmentCase& c : cases) {
        SCOPED_TRACE(c.key);
        // The string is both input and output: the Spanish preposition goes in and the Polish one
        // comes out. When nothing governs the key it must come back unchanged, so "de" stays "de".
        std::string text(c.key);
        // No expected result is 99, so a call that forgot to set the case would be caught. Failure
        // has to write -1 here.
        int caseCode = 99;
        EXPECT_EQ(word.FirstGovernmentEs(text, caseCode), c.found);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(caseCode, c.caseCode);
    }
}

TEST(Governments, SpanishSourceItems) {
    const ModeScope identity(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word word;
    word.WordClass = WordClass::Verb;
    // An item reads as the Spanish preposition, a colon, the Polish preposition and the case.
    // "$en:o6" turns "en" into "o" with case 6, and "$:2", with no preposition on either side,
    // answers the empty key with case 2.
    addMeaning(word, "pensar_45 myśleć *5 $en:o6 $:2"_e);
    expectSpanishGovernments(word, {{"en", true, "o", 6}, {"", true, "", 2}, {"de", false, "de", -1}});
}

// All readings of the word are searched, but from each of them only the selected translation. "de"
// must therefore give "od" with case 2 from the second reading, not "o" with case 6 from the
// unselected sądzić of the first.
TEST(Governments, SpanishSourceTakesTheSelectedTranslationOfEachReading) {
    const ModeScope identity(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word word;
    word.WordClass = WordClass::Verb;
    // The first reading's government of "de" belongs to a translation that
    // is not selected; the second reading governs "en" and "de" itself.
    addMeaning(word, "pensar_45 myśleć *5, sądzić *5 $de:o6"_e);
    addMeaning(word, "creer_45 wierzyć *5 $en:w6 $de:od2"_e);
    expectSpanishGovernments(word, {{"en", true, "w", 6}, {"de", true, "od", 2}, {"con", false, "con", -1}});
}

// Here the case stands on the left of the colon with the Polish preposition: "$o6:en" means "o"
// with case 6 becomes "en". Two items share "o", so the case is needed to tell them apart.
TEST(Governments, PolishSourceItemsByPrepositionAndCase) {
    const ModeScope identity(AppMode::PolishToSpanish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word word;
    word.WordClass = WordClass::Verb;
    addMeaning(word, "myśleć_5 pensar *45 $o6:en $o4:sobre $2:de"_e, AppMode::PolishToSpanish);
    struct Case {
        std::string_view name;
        std::string_view key;
        // The cases the phrase may have. With a preposition they only express a preference: "3"
        // fits neither item of "o", and the first, "en", is taken. Without a preposition a case
        // must fit, so "3" finds nothing while "2" finds "de".
        std::string_view cases;
        bool found;
        std::string_view text;
    } cases[] = {
        {"preposition and case", "o", "4", true, "sobre"},
        {"preposition, plural case", "o", "F", true, "en"},
        {"preposition, other case: first of it", "o", "3", true, "en"},
        {"no preposition, case fits", "", "2", true, "de"},
        {"no preposition, no case fits", "", "3", false, ""},
        {"unknown preposition", "za", "4", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text(c.key);
        int caseCode = 99;
        EXPECT_EQ(word.FirstGovernmentPl(text, caseCode, c.cases), c.found);
        // Unlike in the Spanish-source lookup, a failed search empties the text: "za" comes back
        // as an empty string.
        EXPECT_EQ(text, c.text);
    }
}

// The counterpart of the Spanish-source test with two readings: "por" belongs to creer, which is
// not selected in the first reading, so "za" must give "tras" from the second.
TEST(Governments, PolishSourceTakesTheSelectedTranslationOfEachReading) {
    const ModeScope identity(AppMode::PolishToSpanish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word word;
    word.WordClass = WordClass::Verb;
    // The first reading's government of "za" belongs to a translation that
    // is not selected; the second reading governs "o" and "za" itself.
    addMeaning(word, "myśleć_5 pensar *45, creer *45 $za4:por"_e, AppMode::PolishToSpanish);
    addMeaning(word, "sądzić_5 juzgar *45 $o6:sobre $za4:tras"_e, AppMode::PolishToSpanish);
    struct Case {
        std::string_view key;
        bool found;
        std::string_view text;
    } cases[] = {{"o", true, "sobre"}, {"za", true, "tras"}, {"na", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string text(c.key);
        int caseCode = 99;
        // The case asked for is 4 in every row. "za" matches it exactly, while "o" is listed only
        // with 6 and is still found, by its preposition alone.
        EXPECT_EQ(word.FirstGovernmentPl(text, caseCode, "4"), c.found);
        EXPECT_EQ(text, c.text);
    }
}

// ---------------------------------------------------------------------------
// Choice of a meaning by class, weight and category

TEST(ChoiceOfMeaning, WeightsSortStablyAndClassesChoose) {
    const ModeScope identity(AppMode::SpanishToPolish);
    const SettingsScope settings(WorkMode::ContextualAutomatic);
    Word word;
    // All four readings start with the same weight and differ in headword, class and category, so
    // any later change of order comes from the calls below.
    addMeaning(word, "a_1 x", AppMode::SpanishToPolish, kMain, 50, 1);
    addMeaning(word, "b_7 x", AppMode::SpanishToPolish, kMain, 50, 51);
    addMeaning(word, "c_1 x", AppMode::SpanishToPolish, kMain, 50, 1);
    addMeaning(word, "d_7 x", AppMode::SpanishToPolish, kMain, 50, 51);
    TByteSet adjectives;
    adjectives.set(51);
    word.WeightCategories(adjectives, 70);
    // The two adjectives move ahead, and within each half the earlier order holds: b before d, a
    // before c. An unstable sort could break this, as the weights in each half are equal.
    EXPECT_EQ(headwords(word), "b|d|a|c");

    TByteSet nouns;
    nouns.set(1);
    // Index 2 below is a, because the sort has just put it behind b and d. The noun class must
    // still be found after its category has become 5.
    word.RecodeCategories(nouns, 5);
    EXPECT_EQ(word.Meanings.GetItem(2).Category, 5);
    EXPECT_TRUE(word.HasMeaningOfClass(WordClass::Noun));
    EXPECT_FALSE(word.HasMeaningOfClass(WordClass::Verb));

    // The first noun, a, moves to the front and the others keep their order. The word takes over
    // its headword and its category, the recoded 5 and not the original 1.
    EXPECT_TRUE(word.ChooseMeaningOfClass(WordClass::Noun));
    EXPECT_EQ(headwords(word), "a|b|d|c");
    EXPECT_EQ(word.SourceText, "a");
    EXPECT_EQ(word.Category, 5);
    EXPECT_TRUE(word.MeaningChosen);
    // A class with no reading and the empty class are both refused, and the order of the readings
    // must be the same afterwards.
    EXPECT_FALSE(word.ChooseMeaningOfClass(WordClass::Verb));
    EXPECT_FALSE(word.ChooseMeaningOfClass(WordClass::None));
    EXPECT_EQ(headwords(word), "a|b|d|c");
}

// The mask starts with the bit of the word's own class, and flags add further classes to it
// without removing that one.
TEST(ChoiceOfMeaning, ClassMaskHoldsTheAlternativeClasses) {
    Word word;
    word.WordClass = WordClass::Adverb;
    EXPECT_EQ(word.GetWordClassMask(), WordClassBit(WordClass::Adverb));
    word.with({0, 1, 2, 3});
    EXPECT_EQ(word.GetWordClassMask(),
              WordClassBit(WordClass::Adverb) | WordClassBit(WordClass::Verb) |
                  WordClassBit(WordClass::Adjective) | WordClassBit(WordClass::Noun) |
                  WordClassBit(WordClass::Numeral));
    // A class number that has no bit of its own. With the flags cleared, nothing may remain in the
    // mask, not even the bit of some other class.
    word.WordClass = 40;
    word.Flags.reset();
    EXPECT_EQ(word.GetWordClassMask(), 0u);
}

// The matching translation, bank with subject 8, is in the second sub-record, so looking at the
// first sense alone would miss it. Row 1 does not exist and must answer false.
TEST(ChoiceOfMeaning, ProfileMatchReadsEveryTranslation) {
    const ModeScope identity(AppMode::SpanishToPolish);
    Word word;
    addMeaning(word, "banco_1 ławka *3#1 bank *3 +e"_e);
    {
        // The inner block ends the life of this scope before the next settings are made, so the
        // two profiles do not overlap.
        const SettingsScope settings(WorkMode::ContextualAutomatic, true, TCategorySet().set(8));
        EXPECT_TRUE(word.MeaningMatchesProfile(0));
        EXPECT_FALSE(word.MeaningMatchesProfile(1));
    }
    const SettingsScope other(WorkMode::ContextualAutomatic, true, TCategorySet().set(25));
    EXPECT_FALSE(word.MeaningMatchesProfile(0));
}

// ---------------------------------------------------------------------------
// The class of a sub-record's label

// The kept classes answer as the grammar string does: in both languages
// (a label may name another class in the other one), for more labels than
// there are places to keep them, asked again in another order, and for a
// label too long to keep.
TEST(LabelWordClass, AnswersAsTheGrammarStringDoes) {
    // Labels of different shapes: empty, plain numbers, numbers with marks or a leading zero,
    // words, and one of 40 characters. Some of the numbers come again in the loop below, so they
    // are also asked twice within one pass.
    std::vector<std::string> labels = {"", "3", "4", "7", "9", "90", "96", "970", "%4", "%7", "<3>", "01",
                                       "x", "adv.", "sustantivo", std::string(40, '7')};
    for (int i = 0; i < 300; ++i) labels.push_back(std::to_string(i));
    // Makes sure the test can fail at all. If "4" meant the same class in both languages, answers
    // mixed up between them would go unnoticed.
    ASSERT_NE(WordClassOfGrammarString("4", kSpanishLangIndex, true),
              WordClassOfGrammarString("4", kPolishLangIndex, true));
    // The grammar string function is the reference, and it is asked afresh each time. The language
    // is printed as an int because an 8-bit integer would go to the stream as a character.
    const auto check = [](const std::string& label, std::uint8_t lang) {
        EXPECT_EQ(LabelWordClass(label, lang), WordClassOfGrammarString(label, lang, true))
            << "label '" << label << "' in language " << int{lang};
    };
    // The two languages are asked right after each other for the same label, so an answer kept for
    // Spanish and wrongly given for Polish would show at once.
    for (const std::string& label : labels) {
        check(label, kSpanishLangIndex);
        check(label, kPolishLangIndex);
    }
    // The later passes ask again in reverse and then in the first order, one language at a time. A
    // label whose kept answer has since been replaced by another's must still give its own class.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) check(*it, kPolishLangIndex);
    for (const std::string& label : labels) check(label, kSpanishLangIndex);
}

}  // namespace
