/*
 * Checks that meaning readings and translation candidates behave as values in lists, and that the
 * copy-saving machinery beneath them cannot be noticed. The early tests cover list moves, bounds
 * and queries over categories, weights and grammar codes. The later ones parse sample entries,
 * copy them by several routes, then flatten both sides to text, so one string comparison covers a
 * whole entry with its sub-records and meanings. Two kinds of hidden state matter: an entry that
 * several readings hold together until one edits it, and per-thread stores of freed items. Tests
 * that count kept items first empty or overfill those stores, because earlier work on the same
 * thread may have left some behind.
 */
#include "untTransZnaczenie.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ModelTestSupport.h"
#include "untEngineText.h"
#include "untStaleApp.h"
#include "untTransSlownikiTypy.h"

using model_test::parseEntry;

namespace {

// Builds the set that the category queries take. A value is cast to an unsigned index before it is
// set, so a negative one would become a huge index; callers pass small non-negative values.
TByteSet bytes(std::initializer_list<int> values) {
    TByteSet set;
    for (int v : values) set.set(static_cast<std::size_t>(v));
    return set;
}

// Walks the indexes upwards, so the text is in ascending order however the set was filled: setting
// 3, 200 and 0 gives "0,3,200", and an empty set gives an empty string. Expected values in the
// tests must be written in that order.
std::string members(const TByteSet& set) {
    std::string text;
    for (std::size_t i = 0; i < set.size(); ++i)
        if (set[i]) text += (text.empty() ? "" : ",") + std::to_string(i);
    return text;
}

// Meanings named by their headwords, for following moves.
void addNamed(TZnaczenia& list, std::initializer_list<const char*> names) {
    for (const char* name : names) list.GetItem(list.Add()).Headword = name;
}
// Candidates carry their label in FixedText where meanings use Headword. The overloads of this
// function and of order() hide that difference, so the move test can be written once for both
// lists.
void addNamed(TTlumaczenia& list, std::initializer_list<const char*> names) {
    for (const char* name : names) list.GetItem(list.Add()).FixedText = name;
}
// Names are joined without a separator, so an order such as "bcda" can be read back only while
// each name is one letter.
std::string order(TZnaczenia& list) {
    std::string text;
    for (int i = 0; i < list.Count(); ++i) text += list.GetItem(i).Headword;
    return text;
}
std::string order(TTlumaczenia& list) {
    std::string text;
    for (int i = 0; i < list.Count(); ++i) text += list.GetItem(i).FixedText;
    return text;
}

// One move on the list "abcd": moved is the expected return value and result the order afterwards.
// A refused move expects "abcd" again, so a partial change made before the refusal would show.
struct MoveCase {
    const char* name;
    int from, to;
    bool moved;
    const char* result;
};

// To is a position in the list before the move. Moving 0 to 2 puts a in front of c, which then
// stood at 2, so a ends at index 1 and the order is "bacd". Moving 2 to 1 puts c in front of b, at
// index 1 itself: "acbd". To may equal the count, 4, which means the end, but 5 is refused; From
// must name an existing item, so 4 is refused there.
const MoveCase kMoves[] = {
    {"first to the end", 0, 4, true, "bcda"},
    {"last to the front", 3, 0, true, "dabc"},
    {"forward lands before To", 0, 2, true, "bacd"},
    {"backward lands at To", 2, 1, true, "acbd"},
    {"onto itself is refused", 1, 1, false, "abcd"},
    {"from before the list", -1, 2, false, "abcd"},
    {"from past the list", 4, 0, false, "abcd"},
    {"to past Count", 1, 5, false, "abcd"},
    {"to before the list", 1, -1, false, "abcd"},
};

// Relies on overload lookup of addNamed and order for the list type, so another list needs those
// two overloads before it can be tested here.
template <class List>
void expectMoves() {
    for (const MoveCase& row : kMoves) {
        SCOPED_TRACE(row.name);
        // A new list for each row, since a successful move would otherwise change the starting
        // order of the next one.
        List list;
        addNamed(list, {"a", "b", "c", "d"});
        EXPECT_EQ(list.Move(row.from, row.to), row.moved);
        EXPECT_EQ(order(list), row.result);
    }
}

}  // namespace

TEST(TZnaczenia, MovesLikeAnInsertBeforeTo) { expectMoves<TZnaczenia>(); }
TEST(TTlumaczenia, MovesLikeAnInsertBeforeTo) { expectMoves<TTlumaczenia>(); }

TEST(TZnaczenia, OutOfRangeReadGivesAFreshDefault) {
    TZnaczenia list;
    addNamed(list, {"a", "b"});
    // Covers an index before the list, one equal to the count and one far past it. The order of
    // the passes matters: each later pass reads defaults again after the previous pass has written
    // over the spare item.
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        TZnaczenie& spare = list.GetItem(index);
        EXPECT_EQ(spare.Weight, 50);
        EXPECT_EQ(spare.Category, -1);
        EXPECT_EQ(spare.DictionaryKind, 8);
        EXPECT_TRUE(spare.Headword.empty());
        // A rule writing through the read must not leave a trace.
        spare.Weight = 0;
        spare.Category = 99;
        spare.Headword = "written";
        // Writes into the entry as well as into the plain fields. The entry is held separately and
        // can be shared, so restoring the fields alone would still leave this headword visible in
        // the next read.
        spare.Entry.Edit().Headword = "written";
        spare.Flags.set(WordFlag::QuestionWord);
    }
    TZnaczenie& again = list.GetItem(-1);
    EXPECT_EQ(again.Weight, 50);
    EXPECT_EQ(again.Category, -1);
    EXPECT_TRUE(again.Headword.empty());
    EXPECT_TRUE(again.Entry->Headword.empty());
    EXPECT_TRUE(again.Flags.none());
    // The stray writes must not have reached real items or made the list grow.
    EXPECT_EQ(order(list), "ab");
}

