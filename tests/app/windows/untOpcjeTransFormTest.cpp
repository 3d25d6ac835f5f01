/*
 * Opens the options, profile, question, about and hidden windows over fresh settings and checks
 * their controls, texts, fonts and stored results. Each test calls start() with a direction and
 * language, which builds all the windows; TearDown() takes them down again in dependency order.
 * The dialogs are modal, so a test queues its clicks and checks with whenShown() and then makes
 * the call that opens the dialog, which returns once the queued action closes it. Where one dialog
 * opens another, a second action is queued from inside the first, just before the click that opens
 * it.
 */
#include "untOpcjeTransForm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "QtTestApp.h"
#include "untDodajProfilForm.h"
#include "untInfoForm.h"
#include "untPytanieForm.h"
#include "untQtDesktop.h"
#include "untStaleApp.h"
#include "untTransTeksty.h"
#include "untUstawienia.h"

namespace {

// Runs Action once the modal window that is about to open runs its loop.
void whenShown(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

// mkpath also succeeds when the folder already exists. A picture that cannot be saved fails the
// test but does not stop it.
void saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(VELQUOR_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + "/" + name + ".png"));
}

// The windows of the settings dialogs over settings of mode Mode, on the
// program's desktop.
class DialogWindowsTest : public testing::Test {
protected:
    // Builds the whole set of windows for one direction and language. The QApplication has to
    // exist before any widget, and the settings before the profile dialog, which takes a reference
    // to their profile list. The load handlers and the interface language are applied at the end,
    // when every window exists to receive its values and texts.
    void start(int mode, std::uint8_t interfaceLang = kPolishLangIndex) {
        testApp();
        SetMode(mode);
        desktop_ = std::make_unique<TQtDesktop>();
        CreateSettings(desktop_.get());
        Settings->InitDefaults();
        Settings->JezykInterfejsu = interfaceLang;
        InterfaceLang = interfaceLang;
        question_ = std::make_unique<TfrmPytanie>();
        // profile_ is still null here. The callbacks look it up when they are called, so they must
        // not run before the next statement has filled it.
        options_ = std::make_unique<TfrmOpcjeTrans>(
            [this] { return profile_->AddProfile(); }, [this](int row) { return profile_->EditProfile(row); },
            [this](const std::u16string& text) { question_->Ask(options_.get(), text, QuestionMode::Ok); });
        profile_ = std::make_unique<TfrmDodajProfil>(Settings->Profiles);
        hidden_ = std::make_unique<TfrmFun>();
        about_ = std::make_unique<TfrmInfo>(*hidden_);
        for (TObjProc& handler : Settings->AfterLoadHandlers) handler();
        Settings->ApplyInterfaceLanguage();
    }
    // Takes the windows down before what they refer to: about_ before hidden_, profile_ before the
    // settings that own its list, and the settings before the desktop they point to. Mode and
    // InterfaceLang are global, so they are put back for the tests that follow. Calling it twice
    // works as long as start() ran in between.
    void TearDown() override {
        about_.reset();
        hidden_.reset();
        profile_.reset();
        options_.reset();
        question_.reset();
        FreeSettings();
        desktop_.reset();
        SetMode(AppMode::SpanishToPolish);
        InterfaceLang = kPolishLangIndex;
    }
    template <class T>
    T* in(QWidget& window, const char* name) {
        // findChild returns null for an unknown name and also for a control of another type. The
        // failure recorded here names the control before the caller uses the null pointer.
        T* widget = window.findChild<T*>(name);
        if (!widget) ADD_FAILURE() << "no control " << name;
        return widget;
    }
    QTabWidget* pages() { return in<QTabWidget>(*options_, "pgcOpcje"); }
    std::vector<QString> visibleTabs() {
        std::vector<QString> tabs;
        for (int i = 0; i < pages()->count(); ++i)
            if (pages()->isTabVisible(i)) tabs.push_back(pages()->widget(i)->objectName());
        return tabs;
    }

    std::unique_ptr<TQtDesktop> desktop_;
    std::unique_ptr<TfrmPytanie> question_;
    std::unique_ptr<TfrmOpcjeTrans> options_;
    std::unique_ptr<TfrmDodajProfil> profile_;
    std::unique_ptr<TfrmFun> hidden_;
    std::unique_ptr<TfrmInfo> about_;
};

}  // namespace

