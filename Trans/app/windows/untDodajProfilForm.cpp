/*
 * Wraps ProfileDialogLogic in a modal Qt dialog: the logic supplies the controls, the caption and
 * the rule for enabling OK. AddProfile and EditProfile pass the logic a callback; when it is
 * called, showModal copies the state into the widgets, runs the dialog and copies the name and
 * ticks back. Loaded settings and a change of language reach the dialog through handlers
 * registered in the constructor.
 */
#include "untDodajProfilForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "untQtDesktop.h"
#include "untQtPlatform.h"
#include "untUstawienia.h"

TfrmDodajProfil::TfrmDodajProfil(TProfileTekstu& profiles, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      logic_(profiles),
      controls_(this) {
    setObjectName("frmDodajProfil");
    setFixedSize(kProfileDialogWidth, kProfileDialogHeight);
    controls_.Apply(ProfileDialogLogic::Controls());
    auto* name = controls_.Get<QLineEdit>("edtProfilNazwa");
    controls_.Get<QLabel>("lblProfilNazwa")->setBuddy(name);
    controls_.Get<QPushButton>("btnOK")->setDefault(true);
    connect(name, &QLineEdit::textChanged, this, [this] { nameChanged(); });
    controls_.OnClicked = [this](const std::string& button) { done(button == "btnOK" ? kModalOk : kModalCancel); };
    ApplyLanguage();
    if (Settings) {
        Settings->AddLoadedHandler([this] { HookLetterShortcuts(); });
        Settings->AddLanguageHandler([this] { ApplyLanguage(); });
    }
}

void TfrmDodajProfil::ApplyLanguage() {
    ApplyInterfaceFont(*this, kFontName | kFontSize | kFontCharset);
    setWindowTitle(ToQString(ProfileDialogLogic::Caption()));
    controls_.Apply(ProfileDialogLogic::Controls());
    // The name is typed in the interface language.
    controls_.Widget("edtProfilNazwa")->setProperty("Tag", ProfileDialogLogic::NameEditTag());
}

void TfrmDodajProfil::HookLetterShortcuts() { ::HookLetterShortcuts(*controls_.Get<QLineEdit>("edtProfilNazwa")); }

void TfrmDodajProfil::nameChanged() {
    const std::u16string name = FromQString(controls_.Get<QLineEdit>("edtProfilNazwa")->text());
    controls_.SetEnabled("btnOK", ProfileDialogLogic::OkEnabled(name));
}

int TfrmDodajProfil::showModal(ProfileDialogState& state) {
    auto* name = controls_.Get<QLineEdit>("edtProfilNazwa");
    auto* list = controls_.Get<TCheckListBox>("lsbProfile");
    name->setText(ToQString(state.Name));
    // setText emits textChanged just when the text differs, so OK is worked out here as well: an
    // empty name set over an empty edit would otherwise leave the button as it was.
    nameChanged();
    list->SetItems(state.Rows);
    list->SetTicks(state.Ticks);
    name->setFocus();
    const int result = exec();
    state.Name = FromQString(name->text());
    // The loop follows the ticks that came in, so the caller's list keeps its length. Name and
    // ticks are written back after Cancel too; the result alone tells the two apart.
    for (std::size_t row = 0; row < state.Ticks.size(); ++row) state.Ticks[row] = list->Ticked(static_cast<int>(row));
    return result;
}

int TfrmDodajProfil::AddProfile() {
    return logic_.AddProfile([this](ProfileDialogState& state) { return showModal(state); });
}

int TfrmDodajProfil::EditProfile(int row) {
    return logic_.EditProfile(row, [this](ProfileDialogState& state) { return showModal(state); });
}