TEST(TTlumaczenia, OutOfRangeReadGivesAFreshDefault) {
    TTlumaczenia list;
    addNamed(list, {"a"});
    // Index 1 equals the count of this one-item list, the nearest invalid index. The vector and
    // the flag are written too, so that a reset of the text alone would be noticed by the second
    // read.
    TTlumaczenie& spare = list.GetItem(1);
    spare.FixedText = "written";
    spare.Parts.push_back("dom *1");
    spare.Flag = 4;
    TTlumaczenie& again = list.GetItem(-1);
    EXPECT_TRUE(again.FixedText.empty());
    EXPECT_TRUE(again.Parts.empty());
    EXPECT_EQ(again.Flag, 0);
    EXPECT_EQ(order(list), "a");
}

TEST(TZnaczenia, AddMakesCurrentAndDeleteChecksTheIndex) {
    TZnaczenia list;
    const int index = list.Add();
    EXPECT_EQ(index, 0);
    // Compares addresses, so Current must be the stored item itself and not an equal copy.
    EXPECT_EQ(list.Current(), &list.GetItem(0));
    EXPECT_FALSE(list.Delete(-1));
    // With one item, index 1 is the count and is refused; the count check below confirms that
    // neither refused call removed anything.
    EXPECT_FALSE(list.Delete(1));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Delete(0));
    EXPECT_EQ(list.Count(), 0);
    // Deleting the current item must also clear Current, or it would point at an item the list no
    // longer holds.
    EXPECT_EQ(list.Current(), nullptr);

    TTlumaczenia candidates;
    EXPECT_EQ(candidates.Add(), 0);
    EXPECT_FALSE(candidates.Delete(1));
    EXPECT_TRUE(candidates.Delete(0));
}

// The rows fix the weight tiers. Ranked takes readings of 50 or more if there are any, then those
// from 1 to 49, then those at 0 or below. Preferred first puts one more tier on top, weights above
// 50, and falls back to the ranked tiers when that one is empty.
TEST(TZnaczenia, CollectCategorySetsByWeightClass) {
    struct Reading {
        int category, weight;
        std::uint8_t kind;
    };
    struct Case {
        const char* name;
        std::vector<Reading> readings;
        const char* all;             // neither ranked nor preferred first
        const char* ranked;          // Ranked
        const char* preferredFirst;  // PreferredFirst (with or without Ranked)
    };
    // In the second row the weights are 50, 51 and 10: unranked gives all three categories, ranked
    // drops the 10, and preferred first leaves category 2 alone. In the row with category 300 that
    // reading weighs 60, yet the answer is 8, so a preferred reading whose category cannot be held
    // must not claim the top tier and leave the set empty.
    const Case cases[] = {
        {"all neutral", {{1, 50, dkMain}, {2, 50, dkMain}}, "1,2", "1,2", "1,2"},
        {"preferred beats neutral",
         {{1, 50, dkMain}, {2, 51, dkPriority}, {3, 10, dkMain}}, "1,2,3", "1,2", "2"},
        {"dispreferred only when nothing better",
         {{3, 49, dkMain}, {4, 0, dkMain}}, "3,4", "3", "3"},
        {"rejected last", {{4, 0, dkMain}, {5, -3, dkMain}}, "4,5", "4,5", "4,5"},
        {"the user dictionary never counts",
         {{6, 100, dkUser}, {7, 50, dkMain}}, "7", "7", "7"},
        {"categories outside a byte are left out",
         {{300, 60, dkMain}, {-1, 50, dkMain}, {8, 50, dkMain}}, "8", "8", "8"},
        {"nothing", {}, "", "", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TZnaczenia list;
        for (const Reading& r : row.readings) {
            TZnaczenie& m = list.GetItem(list.Add());
            m.Category = r.category;
            m.Weight = r.weight;
            m.DictionaryKind = r.kind;
        }
        // Both flags are tried in all four combinations; the last two share one expected value, so
        // preferred first has to give the same set whether or not ranking is asked for.
        EXPECT_EQ(members(list.CollectCategorySets(false, false)), row.all);
        EXPECT_EQ(members(list.CollectCategorySets(true, false)), row.ranked);
        EXPECT_EQ(members(list.CollectCategorySets(false, true)), row.preferredFirst);
        EXPECT_EQ(members(list.CollectCategorySets(true, true)), row.preferredFirst);
    }
}

TEST(TZnaczenia, JoinsCasesAndCollectsTags) {
    TZnaczenia list;
    const char* cases[] = {"4A", "12", "2B"};
    // 300 does not fit a byte set and must be skipped, while 0 is an ordinary value and must be
    // kept.
    const int persons[] = {3, 300, 0};
    for (int i = 0; i < 3; ++i) {
        TZnaczenie& m = list.GetItem(list.Add());
        m.Cases = cases[i];
        m.Person = persons[i];
    }
    list.GetItem(1).GenderSet.set(200);
    // The case texts "4A", "12" and "2B" are merged as a sorted set of characters, so the 2 that
    // occurs twice appears once and digits come before letters.
    EXPECT_EQ(list.JoinNotes(), "124AB");
    // Persons and the members of GenderSet end up in one set: 0 and 3 come from the persons, 200
    // from the gender set of the second reading.
    EXPECT_EQ(members(list.CollectTags()), "0,3,200");
}

TEST(TZnaczenia, GrammarCodesOfAClass) {
    TZnaczenia list;
    // A user-dictionary reading comes first and is passed over.
    TZnaczenie& user = list.GetItem(list.Add());
    parseEntry(user, "casa_7 domowy *7");
    user.DictionaryKind = dkUser;
    TZnaczenie& main = list.GetItem(list.Add());
    // The second reading offers two codes, 1 on the headword for the noun sense and 45 after the #
    // for the verb sense, so the answer has to depend on the class asked for.
    parseEntry(main, "casa_1 dom *11#45 mieszkać *5"_e);

    struct Case {
        int wordClass;
        const char* row1;  // GetGrammarCodeOfClass(1, class)
        const char* any;   // FindGrammarCodeOfClass(class)
    };
    const Case cases[] = {
        {WordClass::Noun, "1", "1"},
        {WordClass::Verb, "45", "45"},
        {WordClass::Adjective, "", ""},
        {WordClass::None, "", ""},
        {14, "", ""},
        {15, "", ""},
    };
    // The scope object needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the queries below run.
    const main_format_test::ModeScope scope(AppMode::SpanishToPolish);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.wordClass);
        EXPECT_EQ(list.GetGrammarCodeOfClass(1, row.wordClass), row.row1);
        EXPECT_EQ(list.FindGrammarCodeOfClass(row.wordClass), row.any);
    }
    // Asking by index does not pass over the user dictionary: index 0 is that reading and answers
    // 7, whereas the search over all readings gives nothing for adjectives in the table above.
    EXPECT_EQ(list.GetGrammarCodeOfClass(0, WordClass::Adjective), "7");
    // Index 2 equals the count and -1 lies before the list; both give an empty code, so callers
    // need no bounds check of their own.
    EXPECT_EQ(list.GetGrammarCodeOfClass(2, WordClass::Noun), "");
    EXPECT_EQ(list.GetGrammarCodeOfClass(-1, WordClass::Noun), "");
}

