#pragma once

// The main window: the list of browser windows, the translate action (F12)
// that becomes the stop action while a translation runs, the progress bar,
// the direction buttons, help and exit.  It shows what MainWindowLogic
// decides and calls it from its handlers.

#include <QMainWindow>

#include <functional>
#include <memory>

#include "untMainInternet.h"
#include "untQtPlatform.h"
#include "untTranslatorIE.h"

class QAction;
class QActionGroup;
class QProgressBar;
class QToolBar;
class QTreeWidget;
class TfrmInfo;
class TfrmOpcjeTrans;
class TfrmPytanie;

class TfrmMainInternet : public QMainWindow {
    Q_OBJECT
public:
    // Workers: the factory of the translation workers.  Browser: creates the
    // collection of browser windows on first use.  PumpBrowser: delivers the
    // browser's events (called from idle time).
    TfrmMainInternet(TfrmPytanie& question, WorkerFactory workers, MainWindowLogic::ShellWindowsFactory browser,
                     MeaningsProvider meanings, std::function<void()> pumpBrowser = nullptr);
    ~TfrmMainInternet() override;

    MainWindowLogic& Logic() { return *logic_; }
    TTranslatorIE& Translator() { return *translator_; }

    // The windows that the options and information actions open (created
    // after this one).
    void SetDialogs(TfrmOpcjeTrans* options, TfrmInfo* about);

    void RefreshWindowList();
    void ApplyLanguage();
    void ApplySettings();
    void StoreWindowBounds();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void actTlumaczExecute();
    void actPomocExecute();
    void actOpcjeExecute();
    void actInfoExecute();
    void actZmienKierunekExecute(bool spanishSource);
    void lsvMainClick();
    void showRows();
    void applyBusyState();
    void setAction(QAction* action, const ActionLook& look);
    void idle();

    TfrmPytanie& question_;
    TfrmOpcjeTrans* options_ = nullptr;
    TfrmInfo* about_ = nullptr;
    QtMessagePump pump_;
    std::unique_ptr<TTranslatorIE> translator_;
    std::unique_ptr<MainWindowLogic> logic_;
    std::function<void()> pumpBrowser_;

    QProgressBar* prbPostep;
    QToolBar* tbrMain;
    QTreeWidget* lsvMain;
    QAction* actTlumacz;
    QAction* actOpcje;
    QAction* actPomoc;
    QAction* actKoniec;
    QAction* actInfo;
    QAction* btnKierunek1;
    QAction* btnKierunek2;
    QActionGroup* directionGroup_;
    bool showingRows_ = false;
};

// The images of the actions, by the index the logic gives.
QIcon ActionIcon(int image);
