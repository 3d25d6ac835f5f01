/*
 * Describes the dialog's controls as data and keeps their state apart from the settings until it
 * is saved. LoadFromSettings copies the settings into values_ and the profile list, SetValue and
 * SetProfileTick change those copies, and SaveToSettings writes them back. Controls lays out the
 * pages from the current direction and from the rows of the last fill, so loading comes before it.
 * The profile buttons are the exception: they work on the settings' own list at once, then rebuild
 * the rows while carrying over unsaved ticks.
 */
#include "untOpcjeTrans.h"

#include <algorithm>

#include "untDodajProfil.h"
#include "untHtmlHelp.h"
#include "untOpcjeGramatykaEs.h"
#include "untStaleApp.h"
#include "untTransTeksty.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

std::u16string text(int id) { return GetTextW(InterfaceLang, id, false); }

// A translation option of the translation page.
struct OptionBox {
    const char* Name;
    int Caption;
    // A pointer to member, so that loading and saving run over the same table and a new option
    // needs just a row here.
    std::uint8_t TTransUstawienia::*Setting;
    // Hides the box unless the source is Polish. A hidden box is still loaded and saved, so its
    // setting survives a confirmed dialog.
    bool PolishSourceOnly;
};

// In stacking order; the first three are apart from the rest.
constexpr OptionBox kOptionBoxes[] = {
    {"chbDrugieZnaczenie", 754, &TTransUstawienia::DrugieZnaczenie, false},
    {"chbTlumaczWielkimi", 755, &TTransUstawienia::TlumaczWielkimi, false},
    {"chbTlumaczZWielkiej", 756, &TTransUstawienia::TlumaczZWielkiej, false},
    {"chbZmieniajSzykPL", 766, &TTransUstawienia::ZmieniajSzykPL, true},
    {"chbPanPaniGrzecznosciowe", 768, &TTransUstawienia::PanPaniGrzecznosciowe, true},
};
// Counted in visible boxes, not in table rows.
constexpr int kFirstBoxGroup = 3;

// Places on the pages.
constexpr ControlBounds kLanguageGroup{8, 4, 561, 41};
constexpr int kPageFootGap = 8;  // below the last group of a page
constexpr int kBoxLeft = 8, kBoxTop = 20, kBoxStep = 20, kBoxHeight = 17, kGroupApart = 8;
constexpr int kLabelBelowBox = 4, kComboRightOfLabel = 16, kComboWidth = 145;

// Profiles at rows below this count are taken as built-in, which relies on the list keeping them
// ahead of the user's own.
int builtInProfileCount() { return static_cast<int>(SubjectFieldOffer(AppId).size()); }

}  // namespace

// The settings are held by reference and have to outlive this object. Nothing is read from them
// here; the values and rows stay empty until LoadFromSettings. Any of the three functions may be
// empty, as each is tested before it is called.
OptionsDialogLogic::OptionsDialogLogic(TTransUstawienia& settings, AddProfileFunction addProfile,
                                       EditProfileFunction editProfile, MessageFunction showMessage)
    : settings_(settings),
      addProfile_(std::move(addProfile)),
      editProfile_(std::move(editProfile)),
      showMessage_(std::move(showMessage)) {}

std::u16string OptionsDialogLogic::Caption() const { return text(167); }

// The size of this list is also the valid range of the variant index when loading and saving, so a
// direction without variants accepts no index at all.
std::vector<std::u16string> OptionsDialogLogic::outputVariants() const {
    if (TargetLang != kSpanishLangIndex) return {};
    return {text(829), text(830)};
}

