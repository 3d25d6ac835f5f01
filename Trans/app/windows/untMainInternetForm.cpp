/*
 * Runs the main window, which lists browser windows, starts or stops the translation of a page and
 * switches its direction. MainWindowLogic holds the rows, the selection, the busy state and the
 * direction, and TTranslatorIE translates; showRows and applyBusyState redraw the widgets from the
 * logic. The translator reports back through callbacks set in the constructor, and a timer on the
 * user-interface thread drives both the browser pump and the translator's Idle. Settings must
 * exist before the window is built, because the constructor uses it.
 */
#include "untMainInternetForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>

#include "untHtmlHelp.h"
#include "untInfoForm.h"
#include "untOpcjeTransForm.h"
#include "untPytanieForm.h"
#include "untQtDesktop.h"
#include "untStaleApp.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

constexpr int kIdleMilliseconds = 50;

}  // namespace

// Translates the program's image numbers into standard icons of the current Qt style. A number
// without a case gives an empty icon, and 13 and 17 share the right arrow.
QIcon ActionIcon(int image) {
    QStyle* style = QApplication::style();
    switch (image) {
        case 0: return style->standardIcon(QStyle::SP_MediaPlay);
        case 1: return style->standardIcon(QStyle::SP_MediaStop);
        case 2: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
        case 3: return style->standardIcon(QStyle::SP_DialogHelpButton);
        case 4: return style->standardIcon(QStyle::SP_DialogCloseButton);
        case 5: return style->standardIcon(QStyle::SP_MessageBoxInformation);
        case 9: return style->standardIcon(QStyle::SP_ArrowForward);
        case 19: return style->standardIcon(QStyle::SP_ArrowBack);
        case 12: return style->standardIcon(QStyle::SP_ArrowLeft);
        case 13:
        case 17: return style->standardIcon(QStyle::SP_ArrowRight);
        default: return {};
    }
}

