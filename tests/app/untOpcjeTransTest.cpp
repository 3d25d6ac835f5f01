/*
 * Tests the options dialog through OptionsDialogLogic, without a window. LoadFromSettings copies
 * the global Settings into the dialog's own values and ticks, SetValue and SetProfileTick change
 * only those copies, and SaveToSettings writes them back. Adding, changing and deleting profiles
 * is the exception and alters Settings at once. Controls describes the pages for the current mode
 * and language: mode 3 has a grammar page, mode 4 has the options for Spanish output.
 */
#include "untOpcjeTrans.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "FakeTranslation.h"
#include "untCodePage.h"
#include "untDodajProfil.h"
#include "untMainInternet.h"
#include "untStaleApp.h"
#include "untTransTeksty.h"
#include "untUstawienia.h"

namespace {

class OptionsDialogTest : public testing::Test {
protected:
    // Prepares the globals, then the dialog. The mode and the settings come first, because both
    // logic objects are built on Settings. A test that calls this twice must call TearDown in
    // between, so that the earlier dialog and its settings are gone before new ones are made.
    void start(int mode, std::uint8_t interfaceLang = kPolishLangIndex) {
        SetMode(mode);
        CreateSettings();
        Settings->InitDefaults();
        Settings->JezykInterfejsu = interfaceLang;
        // The language is kept in two places, the stored setting and the global in use; both are
        // set so that they agree before the texts are applied.
        InterfaceLang = interfaceLang;
        Settings->ApplyInterfaceLanguage();
        profiles_ = std::make_unique<ProfileDialogLogic>(Settings->Profiles);
        // The three callbacks stand in for the windows the dialog would open: adding a profile,
        // editing one, and showing a message. The first two go through the real ProfileDialogLogic
        // with nextName_ and answer_ as the user's input, read when the callback runs, so a test
        // can change them between calls.
        logic_ = std::make_unique<OptionsDialogLogic>(
            *Settings,
            [this] {
                ++adds_;
                return profiles_->AddProfile([this](ProfileDialogState& state) {
                    state.Name = nextName_;
                    return answer_;
                });
            },
            [this](int row) {
                edited_.push_back(row);
                return profiles_->EditProfile(row, [this](ProfileDialogState& state) {
                    state.Name = nextName_;
                    return answer_;
                });
            },
            [this](const std::u16string& text) { messages_.push_back(text); });
    }
    // Also called by hand in the middle of tests that start the dialog more than once. The
    // framework then calls it again at the end, so the steps here have to bear being repeated.
    void TearDown() override {
        logic_.reset();
        profiles_.reset();
        FreeSettings();
        SetMode(AppMode::SpanishToPolish);
        InterfaceLang = kPolishLangIndex;
    }

    // Builds the controls from fixed measurements, so that positions do not depend on the fonts of
    // the machine. Text counts as 6 pixels a character: a label of 10 characters is 60 wide.
    std::vector<ControlLook> controls() const {
        OptionsMetrics metrics;
        metrics.PageHeight = 343;
        metrics.LabelHeight = 13;
        metrics.ComboHeight = 21;
        metrics.TextWidth = [](const std::u16string& text) { return static_cast<int>(text.size()) * 6; };
        return logic_->Controls(metrics);
    }
    // Throws for an unknown name, so a test fails with that name instead of using a null pointer.
    // The result points into looks, which must live as long as it is used.
    const ControlLook& control(const std::vector<ControlLook>& looks, const char* name) const {
        const ControlLook* look = FindControl(looks, name);
        if (!look) throw std::runtime_error(std::string("no control ") + name);
        return *look;
    }
    // The user profiles "A" (61) and "B" (62) after the built-in ones.
    void addUserProfiles() {
        Settings->Profiles.Add("A", 61);
        Settings->Profiles.Add("B", 62);
    }