// Controls that do not suit the direction are still listed, just marked invisible, so the set of
// names is the same for every direction.
std::vector<ControlLook> OptionsDialogLogic::Controls(const OptionsMetrics& metrics) const {
    const bool spanishSource = SourceLang == kSpanishLangIndex;
    const bool polishSource = SourceLang == kPolishLangIndex;
    const bool spanishTarget = TargetLang == kSpanishLangIndex;
    // 411 - 31 = 380: the page control ends 4 above this line and the buttons start 4 below it, at
    // 384.
    const int pagesBottom = kOptionsDialogHeight - kOptionsButtonPanel;
    std::vector<ControlLook> looks;
    auto add = [&looks](ControlLook look) { looks.push_back(std::move(look)); };

    add({"pgcOpcje", ControlKind::PageControl, "",
         {kOptionsPageBorder, kOptionsPageBorder, kOptionsDialogWidth - 2 * kOptionsPageBorder,
          pagesBottom - 2 * kOptionsPageBorder}});
    // The translation page of the web-page directions, which are all this
    // program has.
    add({"tabTlumaczInt", ControlKind::Page, "pgcOpcje", {}, true, text(705)});
    add({"tabRodzajTekstu", ControlKind::Page, "pgcOpcje", {}, true, text(703)});
    add({"tabGramatykaEs", ControlKind::Page, "pgcOpcje", {}, spanishSource, text(707)});

    // The translation page: the interface language, and the translation
    // options below it down to the page's foot.
    ControlLook language{"rdgJezyk", ControlKind::RadioGroup, "tabTlumaczInt", kLanguageGroup, true, text(731)};
    // The Spanish item reads in Spanish whatever the interface language.
    language.Items = {text(732), GetTextW(kSpanishLangIndex, 737, false)};
    language.Columns = 2;
    add(std::move(language));
    const int otherTop = PlaceBelowControl(0, kLanguageGroup.Top, kLanguageGroup.Height, true, ControlKind::RadioGroup);
    add({"grbInne", ControlKind::GroupBox, "tabTlumaczInt",
         {kLanguageGroup.Left, otherTop, kLanguageGroup.Width, metrics.PageHeight - otherTop - kPageFootGap}, true,
         text(751)});
    // With a Polish source the boxes stand at 20, 40, 60, 88 and 108, and the label below at 108 +
    // 20 + 4 = 132. Otherwise three are visible, lastTop stays 60 and the label moves up to 84.
    int top = kBoxTop, lastTop = kBoxTop - kBoxStep, shown = 0;
    for (const OptionBox& box : kOptionBoxes) {
        const bool visible = !box.PolishSourceOnly || polishSource;
        add({box.Name, ControlKind::CheckBox, "grbInne",
             {kBoxLeft, top, kLanguageGroup.Width - 2 * kBoxLeft, kBoxHeight}, visible, text(box.Caption)});
        // A hidden box takes no room: the next one gets the same top.
        if (!visible) continue;
        lastTop = top;
        top += kBoxStep;
        if (++shown == kFirstBoxGroup) top += kGroupApart;
    }
    const std::u16string variantCaption = text(831);
    const int labelTop = lastTop + kBoxStep + kLabelBelowBox;
    // Without a measuring function the width counts as 0 and the combo box starts at 8 + 0 + 16 =
    // 24.
    const int labelWidth = metrics.TextWidth ? metrics.TextWidth(variantCaption) : 0;
    add({"lblTekstWyjsciowy", ControlKind::Label, "grbInne", {kBoxLeft, labelTop, labelWidth, metrics.LabelHeight},
         spanishTarget, variantCaption});
    // The combo box is centred on the label's height: with heights 13 and 21 the offset is -4, so
    // a label at 132 puts it at 128.
    ControlLook variants{"cmbTekstWyjsciowy", ControlKind::ComboBox, "grbInne",
                         {kBoxLeft + labelWidth + kComboRightOfLabel,
                          labelTop + (metrics.LabelHeight - metrics.ComboHeight) / 2, kComboWidth,
                          metrics.ComboHeight},
                         spanishTarget};
    variants.Items = outputVariants();
    add(std::move(variants));

    // The text-kind page.
    add({"gbxRodzajTekstu", ControlKind::GroupBox, "tabRodzajTekstu", {8, 4, 561, 309}, true, text(741)});
    ControlLook list{"lsbRodzajTekstu", ControlKind::CheckListBox, "gbxRodzajTekstu", {12, 20, 450, 273}};
    // A copy of the rows as last filled; the ticks are not part of the look and are read through
    // ProfileTicks.
    list.Items = profileRows_;
    list.Columns = 3;
    add(std::move(list));
    add({"btnProfilDodaj", ControlKind::Button, "gbxRodzajTekstu", {474, 20, 75, 23}, true,
         settings_.CachedTextW(26)});
    add({"btnProfilModyfikuj", ControlKind::Button, "gbxRodzajTekstu", {474, 48, 75, 23}, true,
         settings_.CachedTextW(28)});
    add({"btnProfilUsun", ControlKind::Button, "gbxRodzajTekstu", {474, 76, 75, 23}, true,
         settings_.CachedTextW(27)});
    add({"chbRodzajTekstuAuto", ControlKind::CheckBox, "tabRodzajTekstu", {8, 322, 553, kBoxHeight}, true,
         text(742)});

    // The grammar page: the frame fills it.
    add({"fraGramatykaEs", ControlKind::Frame, "tabGramatykaEs", {0, 0, metrics.PageWidth, metrics.PageHeight},
         spanishSource});
    // The frame gets the whole page, 578 x 343 by default, not its design size, so its groups
    // become 562 wide.
    for (ControlLook& look : SpanishGrammarControls("fraGramatykaEs", metrics.PageWidth, metrics.PageHeight))
        add(std::move(look));

    const int buttonTop = pagesBottom + 4;
    add({"btnZatwierdz", ControlKind::Button, "", {432, buttonTop, 77, 23}, true, settings_.CachedTextW(24)});
    add({"btnAnuluj", ControlKind::Button, "", {514, buttonTop, 75, 23}, true, settings_.CachedTextW(23)});
    return looks;
}