TEST_F(DialogWindowsTest, OptionsDialogBuildsEveryControlWithItsNameAndKind) {
    start(3);
    OptionsMetrics metrics;
    // The dialog logic's own control list is the reference, so a control added there is checked
    // here without further work. Kinds without a case are only checked for existence; the trace
    // names the control that failed.
    for (const ControlLook& look : options_->Logic().Controls(metrics)) {
        SCOPED_TRACE(look.Name);
        QWidget* widget = options_->findChild<QWidget*>(QString::fromStdString(look.Name));
        ASSERT_NE(widget, nullptr);
        switch (look.Kind) {
            case ControlKind::CheckBox: EXPECT_NE(dynamic_cast<QCheckBox*>(widget), nullptr); break;
            case ControlKind::RadioGroup: EXPECT_NE(dynamic_cast<TRadioGroup*>(widget), nullptr); break;
            case ControlKind::ComboBox: EXPECT_NE(dynamic_cast<QComboBox*>(widget), nullptr); break;
            case ControlKind::CheckListBox: EXPECT_NE(dynamic_cast<TCheckListBox*>(widget), nullptr); break;
            case ControlKind::Button: EXPECT_NE(dynamic_cast<QPushButton*>(widget), nullptr); break;
            case ControlKind::GroupBox: EXPECT_NE(dynamic_cast<QGroupBox*>(widget), nullptr); break;
            default: break;
        }
    }
    EXPECT_EQ(options_->size(), QSize(594, 411));
    EXPECT_EQ(options_->windowTitle(), QStringLiteral("Opcje"));
    EXPECT_EQ(options_->property("helpContext").toInt(), 1047);
}

TEST_F(DialogWindowsTest, OptionsPagesPerDirectionAndTheirScreenshots) {
    start(3);
    EXPECT_EQ(visibleTabs(), (std::vector<QString>{"tabTlumaczInt", "tabRodzajTekstu", "tabGramatykaEs"}));
    // The controls fit their page and group.
    auto* other = in<QGroupBox>(*options_, "grbInne");
    auto* page = in<QWidget>(*options_, "tabTlumaczInt");
    EXPECT_LE(other->geometry().bottom(), page->height());
    for (const char* name : {"tabTlumaczInt", "tabRodzajTekstu", "tabGramatykaEs"}) {
        whenShown([&, name] {
            pages()->setCurrentWidget(in<QWidget>(*options_, name));
            // Lets the page change take effect before the window is grabbed. ShowPage opens on the
            // translation page each time, so the page is chosen in here.
            QCoreApplication::processEvents();
            saveScreenshot(*options_, QStringLiteral("options-mode3-%1").arg(name));
            options_->reject();
        });
        EXPECT_FALSE(options_->ShowPage(kPageTranslation));
    }
    // Called by hand so that start() can build a second set in the other direction and language;
    // the framework calls it again for that set.
    TearDown();

    start(4, kSpanishLangIndex);
    EXPECT_EQ(visibleTabs(), (std::vector<QString>{"tabTlumaczInt", "tabRodzajTekstu"}));
    whenShown([&] {
        EXPECT_TRUE(in<QCheckBox>(*options_, "chbZmieniajSzykPL")->isVisible());
        EXPECT_TRUE(in<QComboBox>(*options_, "cmbTekstWyjsciowy")->isVisible());
        EXPECT_EQ(in<QComboBox>(*options_, "cmbTekstWyjsciowy")->itemText(1), QStringLiteral("español americano"));
        saveScreenshot(*options_, QStringLiteral("options-mode4-spanish"));
        options_->reject();
    });
    options_->ShowPage(kPageTranslation);
}

TEST_F(DialogWindowsTest, ConfirmingTheDialogStoresWhatTheUserChanged) {
    start(3);
    Settings->DrugieZnaczenie = 1;
    Settings->EsZaimekUsted = 0;
    // The values set above must show up in the controls when the dialog opens. The click turns the
    // ticked box off, 1 to 0, and radio button 1 turns EsZaimekUsted from 0 to 1.
    whenShown([&] {
        EXPECT_EQ(pages()->currentWidget()->objectName(), QStringLiteral("tabTlumaczInt"));
        EXPECT_TRUE(in<QCheckBox>(*options_, "chbDrugieZnaczenie")->isChecked());
        in<QCheckBox>(*options_, "chbDrugieZnaczenie")->click();
        pages()->setCurrentWidget(in<QWidget>(*options_, "tabGramatykaEs"));
        in<QRadioButton>(*options_, "rdgEsZaimekUsted_1")->click();  // "pani"
        in<QPushButton>(*options_, "btnZatwierdz")->click();
    });
    EXPECT_TRUE(options_->ShowPage(kPageTranslation));
    EXPECT_EQ(Settings->DrugieZnaczenie, 0);
    EXPECT_EQ(Settings->EsZaimekUsted, 1);

    // Escape cancels.
    whenShown([&] {
        // This ticks the box again, so a dialog that stored its values on Escape would leave 1
        // instead of 0.
        in<QCheckBox>(*options_, "chbDrugieZnaczenie")->click();
        QTest::keyClick(options_.get(), Qt::Key_Escape);
    });
    EXPECT_FALSE(options_->ShowPage(kPageTranslation));
    EXPECT_EQ(Settings->DrugieZnaczenie, 0);
}

