#include "untTranslatorThreadIE.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "FakeTranslation.h"
#include "untCodePage.h"
#include "untEngineText.h"
#include "untStaleApp.h"
#include "untMemoryBrowser.h"
#include "untTranslateText.h"
#include "untTransWypowiedzenie.h"

namespace {

using namespace std::chrono_literals;

// ---- A hand-built utterance whose words translate as a table says --------

class TableWord : public TCustomWypSlowo {
public:
    using TCustomWypSlowo::TCustomWypSlowo;
    void AnalyseToken() override {}
    void RefineMeanings() override {}
    void AnalyseMeanings() override {}
};

class TableGroup : public TCustomWypGrupa {
public:
    using TCustomWypGrupa::TCustomWypGrupa;
};

class TableWords : public TCustomWypSlowa {
public:
    using TCustomWypSlowa::TCustomWypSlowa;
    ~TableWords() override { Clear(); }
    std::vector<std::string> Translations;  // by word index

    std::unique_ptr<TCustomWypSlowo> NewWord() override { return std::make_unique<TableWord>(this); }
    std::unique_ptr<TCustomWypGrupa> NewGroup() override { return std::make_unique<TableGroup>(this); }
    void GetWordText(int word, int, std::string& text) override {
        text = word >= 0 && word < static_cast<int>(Translations.size()) ? Translations[word] : "";
    }
};

class TableUtterance : public TCustomWypowiedzenie {
public:
    TableUtterance() : TCustomWypowiedzenie(nullptr), words(this) { BindWordList(); }
    TableWords words;
    TCustomWypSlowa& GetWords() override { return words; }
    int FindInfinitive(int) override { return -1; }
    bool IsVerbHead(int) override { return false; }
    bool IsObjectOfVerb(int) override { return false; }
    int FindSubjectWord(int, bool) override { return -1; }