// Asking for the grammar page without a Spanish source keeps the current page, because that tab is
// invisible then.
std::string OptionsDialogLogic::PageFor(int pageCode, const std::string& current) const {
    switch (pageCode) {
        case kPageTextKind: return "tabRodzajTekstu";
        case kPageTranslation: return "tabTlumaczInt";
        case kPageGrammar: return SourceLang == kSpanishLangIndex ? "tabGramatykaEs" : current;
        // The pages of the other products are not part of this dialog.
        default: return current;
    }
}

// Rows and ticks are rebuilt together and stay parallel: index i in both is profile i in the
// settings. Ticks start from the stored state, so edits made in the dialog are lost here unless
// the caller puts them back.
void OptionsDialogLogic::fillProfileList() {
    TProfileTekstu& profiles = settings_.Profiles;
    profileRows_.clear();
    ticks_.clear();
    for (int i = 0; i < profiles.Count(); ++i) {
        const TProfilTekstu& profile = *profiles.GetItem(i);
        profileRows_.push_back(AnsiToWide(profile.Name, InterfaceLang, false));
        ticks_.push_back(profile.Selected);
    }
    // The selection is dropped because after a change of the list the old index may stand for
    // another profile.
    values_.Set("lsbRodzajTekstu", kNoItem);
}

// Pairs each tick with its profile's address, since row numbers may shift when the list changes.
// The addresses serve as keys: refillKeepingTicks compares them and does not read through them, so
// an entry for a deleted profile simply finds no match.
std::vector<std::pair<const TProfilTekstu*, bool>> OptionsDialogLogic::ticksByProfile() const {
    std::vector<std::pair<const TProfilTekstu*, bool>> ticks;
    TProfileTekstu& profiles = settings_.Profiles;
    for (std::size_t row = 0; row < ticks_.size() && static_cast<int>(row) < profiles.Count(); ++row)
        ticks.emplace_back(profiles.GetItem(static_cast<int>(row)), ticks_[row]);
    return ticks;
}

void OptionsDialogLogic::refillKeepingTicks(const std::vector<std::pair<const TProfilTekstu*, bool>>& before) {
    // A profile keeps the tick the user gave it in this dialog; a new one
    // shows its stored state.
    fillProfileList();
    TProfileTekstu& profiles = settings_.Profiles;
    for (std::size_t row = 0; row < ticks_.size(); ++row) {
        const TProfilTekstu* profile = profiles.GetItem(static_cast<int>(row));
        const auto kept = std::find_if(before.begin(), before.end(),
                                       [profile](const auto& entry) { return entry.first == profile; });
        // If row 1 of three is deleted, the profile that was at row 2 comes back at row 1 and
        // finds its own tick by address.
        if (kept != before.end()) ticks_[row] = kept->second;
    }
}

void OptionsDialogLogic::LoadFromSettings() {
    filling_ = true;
    LoadSpanishGrammar(settings_, values_);
    // Any language other than Spanish shows as item 0.
    values_.Set("rdgJezyk", settings_.JezykInterfejsu == kSpanishLangIndex ? 1 : 0);
    for (const OptionBox& box : kOptionBoxes) values_.SetChecked(box.Name, settings_.*box.Setting != 0);
    const int variant = settings_.TekstWyjsciowy;
    // A stored variant outside the offered list shows as no choice; with a non-Spanish target that
    // is every value.
    values_.Set("cmbTekstWyjsciowy",
                variant >= 0 && variant < static_cast<int>(outputVariants().size()) ? variant : kNoItem);
    values_.SetChecked("chbRodzajTekstuAuto", settings_.RodzajTekstuAuto != 0);
    fillProfileList();
    filling_ = false;
}