TEST(TZnaczenia, PolishNounCategoriesAnswerTheirOwnCode) {
    const main_format_test::ModeScope scope(AppMode::PolishToSpanish);
    TZnaczenia list;
    TZnaczenie& m = list.GetItem(list.Add());
    // 181 and 188 are the inclusive ends of the range, 180 and 189 their nearest neighbours
    // outside. The reading has no parsed entry, so the code 41 can come only from the category.
    for (int category : {180, 181, 188, 189}) {
        SCOPED_TRACE(category);
        m.Category = category;
        const bool own = category >= 181 && category <= 188;
        EXPECT_EQ(list.GetGrammarCodeOfClass(0, WordClass::Noun), own ? "41" : "");
    }
}

TEST(TZnaczenia, IndexQueries) {
    TZnaczenia list;
    parseEntry(list.GetItem(list.Add()), "casa_1 dom *11");
    parseEntry(list.GetItem(list.Add()), "ir_45 iść *5#7 idący *7"_e);
    list.GetItem(0).Category = 12;
    list.GetItem(1).Category = 40;
    // The tag and the mark go on the second sub-record, so a search that looked at the first
    // sub-record alone would miss them. They are written through Edit() because the entry may be
    // shared with other readings.
    list.GetItem(1).Entry.Edit().SubRecords.GetItem(1)->Qualifier = "*T";
    list.GetItem(1).Entry.Edit().SubRecords.GetItem(1)->Marked = true;

    EXPECT_EQ(list.IndexOfGrammarCode("45"), 1);
    // A code has to match whole: "4" is a prefix of "45" but finds nothing.
    EXPECT_EQ(list.IndexOfGrammarCode("4"), -1);
    EXPECT_EQ(list.IndexOfGrammarCodeIn("<7><1>"), 0);
    EXPECT_EQ(list.IndexOfGrammarCodeIn(""), -1);
    // The readings are tried in list order, not in the order of the text, so casa at index 0 wins
    // although ir is named first.
    EXPECT_EQ(list.IndexOfHeadwordIn("<ir><casa>"), 0);
    EXPECT_EQ(list.IndexOfHeadwordIn("<ir>"), 1);
    // A headword is a whole item of the list, not a piece of one.
    EXPECT_EQ(list.IndexOfHeadwordIn("<casar><mir>"), -1);
    EXPECT_EQ(list.IndexOfHeadwordIn(""), -1);
    EXPECT_EQ(list.IndexOfSubrecordTagIn("<*T><*C>"), 1);
    EXPECT_EQ(list.IndexOfSubrecordTagIn("<*C>"), -1);
    EXPECT_EQ(list.IndexOfFlaggedSubrecord(), 1);
    EXPECT_EQ(list.IndexOfCategoryIn(bytes({40, 41})), 1);
    EXPECT_EQ(list.IndexOfCategoryIn(bytes({1})), -1);
    EXPECT_TRUE(list.HasCategoryIn(bytes({12})));
    // An empty set matches no reading, so a caller with nothing to look for gets false.
    EXPECT_FALSE(list.HasCategoryIn(TByteSet()));
}

TEST(TZnaczenia, KeepsCategoriesAndSetsWeights) {
    TZnaczenia list;
    addNamed(list, {"a", "b", "c", "d"});
    // Two of the four categories fall outside a byte. KeepCategories below can never find them in
    // its set, so it has to treat them as not wanted without indexing the set by them.
    const int categories[] = {1, 300, 2, -1};
    for (int i = 0; i < 4; ++i) list.GetItem(i).Category = categories[i];
    // The second argument is the index left untouched: items 0 and 3 drop to 20 while item 2 stays
    // at the default 50.
    list.SetWeights(20, 2);
    EXPECT_EQ(list.GetItem(0).Weight, 20);
    EXPECT_EQ(list.GetItem(2).Weight, 50);
    EXPECT_EQ(list.GetItem(3).Weight, 20);
    list.KeepCategories(bytes({1, 2}));
    // b with category 300 and d with -1 are gone, and the two that stay keep their relative order.
    EXPECT_EQ(order(list), "ac");
}