    std::unique_ptr<ProfileDialogLogic> profiles_;
    std::unique_ptr<OptionsDialogLogic> logic_;
    std::u16string nextName_ = u"nowy";
    int answer_ = kModalOk;
    int adds_ = 0;
    std::vector<int> edited_;
    std::vector<std::u16string> messages_;
};

// Lists the names of the visible pages in the order of the controls, so a comparison checks their
// order too.
std::vector<std::string> visiblePages(const std::vector<ControlLook>& looks) {
    std::vector<std::string> pages;
    for (const ControlLook& look : looks)
        if (look.Kind == ControlKind::Page && look.Visible) pages.push_back(look.Name);
    return pages;
}

}  // namespace

TEST_F(OptionsDialogTest, SpanishSourceHasThreePagesAndThreeTranslationOptions) {
    start(3);
    const auto looks = controls();
    EXPECT_EQ(visiblePages(looks),
              (std::vector<std::string>{"tabTlumaczInt", "tabRodzajTekstu", "tabGramatykaEs"}));
    EXPECT_EQ(control(looks, "chbDrugieZnaczenie").Bounds.Left, 8);
    EXPECT_EQ(control(looks, "chbDrugieZnaczenie").Bounds.Top, 20);
    EXPECT_EQ(control(looks, "chbTlumaczWielkimi").Bounds.Top, 40);
    EXPECT_EQ(control(looks, "chbTlumaczZWielkiej").Bounds.Top, 60);
    // Options that do not apply to this direction stay in the list of controls with Visible off,
    // so they can still be looked up by name.
    for (const char* hidden : {"chbZmieniajSzykPL", "chbPanPaniGrzecznosciowe", "lblTekstWyjsciowy",
                               "cmbTekstWyjsciowy"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(control(looks, hidden).Visible);
    }
    EXPECT_TRUE(control(looks, "cmbTekstWyjsciowy").Items.empty());
    EXPECT_TRUE(control(looks, "fraGramatykaEs").Visible);
}

TEST_F(OptionsDialogTest, PolishSourceHasTwoPagesWithWordOrderCourtesyAndOutputVariant) {
    start(4);
    const auto looks = controls();
    EXPECT_EQ(visiblePages(looks), (std::vector<std::string>{"tabTlumaczInt", "tabRodzajTekstu"}));
    const std::pair<const char*, int> tops[] = {{"chbDrugieZnaczenie", 20}, {"chbTlumaczWielkimi", 40},
                                                {"chbTlumaczZWielkiej", 60}, {"chbZmieniajSzykPL", 88},
                                                {"chbPanPaniGrzecznosciowe", 108}, {"lblTekstWyjsciowy", 132}};
    for (const auto& [name, top] : tops) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(control(looks, name).Visible);
        EXPECT_EQ(control(looks, name).Bounds.Top, top);
    }
    const ControlLook& label = control(looks, "lblTekstWyjsciowy");
    const ControlLook& combo = control(looks, "cmbTekstWyjsciowy");
    // Vertically centred on the label, 16 pixels to its right, 145 wide.
    EXPECT_EQ(combo.Bounds, (ControlBounds{8 + label.Bounds.Width + 16, 128, 145, 21}));
    EXPECT_EQ(combo.Items, (std::vector<std::u16string>{u"hiszpański europejski", u"hiszpański amerykański"}));
    // The grammar frame still loads and stores its settings, unchanged.
    Settings->EsZaimekUstedes = 2;
    Settings->EsPodmiotMeski = 0;
    logic_->LoadFromSettings();
    logic_->SaveToSettings();
    EXPECT_EQ(Settings->EsZaimekUstedes, 2);
    EXPECT_EQ(Settings->EsPodmiotMeski, 0);
}

