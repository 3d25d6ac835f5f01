/*
 * Checks that a translation works from a frozen copy of the options while the live ones change.
 * TakeEngineSettings copies a settings object into a shared snapshot, and TEngineSettingsScope
 * makes a snapshot the one that EngineSettings() gives on the current thread. Without a scope
 * EngineSettings() reads the global Settings, or the defaults when that is null.
 * InitWordSearchOptions turns such settings and the current mode into search flags, and its short
 * form takes them from the active scope.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "SettingsFixture.h"
#include "untEngineSettings.h"
#include "untTransSlownikiTypy.h"

namespace {

// Installs a settings object as the global Settings for one test.
class GlobalSettings {
public:
    // Keeps only a pointer, so the settings object must outlive this one. The old pointer comes
    // back in the destructor, also when a test returns early.
    explicit GlobalSettings(TTransUstawienia& s) : saved_(Settings) { Settings = &s; }
    ~GlobalSettings() { Settings = saved_; }

private:
    TTransUstawienia* saved_;
};

}  // namespace

TEST_F(SettingsTest, SnapshotIsNotTouchedByLaterChanges) {
    start();
    s().TrybPracy = WorkMode::NonContextualAutomatic;
    s().EsZaimekUstedes = 2;
    // The built-in profile at position 25 includes 25, 42 and 48, so selecting it alone makes
    // three categories active.
    s().Profiles.GetItem(25)->Selected = true;
    const auto snapshot = TakeEngineSettings(s());
    EXPECT_EQ(snapshot->TrybPracy, 5);
    EXPECT_EQ(snapshot->EsZaimekUstedes, 2);
    EXPECT_EQ(snapshot->ActiveCategories, TCategorySet().set(25).set(42).set(48));

    // What the options dialog may do while a translation runs.
    s().TrybPracy = WorkMode::ContextualAutomatic;
    s().TlumaczWielkimi = 0;
    // Destroys the profiles the category set was worked out from; the snapshot must hold the codes
    // themselves and not refer to the list.
    s().Profiles.Clear();
    EXPECT_EQ(snapshot->TrybPracy, 5);
    EXPECT_TRUE(snapshot->TlumaczWielkimi);
    EXPECT_EQ(snapshot->ActiveCategories, TCategorySet().set(25).set(42).set(48));
}

TEST_F(SettingsTest, WorkerThreadReadsItsSnapshotWhileTheSettingsChange) {
    start();
    GlobalSettings global(s());
    s().TrybPracy = WorkMode::NonContextualManualSimplified;
    auto snapshot = TakeEngineSettings(s());
    std::uint8_t seenBefore = 0, seenAfter = 0;
    bool changed = false;
    std::mutex lock;
    std::condition_variable cv;
    // The snapshot is captured by value, so the worker shares its ownership; everything else is
    // captured by reference and stays alive until the join.
    std::thread worker([&, snapshot] {
        TEngineSettingsScope scope(snapshot);
        seenBefore = EngineSettings().TrybPracy;
        std::unique_lock<std::mutex> guard(lock);
        // The predicate matters: if the change and the notify come before this wait, no further
        // notify follows, and only the flag, set under the same mutex, lets the worker go on.
        cv.wait(guard, [&] { return changed; });
        seenAfter = EngineSettings().TrybPracy;
    });
    {
        std::lock_guard<std::mutex> guard(lock);
        s().TrybPracy = WorkMode::SentenceBySentence;
        s().Profiles.Clear();
        changed = true;
    }
    cv.notify_one();
    // After the join the worker's plain variables can be read without the lock.
    worker.join();
    EXPECT_EQ(seenBefore, 7);
    EXPECT_EQ(seenAfter, 7);
    // Outside a scope the thread that owns the settings sees them as they are.
    EXPECT_EQ(EngineSettings().TrybPracy, 1);
}

TEST(TEngineSettingsScope, ScopesNestAndRestore) {
    auto outer = std::make_shared<TEngineSettings>();
    outer->TrybPracy = WorkMode::ContextualManual;
    auto inner = std::make_shared<TEngineSettings>();
    inner->TrybPracy = WorkMode::LikelySemanticInterpretations;
    TTransUstawienia* saved = Settings;
    // Takes away the live settings too, so that the first reads below can come only from the
    // defaults.
    Settings = nullptr;
    EXPECT_EQ(EngineSettings().TrybPracy, 0);  // no settings: the defaults
    EXPECT_TRUE(EngineSettings().ActiveCategories.test(0));
    {
        TEngineSettingsScope a(outer);
        {
            TEngineSettingsScope b(inner);
            EXPECT_EQ(EngineSettings().TrybPracy, 9);
        }
        EXPECT_EQ(EngineSettings().TrybPracy, 3);
        // A null snapshot hides the outer scope and does not let it show through: the mode reads
        // 0, not 3.
        TEngineSettingsScope none(nullptr);  // an empty snapshot reads as defaults
        EXPECT_EQ(EngineSettings().TrybPracy, 0);
    }
    Settings = saved;
}

// The flag values can be read as differences between rows. From 0x364 for Polish, BezAkcentow adds
// 0x2 and BezAkcentowDuze adds 0x1, while Spanish has both from the start (0x367). Clearing DeuSS
// takes away 0x4 and DeuZapisDwiemaLiterami adds 0x8, which gives 0x368. Archaic text adds 0x90,
// so 0x367 becomes 0x3F7. The capitals options leave the flags alone and show only in the two
// booleans.
TEST_F(SettingsTest, WordSearchOptions) {
    struct Row {
        const char* name;
        int mode;
        std::function<void(TEngineSettings&)> change;
        std::uint16_t flags;
        bool capitalised, allCaps;
    } rows[] = {
        {"Spanish source", AppMode::SpanishToPolish, [](TEngineSettings&) {}, 0x367, true, true},
        {"Polish source", AppMode::PolishToSpanish, [](TEngineSettings&) {}, 0x364, true, true},
        {"Polish without accents", AppMode::PolishToSpanish, [](TEngineSettings& o) { o.BezAkcentow = true; }, 0x366, true,
         true},
        {"Polish capitals without accents", AppMode::PolishToSpanish, [](TEngineSettings& o) { o.BezAkcentowDuze = true; },
         0x365, true, true},
        {"no sharp s, two letters", AppMode::PolishToSpanish,
         [](TEngineSettings& o) {
             o.DeuSS = false;
             o.DeuZapisDwiemaLiterami = true;
         },
         0x368, true, true},
        {"archaic text", AppMode::SpanishToPolish, [](TEngineSettings& o) { o.TekstArchaiczny = true; }, 0x3F7, true,
         true},
        {"capitals not translated", AppMode::SpanishToPolish,
         [](TEngineSettings& o) {
             o.TlumaczWielkimi = false;
             o.TlumaczZWielkiej = false;
         },
         0x367, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The mode is global and the flags depend on it; the fixture's TearDown puts the saved one
        // back.
        SetMode(row.mode);
        TEngineSettings options;
        row.change(options);
        TZnajdzOpcje opts;
        // Fills the object with leftovers of an earlier search, since the call must reset a reused
        // object; UseCaseVariants is the one field here that it has to leave alone.
        opts.Tail = "old";
        opts.UseVariants = true;
        opts.UseCaseVariants = true;
        opts.MatchInfo = 4;
        opts.ForcedCase = GrammaticalCase::Dative;
        opts.NotesA = "note";
        opts.ExtraFlags.set(WordFlag::LICZ);
        InitWordSearchOptions(options, "casa", true, opts);
        EXPECT_EQ(opts.Key, "casa");
        EXPECT_EQ(opts.Flags, row.flags);
        EXPECT_EQ(opts.CapitalisedWord, row.capitalised);
        EXPECT_EQ(opts.AllCapsWord, row.allCaps);
        EXPECT_TRUE(opts.SentenceStart);
        EXPECT_TRUE(opts.UseCaseVariants);  // left as it was
        EXPECT_FALSE(opts.UseVariants);
        EXPECT_EQ(opts.Tail, "");
        EXPECT_EQ(opts.MatchInfo, 0);
        EXPECT_EQ(opts.ForcedCase, -1);
        EXPECT_EQ(opts.NotesA, "");
        EXPECT_TRUE(opts.ExtraFlags.none());
    }
}

TEST_F(SettingsTest, WordSearchOptionsOfTheThreadsSnapshot) {
    auto snapshot = std::make_shared<TEngineSettings>();
    snapshot->TekstArchaiczny = true;
    TEngineSettingsScope scope(snapshot);
    TZnajdzOpcje opts;
    InitWordSearchOptions("dom", false, opts);
    // Default settings would give 0x60 under this mask, so the full 0xF0 shows that the snapshot
    // was read through the scope.
    EXPECT_EQ(opts.Flags & 0xF0, 0xF0);
}