TEST(TZnaczenie, AssignCopiesEveryFieldAndTheEntry) {
    TZnaczenie source;
    parseEntry(source, "casa_1 dom *11");
    source.DictionaryKind = dkPriority;
    source.EntryIndex = 7;
    // Weight 80 and category 5 differ from the defaults 50 and -1, so an Assign that skipped
    // either field would fail. A field added to the reading needs a non-default value here and a
    // check below.
    source.Weight = 80;
    source.Category = 5;
    source.WordClass = WordClass::Verb;
    source.Gender = 3;
    source.Cases = "14";
    source.Number = 2;
    source.Person = GrammaticalPerson::ThirdSingular;
    source.FormCode = 11;
    source.GenderSet.set(4);
    source.Sense = 0;
    source.Sense2 = 1;
    source.Flags.set(WordFlag::DOK);
    source.VerbFlags.set(WordFlag::PERF);
    source.GenderCases.SetCases(Gender::Feminine, "12");

    TZnaczenie copy;
    copy.Assign(source);
    // The source is changed after the copy, so the checks on the copy's entry prove independence
    // as well as equality. Clearing the sub-records would empty the copy too if both still wrote
    // to one entry.
    source.Entry.Edit().Headword = "changed";
    source.Entry.Edit().SubRecords.Clear();

    EXPECT_EQ(copy.Entry->Headword, "casa");
    EXPECT_EQ(copy.Entry->SubRecords.Count(), 1);
    EXPECT_EQ(copy.Headword, "casa");
    EXPECT_EQ(copy.DictionaryKind, dkPriority);
    EXPECT_EQ(copy.EntryIndex, 7);
    EXPECT_EQ(copy.Weight, 80);
    EXPECT_EQ(copy.Category, 5);
    EXPECT_EQ(copy.WordClass, WordClass::Verb);
    EXPECT_EQ(copy.Gender, 3);
    EXPECT_EQ(copy.Cases, "14");
    EXPECT_EQ(copy.Number, 2);
    EXPECT_EQ(copy.Person, GrammaticalPerson::ThirdSingular);
    EXPECT_EQ(copy.FormCode, 11);
    EXPECT_TRUE(copy.GenderSet.test(4));
    EXPECT_EQ(copy.Sense, 0);
    EXPECT_EQ(copy.Sense2, 1);
    EXPECT_TRUE(copy.Flags.test(WordFlag::DOK));
    EXPECT_TRUE(copy.VerbFlags.test(WordFlag::PERF));
    EXPECT_EQ(copy.GenderCases.GetCases(Gender::Feminine), "12");
}

namespace {

// Entries of different shapes, for copies over one another: sub-records
// with every kind of meaning part and a tag variant, one short meaning,
// phrases, verb sub-records that the parse merges.
constexpr std::string_view kEntryShapes[] = {
    "casa_0 (mi) dom *1 [duży] +b $de2:zpowodu2, chata *3 <buda *4>#4 mieszkać *5;"
    " gniazdo#11 domowy×en casa_adv w domu"_e,
    "mesa_0 stół *1"_e,
    "casa_0 dom *1 $de2:od2#4 mieszkać×en casa_adv w domu"_e,
    "ir_45 iść *5 $a2:do2 (pieszo), jechać *5#45 pójść *5"_e,
};

// Everything an entry holds, sub-records, meanings, government, phrases and
// the owners of the meanings included, as one text.
std::string wholeEntryText(const TTransSlownikSlowo& entry) {
    // The tests compare entries through this text alone, so a member of the entry that is not
    // written here could be lost in a copy without any test failing. Add new members to it.
    std::string text = entry.Headword + "|" + std::to_string(entry.Row) + "|" +
                       std::to_string(entry.Kind) + "|" + entry.BracketPart + "|" + entry.Comment + "|" +
                       entry.TailText + "|" + entry.MarkerWord + "|" + entry.NameFlags.to_string() + "|" +
                       (entry.Restricted ? "r" : "-") + "|" + main_format_test::subRecordsText(entry);
    for (int r = 0; r < entry.SubRecords.Count(); ++r) {
        const TTransSlownikPodrekord& record = *entry.SubRecords.GetItem(r);
        text += "|" + record.GroupTag;
        for (int m = 0; m < record.Meanings.Count(); ++m) {
            const TTransSlownikZnaczenie& meaning = *record.Meanings.GetItem(m);
            // Each meaning points back to the list that holds it. A copy that took the pointer
            // over as it was would still point into the source; that shows as "!owner" and makes
            // the text differ from the original's.
            text += meaning.Owner == &record.Meanings ? "o" : "!owner";
            text += meaning.Added ? "a" : "-";
            text += meaning.Hidden ? "h" : "-";
        }
    }
    for (int p = 0; p < entry.Phrases.Count(); ++p) {
        const TTransSlownikZwrot& phrase = *entry.Phrases.GetItem(p);
        text += "|" + phrase.Phrase + "/" + phrase.Label + "/" + phrase.Text;
    }
    return text;
}

}  // namespace

