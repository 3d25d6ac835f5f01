/*
 * Runs the logic of the main window against browser windows held in memory and a translator with
 * fake workers, so neither a browser nor the translation engine is needed. MainWindowLogic lists
 * the windows, a test selects a row, and TranslateOrStop translates that window or stops the run
 * under way. The translator reports its start and finish back through SetBusy. The onPump hook
 * lets a test act in the middle of a translation, as a user would.
 */
#include "untMainInternet.h"

#include <gtest/gtest.h>

#include "FakeTranslation.h"
#include "SharedShellWindows.h"
#include "untMemoryBrowser.h"
#include "untStaleApp.h"
#include "untTransTeksty.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest()
        : translator_(
              pump_,
              [this](FragmentRequest request) -> std::unique_ptr<IFragmentWorker> {
                  // Counts the fragments handed out, so a test can tell how far a translation has
                  // got.
                  ++workers_;
                  return std::make_unique<FakeWorker>(std::move(request), words_, false);
              },
              nullptr, nullptr) {
        SetMode(AppMode::SpanishToPolish);
        CreateSettings();
        Settings->InitDefaults();
        // Built last, since it needs the settings created above and the translator. Each shell
        // object the factory makes wraps the same windows_, so windows a test adds or removes
        // later are seen through it.
        logic_ = std::make_unique<MainWindowLogic>(
            *Settings, translator_, [this] { return std::make_unique<browser_test::SharedShellWindows>(windows_); });
        // These hooks use logic_, so they are set once it exists. They are what gives the window
        // its busy state in these tests.
        translator_.OnStarted = [this](void*) { logic_->SetBusy(true); };
        translator_.OnFinished = [this](void*) { logic_->SetBusy(false); };
    }
    ~MainWindowTest() override { FreeSettings(); }

    // Returns the document, so that a test can read its body after a translation. The id is what
    // identifies the window, whatever its row.
    std::shared_ptr<MemoryDocument> addWindow(const std::string& id, const std::u16string& url,
                                              const std::u16string& body = u"casa") {
        auto doc = std::make_shared<MemoryDocument>(u"Título " + Utf8ToWide(id), body);
        windows_.Add(std::make_shared<MemoryWebBrowser>(id, doc->title, url, doc));
        return doc;
    }

    FakePump pump_;
    std::map<std::u16string, std::u16string> words_ = {{u"casa", u"dom"}, {u"Título", u"Tytuł"}};
    int workers_ = 0;
    MemoryShellWindows windows_;
    TTranslatorIE translator_;
    std::unique_ptr<MainWindowLogic> logic_;
};

}  // namespace

TEST_F(MainWindowTest, ListsBrowserWindowsWithBlanksForEncodedSpaces) {
    addWindow("a", u"file:///mis%20documentos/p%C3%A1gina%20uno.html");
    windows_.Add(nullptr);  // a shell window that is no browser
    addWindow("b", u"http://example.org/");
    logic_->RefreshWindowList();
    ASSERT_EQ(logic_->Rows().size(), 2u);
    // Only %20 is turned into a blank; the other escapes, such as %C3%A1, stay as they are.
    EXPECT_EQ(logic_->Rows()[0].Address, u"file:///mis documentos/p%C3%A1gina uno.html");
    EXPECT_EQ(logic_->Rows()[0].Name, u"Título a");
    EXPECT_EQ(logic_->Rows()[1].Id, "b");
    EXPECT_EQ(logic_->SelectedRow(), 0);  // nothing selected before: the first row
    EXPECT_TRUE(logic_->TranslateEnabled());
}

TEST_F(MainWindowTest, SelectionSurvivesARefreshByPositionOrFallsToTheLastRow) {
    addWindow("a", u"a");
    addWindow("b", u"b");
    addWindow("c", u"c");
    logic_->RefreshWindowList();
    logic_->SelectRow(1);
    logic_->RefreshWindowList();
    EXPECT_EQ(logic_->SelectedRow(), 1);
    logic_->SelectRow(2);
    windows_.Remove("c");  // the revoked event refreshes the list
    EXPECT_EQ(logic_->Rows().size(), 2u);
    EXPECT_EQ(logic_->SelectedRow(), 1);  // the remembered row is gone: the last row
    windows_.Remove("a");
    windows_.Remove("b");
    // -1 means that no row is selected, which also disables the translate action.
    EXPECT_EQ(logic_->SelectedRow(), -1);
    EXPECT_FALSE(logic_->TranslateEnabled());
}

TEST_F(MainWindowTest, TranslatesTheSelectedWindowByItsIdentity) {
    auto first = addWindow("a", u"a", u"<p>nada</p>");
    auto second = addWindow("b", u"b", u"<p>casa</p>");
    logic_->RefreshWindowList();
    logic_->SelectRow(1);
    // A window opened meanwhile shifts the collection; the row still means "b".
    addWindow("new", u"n");
    logic_->RefreshWindowList();
    logic_->SelectRow(1);
    logic_->TranslateOrStop();
    EXPECT_EQ(second->bodyHtml, u"<p>dom</p>");
    EXPECT_EQ(first->bodyHtml, u"<p>nada</p>");
    EXPECT_EQ(logic_->SelectedBrowser->Id(), "b");
    EXPECT_EQ(logic_->TranslateLook().Image, ActionImageIndex(SourceLang, TargetLang));
}