TfrmMainInternet::TfrmMainInternet(TfrmPytanie& question, WorkerFactory workers,
                                   MainWindowLogic::ShellWindowsFactory browser, MeaningsProvider meanings,
                                   std::function<void()> pumpBrowser)
    : question_(question), pumpBrowser_(std::move(pumpBrowser)) {
    setObjectName("frmMainInternet");
    translator_ = std::make_unique<TTranslatorIE>(
        pump_, std::move(workers),
        [this] {
            // The click handler reads translator_ when an item is chosen, not while the translator
            // is being constructed, so it can be written before the pointer is assigned.
            return std::make_unique<QtAltPopupMenu>([this](int index) { translator_->AlternativeClick(index); });
        },
        std::move(meanings));
    // The logic is given a reference to the translator, so the translator has to be created first.
    logic_ = std::make_unique<MainWindowLogic>(*Settings, *translator_, std::move(browser));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    prbPostep = new QProgressBar(central);
    prbPostep->setObjectName("prbPostep");
    // A provisional range; OnRange replaces it with the limits the translator reports.
    prbPostep->setRange(0, 1000);
    prbPostep->setValue(0);
    prbPostep->setTextVisible(false);
    prbPostep->setMaximumHeight(12);
    tbrMain = new QToolBar(central);
    tbrMain->setObjectName("tbrMain");
    lsvMain = new QTreeWidget(central);
    lsvMain->setObjectName("lsvMain");
    lsvMain->setColumnCount(2);
    lsvMain->setRootIsDecorated(false);
    lsvMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    lsvMain->setSelectionMode(QAbstractItemView::SingleSelection);
    lsvMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lsvMain->header()->setMinimumSectionSize(40);
    lsvMain->setColumnWidth(0, 200);
    lsvMain->setColumnWidth(1, 129);
    layout->addWidget(prbPostep);
    layout->addWidget(tbrMain);
    layout->addWidget(lsvMain);
    setCentralWidget(central);

    auto makeAction = [this](const char* name, int image, const QKeySequence& key) {
        auto* action = new QAction(ActionIcon(image), QString(), this);
        action->setObjectName(name);
        if (!key.isEmpty()) action->setShortcut(key);
        // With this context the keys also work while another window of the program is active, not
        // just this one.
        action->setShortcutContext(Qt::ApplicationShortcut);
        addAction(action);
        return action;
    };
    actTlumacz = makeAction("actTlumacz", 0, QKeySequence(Qt::Key_F12));
    actOpcje = makeAction("actOpcje", 2, QKeySequence(Qt::Key_F5));
    actPomoc = makeAction("actPomoc", 3, QKeySequence(Qt::Key_F1));
    actKoniec = makeAction("actKoniec", 4, QKeySequence(Qt::ALT | Qt::Key_F4));
    actInfo = makeAction("actInfo", 5, QKeySequence());
    actInfo->setToolTip(QStringLiteral("Info"));
    btnKierunek1 = new QAction(ActionIcon(17), QString(), this);
    btnKierunek1->setObjectName("btnKierunek1");
    btnKierunek1->setCheckable(true);
    btnKierunek2 = new QAction(ActionIcon(12), QString(), this);
    btnKierunek2->setObjectName("btnKierunek2");
    btnKierunek2->setCheckable(true);
    directionGroup_ = new QActionGroup(this);
    directionGroup_->addAction(btnKierunek1);
    directionGroup_->addAction(btnKierunek2);
    directionGroup_->setExclusive(true);

    tbrMain->addAction(actTlumacz);
    tbrMain->addSeparator();
    tbrMain->addAction(actOpcje);
    tbrMain->addSeparator();
    tbrMain->addAction(btnKierunek1);
    tbrMain->addAction(btnKierunek2);
    tbrMain->addSeparator();
    tbrMain->addAction(actPomoc);
    tbrMain->addSeparator();
    tbrMain->addAction(actInfo);
    tbrMain->addSeparator();
    tbrMain->addAction(actKoniec);

    connect(actTlumacz, &QAction::triggered, this, [this] { actTlumaczExecute(); });
    connect(actPomoc, &QAction::triggered, this, [this] { actPomocExecute(); });
    connect(actOpcje, &QAction::triggered, this, [this] { actOpcjeExecute(); });
    connect(actInfo, &QAction::triggered, this, [this] { actInfoExecute(); });
    connect(actKoniec, &QAction::triggered, this, [this] { close(); });
    // triggered follows a user's click but not setChecked, so applyBusyState can set both buttons
    // without starting another switch of direction.
    connect(btnKierunek1, &QAction::triggered, this, [this] { actZmienKierunekExecute(true); });
    connect(btnKierunek2, &QAction::triggered, this, [this] { actZmienKierunekExecute(false); });
    connect(lsvMain, &QTreeWidget::itemSelectionChanged, this, [this] { lsvMainClick(); });

    translator_->OnStarted = [this](void*) {
        // The busy state goes into the logic before the redraw, because applyBusyState takes the
        // button's look and the list's enabled state from there.
        logic_->SetBusy(true);
        showRows();
        applyBusyState();
    };
    translator_->OnFinished = [this](void*) {
        logic_->SetBusy(false);
        applyBusyState();
    };
    translator_->OnRange = [this](void*, int min, int max, int position) {
        prbPostep->setRange(min, max);
        prbPostep->setValue(position);
    };
    translator_->OnProgress = [this](void*, int, int, int position) { prbPostep->setValue(position); };
    // The close waits for the next turn of the event loop, so the code that calls CloseNow has
    // returned before the window goes. It passes through closeEvent like any other close and asks
    // CanClose again.
    logic_->CloseNow = [this] { QTimer::singleShot(0, this, [this] { close(); }); };
    logic_->OnRowsChanged = [this] { showRows(); };

    Settings->AddLoadedHandler([this] { ApplySettings(); });
    Settings->AddSavingHandler([this] { StoreWindowBounds(); });
    Settings->AddLanguageHandler([this] { ApplyLanguage(); });

    auto* idleTimer = new QTimer(this);
    connect(idleTimer, &QTimer::timeout, this, [this] { idle(); });
    idleTimer->start(kIdleMilliseconds);
    // A filter on the application object sees the events of every object in this thread;
    // eventFilter picks out the activation of the application itself.
    qApp->installEventFilter(this);
    resize(345, 260);
    // The actions were created without text, so this gives them their first captions and hints. It
    // uses the logic, the list and the actions, and so must follow their creation.
    ApplyLanguage();
}