TEST(TZnaczenie, CopiesShareTheEntryUntilOneChangesIt) {
    // The look-up memory hands one reading to every occurrence of a word:
    // the copies hold the same entry, and a change made through one of
    // them (pruning its senses, say) reaches that one only, whichever it is.
    const main_format_test::ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = main_format_test::makeMainDictionary(AppMode::SpanishToPolish);
    for (const std::string_view shape : kEntryShapes) {
        SCOPED_TRACE(shape);
        TZnaczenie source;
        source.Entry.Edit().Parse(shape, true, *dictionary);
        const std::string original = wholeEntryText(*source.Entry);

        TZnaczenie copy;
        copy.Assign(source);
        const std::unique_ptr<TZnaczenie> made = TZnaczenie::CopyOf(source);
        // Taking the address of the dereferenced entry tells whether two readings hold the very
        // same object; equal contents would not prove sharing.
        EXPECT_EQ(&*copy.Entry, &*source.Entry);
        EXPECT_EQ(&*made->Entry, &*source.Entry);
        EXPECT_TRUE(source.Entry.Shared());

        // The first Edit() on a shared entry moves this reading to an entry of its own. References
        // obtained before it still refer to the old entry, so take them from the result, as done
        // here.
        TTransSlownikSlowo& edited = copy.Entry.Edit();
        EXPECT_NE(&edited, &*source.Entry);
        EXPECT_EQ(wholeEntryText(edited), original) << "the own entry starts as a copy";
        // The changes reach three depths: a word inside a meaning, a whole sub-record and a field
        // of the entry. A copy that shared any inner object with the source would let one of them
        // show through.
        edited.SubRecords.GetItem(0)->Meanings.GetItem(0)->Words[0] = "changed";
        edited.SubRecords.Delete(0);
        edited.Headword = "changed";
        EXPECT_EQ(wholeEntryText(*source.Entry), original);
        EXPECT_EQ(wholeEntryText(*made->Entry), original);

        // The source changed while the other copy still shares it.
        source.Entry.Edit().Headword = "source";
        // Three readings now hold three different entries: the original stays with the one that
        // was never edited.
        EXPECT_EQ(wholeEntryText(*made->Entry), original);
        EXPECT_EQ(copy.Entry->Headword, "changed");
        EXPECT_EQ(source.Entry->Headword, "source");

        // Left alone, an entry is edited in place.
        EXPECT_FALSE(copy.Entry.Shared());
        // With a single holder there is nothing to protect, so Edit() returns the same address as
        // before and the reference taken earlier is still good.
        EXPECT_EQ(&copy.Entry.Edit(), &edited);
    }
}

TEST(TZnaczenie, AnEditThatChangesNothingLeavesTheEntryShared) {
    // The passes remove hidden meanings and prune sub-records of every
    // reading; a shared entry that loses nothing stays shared, and one that
    // loses something is changed for that reading alone.
    const main_format_test::ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = main_format_test::makeMainDictionary(AppMode::SpanishToPolish);
    TZnaczenie source;
    source.Entry.Edit().Parse(kEntryShapes[0], true, *dictionary);
    const std::string original = wholeEntryText(*source.Entry);
    // The deletion at the end names indexes 1 and 0, so both must exist. A fatal assertion stops
    // the test here instead of letting it index past the end.
    ASSERT_GE(source.Entry->SubRecords.Count(), 2);

    TZnaczenie copy;
    copy.Assign(source);
    copy.Entry.RemoveHiddenMeanings();
    copy.Entry.DeleteSubRecords({});
    // Same address, so neither call may ask for an editable entry before it knows that something
    // will be removed; doing so would split every reading the passes visit.
    EXPECT_EQ(&*copy.Entry, &*source.Entry);

    // The source still shares its entry with the copy here, so this edit separates them; the
    // Assign below makes them share again, now with the hidden meaning.
    source.Entry.Edit().SubRecords.GetItem(0)->Meanings.GetItem(0)->Hidden = true;
    const std::string withHidden = wholeEntryText(*source.Entry);
    const int meanings = source.Entry->SubRecords.GetItem(0)->Meanings.Count();
    copy.Assign(source);
    copy.Entry.RemoveHiddenMeanings();
    EXPECT_NE(&*copy.Entry, &*source.Entry);
    EXPECT_EQ(copy.Entry->SubRecords.GetItem(0)->Meanings.Count(), meanings - 1);
    EXPECT_FALSE(copy.Entry->HasHiddenMeanings());
    EXPECT_EQ(wholeEntryText(*source.Entry), withHidden);

    copy.Assign(source);
    // Two indexes are given in one call, the higher first: taking 0 out first would shift the old
    // 1 down to 0. The copy separates once and ends with two sub-records fewer, while the source
    // keeps all of its own.
    copy.Entry.DeleteSubRecords({1, 0});
    EXPECT_EQ(copy.Entry->SubRecords.Count(), source.Entry->SubRecords.Count() - 2);
    EXPECT_EQ(wholeEntryText(*source.Entry), withHidden);
    // Guards the comparisons above: if the text did not show the hidden mark, they could not
    // notice a meaning losing it.
    EXPECT_NE(original, withHidden);
}

TEST(TZnaczenie, ACopyFromADictionaryEntryIsTheReadingsOwn) {
    // A look-up writes the found entry over the reading's: into the
    // reading's own entry, or into a new one while it shares one, so the
    // readings sharing the old entry keep it.
    const main_format_test::ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = main_format_test::makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikSlowo found(dkMain);
    found.Parse(kEntryShapes[1], true, *dictionary);
    TZnaczenie source;
    source.Entry.Edit().Parse(kEntryShapes[0], true, *dictionary);
    const std::string original = wholeEntryText(*source.Entry);
    TZnaczenie copy;
    copy.Assign(source);
    copy.Entry.CopyFrom(found);
    EXPECT_EQ(wholeEntryText(*copy.Entry), wholeEntryText(found));
    EXPECT_EQ(wholeEntryText(*source.Entry), original);
    // The copy has moved to a new entry, which leaves the source as the only holder of the old
    // one. The next step depends on that, since it expects the source to be written in place.
    EXPECT_FALSE(source.Entry.Shared());

    // The address is saved before the copy to tell writing over an entry from replacing it, as the
    // text would be the same either way.
    const TTransSlownikSlowo* own = &*source.Entry;
    // The limit of 1 cuts nothing, because the found entry has a single sub-record, so the result
    // must still equal it whole.
    source.Entry.CopyFrom(found, 1);
    EXPECT_EQ(&*source.Entry, own) << "an own entry is written over";
    EXPECT_EQ(wholeEntryText(*source.Entry), wholeEntryText(found));
}