TEST_F(MainWindowTest, TheTranslateActionStopsARunningTranslationAndStaysEnabled) {
    addWindow("a", u"a", u"casa\ncasa\ncasa");
    logic_->RefreshWindowList();
    std::u16string busyCaption;
    // Both start as the opposite of what is expected, so the checks fail if the hook below never
    // gets to its block.
    bool enabledWhileBusy = false, listEnabledWhileBusy = true;
    pump_.onPump = [&] {
        // True once the second fragment has been handed out and until a stop is requested, so the
        // block does not run again after its own stop.
        if (workers_ == 2 && translator_.Busy && !translator_.CancelRequested) {
            busyCaption = logic_->TranslateLook().Caption;
            windows_.Remove("a");  // the translated window closes meanwhile
            // With its only window gone the list would normally disable the action. It must stay
            // enabled during a run, or the user could no longer stop it.
            enabledWhileBusy = logic_->TranslateEnabled();
            listEnabledWhileBusy = logic_->ListEnabled();
            logic_->TranslateOrStop();  // F12 again: stop
        }
    };
    // Returns only when the translation has ended, so the values noted by the hook can be checked
    // straight after it.
    logic_->TranslateOrStop();
    EXPECT_EQ(busyCaption, GetTextW(InterfaceLang, 111));
    EXPECT_TRUE(enabledWhileBusy);
    EXPECT_FALSE(listEnabledWhileBusy);
    EXPECT_FALSE(translator_.Busy);
    EXPECT_EQ(logic_->TranslateLook().Caption, GetTextW(InterfaceLang, 1261));
}

TEST_F(MainWindowTest, ClosingDuringATranslationWaitsForItsEnd) {
    addWindow("a", u"a", u"casa\ncasa");
    logic_->RefreshWindowList();
    bool closed = false, allowedAtOnce = true;
    logic_->CloseNow = [&] { closed = true; };
    pump_.onPump = [&] {
        if (workers_ == 2 && translator_.Busy && !translator_.CancelRequested)
            allowedAtOnce = logic_->CanClose();
    };
    // CanClose refuses while the translation runs but the wish to close is remembered: CloseNow is
    // called at the end without the user asking again.
    logic_->TranslateOrStop();
    EXPECT_FALSE(allowedAtOnce);
    EXPECT_TRUE(closed);  // after the translation ended
    EXPECT_TRUE(logic_->CanClose());
}

TEST_F(MainWindowTest, DirectionButtonsSwitchOnlyToTheOtherDirection) {
    // Mode 3 is the direction set by the fixture, Spanish to Polish; 4 is the reverse.
    ASSERT_EQ(Mode, 3);
    EXPECT_TRUE(logic_->SpanishSourceDown());
    int notes = 0, closes = 0;
    auto note = [&](const std::u16string&) { ++notes; };
    auto close = [&] { ++closes; };
    // Asking for the direction already in force does nothing, so neither callback may be called.
    logic_->SwitchDirectionTo(true, note, close);  // the current direction
    EXPECT_EQ(Mode, 3);
    EXPECT_EQ(notes, 0);
    logic_->SwitchDirectionTo(false, note, close);
    EXPECT_EQ(Mode, 4);
    EXPECT_EQ(SourceLang, 0);
    EXPECT_FALSE(logic_->SpanishSourceDown());
    EXPECT_EQ(notes, 1);  // both directions were not loaded: a waiting note
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(logic_->TranslateLook().Image, ActionImageIndex(SourceLang, TargetLang));
    logic_->SwitchDirectionTo(true, note, close);
    EXPECT_EQ(Mode, 3);
}

TEST_F(MainWindowTest, TextsFollowTheInterfaceLanguage) {
    EXPECT_EQ(logic_->ColumnCaption(0), GetTextW(InterfaceLang, 1256));
    EXPECT_FALSE(logic_->WindowCaption().empty());
    EXPECT_NE(logic_->DirectionHint(true).find(u" -> "), std::u16string::npos);
    EXPECT_EQ(DisplayAddress(u"%20a%2b%20"), u" a%2b ");
    const ActionLook look = logic_->Look(1263, 2);
    // The & that marks a shortcut letter in a caption must not show up in the hint.
    EXPECT_EQ(look.Hint.find(u'&'), std::u16string::npos);
}

TEST_F(MainWindowTest, NoBrowserMeansAnEmptyList) {
    // The factory throws as if no browser could be reached; the window shows an empty list instead
    // of passing the exception on.
    MainWindowLogic failing(*Settings, translator_, []() -> std::unique_ptr<IShellWindows> {
        throw BrowserError("no chromium");
    });
    failing.RefreshWindowList();
    EXPECT_TRUE(failing.Rows().empty());
    EXPECT_FALSE(failing.TranslateEnabled());
    failing.TranslateOrStop();  // nothing selected: nothing happens
}

// A row used to keep the name and address the window had when it was
// listed: a page that set its title later, or a window that went to another
// page, kept its old row.
TEST_F(MainWindowTest, TheListFollowsTitleAndAddressChanges) {
    addWindow("a", u"file:///a.html");
    addWindow("b", u"file:///b.html");
    int shown = 0;
    logic_->OnRowsChanged = [&] { ++shown; };
    logic_->RefreshWindowList();
    logic_->SelectRow(1);
    ASSERT_EQ(logic_->Rows().size(), 2u);
    EXPECT_EQ(logic_->Rows()[1].Name, u"Título b");

    // There is no refresh after this: the change of the window itself has to update the row.
    ASSERT_TRUE(windows_.SetLocation("b", u"Otra página", u"file:///otra%20página.html"));
    // One notice in all, although the handler was already in place for the refresh and the
    // selection above.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(logic_->Rows()[1].Name, u"Otra página");
    EXPECT_EQ(logic_->Rows()[1].Address, u"file:///otra página.html");
    EXPECT_EQ(logic_->Rows()[1].Id, "b");
    EXPECT_EQ(logic_->SelectedRow(), 1);  // the selection stays with the row
}