TEST_F(DialogWindowsTest, TickingAutomaticTextKindWarnsAndGreysTheList) {
    start(3);
    QString warning;
    whenShown([&] {
        auto* list = in<TCheckListBox>(*options_, "lsbRodzajTekstu");
        EXPECT_TRUE(list->isEnabled());
        // Queued here and not earlier: the next loop to run is then the warning's, opened by the
        // click below. An action queued before the options dialog opened would fire in that
        // dialog's loop instead.
        whenShown([&] {
            warning = in<QLabel>(*question_, "lblPytanie")->text();
            QTest::keyClick(question_.get(), Qt::Key_Escape);
        });
        in<QCheckBox>(*options_, "chbRodzajTekstuAuto")->click();  // the warning runs modally
        EXPECT_FALSE(list->isEnabled());
        options_->reject();
    });
    options_->ShowPage(kPageTextKind);
    EXPECT_EQ(warning.toStdU16String(), GetTextW(kPolishLangIndex, 119));
    EXPECT_EQ(Settings->RodzajTekstuAuto, 0);  // cancelled
}

TEST_F(DialogWindowsTest, AddingAProfileThroughItsDialogKeepsTheTicksOfTheList) {
    start(3);
    whenShown([&] {
        auto* list = in<TCheckListBox>(*options_, "lsbRodzajTekstu");
        ASSERT_EQ(list->count(), 46);
        // The list starts with 46 profiles, rows 0 to 45, so the new one lands in row 46. This
        // tick exists only in the dialog so far, and rebuilding the list for the new row must not
        // lose it.
        list->item(17)->setCheckState(Qt::Checked);  // "handel", not confirmed yet
        whenShown([&] {
            auto* name = in<QLineEdit>(*profile_, "edtProfilNazwa");
            auto* ok = in<QPushButton>(*profile_, "btnOK");
            EXPECT_FALSE(ok->isEnabled());
            QTest::keyClicks(name, "prawo handlowe");
            EXPECT_TRUE(ok->isEnabled());
            // Row 30 ticked here becomes bit 30 of the new profile's Included set, which is
            // checked once the options are confirmed.
            in<TCheckListBox>(*profile_, "lsbProfile")->item(30)->setCheckState(Qt::Checked);
            saveScreenshot(*profile_, QStringLiteral("profile-dialog"));
            ok->click();
        });
        in<QPushButton>(*options_, "btnProfilDodaj")->click();
        ASSERT_EQ(list->count(), 47);
        EXPECT_EQ(list->item(46)->text(), QStringLiteral("prawo handlowe"));
        EXPECT_TRUE(list->Ticked(17));
        // A user profile can be changed and deleted, a built-in one not.
        list->setCurrentRow(46);
        EXPECT_TRUE(in<QPushButton>(*options_, "btnProfilUsun")->isEnabled());
        list->setCurrentRow(3);
        EXPECT_FALSE(in<QPushButton>(*options_, "btnProfilUsun")->isEnabled());
        in<QPushButton>(*options_, "btnZatwierdz")->click();
    });
    EXPECT_TRUE(options_->ShowPage(kPageTextKind));
    ASSERT_EQ(Settings->Profiles.Count(), 47);
    EXPECT_TRUE(Settings->Profiles.GetItem(17)->Selected);
    EXPECT_TRUE(Settings->Profiles.GetItem(46)->Included.test(30));
}