TEST(TZnaczenie, CopyOverAReadingAListFreedEqualsItsSource) {
    // The readings a list frees are kept whole, with every field and the
    // entry they last held; CopyOf takes one over, and the copy must hold
    // just what a copy into a new reading does.
    const main_format_test::ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = main_format_test::makeMainDictionary(AppMode::SpanishToPolish);
    // Flattens a reading for comparison, entry included. A field missing from this list could keep
    // its value from a freed reading unnoticed, so a new field belongs here and in the block that
    // fills the freed reading.
    auto fields = [](TZnaczenie& m) {
        return std::to_string(m.DictionaryKind) + "|" + std::to_string(m.EntryIndex) + "|" +
               std::to_string(m.Weight) + "|" + m.Headword + "|" + std::to_string(m.Category) + "|" +
               std::to_string(m.WordClass) + "|" + std::to_string(m.AnalysisMark) + "|" + m.AnalysisText + "|" +
               std::to_string(m.Gender) + "|" + std::to_string(m.AnalysisValue) + "|" + m.Cases + "|" +
               m.SecondCases + "|" + std::to_string(m.Number) + "|" + std::to_string(m.AnalysisValue2) + "|" +
               std::to_string(m.Person) + "|" + std::to_string(m.FormCode) + "|" + std::to_string(m.VerbValue) +
               "|" + std::to_string(m.VerbValue2) + "|" + members(m.GenderSet) + "|" + members(m.FeatureSet) +
               "|" + members(m.FeatureSet2) + "|" + std::to_string(m.Sense) + "|" + std::to_string(m.Sense2) +
               "|" + m.Flags.to_string() + "|" + m.VerbFlags.to_string() + "|" +
               m.GenderCases.GetCases(Gender::All) + "|" + wholeEntryText(*m.Entry);
    };
    // Each shape is copied over each shape, itself included, so a larger entry is written over a
    // smaller one and the other way round.
    for (const std::string_view freed : kEntryShapes) {
        for (const std::string_view copied : kEntryShapes) {
            SCOPED_TRACE(std::string(copied) + " over freed " + std::string(freed));
            TZnaczenie source;
            source.Entry.Edit().Parse(copied, true, *dictionary);
            source.Headword = source.Entry->Headword;
            // Few fields are set and the rest stay at their defaults. The freed reading has other
            // values in them, category 77 against -1 for instance, so a field that the copy
            // forgets to overwrite comes out as a difference.
            source.Weight = 30;
            source.Cases = "2";
            const std::string expected = fields(source);

            while (TSpareItems<TZnaczenie>::KeptCount() > 0) TSpareItems<TZnaczenie>::Take();
            // Kept outside the block to compare addresses later. The reading outlives its list
            // because it goes to the spare store, which was emptied just above so that nothing
            // else can be handed out in its place.
            const TZnaczenie* freedReading = nullptr;
            {
                // The closing brace of this block is the step under test: it destroys the list,
                // which gives its one reading to the spare store.
                TZnaczenia list;
                list.Add();
                TZnaczenie& gone = list.GetItem(0);
                TTransSlownikSlowo& goneEntry = gone.Entry.Edit();
                goneEntry.Parse(freed, true, *dictionary);
                goneEntry.Row = 9;
                goneEntry.NameFlags.set(WordFlag::QuestionWord);
                gone.DictionaryKind = dkUser;
                gone.EntryIndex = 4;
                gone.Headword = "a headword long enough to need storage of its own";
                gone.Category = 77;
                gone.WordClass = WordClass::Verb;
                gone.AnalysisMark = 3;
                gone.AnalysisText = "x";
                gone.Gender = 2;
                gone.AnalysisValue = 5;
                gone.SecondCases = "46";
                gone.Number = 2;
                gone.AnalysisValue2 = 6;
                gone.Person = 3;
                gone.FormCode = 12;
                gone.VerbValue = 1;
                gone.VerbValue2 = 2;
                gone.GenderSet.set(4);
                gone.FeatureSet.set(9);
                gone.FeatureSet2.set(10);
                gone.Sense = 1;
                gone.Sense2 = 0;
                gone.Flags.set(WordFlag::DOK);
                gone.VerbFlags.set(WordFlag::PERF);
                gone.GenderCases.SetCases(Gender::Feminine, "12");
                freedReading = &gone;
            }
            // Exactly one kept reading is a precondition: with none, CopyOf would have to make a
            // new one and the comparison below would say nothing about reuse.
            ASSERT_EQ(TSpareItems<TZnaczenie>::KeptCount(), 1u);
            const std::unique_ptr<TZnaczenie> made = TZnaczenie::CopyOf(source);
            EXPECT_EQ(made.get(), freedReading) << "CopyOf takes the freed reading over";
            EXPECT_EQ(TSpareItems<TZnaczenie>::KeptCount(), 0u);
            EXPECT_EQ(fields(*made), expected);
        }
    }
}

