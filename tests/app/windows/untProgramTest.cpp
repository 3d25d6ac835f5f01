#include "untProgram.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "QtTestApp.h"
#include "Registry.h"
#include "TempFolder.h"
#include "untChromiumBrowser.h"
#include "untMainInternetForm.h"
#include "untPytanieForm.h"
#include "untUstawienia.h"
#include "untStaleApp.h"
#include "untTranslateText.h"
#include "untUtils.h"

namespace {

std::shared_ptr<IWebBrowser> windowShowing(ChromiumShellWindows& windows, const std::string& page) {
    for (int i = 0; i < windows.Count(); ++i)
        if (auto w = windows.Item(i); w && WideToUtf8(w->LocationUrl()).find(page) != std::string::npos) return w;
    return nullptr;
}

// Reads and answers every message window the program opens while it lives.
class MessageReader {
public:
    MessageReader() {
        QObject::connect(&timer_, &QTimer::timeout, qApp, [this] {
            auto* window = qobject_cast<TfrmPytanie*>(QApplication::activeModalWidget());
            if (!window) return;
            Shown.push_back(window->findChild<QLabel*>("lblPytanie")->text().toStdString());
            window->accept();
        });
        timer_.start(10);
    }
    std::vector<std::string> Shown;

private:
    QTimer timer_;
};

// A program without a browser, on the data of Folder.
ProgramOptions optionsWithoutBrowser(const std::string& folder) {
    ProgramOptions options;
    options.Mode = AppMode::SpanishToPolish;
    options.ShowSplash = false;
    options.DataFolder = folder;
    options.HeadlessBrowser = true;
    options.ChromiumExecutable = "/nonexistent/chromium";
    return options;
}

}  // namespace

TEST(Program, ArgumentsChooseTheDirection) {
    testApp();
    EXPECT_EQ(ProgramOptionsFromArguments({"velquor"}).Mode, 3);
    EXPECT_EQ(ProgramOptionsFromArguments({"velquor", "/transpl"}).Mode, 4);
    EXPECT_EQ(ProgramOptionsFromArguments({"velquor", "/TRANSPL"}).Mode, 3);  // compared exactly
    EXPECT_EQ(ProgramOptionsFromArguments({"velquor", "/transpl2"}).Mode, 3);
    EXPECT_EQ(SamplePageUrl(4, "/opt/v/"), "file:///opt/v/sample/pl.html");
}

// The whole road: the program starts a headless browser on the sample page,
// lists it, and F12 translates the title, the body and the frame in place.
TEST(Program, TranslatesTheSamplePageInTheBrowser) {
    if (FindChromiumExecutable("").empty()) GTEST_SKIP() << "chromium is not installed";
    testApp();
    ProgramOptions options;
    options.Mode = AppMode::SpanishToPolish;
    options.HeadlessBrowser = true;
    options.ShowSplash = false;
    options.DataFolder = std::string(VELQUOR_BUILD_DIR) + "/";
    TProgram program(options);
    TfrmMainInternet& main = program.MainWindow();
    main.show();  // lists the windows: the browser starts with the sample page
    ChromiumShellWindows* browser = program.Browser();
    ASSERT_NE(browser, nullptr);
    std::shared_ptr<IWebBrowser> page;
    for (int i = 0; i < 200 && !page; ++i) {
        browser->WaitAndPump(std::chrono::milliseconds(50));
        page = windowShowing(*browser, "sample/es.html");
    }
    ASSERT_TRUE(page) << "the sample page is not listed";
    ASSERT_TRUE(browser->WaitForLoad(page->Id(), std::chrono::seconds(60)));
    main.RefreshWindowList();
    const auto& rows = main.Logic().Rows();
    int row = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Id == page->Id()) row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    main.Logic().SelectRow(row);

    const std::u16string title = page->Document()->Title();
    const std::u16string expectedTitle = TranslateWideText(title);
    ASSERT_NE(expectedTitle, title);
    main.findChild<QAction*>("actTlumacz")->trigger();

    auto document = page->Document();
    EXPECT_EQ(document->Title(), expectedTitle);
    const std::u16string text = document->Body()->InnerText();
    EXPECT_NE(text.find(expectedTitle), std::u16string::npos) << "the heading is the translated title";
    EXPECT_NE(text.find(TranslateWideText(u"El perro duerme.")), std::u16string::npos);
    EXPECT_EQ(text.find(u"El perro duerme."), std::u16string::npos);
    auto frames = document->Embeddings();
    ASSERT_EQ(frames.size(), 1u);
    const std::u16string frameText = frames[0]->Document()->Body()->InnerText();
    EXPECT_NE(frameText.find(TranslateWideText(u"Escribo una carta.")), std::u16string::npos);
}

