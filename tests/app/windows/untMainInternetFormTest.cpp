/*
 * Drives the main window through its named actions and checks the pages, captions and settings
 * that result. The fixture tests run it over an in-memory list of browser windows with a word-map
 * worker; the last test starts the engine and translates with loaded dictionaries. Triggering an
 * action can block in a nested event loop until a translation or modal dialog ends, so a
 * single-shot timer is queued beforehand to act inside that loop. Settings, Mode and InterfaceLang
 * are global, so the windows must be gone before the settings or the engine are.
 */
#include "untMainInternetForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QDir>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "FakeTranslation.h"
#include "QtTestApp.h"
#include "untMemoryBrowser.h"
#include "untDodajProfilForm.h"
#include "untInfoForm.h"
#include "untOpcjeTransForm.h"
#include "untPytanieForm.h"
#include "untQtDesktop.h"
#include "untTransSlowniki.h"
#include "untTranslateText.h"
#include "untTranslatorThreadIE.h"
#include "untStaleApp.h"
#include "untTransTeksty.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

// A worker that runs until it is told to stop, as a long page would.
class EndlessWorker : public IFragmentWorker {
public:
    explicit EndlessWorker(std::u16string input) : input_(std::move(input)) {}
    void Resume() override {}
    // Resume does nothing, so this flag is the one way a translation with this worker can end.
    void Terminate() override { stopped_ = true; }
    bool Finished() const override { return stopped_; }
    std::u16string OutputHtml() const override { return input_; }
    int ErrorKind() const override { return 0; }

private:
    std::u16string input_;
    bool stopped_ = false;
};

// The window factory gives its result away as a unique_ptr, while the tests keep their own list.
// This wrapper is what gets given away; it forwards to that list by reference, so the list must
// outlive it.
class SharedShellWindows : public IShellWindows {
public:
    explicit SharedShellWindows(MemoryShellWindows& real) : real_(real) {}
    int Count() override { return real_.Count(); }
    std::shared_ptr<IWebBrowser> Item(int index) override { return real_.Item(index); }

private:
    MemoryShellWindows& real_;
};

class MainFormTest : public testing::Test {
protected:
    MainFormTest() {
        testApp();
        SetMode(AppMode::SpanishToPolish);
        CreateSettings();
        Settings->InitDefaults();
        Settings->ApplyInterfaceLanguage();
        question_ = std::make_unique<TfrmPytanie>();
        // The callbacks read the fixture's members when they are called, not now. A test can
        // therefore set endless_ after the form exists, but windows_, words_ and question_ must
        // outlive form_.
        form_ = std::make_unique<TfrmMainInternet>(
            *question_,
            [this](FragmentRequest request) -> std::unique_ptr<IFragmentWorker> {
                if (endless_) return std::make_unique<EndlessWorker>(request.InputHtml);
                return std::make_unique<FakeWorker>(std::move(request), words_, false);
            },
            [this] { return std::make_unique<SharedShellWindows>(windows_); }, nullptr);
    }
    ~MainFormTest() override {
        // The form was given a reference to the question window, so it goes first. The settings
        // are freed once neither window is left to use them.
        form_.reset();
        question_.reset();
        FreeSettings();
    }
    // The browser window and the caller share the returned document, so a test reads the
    // translation from it. Id "a" gives the title "Página a", which words_ turns into "Strona a".
    std::shared_ptr<MemoryDocument> addWindow(const std::string& id, const std::u16string& url,
                                              const std::u16string& body) {
        auto doc = std::make_shared<MemoryDocument>(u"Página " + Utf8ToWide(id), body);
        windows_.Add(std::make_shared<MemoryWebBrowser>(id, doc->title, url, doc));
        return doc;
    }
    QAction* action(const char* name) { return form_->findChild<QAction*>(name); }
    QTreeWidget* list() { return form_->findChild<QTreeWidget*>("lsvMain"); }

    std::map<std::u16string, std::u16string> words_ = {{u"casa", u"dom"}, {u"Página", u"Strona"}};
    bool endless_ = false;
    MemoryShellWindows windows_;
    std::unique_ptr<TfrmPytanie> question_;
    std::unique_ptr<TfrmMainInternet> form_;
};

}  // namespace