TfrmMainInternet::~TfrmMainInternet() {
    qApp->removeEventFilter(this);
    // This is done in the destructor's body, while the translator and the other members its
    // callbacks use are still alive.
    translator_->UnhookDocuments();
}

void TfrmMainInternet::idle() {
    // Each tick serves the browser before the translator takes its idle step. The pump is optional
    // and may be empty.
    if (pumpBrowser_) pumpBrowser_();
    translator_->Idle();
}

bool TfrmMainInternet::eventFilter(QObject* watched, QEvent* event) {
    // Browser windows may have opened or closed while another program was in front, so the list is
    // read again on return.
    if (event->type() == QEvent::ApplicationActivate && watched == qApp) RefreshWindowList();
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMainInternet::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    RefreshWindowList();
}

void TfrmMainInternet::closeEvent(QCloseEvent* event) {
    // A close during a translation cancels it and comes back when it ended.
    if (!logic_->CanClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TfrmMainInternet::RefreshWindowList() {
    logic_->RefreshWindowList();
    showRows();
}

void TfrmMainInternet::showRows() {
    // Selecting an item below emits itemSelectionChanged. The flag keeps lsvMainClick from taking
    // the redraw for a user's choice and writing it back into the logic.
    showingRows_ = true;
    lsvMain->clear();
    for (const auto& row : logic_->Rows()) {
        auto* item = new QTreeWidgetItem(lsvMain);
        item->setText(0, ToQString(row.Name));
        item->setText(1, ToQString(row.Address));
        item->setData(0, Qt::UserRole, QString::fromStdString(row.Id));
    }
    if (logic_->SelectedRow() >= 0) {
        // Items were added in the order of the logic's rows, so its index is the tree's index too.
        // It must be below the number of rows, since topLevelItem returns null beyond them.
        auto* item = lsvMain->topLevelItem(logic_->SelectedRow());
        lsvMain->setCurrentItem(item);
        item->setSelected(true);
    }
    showingRows_ = false;
    applyBusyState();
}

void TfrmMainInternet::lsvMainClick() {
    if (showingRows_) return;
    const auto selected = lsvMain->selectedItems();
    // With nothing selected the logic receives -1, the same kind of value showRows reads as no
    // selection.
    logic_->SelectRow(selected.isEmpty() ? -1 : lsvMain->indexOfTopLevelItem(selected.front()));
    applyBusyState();
}

void TfrmMainInternet::setAction(QAction* action, const ActionLook& look) {
    action->setText(ToQString(look.Caption));
    action->setToolTip(ToQString(look.Hint));
    // A negative image number leaves the action's present icon in place.
    if (look.Image >= 0) action->setIcon(ActionIcon(look.Image));
}

void TfrmMainInternet::applyBusyState() {
    setAction(actTlumacz, logic_->TranslateLook());
    actTlumacz->setEnabled(logic_->TranslateEnabled());
    lsvMain->setEnabled(logic_->ListEnabled());
    // Both direction buttons are set from this one value, so exactly one of them is down
    // afterwards.
    const bool spanish = logic_->SpanishSourceDown();
    btnKierunek1->setChecked(spanish);
    btnKierunek2->setChecked(!spanish);
}

void TfrmMainInternet::actTlumaczExecute() {
    try {
        logic_->TranslateOrStop();
    } catch (const BrowserError& e) {
        // The user reads why in the interface language; the browser's own
        // account goes to the log.
        std::fprintf(stderr, "the page cannot be read: %s\n", e.what());
        question_.Ask(this, logic_->UnreadablePageMessage(), QuestionMode::Ok);
    }
    // Reached after a BrowserError as well, so the button and the list show the logic's state
    // whether or not the translation started.
    applyBusyState();
}

void TfrmMainInternet::actZmienKierunekExecute(bool spanishSource) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets Qt handle pending events, such as repaints, before the switch begins.
    QCoreApplication::processEvents();
    // The logic decides whether and when a note appears: the first callback shows it, the second
    // closes it.
    logic_->SwitchDirectionTo(
        spanishSource, [this](const std::u16string& text) { question_.Ask(this, text, QuestionMode::Note, 2); },
        [this] { question_.close(); });
    // Qt keeps override cursors on a stack, so this call pairs with setOverrideCursor above.
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
    // The click has already changed which button is down. Refreshing from the logic makes the
    // buttons, hints and captions show the direction really in force.
    ApplyLanguage();
}

void TfrmMainInternet::actPomocExecute() {
    // The help contexts up from the focused control (none of ours has one).
    HelpContextChain chain;
    // The walk starts at the focused widget, or at the active window when nothing has the focus,
    // and ends at the top parent. A widget without the property adds 0, which is what an invalid
    // QVariant converts to.
    for (QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(); w;
         w = w->parentWidget())
        chain.push_back(w->property("helpContext").toInt());
    // Our help file is a web page: it carries the help table's name with the
    // extension of a page, and opens in the desktop's viewer.
    auto asPage = [](std::string file) {
        // Only the part after the last dot is replaced: "a.b.hlp" becomes "a.b.html". A name
        // without a dot stays as it is.
        if (const auto dot = file.rfind('.'); dot != std::string::npos) file = file.substr(0, dot) + ".html";
        return file;
    };
    ShowHelp(asPage(std::string(ProgramHelpFiles(AppId, 0))), 30, true, chain,
             asPage(std::string(ProgramHelpFiles(AppId, 1))), InterfaceLang != 0,
             [](const std::string& file, const std::string&) {
                 QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
             });
}

// The dialogs are borrowed: this window never deletes them, so they must stay alive while its
// commands can be used. A null pointer makes the matching command do nothing.
void TfrmMainInternet::SetDialogs(TfrmOpcjeTrans* options, TfrmInfo* about) {
    options_ = options;
    about_ = about;
}

void TfrmMainInternet::actOpcjeExecute() {
    if (!options_) return;
    options_->ShowPage(kPageTranslation);
    logic_->OptionsClosed();
}

void TfrmMainInternet::actInfoExecute() {
    if (about_) about_->exec();
}

// Rereads the captions, hints and column headings from the logic; it serves the constructor, the
// language handler and the end of a direction switch. The translate action is left to
// applyBusyState, because its look depends on the state of the work.
void TfrmMainInternet::ApplyLanguage() {
    ApplyInterfaceFont(*this, kFontName | kFontSize | kFontCharset);
    setWindowTitle(ToQString(logic_->WindowCaption()));
    Settings->Desktop().SetApplicationTitle(logic_->ApplicationTitle());
    lsvMain->setHeaderLabels({ToQString(logic_->ColumnCaption(0)), ToQString(logic_->ColumnCaption(1))});
    setAction(actOpcje, logic_->Look(1263, 2));
    setAction(actPomoc, logic_->Look(1264, 3));
    setAction(actInfo, logic_->Look(1265, 5));
    setAction(actKoniec, logic_->Look(1266, 4));
    btnKierunek1->setToolTip(ToQString(logic_->DirectionHint(true)));
    btnKierunek2->setToolTip(ToQString(logic_->DirectionHint(false)));
    logic_->SetBusy(false);
    applyBusyState();
}

void TfrmMainInternet::ApplySettings() {
    // Stored bounds apply only when Left is above zero. With Left at 0 the window keeps its
    // present geometry, at first the 345 by 260 set in the constructor.
    if (Settings->Left > 0) setGeometry(Settings->Left, Settings->Top, Settings->Width, Settings->Height);
    applyBusyState();
}

void TfrmMainInternet::StoreWindowBounds() {
    // A minimised, maximised or full-screen window is not recorded, so the settings keep the
    // bounds they had. This runs as a saving handler, which is why it only fills in the fields and
    // writes nothing itself.
    if (Settings->ZapamietujPolozenieOkna && windowState() == Qt::WindowNoState) {
        const QRect g = geometry();
        Settings->Left = g.x();
        Settings->Top = g.y();
        Settings->Width = g.width();
        Settings->Height = g.height();
    }
}
