/*
 * Builds the program in dependency order and takes it down again. The engine starts first because
 * the global Settings is used right after it; then come the message window, the main window and
 * its dialogs, and last the loading of settings and dictionaries. The browser is not started here:
 * the main window receives a factory for it, and browser_ only observes what that factory made.
 */
#include "untProgram.h"

#include <QApplication>
#include <QUrl>

#include <cstdlib>

#include "untAltMeanings.h"
#include "untDodajProfilForm.h"
#include "untInfoForm.h"
#include "untOpcjeTransForm.h"
#include "untQtDesktop.h"
#include "untChromiumBrowser.h"
#include "untIntroForm.h"
#include "untMainInternetForm.h"
#include "untPytanieForm.h"
#include "untQtPlatform.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTranslateText.h"
#include "untTranslatorThreadIE.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

std::string environment(const char* name) {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

ProgramOptions ProgramOptionsFromArguments(const QStringList& arguments) {
    ProgramOptions options;
    // arguments[0] is the program itself, so the first parameter is at index 1.
    options.Mode = arguments.size() > 1 && arguments[1] == QStringLiteral("/transpl") ? AppMode::PolishToSpanish : AppMode::SpanishToPolish;
    options.ChromiumExecutable = environment("VELQUOR_CHROMIUM");
    options.AttachAddress = environment("VELQUOR_CHROMIUM_ATTACH");
    return options;
}

std::string SamplePageUrl(int mode, const std::string& folder) {
    // The folder must end with a separator, since the path is simply joined: "data/" with Spanish
    // as source gives "data/sample/es.html".
    const std::string page = folder + "sample/" + (mode == AppMode::PolishToSpanish ? "pl.html" : "es.html");
    return QUrl::fromLocalFile(QString::fromStdString(page)).toString().toStdString();
}

TProgram::TProgram(ProgramOptions options) : options_(std::move(options)) {
    // The engine's long-lived objects, in start-up order, on this desktop.
    desktop_ = std::make_unique<TQtDesktop>();
    StartEngine(desktop_.get());
    SetMode(options_.Mode);
    InitCharSets(SourceLang);
    SetDictionaryFolder(options_.DataFolder);
    Settings->InitDefaults();
    Settings->DictionaryLoader = [](bool loadBoth, const std::string& userFile) {
        LoadDictionaries(loadBoth, userFile);
        return DictionaryLoadNotes();
    };

    dispatchContext_ = std::make_unique<QObject>();
    dispatcher_ = std::make_unique<QtDispatcher>(dispatchContext_.get());
    question_ = std::make_unique<TfrmPytanie>();
    // From here on the settings can report through this window; the destructor detaches it before
    // the window is freed.
    Settings->SetMessages(question_.get());

    const std::string folder = options_.DataFolder.empty() ? AppFolder() : options_.DataFolder;
    main_ = std::make_unique<TfrmMainInternet>(
        *question_, MakeHtmlWorkerFactory(*dispatcher_),
        [this, folder]() -> std::unique_ptr<IShellWindows> {
            ChromiumLaunchOptions launch;
            launch.executable = options_.ChromiumExecutable;
            launch.attachAddress = options_.AttachAddress;
            launch.headless = options_.HeadlessBrowser;
            // Evaluated when the browser is first asked for, so the sample page follows the Mode
            // of that moment.
            launch.urls = options_.StartUrls.empty() ? std::vector<std::string>{SamplePageUrl(Mode, folder)}
                                                     : options_.StartUrls;
            auto windows = std::make_unique<ChromiumShellWindows>(launch);
            // Ownership goes to the caller with the return; this plain pointer is kept for
            // PumpEvents() and Browser().
            browser_ = windows.get();
            return windows;
        },
        [](const std::string& source) { return PopupMeanings(source); },
        [this] {
            if (browser_) browser_->PumpEvents();
        });

    // The dialogs are windows of the main window's: they show over it.
    optionsDialog_ = std::make_unique<TfrmOpcjeTrans>(
        [this] { return profile_->AddProfile(); }, [this](int row) { return profile_->EditProfile(row); },
        [this](const std::u16string& text) { question_->Ask(optionsDialog_.get(), text, QuestionMode::Ok); },
        main_.get());
    hidden_ = std::make_unique<TfrmFun>(main_.get());
    about_ = std::make_unique<TfrmInfo>(*hidden_, main_.get());
    main_->SetDialogs(optionsDialog_.get(), about_.get());

    // The dictionaries load behind the splash.
    if (options_.ShowSplash) {
        intro_ = std::make_unique<TfrmIntro>(QString::fromStdString(folder));
        intro_->show();
        intro_->repaint();
        // Lets the splash paint now, as the loading below holds up this thread before the message
        // loop runs.
        QCoreApplication::processEvents();
    }
    // Created after the options dialog, whose callbacks use profile_. They read the member when
    // called, not when they are made, so this order works.
    profile_ = std::make_unique<TfrmDodajProfil>(Settings->Profiles, main_.get());
    // Comes after the windows are built, so the handlers they registered on Settings are in place
    // for this first load.
    Settings->LoadAll(true);
    if (intro_) intro_->hide();
}

TProgram::~TProgram() {
    // The windows in reverse order; the dialogs before the main window,
    // which is their parent.
    profile_.reset();
    intro_.reset();
    about_.reset();
    hidden_.reset();
    optionsDialog_.reset();
    main_.reset();
    // The main window was given the browser collection, so the pointer is not to be used once that
    // window is gone.
    browser_ = nullptr;
    if (Settings) Settings->SetMessages(nullptr);
    question_.reset();
    // Closed before it is freed, and only after the main window, whose worker factory refers to
    // it.
    if (dispatcher_) dispatcher_->close();
    dispatcher_.reset();
    dispatchContext_.reset();
    StopEngine();
    desktop_.reset();
}

int TProgram::Run() {
    main_->show();
    return QApplication::exec();
}