TEST(TZnaczenie, CopyOfTheFirstSubRecordsEqualsAWholeCopyCutBack) {
    // The spare reading of the sense choice keeps only the first sense: a
    // copy limited to it must hold what a whole copy with the others
    // deleted holds, into a new entry and over a kept one of any shape.
    const main_format_test::ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = main_format_test::makeMainDictionary(AppMode::SpanishToPolish);
    for (const std::string_view copied : kEntryShapes) {
        for (const std::string_view over : kEntryShapes) {
            // Limit 0 keeps no sub-record, and limit 2 can exceed what an entry has, as with
            // mesa_0; then the copy is simply whole.
            for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) {
                SCOPED_TRACE(std::string(copied) + " over " + std::string(over) + ", " + std::to_string(limit));
                TZnaczenie source;
                source.Entry.Edit().Parse(copied, true, *dictionary);
                source.Weight = 7;
                TZnaczenie whole;
                whole.Assign(source);
                // The reference result is made the slow way, deleting from the end so that the
                // first sub-records keep their places. Phrases, comment and the other parts are
                // untouched, so a limited copy must carry those in full even at limit 0.
                TTransSlownikPodrekordy& records = whole.Entry.Edit().SubRecords;
                while (static_cast<std::size_t>(records.Count()) > limit)
                    records.Delete(records.Count() - 1);

                TZnaczenie fresh;
                fresh.Assign(source, limit);
                EXPECT_EQ(wholeEntryText(*fresh.Entry), wholeEntryText(*whole.Entry));
                EXPECT_EQ(fresh.Weight, 7);
                // The target already holds an entry of another shape, so surplus sub-records,
                // meanings and phrases from it have to disappear.
                TZnaczenie reused;
                reused.Entry.Edit().Parse(over, true, *dictionary);
                reused.Assign(source, limit);
                EXPECT_EQ(wholeEntryText(*reused.Entry), wholeEntryText(*whole.Entry));
            }
        }
    }
}

TEST(TZnaczenie, ResetOverASharedEntryGivesANewReading) {
    // Reset copies an empty reading: the entry goes back to empty, and the
    // reading it shared the entry with keeps it whole.
    TZnaczenie source;
    parseEntry(source, "casa_0 dom *1, chata *3");
    const std::string original = wholeEntryText(*source.Entry);
    TZnaczenie reading;
    reading.Assign(source);
    reading.Reset();
    // The kind is part of the compared text, so a reset entry must also be back at dkMain and not
    // merely without content.
    TTransSlownikSlowo fresh(dkMain);
    EXPECT_EQ(wholeEntryText(*reading.Entry), wholeEntryText(fresh));
    EXPECT_EQ(wholeEntryText(*source.Entry), original);
    // After Reset the reading may hold the empty entry that new readings start with. This write
    // has to separate it first, or each reading made later would begin with the headword
    // "written".
    reading.Entry.Edit().Headword = "written";
    EXPECT_TRUE(TZnaczenie().Entry->Headword.empty()) << "the empty entry of new readings is never written";
}

TEST(TZnaczenie, WeightAndDictionaryQuestions) {
    struct Case {
        int weight;
        std::uint8_t kind;
        bool user, preferred, dispreferred;
    };
    // 50 is neutral and belongs to neither side; 51 and 49 are the first values that count as
    // preferred and dispreferred. Origin is a separate question: the last row is from the user
    // dictionary and preferred at once.
    const Case cases[] = {
        {50, dkMain, false, false, false},
        {51, dkPriority, false, true, false},
        {49, dkMain, false, false, true},
        {100, dkUser, true, true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.weight);
        TZnaczenie m;
        m.Weight = row.weight;
        m.DictionaryKind = row.kind;
        EXPECT_EQ(m.IsFromUserDictionary(), row.user);
        EXPECT_EQ(m.IsPreferred(), row.preferred);
        EXPECT_EQ(m.IsDispreferred(), row.dispreferred);
    }
}

TEST(TTlumaczenie, GenerationTextsClearTogether) {
    TTlumaczenie candidate;
    // PrefixWord is not one of the generation texts, so Empty() stays true after it is set, yet
    // ClearGenerationTexts below clears it with them.
    candidate.PrefixWord = "el";
    EXPECT_TRUE(candidate.GenerationTexts.Empty());
    // Reading a slot of an empty set must give an empty text and leave the set empty; slots are
    // filled through Edit.
    EXPECT_EQ(candidate.GenerationTexts[3], "");
    for (std::size_t i = 0; i < TGenerationTexts::kCount; ++i) candidate.GenerationTexts.Edit(i) = "x";
    EXPECT_FALSE(candidate.GenerationTexts.Empty());
    EXPECT_EQ(candidate.GenerationTexts[3], "x");
    candidate.FixedText = "kept";
    candidate.ClearGenerationTexts();
    EXPECT_TRUE(candidate.PrefixWord.empty());
    EXPECT_TRUE(candidate.GenerationTexts.Empty());
    for (std::size_t i = 0; i < TGenerationTexts::kCount; ++i) EXPECT_EQ(candidate.GenerationTexts[i], "");
    EXPECT_EQ(candidate.FixedText, "kept");
}

TEST(TZdania, ClearEmptiesAndForgetsTheCurrentItem) {
    TZdania records;
    EXPECT_EQ(records.Count(), 0);
    // This list hands out pointers, and index 0 of an empty one gives null, unlike the meaning
    // lists, which answer a bad index with a default item. Callers here have to test the result.
    EXPECT_EQ(records.GetItem(0), nullptr);
    records.Clear();
    EXPECT_EQ(records.Current(), nullptr);
}