TEST_F(DialogWindowsTest, TheProfileNameTakesTheLetterShortcuts) {
    start(3);  // Polish interface: the name is Polish, the target language
    QString typed;
    whenShown([&] {
        auto* name = in<QLineEdit>(*profile_, "edtProfilNazwa");
        EXPECT_EQ(name->property("Tag").toInt(), 1);
        // Ctrl+Alt with L types "ł", and with Shift added Z types "Ż"; plain keys still work,
        // which gives "łŻab".
        QTest::keyClick(name, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClicks(name, "ab");
        typed = name->text();
        profile_->reject();
    });
    EXPECT_EQ(profile_->AddProfile(), kModalCancel);
    EXPECT_EQ(typed, QStringLiteral("łŻab"));
    EXPECT_EQ(Settings->Profiles.Count(), 46);
}

TEST_F(DialogWindowsTest, ProfileDialogTextsInSpanish) {
    start(3, kSpanishLangIndex);
    EXPECT_EQ(profile_->windowTitle(), QStringLiteral("Perfil de edición"));
    EXPECT_EQ(in<QLabel>(*profile_, "lblProfilNazwa")->text(), QStringLiteral("Nombre del perfil:"));
    EXPECT_EQ(in<QPushButton>(*profile_, "btnOK")->text(), QStringLiteral("&Adicionar"));
    // With the Spanish interface the name field has Tag 0, against 1 with the Polish one.
    EXPECT_EQ(in<QLineEdit>(*profile_, "edtProfilNazwa")->property("Tag").toInt(), 0);
    EXPECT_EQ(profile_->size(), QSize(401, 294));
}

TEST_F(DialogWindowsTest, LogoClickedWithModifiersOpensTheHiddenWindow) {
    start(3);
    std::vector<QString> shownTexts;
    // Queues the closing of one hidden window, so it must be called right before the click that
    // opens it. The screenshot name is copied because the parameter is gone by the time the timer
    // fires.
    auto closeHiddenWhenShown = [&](const char* screenshot) {
        whenShown([&, screenshot] {
            shownTexts.push_back(in<QLabel>(*hidden_, "lblFun")->text());
            saveScreenshot(*hidden_, screenshot);
            in<QPushButton>(*hidden_, "btnOK")->click();
        });
    };
    whenShown([&] {
        auto* logo = in<QLabel>(*about_, "imgLogo");
        // The about window gets the keys as separate events and has to remember them until the
        // click. Alt and Shift open the statistics once; adding Control opens the other text.
        // Clicks that should open nothing have no closer queued.
        QTest::keyPress(about_.get(), Qt::Key_Alt);
        QTest::keyPress(about_.get(), Qt::Key_Shift, Qt::AltModifier);
        closeHiddenWhenShown("hidden-memory");
        QTest::mouseClick(logo, Qt::LeftButton);  // the statistics, modally
        QTest::mouseClick(logo, Qt::LeftButton);  // the keys were used: nothing
        QTest::keyPress(about_.get(), Qt::Key_Control, Qt::AltModifier | Qt::ShiftModifier);
        closeHiddenWhenShown("hidden-dedication");
        QTest::mouseClick(logo, Qt::LeftButton);
        QTest::keyRelease(about_.get(), Qt::Key_Control, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QTest::mouseClick(logo, Qt::LeftButton);  // every key up again: nothing
        saveScreenshot(*about_, QStringLiteral("about-window"));
        about_->accept();
    });
    about_->exec();
    // Exactly two of the four clicks may open the window. The first text must have four non-empty
    // lines, the second no memory figures.
    ASSERT_EQ(shownTexts.size(), 2u);
    const QStringList figures = shownTexts[0].split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(figures.size(), 4);
    EXPECT_TRUE(figures[0].startsWith(QStringLiteral("Pamięć zajęta: ")));
    EXPECT_TRUE(figures[3].startsWith(QStringLiteral("Pamięć wolna (system): ")));
    EXPECT_FALSE(shownTexts[1].contains(QStringLiteral("Pamięć")));
}

TEST_F(DialogWindowsTest, AboutWindowShowsTheDirectionOfTheMode) {
    start(4, kSpanishLangIndex);
    whenShown([&] { about_->accept(); });
    about_->exec();
    EXPECT_EQ(about_->windowTitle(), QStringLiteral("Informacje"));  // in every interface language
    EXPECT_TRUE(in<QLabel>(*about_, "lblInfo")->text().startsWith(QStringLiteral("Drovask\n\nCaldrel  wersja 1.1")));
    EXPECT_EQ(about_->size(), QSize(396, 260));
}

TEST_F(DialogWindowsTest, WindowsTakeTheInterfaceFont) {
    start(3);
    Settings->CzcionkaInterfejsu = {"DejaVu Sans", 11};
    // Setting the font changes no window by itself; this call passes it on, even to windows that
    // have not been shown.
    Settings->ApplyInterfaceLanguage();
    for (QWidget* window : std::initializer_list<QWidget*>{options_.get(), profile_.get(), question_.get(),
                                                           about_.get(), hidden_.get()}) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->font().family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(window->font().pointSize(), 11);
    }
    // The about text keeps its own font.
    EXPECT_EQ(in<QLabel>(*about_, "lblInfo")->font().pointSize(), 8);
}