TEST_F(OptionsDialogTest, ControlsSitWhereTheDialogPutsThem) {
    start(3);
    logic_->LoadFromSettings();
    const auto looks = controls();
    struct Place {
        const char* name;
        const char* parent;
        ControlBounds bounds;
    };
    // The language group ends at 4 + 41 = 45, and 8 pixels further down, at 53, grbInne begins. It
    // takes the rest of the page less a margin of 8: 343 - 53 - 8 = 282. The 343 is the page
    // height given in controls().
    const Place places[] = {
        {"pgcOpcje", "", {4, 4, 586, 372}},
        {"rdgJezyk", "tabTlumaczInt", {8, 4, 561, 41}},
        {"grbInne", "tabTlumaczInt", {8, 53, 561, 343 - 53 - 8}},  // below the language, to the page's foot
        {"gbxRodzajTekstu", "tabRodzajTekstu", {8, 4, 561, 309}},
        {"lsbRodzajTekstu", "gbxRodzajTekstu", {12, 20, 450, 273}},
        {"btnProfilDodaj", "gbxRodzajTekstu", {474, 20, 75, 23}},
        {"btnProfilModyfikuj", "gbxRodzajTekstu", {474, 48, 75, 23}},
        {"btnProfilUsun", "gbxRodzajTekstu", {474, 76, 75, 23}},
        {"chbRodzajTekstuAuto", "tabRodzajTekstu", {8, 322, 0, 0}},
        {"btnZatwierdz", "", {432, 384, 77, 23}},
        {"btnAnuluj", "", {514, 384, 75, 23}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const ControlLook& look = control(looks, place.name);
        EXPECT_EQ(look.Parent, place.parent);
        EXPECT_EQ(look.Bounds.Left, place.bounds.Left);
        EXPECT_EQ(look.Bounds.Top, place.bounds.Top);
        if (place.bounds.Width > 0) {  // a size only where the dialog fixes one
            EXPECT_EQ(look.Bounds.Width, place.bounds.Width);
            EXPECT_EQ(look.Bounds.Height, place.bounds.Height);
        }
    }
    EXPECT_EQ(control(looks, "lsbRodzajTekstu").Columns, 3);
    EXPECT_EQ(control(looks, "rdgJezyk").Columns, 2);
    // Stops the test if the list is shorter, because the next line reads item 25.
    ASSERT_EQ(control(looks, "lsbRodzajTekstu").Items.size(), 46u);
    EXPECT_EQ(control(looks, "lsbRodzajTekstu").Items[25], u"medycyna");
}

TEST_F(OptionsDialogTest, TextsFollowTheInterfaceLanguage) {
    struct Row {
        const char* control;
        std::u16string polish, spanish;
    };
    const Row rows[] = {
        {"tabTlumaczInt", u"Preferencje", u"Preferencias"},
        {"tabRodzajTekstu", u"Rodzaj tekstu", u"Tipo de texto"},
        {"tabGramatykaEs", u"Gramatyka", u"Gramática"},
        {"rdgJezyk", u" Język interfejsu użytkownika  ", u" Usar el idioma de la interfase  "},
        {"grbInne", u" Opcje tłumaczenia  ", u" Opciones de traducción  "},
        {"chbDrugieZnaczenie", u"Podawaj &drugie znaczenie", u"Mostrar el segundo significado"},
        {"chbRodzajTekstuAuto", u"Automatyczny wybór rodzaju tekstu", u"Selección automática del tipo de texto"},
        {"btnProfilDodaj", u"&Dodaj", u"&Adicionar"},
        {"btnProfilModyfikuj", u"&Modyfikuj", u"&Modificar"},
        {"btnProfilUsun", u"&Usuń", u"&Borrar"},
        {"btnZatwierdz", u"&Zatwierdź", u"&Confirmar"},
        {"btnAnuluj", u"&Anuluj", u"&Anular"},
        {"rdgEsZaimekUstedes", u" Tłumacz \"Ustedes\" jako:  ", u" Traducir \"Ustedes\" como:  "},
        {"rdgEsPodmiot", u" Podmiot wypowiedzi jest:  ", u" El sujeto de la oración es:  "},
        {"chbEsTyWyZWielkiej", u"T&y/Wy pisane wielką literą", u"Ty/Wy escrito en mayúsculas"},
    };
    for (std::uint8_t lang : {kPolishLangIndex, kSpanishLangIndex}) {
        // The whole dialog is started anew for each language, and TearDown at the end of the loop
        // frees it before the next start.
        start(3, lang);
        const auto looks = controls();
        EXPECT_EQ(logic_->Caption(), lang == kPolishLangIndex ? u"Opcje" : u"Opciones");
        for (const Row& row : rows) {
            SCOPED_TRACE(row.control);
            EXPECT_EQ(control(looks, row.control).Caption, lang == kPolishLangIndex ? row.polish : row.spanish);
        }
        // The Spanish item of the language choice reads in Spanish in both.
        EXPECT_EQ(control(looks, "rdgJezyk").Items, (std::vector<std::u16string>{u"&Polski", u"Español"}));
        EXPECT_EQ(control(looks, "rdgEsZaimekUstedes").Items,
                  (std::vector<std::u16string>{u"Panowie", u"Panie", u"Państwo", u"wy"}));
        // The man comes first in both languages. The order matters, because the settings are
        // worked out from the position of the chosen item.
        const std::vector<std::u16string> sexes =
            lang == kPolishLangIndex ? std::vector<std::u16string>{u"mężczyzną", u"kobietą"}
                                     : std::vector<std::u16string>{u"hombre", u"mujer"};
        EXPECT_EQ(control(looks, "rdgEsRodzajZaimkaTu").Items, sexes);
        TearDown();
    }
}

// The second argument is the page now open. It is kept when the code names no page of this dialog,
// or one that the current mode does not show.
TEST_F(OptionsDialogTest, ShowPageChoosesThePageOfItsCode) {
    start(3);
    EXPECT_EQ(logic_->PageFor(kPageTranslation, "tabRodzajTekstu"), "tabTlumaczInt");
    EXPECT_EQ(logic_->PageFor(kPageTextKind, "tabTlumaczInt"), "tabRodzajTekstu");
    EXPECT_EQ(logic_->PageFor(kPageGrammar, "tabTlumaczInt"), "tabGramatykaEs");
    EXPECT_EQ(logic_->PageFor(9, "tabRodzajTekstu"), "tabRodzajTekstu");  // a page of another product
    TearDown();
    start(4);
    EXPECT_EQ(logic_->PageFor(kPageGrammar, "tabRodzajTekstu"), "tabRodzajTekstu");  // no grammar page
}

TEST_F(OptionsDialogTest, ConfirmingStoresEveryControlAndCancellingNothing) {
    // Mode 4, because the word order, courtesy and output variant options are offered only there.
    start(4);
    Settings->DrugieZnaczenie = 1;
    Settings->ZmieniajSzykPL = 1;
    Settings->TekstWyjsciowy = 0;
    Settings->Profiles.GetItem(30)->Selected = true;
    logic_->LoadFromSettings();
    // The stored values have reached the dialog's copies; the changes below go to those copies
    // alone.
    EXPECT_EQ(logic_->Values().Get("chbDrugieZnaczenie"), 1);
    EXPECT_EQ(logic_->Values().Get("cmbTekstWyjsciowy"), 0);
    EXPECT_TRUE(logic_->ProfileTicks()[30]);

    logic_->SetValue("chbDrugieZnaczenie", 0);
    logic_->SetValue("chbZmieniajSzykPL", 0);
    logic_->SetValue("chbPanPaniGrzecznosciowe", 1);
    logic_->SetValue("cmbTekstWyjsciowy", 1);
    logic_->SetProfileTick(30, false);
    logic_->SetProfileTick(25, true);
    // Not confirmed: the settings are as they were.
    EXPECT_EQ(Settings->DrugieZnaczenie, 1);
    EXPECT_TRUE(Settings->Profiles.GetItem(30)->Selected);

    logic_->SaveToSettings();
    EXPECT_EQ(Settings->DrugieZnaczenie, 0);
    EXPECT_EQ(Settings->ZmieniajSzykPL, 0);
    EXPECT_EQ(Settings->PanPaniGrzecznosciowe, 1);
    EXPECT_EQ(Settings->TekstWyjsciowy, 1);
    EXPECT_FALSE(Settings->Profiles.GetItem(30)->Selected);
    EXPECT_TRUE(Settings->Profiles.GetItem(25)->Selected);
    // The language choice was not touched, so confirming must not ask for a switch.
    EXPECT_FALSE(Settings->LanguageChangeRequested);

    // Shown again, the dialog starts from the settings.
    logic_->SetValue("chbDrugieZnaczenie", 1);
    logic_->LoadFromSettings();
    EXPECT_EQ(logic_->Values().Get("chbDrugieZnaczenie"), 0);
}

TEST_F(OptionsDialogTest, TheOutputVariantSurvivesAConfirmationWithoutItsList) {
    // In mode 3 the list is empty: the Latin-American choice of mode 4 stays
    // and applies again after a switch of the direction.
    start(3);
    Settings->TekstWyjsciowy = 1;
    logic_->LoadFromSettings();
    // With an empty list nothing can be selected, so the value is kNoItem. Saving has to leave the
    // setting alone in that case, or the stored 1 would be lost.
    EXPECT_EQ(logic_->Values().Get("cmbTekstWyjsciowy"), kNoItem);
    logic_->SaveToSettings();
    EXPECT_EQ(Settings->TekstWyjsciowy, 1);
}

// Switching on the option for small letters switches on the one for capitals as well, so 1 and 0
// are stored as 1 and 1. The reverse does not hold: 0 and 1 stay as they are.
TEST_F(OptionsDialogTest, TheCapitalsAccentOptionFollowsTheSmallLettersOne) {
    start(4);
    const struct {
        std::uint8_t small, capitals, expectedCapitals;
    } rows[] = {{1, 0, 1}, {1, 1, 1}, {0, 0, 0}, {0, 1, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.small) << int(row.capitals));
        // Set afresh for each row, because SaveToSettings writes into the same two settings.
        Settings->BezAkcentow = row.small;
        Settings->BezAkcentowDuze = row.capitals;
        logic_->LoadFromSettings();
        logic_->SaveToSettings();
        EXPECT_EQ(Settings->BezAkcentow, row.small);
        EXPECT_EQ(Settings->BezAkcentowDuze, row.expectedCapitals);
    }
}