// The program as the user runs it: a switch of the direction shows the
// waiting note, the note goes when the switch is done, and closing the main
// window ends the program (with its browser, when there is one).
TEST(Program, ADirectionSwitchLeavesNoNoteAndClosingTheMainWindowEndsTheProgram) {
    testApp();
    ProgramOptions options;
    options.Mode = AppMode::SpanishToPolish;
    options.ShowSplash = false;
    options.DataFolder = std::string(VELQUOR_BUILD_DIR) + "/";
    options.HeadlessBrowser = true;
    if (FindChromiumExecutable("").empty()) options.ChromiumExecutable = "/nonexistent/chromium";
    TProgram program(options);
    bool noteDuringTheSwitch = false, noteAfterTheSwitch = true, timedOut = false;
    QString applicationTitle, windowTitle;
    Settings->AddLanguageHandler([&] { noteDuringTheSwitch = noteDuringTheSwitch || program.QuestionWindow().isVisible(); });
    QTimer::singleShot(0, qApp, [&] {
        program.MainWindow().findChild<QAction*>("btnKierunek2")->trigger();
        noteAfterTheSwitch = program.QuestionWindow().isVisible();
        applicationTitle = QGuiApplication::applicationDisplayName();
        windowTitle = program.MainWindow().windowTitle();
        program.MainWindow().close();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [&] {
        timedOut = true;
        QApplication::exit(1);
    });
    guard.start(60000);
    EXPECT_EQ(program.Run(), 0);
    EXPECT_FALSE(timedOut) << "the program did not end with its main window";
    EXPECT_EQ(Mode, 4);
    EXPECT_TRUE(noteDuringTheSwitch);
    EXPECT_FALSE(noteAfterTheSwitch);
    const QString caldrel = QString::fromStdString(std::string(ModeTitles(AppId, AppMode::PolishToSpanish)) + VersionText);
    EXPECT_EQ(applicationTitle, caldrel);
    EXPECT_EQ(windowTitle, caldrel);
}

// A settings file with a damaged key header: the program shows the
// settings' message about it once, in its message window, however often the
// settings are read again, and the lines stay where the message says
// through later starts and saves.
TEST(Program, DamagedSettingsAreShownOnceAndTheirLinesKept) {
    testApp();
    TempFolder store;
    const std::filesystem::path userFile = store / "user.reg";
    registry::setRegistryLocations({userFile, store / "machine.reg"});
    const std::string damaged =
        "[SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet]\n"
        "\"TrybPracy\"=dword:00000003\n"
        "[SOFTWARE\\Ardenit\\Tolvane\\PolEspIntern\n"
        "\"TrybPracy\"=dword:00000003\n";
    writeFile(userFile, damaged);

    const ProgramOptions options = optionsWithoutBrowser(std::string(VELQUOR_BUILD_DIR) + "/");
    MessageReader messages;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        TProgram program(options);
        program.MainWindow().findChild<QAction*>("btnKierunek2")->trigger();
        program.MainWindow().findChild<QAction*>("btnKierunek1")->trigger();
        EXPECT_TRUE(Settings->SaveAll());
    }
    registry::resetRegistryLocations();
    ASSERT_EQ(messages.Shown.size(), 1u);
    const std::string& text = messages.Shown[0];
    EXPECT_NE(text.find(userFile.string()), std::string::npos) << text;
    EXPECT_NE(text.find("line 3: broken key header"), std::string::npos) << text;
    EXPECT_NE(text.find(userFile.string() + ".damaged"), std::string::npos) << text;
    EXPECT_EQ(readFile(userFile.string() + ".damaged"), damaged);
    EXPECT_EQ(readFile(userFile).find("PolEspIntern\n"), std::string::npos);
}

// A data folder without the dictionaries: the program says which file is
// missing instead of leaving every page untranslated without a word.
TEST(Program, MissingDictionariesAreShown) {
    testApp();
    TempFolder store, data;
    registry::setRegistryLocations({store / "user.reg", store / "machine.reg"});
    MessageReader messages;
    {
        TProgram program(optionsWithoutBrowser(data.path().string() + "/"));
    }
    registry::resetRegistryLocations();
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_NE(messages.Shown[0].find((data / "esppol.sg").string() + ": cannot be opened"),
              std::string::npos)
        << messages.Shown[0];
}