TEST(TSpareItems, CopiesOverFreedSubRecordsAndMeaningsEqualTheirSource) {
    // Sub-records and meanings freed on a thread are kept whole, with what
    // they last held, and the next copies there assign over them: whatever
    // the freed ones held, more or fewer meanings, words, government items,
    // marks, a copy must hold just what its source holds.
    using SpareRecords = TSpareItems<TTransSlownikPodrekord>;
    using SpareMeanings = TSpareItems<TTransSlownikZnaczenie>;
    const main_format_test::ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = main_format_test::makeMainDictionary(AppMode::SpanishToPolish);
    for (const std::string_view freed : kEntryShapes) {
        for (const std::string_view copied : kEntryShapes) {
            SCOPED_TRACE(std::string(copied) + " over freed " + std::string(freed));
            TTransSlownikSlowo source(dkMain);
            source.Parse(copied, true, *dictionary);
            // Sets a mark on the source that the freed meanings are not given below, so the copy
            // has to bring it along and cannot inherit it.
            source.SubRecords.GetItem(0)->Meanings.GetItem(0)->Added = true;
            const std::string expected = wholeEntryText(source);

            // Held by pointer so that reset() fixes the moment when its sub-records are freed,
            // after the stores have been emptied.
            auto gone = std::make_unique<TTransSlownikSlowo>(dkUser);
            gone->Parse(freed, true, *dictionary);
            for (int r = 0; r < gone->SubRecords.Count(); ++r) {
                TTransSlownikPodrekord& record = *gone->SubRecords.GetItem(r);
                record.Qualifier = "*t";
                record.Marked = true;
                for (int m = 0; m < record.Meanings.Count(); ++m) {
                    TTransSlownikZnaczenie& meaning = *record.Meanings.GetItem(m);
                    meaning.Hidden = meaning.Plus = meaning.HiddenVariant = true;
                    meaning.Fields.set(7);
                    // Adding a slot through the method keeps the word list and its parallel lists
                    // equally long; back() is then the new slot. It gives the freed meaning one
                    // word more than it was parsed with.
                    meaning.AddWordSlot();
                    meaning.Words.back() = "a word long enough to need storage of its own";
                }
            }
            // Nothing kept from earlier rows or from the parses (which merge
            // sub-records), so that the freed items are the ones the copy
            // takes.
            while (SpareRecords::KeptCount() > 0) SpareRecords::Take();
            while (SpareMeanings::KeptCount() > 0) SpareMeanings::Take();
            // Read now, because the entry is gone after the next line. The loops above empty the
            // sub-records first for a reason: a sub-record that is really destroyed frees its
            // meanings, and those could land in a meaning store emptied earlier.
            const int freedRecords = gone->SubRecords.Count();
            gone.reset();
            ASSERT_EQ(SpareRecords::KeptCount(), static_cast<std::size_t>(freedRecords));
            EXPECT_EQ(SpareMeanings::KeptCount(), 0u) << "a kept sub-record keeps its meanings";

            TTransSlownikSlowo copy(dkMain);
            copy.Assign(source);
            // Fewer kept sub-records than before proves that the copy took at least one of them;
            // without this the text comparison could pass on newly made items.
            EXPECT_LT(SpareRecords::KeptCount(), static_cast<std::size_t>(freedRecords));
            EXPECT_EQ(wholeEntryText(copy), expected);
            // A reused meaning may have held more words than its source. Words and codes are
            // parallel, so both have to be cut or grown to the same length.
            for (int r = 0; r < copy.SubRecords.Count(); ++r) {
                TTransSlownikPodrekord& record = *copy.SubRecords.GetItem(r);
                for (int m = 0; m < record.Meanings.Count(); ++m)
                    EXPECT_EQ(record.Meanings.GetItem(m)->Words.size(), record.Meanings.GetItem(m)->Codes.size());
            }

            // A shorter copy over it gives its surplus back, and a copy of
            // a part keeps just that part.
            TTransSlownikSlowo first(dkMain);
            first.Assign(source, 1);
            copy.Assign(first);
            EXPECT_EQ(wholeEntryText(copy), wholeEntryText(first));
            // Growing again after the shorter copy takes sub-records back that were just given up,
            // so stale contents would show here too.
            copy.Assign(source);
            EXPECT_EQ(wholeEntryText(copy), expected);
        }
    }
}

TEST(TSpareItems, KeepsABoundedNumberPerThread) {
    using SpareMeanings = TSpareItems<TTransSlownikZnaczenie>;
    const main_format_test::ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = main_format_test::makeMainDictionary(AppMode::SpanishToPolish);
    {
        TTransSlownikZnaczenia meanings;
        // Ten more than the store may hold, so the limit is passed when the list is destroyed at
        // the end of the block, whatever earlier tests left there.
        for (std::size_t i = 0; i < TTransSlownikZnaczenie::kSpareItems + 10; ++i)
            meanings.AddParsed("", false, false, *dictionary);
    }
    EXPECT_EQ(SpareMeanings::KeptCount(), TTransSlownikZnaczenie::kSpareItems);
    // Both start at a value the checks below reject, 1 where 0 is expected and 0 where 1 is, so a
    // thread body that never ran could not pass.
    std::size_t onOtherThread = 1;
    std::size_t keptThere = 0;
    // Joined in the same statement: the lambda writes to locals by reference, and the join makes
    // those writes visible before they are read.
    std::thread([&] {
        onOtherThread = SpareMeanings::KeptCount();
        // What that thread keeps is freed when it ends (the leak check of
        // the sanitised build tells).
        SpareMeanings::Give(std::make_unique<TTransSlownikZnaczenie>());
        // Taking the item and giving it back must leave the count at 1, so Take really removes the
        // item from the store instead of only lending it.
        SpareMeanings::Give(SpareMeanings::Take());
        keptThere = SpareMeanings::KeptCount();
    }).join();
    EXPECT_EQ(onOtherThread, 0u) << "items freed on one thread stay with it";
    EXPECT_EQ(keptThere, 1u);
    // The other thread's giving and taking left this thread's full store as it was.
    EXPECT_EQ(SpareMeanings::KeptCount(), TTransSlownikZnaczenie::kSpareItems);
    // Items of classes that keep none are freed as before.
    static_assert(!TSpareItems<TTransSlownikZwrot>::kEnabled);
    // The store can be named and asked even for a class that keeps nothing, so generic code needs
    // no special case for it.
    EXPECT_EQ(TSpareItems<TTransSlownikZwrot>::KeptCount(), 0u);
}