TEST_F(OptionsDialogTest, ChoosingTheOtherInterfaceLanguageSwitchesItAfterTheDialog) {
    start(3);
    // An empty factory is enough here, since this test never lists any browser windows.
    MainWindowLogic::ShellWindowsFactory noBrowser;
    logic_->LoadFromSettings();
    EXPECT_EQ(logic_->Values().Get("rdgJezyk"), 0);
    logic_->SetValue("rdgJezyk", 1);
    logic_->SaveToSettings();
    // Confirming only records the request. The switch itself is made by OptionsClosed of the main
    // window, which also clears the request and calls the language handlers.
    EXPECT_TRUE(Settings->LanguageChangeRequested);
    EXPECT_EQ(InterfaceLang, kPolishLangIndex);  // only once the dialog has closed
    int languageChanges = 0;
    Settings->AddLanguageHandler([&] { ++languageChanges; });
    FakePump pump;
    TTranslatorIE translator(pump, {}, {}, {});
    MainWindowLogic main(*Settings, translator, noBrowser);
    main.OptionsClosed();
    EXPECT_EQ(InterfaceLang, kSpanishLangIndex);
    EXPECT_EQ(Settings->JezykInterfejsu, kSpanishLangIndex);
    EXPECT_FALSE(Settings->LanguageChangeRequested);
    EXPECT_EQ(languageChanges, 1);
    // The controls are built again here and already carry the new texts. The temporary list lives
    // until the end of the statement, so the reference taken from it is still good.
    EXPECT_EQ(control(controls(), "grbInne").Caption, u" Opciones de traducción  ");
    main.OptionsClosed();  // nothing asked: nothing changes
    EXPECT_EQ(languageChanges, 1);
}

