/*
 * Shows the options dialog by passing data between logic_, which decides, and controls_, which
 * holds the widgets. arrange() measures fonts and pages, gives the sizes to the logic and has the
 * returned controls created or moved. A changed value then goes to the logic, and showState()
 * writes the resulting values, ticks and enabled states back. Settings are read into the logic at
 * each show and written from it when btnZatwierdz is clicked.
 */
#include "untOpcjeTransForm.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "untQtDesktop.h"
#include "untQtPlatform.h"
#include "untUstawienia.h"

TfrmOpcjeTrans::TfrmOpcjeTrans(OptionsDialogLogic::AddProfileFunction addProfile,
                               OptionsDialogLogic::EditProfileFunction editProfile,
                               OptionsDialogLogic::MessageFunction message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      logic_(*Settings, std::move(addProfile), std::move(editProfile), std::move(message)),
      controls_(this) {
    setObjectName("frmOpcjeTrans");
    setFixedSize(kOptionsDialogWidth, kOptionsDialogHeight);
    // F1 in the dialog finds its topic through this.
    setProperty("helpContext", kOptionsHelpContext);
    // The widgets are created in here, so it must come before the lookups by name below, which use
    // their result without a null check.
    arrange();
    controls_.Get<QPushButton>("btnZatwierdz")->setDefault(true);
    controls_.OnValueChanged = [this](const std::string& name, int value) {
        logic_.SetValue(name, value);
        // One value can change others, so all are shown again. The rows stay, which keeps the
        // list's selection and scrolling.
        showState(false);
    };
    controls_.OnClicked = [this](const std::string& button) { clicked(button); };
    controls_.Get<TCheckListBox>("lsbRodzajTekstu")->OnTicked = [this](int row, bool ticked) {
        logic_.SetProfileTick(row, ticked);
    };
    Settings->AddLoadedHandler([this] { ArrangeTabs(); });
    Settings->AddLanguageHandler([this] { ApplyLanguage(); });
    ApplyLanguage();
}

void TfrmOpcjeTrans::arrange() {
    // The pages' size is known once the page control exists with its tabs:
    // the first pass makes them, the second places the controls on them.
    for (int pass = 0; pass < 2; ++pass) {
        OptionsMetrics metrics;
        auto* pages = controls_.Get<TPageControl>("pgcOpcje");
        // Null on the very first pass, when the metrics keep their defaults; a later call already
        // measures the real pages on pass one.
        if (pages) {
            metrics.PageWidth = pages->PageSize().width();
            metrics.PageHeight = pages->PageSize().height();
        }
        const QFontMetrics fonts(font());
        metrics.LabelHeight = fonts.height();
        if (auto* combo = controls_.Get<QComboBox>("cmbTekstWyjsciowy"))
            metrics.ComboHeight = combo->sizeHint().height();
        metrics.TextWidth = [&fonts](const std::u16string& text) { return fonts.horizontalAdvance(ToQString(text)); };
        controls_.Apply(logic_.Controls(metrics));
        pages = controls_.Get<TPageControl>("pgcOpcje");
        // Stops when the controls were placed for the size the pages really have; otherwise the
        // second pass uses the size just measured.
        if (pages->PageSize() == QSize(metrics.PageWidth, metrics.PageHeight)) break;
    }
}

void TfrmOpcjeTrans::ArrangeTabs() { arrange(); }

void TfrmOpcjeTrans::ApplyLanguage() {
    ApplyInterfaceFont(*this, kFontName | kFontSize | kFontCharset);
    setWindowTitle(ToQString(logic_.Caption()));
    arrange();
}

void TfrmOpcjeTrans::showState(bool rows) {
    auto* list = controls_.Get<TCheckListBox>("lsbRodzajTekstu");
    // Rows go in before ticks, because SetItems leaves each new row unticked.
    if (rows) list->SetItems(logic_.ProfileRows());
    list->SetTicks(logic_.ProfileTicks());
    controls_.ShowValues(logic_.Values());
    for (const char* name : {"lsbRodzajTekstu", "btnProfilModyfikuj", "btnProfilUsun"})
        controls_.SetEnabled(name, logic_.Enabled(name));
}

void TfrmOpcjeTrans::showEvent(QShowEvent* event) {
    // Loading at each show drops edits left in the logic by an earlier cancelled dialog.
    logic_.LoadFromSettings();
    showState(true);
    QDialog::showEvent(event);
}

void TfrmOpcjeTrans::clicked(const std::string& button) {
    if (button == "btnZatwierdz") {
        logic_.SaveToSettings();
        accept();
    } else if (button == "btnAnuluj") {
        reject();
    } else if (button == "btnProfilDodaj") {
        logic_.AddProfile();
    } else if (button == "btnProfilModyfikuj") {
        logic_.ModifyProfile();
    } else if (button == "btnProfilUsun") {
        logic_.DeleteProfile();
    }
    // Adding or deleting a profile can change the number of rows, so the list is filled again, not
    // just its ticks.
    showState(true);
}

bool TfrmOpcjeTrans::ShowPage(int pageCode) {
    auto* pages = controls_.Get<TPageControl>("pgcOpcje");
    // The logic gets the name of the open page along with the code, and an empty name when no page
    // is current.
    const std::string current = pages->currentWidget() ? pages->currentWidget()->objectName().toStdString() : "";
    const std::string page = logic_.PageFor(pageCode, current);
    if (QWidget* chosen = controls_.Widget(page)) pages->setCurrentWidget(chosen);
    return exec() == QDialog::Accepted;
}