// The one place where ticks reach the profiles and option values reach the settings; a cancelled
// dialog just leaves this call out. Profiles added, changed or deleted meanwhile stay so either
// way.
void OptionsDialogLogic::SaveToSettings() {
    filling_ = true;
    StoreSpanishGrammar(values_, settings_);
    for (const OptionBox& box : kOptionBoxes) settings_.*box.Setting = values_.Checked(box.Name) ? 1 : 0;
    // The accent options have no control here; the capitals option always
    // follows the small-letters one.
    if (settings_.BezAkcentow) settings_.BezAkcentowDuze = 1;
    // Without a chosen variant (the list is empty unless the target is
    // Spanish) the stored choice stays: it applies again after a switch of
    // the direction.
    const int variant = values_.Get("cmbTekstWyjsciowy");
    if (variant >= 0 && variant < static_cast<int>(outputVariants().size())) settings_.TekstWyjsciowy = variant;
    settings_.RodzajTekstuAuto = values_.Checked("chbRodzajTekstuAuto") ? 1 : 0;
    TProfileTekstu& profiles = settings_.Profiles;
    // Bounded by both lengths, so a list that differs in size from the ticks is not read past its
    // end.
    for (std::size_t row = 0; row < ticks_.size() && static_cast<int>(row) < profiles.Count(); ++row)
        profiles.GetItem(static_cast<int>(row))->Selected = ticks_[row];
    const std::uint8_t chosen = values_.Get("rdgJezyk") == 1 ? kSpanishLangIndex : kPolishLangIndex;
    // The interface language itself is left as it is; the flag tells whether the choice differs
    // from it, and turns false again when the two agree.
    settings_.LanguageChangeRequested = chosen != settings_.JezykInterfejsu;
    filling_ = false;
}

// The value is stored before the message appears, so Enabled already reports the profile list as
// disabled while the message is up. Unticking the box, or a change reported during filling, shows
// nothing.
void OptionsDialogLogic::SetValue(const std::string& name, int value) {
    values_.Set(name, value);
    if (name == "chbRodzajTekstuAuto" && value == 1 && !filling_ && showMessage_)
        showMessage_(settings_.CachedTextW(119));
}

// With 20 built-in profiles and 22 rows, just rows 20 and 21 qualify.
bool OptionsDialogLogic::userProfileChosen() const {
    const int row = values_.Get("lsbRodzajTekstu");
    return row >= builtInProfileCount() && row < static_cast<int>(profileRows_.size());
}

bool OptionsDialogLogic::Enabled(const std::string& name) const {
    if (name == "lsbRodzajTekstu") return !values_.Checked("chbRodzajTekstuAuto");
    // These depend on the selected row alone: the automatic text kind disables the list but not
    // the buttons.
    if (name == "btnProfilModyfikuj" || name == "btnProfilUsun") return userProfileChosen();
    return true;
}

void OptionsDialogLogic::SetProfileTick(int row, bool ticked) {
    // A row outside the list is ignored. The tick stays in the dialog until SaveToSettings.
    if (row >= 0 && row < static_cast<int>(ticks_.size())) ticks_[static_cast<std::size_t>(row)] = ticked;
}

void OptionsDialogLogic::AddProfile() {
    // Taken before the callback runs, while rows and ticks still match; on any result but OK the
    // rows and ticks are left untouched.
    const auto before = ticksByProfile();
    if (addProfile_ && addProfile_() == kModalOk) refillKeepingTicks(before);
}

void OptionsDialogLogic::ModifyProfile() {
    if (!userProfileChosen()) return;
    const auto before = ticksByProfile();
    if (editProfile_ && editProfile_(values_.Get("lsbRodzajTekstu")) == kModalOk) refillKeepingTicks(before);
}

void OptionsDialogLogic::DeleteProfile() {
    // Built-in profiles cannot be deleted: their buttons are disabled.
    if (!userProfileChosen()) return;
    // Has to come before Delete: afterwards the rows would no longer line up with ticks_, and
    // profiles after the deleted one would pick up a neighbour's tick.
    const auto before = ticksByProfile();
    settings_.Profiles.Delete(values_.Get("lsbRodzajTekstu"));
    refillKeepingTicks(before);
}