// SetValue stands for a click by the user and brings the message up; loading the same value from
// the settings greys the list without it.
TEST_F(OptionsDialogTest, AutomaticTextKindGreysTheListAndWarnsOnlyWhenTheUserTicksIt) {
    start(3);
    logic_->LoadFromSettings();
    EXPECT_TRUE(logic_->Enabled("lsbRodzajTekstu"));
    logic_->SetValue("chbRodzajTekstuAuto", 1);
    EXPECT_FALSE(logic_->Enabled("lsbRodzajTekstu"));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], GetTextW(kPolishLangIndex, 119));
    logic_->SetValue("chbRodzajTekstuAuto", 0);
    EXPECT_TRUE(logic_->Enabled("lsbRodzajTekstu"));
    logic_->SetValue("chbRodzajTekstuAuto", 1);
    logic_->SaveToSettings();
    EXPECT_EQ(Settings->RodzajTekstuAuto, 1);
    // The ticks above have left messages, so they are dropped before the check that loading adds
    // none.
    messages_.clear();
    logic_->LoadFromSettings();  // opened again with the option stored on
    EXPECT_FALSE(logic_->Enabled("lsbRodzajTekstu"));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(OptionsDialogTest, OnlyUserProfilesCanBeChangedOrDeleted) {
    start(3);
    addUserProfiles();
    logic_->LoadFromSettings();
    const struct {
        int row;
        // Rows 0 to 45 are built in, so 45 and 46 test both sides of the border; kNoItem is the
        // case with nothing selected.
        bool enabled;
    } rows[] = {{kNoItem, false}, {0, false}, {45, false}, {46, true}, {47, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        logic_->SetValue("lsbRodzajTekstu", row.row);
        EXPECT_EQ(logic_->Enabled("btnProfilModyfikuj"), row.enabled);
        EXPECT_EQ(logic_->Enabled("btnProfilUsun"), row.enabled);
    }
    // Calls the actions directly for a built-in row, past the disabled buttons. They must refuse
    // on their own: the count stays at 46 + 2 and no edit is started.
    logic_->SetValue("lsbRodzajTekstu", 30);
    logic_->DeleteProfile();
    logic_->ModifyProfile();
    EXPECT_EQ(Settings->Profiles.Count(), 48);
    EXPECT_TRUE(edited_.empty());
}

// Ticks belong to profiles and not to rows. When "A" is deleted from row 46, "B" moves up from 47
// and its tick moves with it.
TEST_F(OptionsDialogTest, ProfileButtonsChangeTheListAtOnceAndKeepTheTicks) {
    start(3);
    addUserProfiles();
    logic_->LoadFromSettings();
    logic_->SetProfileTick(17, true);  // ticked in the dialog, not confirmed yet
    logic_->SetProfileTick(47, true);

    nextName_ = u"prawo handlowe";
    logic_->AddProfile();
    ASSERT_EQ(logic_->ProfileRows().size(), 49u);
    EXPECT_EQ(logic_->ProfileRows()[48], u"prawo handlowe");
    // One more than the 62 of "B", the last profile until now.
    EXPECT_EQ(Settings->Profiles.GetItem(48)->Code, 63);
    EXPECT_TRUE(logic_->ProfileTicks()[17]);
    EXPECT_TRUE(logic_->ProfileTicks()[47]);
    EXPECT_FALSE(logic_->ProfileTicks()[48]);
    EXPECT_EQ(logic_->Values().Get("lsbRodzajTekstu"), kNoItem);  // the list was filled again

    logic_->SetValue("lsbRodzajTekstu", 46);
    nextName_ = u"Ą";
    logic_->ModifyProfile();
    EXPECT_EQ(edited_, std::vector<int>{46});
    EXPECT_EQ(logic_->ProfileRows()[46], u"Ą");
    EXPECT_TRUE(logic_->ProfileTicks()[17]);

    // Selected again, because filling the list anew after a change clears the selection and
    // DeleteProfile works on the selected row.
    logic_->SetValue("lsbRodzajTekstu", 46);
    logic_->DeleteProfile();
    ASSERT_EQ(logic_->ProfileRows().size(), 48u);
    EXPECT_EQ(logic_->ProfileRows()[46], u"B");
    EXPECT_TRUE(logic_->ProfileTicks()[17]);
    EXPECT_TRUE(logic_->ProfileTicks()[46]);  // B, ticked above as row 47

    // A cancelled profile dialog changes nothing; the dialog itself is not
    // confirmed either, yet the deletion stays.
    answer_ = kModalCancel;
    logic_->AddProfile();
    EXPECT_EQ(Settings->Profiles.Count(), 48);
    // The tick on row 17 was never confirmed, so the setting is still off and the next load drops
    // it. The added and deleted profiles stay changed, since those went into Settings directly.
    EXPECT_FALSE(Settings->Profiles.GetItem(17)->Selected);
    logic_->LoadFromSettings();
    EXPECT_EQ(logic_->ProfileRows().size(), 48u);
    EXPECT_FALSE(logic_->ProfileTicks()[17]);
}

// The two pronoun settings equal the number of the chosen item, while the two for man or woman run
// the other way: 1 is a man and item 0, 0 is a woman and item 1. In the second row a speaker of 0
// thus selects item 1, and an addressee of 1 selects item 0.
TEST_F(OptionsDialogTest, SpanishGrammarRadioGroupsMapOntoTheSettings) {
    start(3);
    struct Row {
        std::uint8_t usted, ustedes, speakerMan, addresseeMan, capitals;
        int uItem, usItem, speakerItem, addresseeItem;
    };
    const Row rows[] = {
        {0, 2, 1, 1, 0, 0, 2, 0, 0},
        {1, 3, 0, 1, 1, 1, 3, 1, 0},
        {0, 0, 1, 0, 0, 0, 0, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.usted) << int(row.ustedes));
        Settings->EsZaimekUsted = row.usted;
        Settings->EsZaimekUstedes = row.ustedes;
        Settings->EsPodmiotMeski = row.speakerMan;
        Settings->EsZaimekTuMeski = row.addresseeMan;
        Settings->EsTyWyZWielkiej = row.capitals;
        logic_->LoadFromSettings();
        EXPECT_EQ(logic_->Values().Get("rdgEsZaimekUsted"), row.uItem);
        EXPECT_EQ(logic_->Values().Get("rdgEsZaimekUstedes"), row.usItem);
        EXPECT_EQ(logic_->Values().Get("rdgEsPodmiot"), row.speakerItem);
        EXPECT_EQ(logic_->Values().Get("rdgEsRodzajZaimkaTu"), row.addresseeItem);
        EXPECT_EQ(logic_->Values().Get("chbEsTyWyZWielkiej"), row.capitals);
    }
    // Choosing "wy", a woman speaking and a man addressed, and confirming.
    logic_->SetValue("rdgEsZaimekUstedes", 3);
    logic_->SetValue("rdgEsPodmiot", 1);
    logic_->SetValue("rdgEsRodzajZaimkaTu", 0);
    logic_->SaveToSettings();
    EXPECT_EQ(Settings->EsZaimekUstedes, 3);
    EXPECT_EQ(Settings->EsPodmiotMeski, 0);
    EXPECT_EQ(Settings->EsZaimekTuMeski, 1);
}