TEST_F(MainFormTest, ListsTheWindowsAndF12TranslatesTheSelectedOne) {
    auto doc = addWindow("a", u"file:///una%20casa.html", u"<p>casa</p>");
    form_->show();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    // Column 1 shows the address with percent escapes decoded: "una%20casa" becomes "una casa".
    EXPECT_EQ(list()->topLevelItem(0)->text(1), QStringLiteral("file:///una casa.html"));
    EXPECT_TRUE(action("actTlumacz")->isEnabled());
    EXPECT_TRUE(action("actOpcje")->isEnabled());
    EXPECT_TRUE(action("actInfo")->isEnabled());
    action("actTlumacz")->trigger();
    // trigger() returns when the translation has ended, so the results can be read at once. The
    // title is translated along with the body, and the progress bar ends at 1000.
    EXPECT_EQ(doc->bodyHtml, u"<p>dom</p>");
    EXPECT_EQ(doc->title, u"Strona a");
    EXPECT_EQ(form_->findChild<QProgressBar*>("prbPostep")->value(), 1000);

    const QString folder = QStringLiteral(VELQUOR_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(form_->grab().save(folder + "/main-window.png"));
}

TEST_F(MainFormTest, F12StopsARunningTranslationAndClosingWaitsForIt) {
    endless_ = true;
    addWindow("a", u"a", u"<p>casa</p>");
    form_->show();
    QString captionWhileBusy;
    bool listEnabledWhileBusy = true;
    // Queued first because trigger() blocks. After 20 ms it fires inside the translation's event
    // loop, while EndlessWorker is still unfinished; the close request stops the worker, and that
    // lets trigger() return.
    QTimer::singleShot(20, form_.get(), [&] {
        captionWhileBusy = action("actTlumacz")->text();
        listEnabledWhileBusy = list()->isEnabled();
        form_->close();  // refused for now: the translation is cancelled first
    });
    action("actTlumacz")->trigger();  // returns when the translation has ended
    EXPECT_EQ(captionWhileBusy.toStdU16String(), GetTextW(InterfaceLang, 111));
    EXPECT_FALSE(listEnabledWhileBusy);
    EXPECT_EQ(action("actTlumacz")->text().toStdU16String(), GetTextW(InterfaceLang, 1261));
    QTest::qWait(50);  // the deferred close
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(MainFormTest, DirectionButtonsFollowTheDirection) {
    form_->show();
    auto* spanish = action("btnKierunek1");
    auto* polish = action("btnKierunek2");
    EXPECT_TRUE(spanish->isChecked());
    // Triggering the checked button must neither switch nor uncheck it: Mode stays 3 until the
    // other button makes it 4.
    spanish->trigger();  // the current direction: stays
    EXPECT_EQ(Mode, 3);
    polish->trigger();
    EXPECT_EQ(Mode, 4);
    EXPECT_TRUE(polish->isChecked());
    EXPECT_FALSE(spanish->isChecked());
    spanish->trigger();
    EXPECT_EQ(Mode, 3);
}

TEST_F(MainFormTest, ADirectionSwitchClosesItsNoteAndRenamesTheWindow) {
    form_->show();
    bool noteShownDuringTheSwitch = false;
    // Language handlers run in the middle of the switch, when the note should be on screen. This
    // one refers to a local, so no language change may follow once the test body ends.
    Settings->AddLanguageHandler([&] { noteShownDuringTheSwitch = question_->isVisible(); });
    action("btnKierunek2")->trigger();
    EXPECT_EQ(Mode, 4);
    EXPECT_TRUE(noteShownDuringTheSwitch);
    EXPECT_FALSE(question_->isVisible());  // the note is gone, not only asked to go
    EXPECT_TRUE(form_->windowTitle().startsWith(QStringLiteral("Caldrel")));
    // The application is named after the new direction too.
    EXPECT_EQ(dynamic_cast<TRecordingDesktop&>(Settings->Desktop()).Title.rfind("Caldrel", 0), 0u);
}

TEST_F(MainFormTest, F5OpensTheOptionsAndTheChosenLanguageFollows) {
    TfrmFun hidden;
    TfrmInfo about(hidden);
    TfrmDodajProfil profile(Settings->Profiles);
    TfrmOpcjeTrans options([&] { return profile.AddProfile(); }, [&](int row) { return profile.EditProfile(row); },
                           [&](const std::u16string& text) { question_->Ask(&options, text, QuestionMode::Ok); });
    form_->SetDialogs(&options, &about);
    form_->show();
    QString page;
    // No event loop runs yet, so this waits until the options dialog opens its modal one.
    // Confirming there closes the dialog and lets trigger() return.
    QTimer::singleShot(0, &options, [&] {
        page = options.findChild<QTabWidget*>("pgcOpcje")->currentWidget()->objectName();
        options.findChild<QRadioButton*>("rdgJezyk_1")->click();  // Español
        options.findChild<QPushButton*>("btnZatwierdz")->click();
    });
    action("actOpcje")->trigger();
    EXPECT_EQ(page, QStringLiteral("tabTlumaczInt"));
    EXPECT_EQ(InterfaceLang, kSpanishLangIndex);
    EXPECT_EQ(action("actOpcje")->text(), QStringLiteral("Opciones"));
    EXPECT_EQ(question_->windowTitle(), QStringLiteral("Atención"));
    EXPECT_EQ(options.windowTitle(), QStringLiteral("Opciones"));

    bool aboutShown = false;
    QTimer::singleShot(0, &about, [&] {
        aboutShown = about.isVisible();
        about.accept();
    });
    action("actInfo")->trigger();
    EXPECT_TRUE(aboutShown);
    // The form outlives both dialogs, which are locals of this test, so it must give up their
    // pointers before they are destroyed.
    form_->SetDialogs(nullptr, nullptr);
}

TEST_F(MainFormTest, APageThatCannotBeReadIsReportedInTheInterfaceLanguage) {
    // The null document makes the page unreadable. The trigger then ends in a modal message, which
    // the queued Escape has to close.
    windows_.Add(std::make_shared<MemoryWebBrowser>("x", u"x", u"about:blank", nullptr));
    form_->show();
    QString caption, message;
    QTimer::singleShot(0, question_.get(), [&] {
        caption = question_->windowTitle();
        message = question_->findChild<QLabel*>("lblPytanie")->text();
        QTest::keyClick(question_.get(), Qt::Key_Escape);
    });
    action("actTlumacz")->trigger();
    EXPECT_EQ(caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(message, QStringLiteral("Nie można odczytać strony w wybranym oknie."));
}

// The whole road on the sample dictionaries: the page is translated by the
// program's worker, an option is changed in the options dialog, and the
// next translation follows it.
TEST(OptionsRoundTrip, AnOptionConfirmedInTheDialogChangesTheNextTranslation) {
    testApp();
    // Declared outside the inner block because the engine holds its address until StopEngine().
    TQtDesktop desktop;
    StartEngine(&desktop);
    std::string error;
    ASSERT_TRUE(LoadDirection(3, std::string(VELQUOR_BUILD_DIR) + "/", false, error)) << error;
    Settings->ApplyInterfaceLanguage();
    {
        QObject context;
        QtDispatcher dispatcher(&context);
        MemoryShellWindows windows;
        auto doc = std::make_shared<MemoryDocument>(u"Usted", u"<p>Usted duerme.</p>");
        windows.Add(std::make_shared<MemoryWebBrowser>("a", doc->title, u"file:///usted.html", doc));
        TfrmPytanie question;
        TfrmMainInternet main(question, MakeHtmlWorkerFactory(dispatcher),
                              [&] { return std::make_unique<SharedShellWindows>(windows); }, nullptr);
        TfrmDodajProfil profile(Settings->Profiles);
        TfrmOpcjeTrans options([&] { return profile.AddProfile(); },
                               [&](int row) { return profile.EditProfile(row); },
                               [&](const std::u16string& text) { question.Ask(&options, text, QuestionMode::Ok); });
        TfrmFun hidden;
        TfrmInfo about(hidden);
        main.SetDialogs(&options, &about);
        main.show();

        main.findChild<QAction*>("actTlumacz")->trigger();
        EXPECT_EQ(doc->bodyHtml, u"<p>Pan śpi.</p>");

        QTimer::singleShot(0, &options, [&] {
            auto* pages = options.findChild<QTabWidget*>("pgcOpcje");
            pages->setCurrentWidget(options.findChild<QWidget*>("tabGramatykaEs"));
            options.findChild<QRadioButton*>("rdgEsZaimekUsted_1")->click();  // "Usted" as "pani"
            options.findChild<QPushButton*>("btnZatwierdz")->click();
        });
        main.findChild<QAction*>("actOpcje")->trigger();
        // The first run replaced the body in place, so the Spanish sentence is put back; otherwise
        // the second run would start from Polish.
        doc->bodyHtml = u"<p>Usted duerme.</p>";
        main.findChild<QAction*>("actTlumacz")->trigger();
        EXPECT_EQ(doc->bodyHtml, u"<p>Pani śpi.</p>");

        // Kept with the other settings by the next save.
        ASSERT_TRUE(Settings->SaveAll());
        // Clearing the value in memory proves that the 1 checked below was read from the store.
        Settings->EsZaimekUsted = 0;
        Settings->LoadFromRegistry(true);
        EXPECT_EQ(Settings->EsZaimekUsted, 1);
        Settings->EsZaimekUsted = 0;  // the later tests read the store
        Settings->SaveAll();
        // Locals are destroyed in reverse order, so main outlives options and about and must drop
        // their pointers first.
        main.SetDialogs(nullptr, nullptr);
        dispatcher.close();
    }
    StopEngine();
    SetDictionaryFolder("");
}
