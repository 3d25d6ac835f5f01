#pragma once

// The program: the direction from the command line, the engine and the
// windows created in start-up order, the dictionaries loaded behind the
// splash, the browser started with the sample page, and everything freed in
// reverse order at the end.

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "untStaleApp.h"

class ChromiumShellWindows;
class QObject;
class QtDispatcher;
class TQtDesktop;
class TfrmDodajProfil;
class TfrmFun;
class TfrmInfo;
class TfrmIntro;
class TfrmMainInternet;
class TfrmOpcjeTrans;
class TfrmPytanie;

struct ProgramOptions {
    int Mode = AppMode::SpanishToPolish;
    bool HeadlessBrowser = false;
    std::string DataFolder;      // empty: the program folder
    std::string ChromiumExecutable;  // empty: found on PATH
    std::string AttachAddress;       // a loopback "host:port" to attach to instead
    std::vector<std::string> StartUrls;  // empty: the sample page of the direction
    bool ShowSplash = true;
};

// The first parameter "/transpl", compared exactly, chooses Polish to
// Spanish; anything else, or none, Spanish to Polish.  The browser comes
// from the environment: VELQUOR_CHROMIUM (its executable) or
// VELQUOR_CHROMIUM_ATTACH (a loopback address of a browser started with a
// debugging port).
ProgramOptions ProgramOptionsFromArguments(const QStringList& arguments);

// The sample page shown at start in the browser of the direction.
std::string SamplePageUrl(int mode, const std::string& folder);

class TProgram {
public:
    explicit TProgram(ProgramOptions options);
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    TfrmMainInternet& MainWindow() { return *main_; }
    TfrmPytanie& QuestionWindow() { return *question_; }
    TfrmOpcjeTrans& OptionsDialog() { return *optionsDialog_; }
    // The browser, once the main window's list asked for it; null before or
    // when it could not be started.
    ChromiumShellWindows* Browser() const { return browser_; }
    // Shows the main window and runs the message loop until it closes.
    int Run();

private:
    ProgramOptions options_;
    std::unique_ptr<TQtDesktop> desktop_;
    std::unique_ptr<QObject> dispatchContext_;
    std::unique_ptr<QtDispatcher> dispatcher_;
    std::unique_ptr<TfrmPytanie> question_;
    std::unique_ptr<TfrmMainInternet> main_;
    std::unique_ptr<TfrmOpcjeTrans> optionsDialog_;
    std::unique_ptr<TfrmFun> hidden_;
    std::unique_ptr<TfrmInfo> about_;
    std::unique_ptr<TfrmIntro> intro_;
    std::unique_ptr<TfrmDodajProfil> profile_;
    ChromiumShellWindows* browser_ = nullptr;
};