    // One word "w0", "w1", ... per translation.
    explicit TableUtterance(const std::vector<std::string>& translations) : TableUtterance() {
        for (std::size_t i = 0; i < translations.size(); ++i) {
            const std::string token = "w" + std::to_string(i);
            words.AddToken(token, i ? " " : "", "", u"", false, 0, 0, WordFlags{});
            words.GetWord(static_cast<int>(i)).HasTranslation = true;
        }
        words.Translations = translations;
    }
};

struct Recorded {
    std::string word, context, source, whole;
    bool operator==(const Recorded&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Recorded& r) {
    return os << '{' << r.word << " | " << r.context << " | " << r.source << " | " << r.whole << '}';
}

std::vector<Recorded> recordedIn(const TAltLists& lists) {
    std::vector<Recorded> out;
    for (int i = 0; i < lists.Count(); ++i) {
        const TAltEntry& e = lists.At(i);
        out.push_back({e.Word, e.Context, e.Source, e.Translation});
    }
    return out;
}

// Records the word at Index of U as a worker emitting it would, and hands
// the entries over; they must wait on the worker until then.
void recordWord(TableUtterance& u, int index, TAltLists& lists) {
    threads::DirectDispatcher direct;
    TTransThreadHTML worker(&direct);
    worker.Alternatives = &lists;
    worker.EmittedUtterance = &u;
    worker.CurrentWordIndex = index;
    worker.CurrentWord = &u.words.GetWord(index);
    const int before = lists.Count();
    worker.RecordWordAlternatives();
    EXPECT_EQ(lists.Count(), before) << "gathered on the worker, not yet handed over";
    worker.HandOverAlternatives();
}

}  // namespace

TEST(TTransThreadHTML, RecordsEachTokenOfAWordWithItsNeighboursAsContext) {
    struct Case {
        const char* name;
        std::vector<std::string> translations;
        int word;
        std::vector<Recorded> expected;
    };
    const Case cases[] = {
        {"two tokens between two words", {"c", "a b", "d"}, 1,
         {{"a", "c,b", "w1", "a b"}, {"b", "a,d", "w1", "a b"}}},
        {"one token has no whole translation", {"c", "a", "d"}, 1, {{"a", "c,d", "w1", ""}}},
        {"neighbours of a comma or nothing give empty contexts", {",", "a b", ""}, 1,
         {{"a", ",b", "w1", "a b"}, {"b", "a,", "w1", "a b"}}},
        {"the nearest neighbour that says something", {"c", ",", "", "a", " ", ",", "d"}, 3,
         {{"a", "c,d", "w3", ""}}},
        {"the last token on the left and the first on the right", {"x y", "a", "p q"}, 1,
         {{"a", "y,p", "w1", ""}}},
        {"first and last word", {"a"}, 0, {{"a", ",", "w0", ""}}},
        {"the translation is trimmed", {"c", "  a b ", "d"}, 1,
         {{"a", "c,b", "w1", "a b"}, {"b", "a,d", "w1", "a b"}}},
        {"three tokens, sorted without regard to case", {"c", "Zeta beta Alfa", "d"}, 1,
         {{"Alfa", "beta,d", "w1", "Zeta beta Alfa"},
          {"beta", "Zeta,Alfa", "w1", "Zeta beta Alfa"},
          {"Zeta", "c,beta", "w1", "Zeta beta Alfa"}}},
        {"an empty translation records nothing", {"c", "  ", "d"}, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableUtterance u(c.translations);
        TAltLists lists;
        recordWord(u, c.word, lists);
        EXPECT_EQ(recordedIn(lists), c.expected);
    }
}

TEST(TTransThreadHTML, RecordsNothingForAWordWithoutTranslation) {
    TableUtterance u({"c", "a b", "d"});
    u.words.GetWord(1).HasTranslation = false;
    TAltLists lists;
    threads::DirectDispatcher direct;
    TTransThreadHTML worker(&direct);
    worker.Alternatives = &lists;
    worker.EmittedUtterance = &u;
    worker.CurrentWordIndex = 1;
    worker.CurrentWord = &u.words.GetWord(1);
    worker.RecordWordAlternatives();
    worker.HandOverAlternatives();
    EXPECT_EQ(lists.Count(), 0);

    // Without borrowed lists (or without a word) there is nowhere to record.
    worker.Alternatives = nullptr;
    u.words.GetWord(1).HasTranslation = true;
    worker.RecordWordAlternatives();
    worker.Alternatives = &lists;
    worker.HandOverAlternatives();
    worker.CurrentWord = nullptr;
    worker.RecordWordAlternatives();
    worker.HandOverAlternatives();
    EXPECT_EQ(lists.Count(), 0);
}

TEST(TTransThreadHTML, ANewTokenGoesBeforeTheEntriesEqualToIt) {
    TAltLists lists;
    lists.Insert("casa", "old,", "x", "");
    lists.Insert("perro", "old,", "y", "");
    TableUtterance u({"Casa"});
    recordWord(u, 0, lists);
    const std::vector<Recorded> expected = {
        {"Casa", ",", "w0", ""}, {"casa", "old,", "x", ""}, {"perro", "old,", "y", ""}};
    EXPECT_EQ(recordedIn(lists), expected);
}

// ---- The worker on the fixture dictionaries ------------------------------

namespace {

// The user-interface side of a test: a queued dispatcher whose calls can be
// followed by a test action, which runs on the user-interface thread while
// the worker still waits for its call.
// It counts the calls, and can fail one on the worker's side before it
// reaches the user-interface thread, as a queue out of memory would.
class HookedDispatcher : public threads::UiDispatcher {
public:
    threads::QueuedDispatcher inner;
    std::function<void()> afterCall;
    int calls = 0;
    int failCall = 0;  // the call, counted from 1, that throws; 0 none
    bool invokeBlocking(const std::function<void()>& call) override {
        if (++calls == failCall) throw std::runtime_error("the call could not be queued");
        return inner.invokeBlocking([&] {
            call();
            if (afterCall) afterCall();
        });
    }
    void wake() override { inner.wake(); }
};

class WorkerRun : public ::testing::Test {
protected:
    void SetUp() override {
        StartEngine();
        std::string error;
        ASSERT_TRUE(LoadDirection(3, driver_test::kFolder.string(), false, error)) << error;
    }
    void TearDown() override {
        StopEngine();
        SetDictionaryFolder("");
        SetMode(AppMode::SpanishToPolish);
    }

    // Runs Html through a worker; Setup configures it before it starts.
    std::u16string run(const std::u16string& html,
                       const std::function<void(TTransThreadHTML&)>& setup = {}) {
        TTransThreadHTML worker(&ui);
        worker.InputHtml = html;
        worker.Alternatives = &alternatives;
        worker.OnProgressStart = [&](void*, int min, int max, int position) {
            progress.push_back({min, max, position});
        };
        worker.OnProgress = [&](void*, int, int, int position) {
            progress.push_back({-1, -1, position});
            if (onProgress) onProgress(worker, position);
        };
        if (setup) setup(worker);
        current = &worker;
        worker.resume();
        EXPECT_TRUE(ui.inner.runUntil([&] { return worker.Finished.load(); }, 20s));
        worker.waitFor();
        current = nullptr;
        errorKind = worker.ErrorKind;
        return worker.OutputHtml;
    }

    // Text (UTF-8) through a worker that hands over every Batch entries,
    // into cleared lists, with the calls counted afresh.
    std::u16string runBatched(const std::string& text, bool plainText, std::size_t batch) {
        alternatives.Clear();
        ui.calls = 0;
        return run(Utf8ToWide(text), [&](TTransThreadHTML& worker) {
            worker.PlainText = plainText;
            worker.AlternativesBatch = batch;
        });
    }

    struct Progress {
        int min, max, position;
        bool operator==(const Progress&) const = default;
    };

    HookedDispatcher ui;
    TAltLists alternatives;
    std::vector<Progress> progress;
    std::function<void(TTransThreadHTML&, int)> onProgress;
    TTransThreadHTML* current = nullptr;
    int errorKind = -1;
};

std::u16string w(const char* utf8) { return Utf8ToWide(utf8); }

}  // namespace

TEST_F(WorkerRun, TranslatesTheRunsBetweenTagsAndKeepsTheRest) {
    struct Case {
        const char* name;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"one line", "<p>Yo leo libros.</p>", "<p>Ja czytam książki.</p>"},
        {"one line with a break comes back without", "El perro come pan.\r\n",
         "Pies je chleb."},
        {"runs around inline tags", "<b>perro</b> y <i>pan</i>", "<b>pies</b> i <i>chleb</i>"},
        {"several lines", "Hablo.\n<br>\nLeemos.", "Mówię.\r\n<br>\r\nCzytamy.\r\n"},
        {"script and style untouched", "<script>perro < pan</script><style>p>a{}</style>pan",
         "<script>perro < pan</script><style>p>a{}</style>chleb"},
        {"quoted > keeps the tag whole", "<a title=\"perro > pan\">perro</a>",
         "<a title=\"perro > pan\">pies</a>"},
        {"entities reach the engine decoded and come back escaped",
         "perro&nbsp;&amp;&nbsp;pan &lt;b&gt;", "pies&nbsp;&amp;&nbsp;chleb &lt;b&gt;"},
        {"an untranslated run with entities stays as written", "<p>&#120;yzzy &amp; 42</p>",
         "<p>&#120;yzzy &amp; 42</p>"},
        {"greek words are never changed", "<p>perro λόγος pan</p>", "<p>pies λόγος chleb</p>"},
        {"a chinese run is left alone", "<p>中文 (汉字)</p>", "<p>中文 (汉字)</p>"},
        {"cyrillic is left alone", "<p>Привет, perro</p>", "<p>Привет, pies</p>"},
        {"blank runs", "<p>  </p> \t <br>", "<p>  </p> \t <br>"},
        {"spanish marks reach the engine", "<p>¿Lee?</p>", "<p>Czyta?</p>"},
        {"a polish word in a spanish page is kept", "<p>perro Łódź pan</p>", "<p>pies Łódź chleb</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WideToUtf8(run(w(c.input))), c.expected);
        EXPECT_EQ(errorKind, 0);
    }
}

TEST_F(WorkerRun, ReportsProgressOverTheLines) {
    run(u"uno\ndos\ntres");
    const std::vector<Progress> expected = {{0, 3, 0}, {-1, -1, 1}, {-1, -1, 2}, {-1, -1, 3}, {-1, -1, 3}};
    EXPECT_EQ(progress, expected);

    progress.clear();
    run(u"");
    const std::vector<Progress> empty = {{0, 0, 0}, {-1, -1, 0}};
    EXPECT_EQ(progress, empty);
}

TEST_F(WorkerRun, RecordsTheAlternativesOfEveryEmittedWord) {
    EXPECT_EQ(WideToUtf8(run(u"<p>Yo leo libros.</p>")), "<p>Ja czytam książki.</p>");
    const std::string book{"książki"_e};
    const std::vector<Recorded> expected = {
        {"czytam", "Ja," + book, "leo", ""},
        {"Ja", ",czytam", "yo", ""},
        {book, "czytam,", "libros", ""},
    };
    EXPECT_EQ(recordedIn(alternatives), expected);
}

TEST_F(WorkerRun, AStopAfterALineLeavesTheOtherLinesAsTheyWere) {
    onProgress = [](TTransThreadHTML& worker, int position) {
        if (position == 1) worker.terminate();
    };
    EXPECT_EQ(WideToUtf8(run(w("Hablo.\nEl perro come pan.\r\nLeemos."))),
              "Mówię.\r\nEl perro come pan.\r\nLeemos.\r\n");
    EXPECT_EQ(errorKind, 0);
}

TEST_F(WorkerRun, AStopDuringARunKeepsItsWholeSentencesAndTheRestAsItWas) {
    struct Case {
        const char* name;
        // The word whose call stops the worker, counted from 1 among the
        // words with a translation (the silent article records none).
        int stopAtWord;
        const char* expected;
    };
    const char* input = "<p>El perro come.</p><b>Yo leo libros. Hablo.</b> pan\nLeemos.";
    const Case cases[] = {
        {"at the first word", 1, "<p>El perro come.</p><b>Yo leo libros. Hablo.</b> pan\r\nLeemos.\r\n"},
        {"in the second run", 4, "<p>Pies je.</p><b>Yo leo libros. Hablo.</b> pan\r\nLeemos.\r\n"},
        {"at the last word of a run", 2,
         "<p>El perro come.</p><b>Yo leo libros. Hablo.</b> pan\r\nLeemos.\r\n"},
        {"at the last word of a sentence, before its end marks", 5,
         "<p>Pies je.</p><b>Yo leo libros. Hablo.</b> pan\r\nLeemos.\r\n"},
        {"in the second sentence of a run", 6,
         "<p>Pies je.</p><b>Ja czytam książki. Hablo.</b> pan\r\nLeemos.\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alternatives.Clear();
        ui.afterCall = [&] {
            if (current && alternatives.Count() == c.stopAtWord) current->terminate();
        };
        // Every word's entries go over as it is emitted, so the stop comes
        // right after the word that reached the count.
        EXPECT_EQ(WideToUtf8(run(w(input), [](TTransThreadHTML& worker) { worker.AlternativesBatch = 1; })),
                  c.expected);
        EXPECT_EQ(errorKind, 0);
    }
    ui.afterCall = nullptr;
}

namespace {

// Sentences of the fixture dictionaries, over and over: a run far longer
// than a batch of entries.  The sentences alternate, so that equal tokens
// get different contexts and their order in the lists tells the order in
// which they were recorded.
std::string longRun(int times) {
    std::string run;
    for (int i = 0; i < times; ++i) {
        run += i % 2 ? "Yo leo pan. " : "Yo leo libros. ";
        run += i % 3 ? "El perro come. " : "El perro come pan. ";
        run += "Hablo. ";
    }
    return run + "Leemos.";
}

}  // namespace

// The entries go over in batches, yet the lists end as a call after every
// word left them: the same entries in the same order.
TEST_F(WorkerRun, TheAlternativesGoOverInBatchesAsIfWordByWord) {
    struct Case {
        const char* name;
        std::string text;
        bool plainText;
        int progressCalls;  // the range, every line, the end
    };
    const Case cases[] = {
        {"a page of several runs and lines, one of them long",
         "<p>" + longRun(60) + "</p>\n<b>perro</b> y <i>pan</i>\nLeemos.", false, 5},
        {"a plain-text fragment, one long run", longRun(60), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto runWithBatch = [&](std::size_t batch) {
            const std::u16string out = runBatched(c.text, c.plainText, batch);
            EXPECT_EQ(errorKind, 0);
            return out;
        };
        // A batch of one entry hands every word over as it is emitted (each
        // of these words has a one-token translation).
        const std::u16string wordByWordOutput = runWithBatch(1);
        const std::vector<Recorded> wordByWord = recordedIn(alternatives);
        ASSERT_GT(wordByWord.size(), 300u);
        EXPECT_EQ(ui.calls, c.progressCalls + static_cast<int>(wordByWord.size()));

        EXPECT_EQ(runWithBatch(3), wordByWordOutput);
        EXPECT_EQ(recordedIn(alternatives), wordByWord);
        // Full batches, and the rest at a line's progress or the end.
        const int batches = static_cast<int>(wordByWord.size() + 2) / 3;
        EXPECT_GE(ui.calls, c.progressCalls + batches - 1);
        EXPECT_LE(ui.calls, c.progressCalls + batches + 1);

        TTransThreadHTML defaults;
        EXPECT_EQ(runWithBatch(defaults.AlternativesBatch), wordByWordOutput);
        EXPECT_EQ(recordedIn(alternatives), wordByWord);
        // One batch holds them all: they go over with the progress of their
        // line, or once at the end.
        EXPECT_EQ(ui.calls, c.plainText ? 1 : c.progressCalls);
    }
}

TEST_F(WorkerRun, AStoppedRunKeepsTheEntriesOfTheWordsEmittedBeforeTheStop) {
    struct Case {
        const char* name;
        std::string text;
        bool plainText;
    };
    const Case cases[] = {
        {"in a long run of a page", "<p>" + longRun(20) + "</p>\nLeemos.", false},
        {"in a plain-text fragment", longRun(20), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stoppedWithBatch = [&](std::size_t batch) {
            ui.afterCall = [&] {
                if (current && alternatives.Count() >= 12) current->terminate();
            };
            const std::u16string out = runBatched(c.text, c.plainText, batch);
            ui.afterCall = nullptr;
            EXPECT_EQ(errorKind, 0);
            return out;
        };
        const std::u16string wordByWordOutput = stoppedWithBatch(1);
        const std::vector<Recorded> wordByWord = recordedIn(alternatives);
        EXPECT_EQ(wordByWord.size(), 12u);
        EXPECT_EQ(stoppedWithBatch(4), wordByWordOutput);
        EXPECT_EQ(recordedIn(alternatives), wordByWord);
    }
}

// A hand-over that fails on the worker ends the run with an error; the
// entries gathered before it still reach the lists, once each.
TEST_F(WorkerRun, AnErrorKeepsTheEntriesGatheredBeforeIt) {
    const std::string text = longRun(20);
    // Word by word, stopped once the first fifteen entries are in.
    ui.afterCall = [&] {
        if (current && alternatives.Count() >= 15) current->terminate();
    };
    runBatched(text, true, 1);
    ui.afterCall = nullptr;
    const std::vector<Recorded> firstFifteen = recordedIn(alternatives);
    ASSERT_EQ(firstFifteen.size(), 15u);

    ui.failCall = 3;
    runBatched(text, true, 5);
    ui.failCall = 0;
    EXPECT_EQ(errorKind, 2);
    // Two batches went over, the third failed; the error's hand-over brings
    // it in after all.
    EXPECT_EQ(ui.calls, 4);
    EXPECT_EQ(recordedIn(alternatives), firstFifteen);
}

TEST_F(WorkerRun, TheFactoryMakesWorkersForThePageTranslator) {
    WorkerFactory factory = MakeHtmlWorkerFactory(ui);
    FragmentRequest request;
    request.InputHtml = u"<p>perro</p>";
    request.Alternatives = &alternatives;
    std::vector<int> positions;
    request.OnProgress = [&](void*, int, int, int position) { positions.push_back(position); };
    std::unique_ptr<IFragmentWorker> worker = factory(request);
    ASSERT_NE(worker, nullptr);
    EXPECT_FALSE(worker->Finished());
    EXPECT_EQ(worker->OutputHtml(), u"") << "nothing before it has run";
    worker->Resume();
    ASSERT_TRUE(ui.inner.runUntil([&] { return worker->Finished(); }, 20s));
    EXPECT_EQ(worker->OutputHtml(), u"<p>pies</p>");
    EXPECT_EQ(worker->ErrorKind(), 0);
    EXPECT_EQ(positions, (std::vector<int>{1, 1}));
    EXPECT_EQ(alternatives.Count(), 1);
}

TEST_F(WorkerRun, TheHtmlRoadWithoutWindows) {
    const THtmlTranslation result = TranslateHtmlWithWorker(u"<i>perro</i> y pan", alternatives);
    EXPECT_EQ(result.OutputHtml, u"<i>pies</i> i chleb");
    EXPECT_EQ(result.ErrorKind, 0);
    EXPECT_EQ(alternatives.Count(), 3);
}

// ---- The page translator with real workers --------------------------------

namespace {

class PageRun : public WorkerRun {
protected:
    PageRun()
        : pump_(ui.inner),
          translator_(pump_, MakeHtmlWorkerFactory(ui), [] { return nullptr; },
                      [](const std::string&) { return std::vector<std::string>{}; }) {}

    void translate(const std::shared_ptr<MemoryDocument>& page) {
        translator_.Browser = std::make_shared<MemoryWebBrowser>("w1", page->title, u"file:///p.html", page);
        translator_.TranslateDocument(page);
    }

    QueuedPump pump_;
    TTranslatorIE translator_;
};

}  // namespace

TEST_F(PageRun, TranslatesTitleAndBodyInPlace) {
    auto page = std::make_shared<MemoryDocument>(u"El perro", u"<p>Yo leo libros.</p>\n<p>Hablo.</p>");
    translate(page);
    EXPECT_EQ(page->title, u"Pies");
    EXPECT_EQ(WideToUtf8(page->bodyHtml), "<p>Ja czytam książki.</p>\r\n<p>Mówię.</p>\r\n");
    EXPECT_GE(translator_.Alternatives.FindFirst("pies"), 0);
    EXPECT_GE(translator_.Alternatives.FindFirst("czytam"), 0);
    EXPECT_FALSE(translator_.Busy);
}

TEST_F(PageRun, ACancelKeepsTheBodyTextThatWasNotTranslated) {
    auto page = std::make_shared<MemoryDocument>(u"t", u"Hablo.\nEl perro come pan.\nLeemos.");
    int calls = 0;
    // The first call comes as the body starts, the second after its first line.
    translator_.OnProgress = [&](void*, int, int, int) {
        if (++calls == 2) translator_.Cancel();
    };
    translate(page);
    EXPECT_EQ(WideToUtf8(page->bodyHtml), "Mówię.\r\nEl perro come pan.\r\nLeemos.\r\n");
}

// A title is plain text: it used to go through the HTML road and come back
// with "&amp;" in the tab, and a "<" in it opened a tag that was never
// translated.
TEST_F(PageRun, TheTitleStaysPlainText) {
    struct Case {
        const char* title;
        const char* expected;
    };
    const Case cases[] = {
        {"perro & pan", "pies & chleb"},
        {"perro < pan > perro", "pies < chleb > pies"},
        {"perro &amp; pan", "pies &amp; chleb"},
        {"Привет perro", "Привет pies"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto page = std::make_shared<MemoryDocument>(Utf8ToWide(c.title), u"<p>pan</p>");
        translate(page);
        EXPECT_EQ(WideToUtf8(page->title), c.expected);
    }
}
