/*
 * Drives the logic of the profile dialog without a window: a callback plays the user, and the
 * tests then look at the profile list in the global Settings. The defaults hold 46 profiles, so
 * the first one a test adds sits in row 46 and gets code 61. Rows and codes are separate numbers:
 * the dialog's ticks are indexed by row, while a profile's Included set holds codes.
 */
#include "untDodajProfil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "untCodePage.h"
#include "untProfileTekstu.h"
#include "untStaleApp.h"
#include "untTransTeksty.h"
#include "untUstawienia.h"

namespace {

class ProfileDialogTest : public testing::Test {
protected:
    ProfileDialogTest() {
        SetMode(AppMode::SpanishToPolish);
        CreateSettings();
        Settings->InitDefaults();
        InterfaceLang = kPolishLangIndex;
        Settings->ApplyInterfaceLanguage();
        logic_ = std::make_unique<ProfileDialogLogic>(Settings->Profiles);
    }
    ~ProfileDialogTest() override {
        // logic_ was built on the profile list inside Settings, so it goes first; the other way
        // round it would outlive the list it works on.
        logic_.reset();
        FreeSettings();
        InterfaceLang = kPolishLangIndex;
    }
    TProfileTekstu& profiles() { return Settings->Profiles; }
    // A dialog the user fills with Name, ticks the rows of Ticked in and
    // answers with Result; what it was shown is kept.
    ProfileDialogLogic::ShowModal user(std::u16string name, std::vector<int> ticked, int result = kModalOk) {
        // The arguments are captured by copy, because the callback runs after user() has returned.
        return [this, name, ticked, result](ProfileDialogState& state) {
            // Copied before anything is changed, so shown_ holds what the dialog opened with and
            // not the user's answer.
            shown_ = state;
            ++shows_;
            state.Name = name;
            // Ticks are only added: rows that were ticked when the dialog opened stay so, which is
            // why an edit keeps the earlier codes.
            for (int row : ticked) state.Ticks[static_cast<std::size_t>(row)] = true;
            return result;
        };
    }
    // Reads the set back in ascending order of codes, whatever order the rows were ticked in: rows
    // 30 and 17 of a new profile give 17, 30 and its own 61.
    std::vector<int> included(int index) {
        std::vector<int> codes;
        const TCategorySet& set = profiles().GetItem(index)->Included;
        for (int code = 0; code < 256; ++code)
            if (set.test(static_cast<std::size_t>(code))) codes.push_back(code);
        return codes;
    }

    std::unique_ptr<ProfileDialogLogic> logic_;
    ProfileDialogState shown_;
    int shows_ = 0;
};

}  // namespace

TEST_F(ProfileDialogTest, NewProfilesTakeTheNextUserCode) {
    ASSERT_EQ(profiles().Count(), 46);
    EXPECT_EQ(logic_->AddProfile(user(u"pierwszy", {})), kModalOk);
    EXPECT_EQ(profiles().GetItem(46)->Code, 61);
    logic_->AddProfile(user(u"drugi", {}));
    EXPECT_EQ(profiles().GetItem(47)->Code, 62);
    // The code follows the last profile, not the highest one.
    profiles().Delete(47);
    logic_->AddProfile(user(u"znowu drugi", {}));
    EXPECT_EQ(profiles().GetItem(47)->Code, 62);
    // Deleting row 46 (code 61) moves code 62 up to that row. The next profile follows it with 63
    // in row 47, and the freed 61 is not used again.
    profiles().Delete(46);
    logic_->AddProfile(user(u"trzeci", {}));
    EXPECT_EQ(profiles().GetItem(47)->Code, 63);
}

TEST_F(ProfileDialogTest, ANewProfileIncludesItsOwnCodeAndTheRowsTicked) {
    EXPECT_EQ(logic_->AddProfile(user(u"prawo handlowe", {30, 17})), kModalOk);
    // The dialog offered every profile, none ticked, with an empty name.
    EXPECT_TRUE(shown_.Name.empty());
    // An ASSERT, because Rows[30] below would read past the end of a shorter list.
    ASSERT_EQ(shown_.Rows.size(), 46u);
    EXPECT_EQ(shown_.Rows[30], u"prawo");
    EXPECT_EQ(std::count(shown_.Ticks.begin(), shown_.Ticks.end(), true), 0);
    const TProfilTekstu& added = *profiles().GetItem(46);
    EXPECT_EQ(added.Name, "prawo handlowe");
    EXPECT_EQ(included(46), (std::vector<int>{17, 30, 61}));
    EXPECT_FALSE(added.Selected);
}

TEST_F(ProfileDialogTest, EditingShowsWhatTheProfileIncludesAndReplacesIt) {
    logic_->AddProfile(user(u"prawo handlowe", {30, 17}));
    EXPECT_EQ(logic_->EditProfile(46, user(u"łączność", {20})), kModalOk);
    EXPECT_EQ(shown_.Name, u"prawo handlowe");
    std::vector<int> ticked;
    for (std::size_t row = 0; row < shown_.Ticks.size(); ++row)
        if (shown_.Ticks[row]) ticked.push_back(static_cast<int>(row));
    // Codes 17 and 30 sit in the rows of the same number, but the profile's own code 61 shows as
    // row 46.
    EXPECT_EQ(ticked, (std::vector<int>{17, 30, 46}));  // its own row too
    // The ticks the user left (17, 30 and its own) and the new one.
    EXPECT_EQ(included(46), (std::vector<int>{17, 20, 30, 61}));
    // The stored name is in the code page of the Polish language, so it is widened before the
    // comparison; the plain ASCII names elsewhere compare directly.
    EXPECT_EQ(AnsiToWide(profiles().GetItem(46)->Name, kPolishLangIndex, false), u"łączność");
}

TEST_F(ProfileDialogTest, CancelAndAnEmptyNameChangeNothing) {
    logic_->AddProfile(user(u"prawo handlowe", {30}));
    // The callback fills in the name and the ticks even when it cancels, so it is the returned
    // result that must keep them out of the profile.
    EXPECT_EQ(logic_->EditProfile(46, user(u"inna nazwa", {20}, kModalCancel)), kModalCancel);
    EXPECT_EQ(profiles().GetItem(46)->Name, "prawo handlowe");
    EXPECT_EQ(included(46), (std::vector<int>{30, 61}));
    EXPECT_EQ(logic_->AddProfile(user(u"nowy", {}, kModalCancel)), kModalCancel);
    EXPECT_EQ(profiles().Count(), 47);
    EXPECT_FALSE(ProfileDialogLogic::OkEnabled(u""));
    EXPECT_TRUE(ProfileDialogLogic::OkEnabled(u"x"));
}

TEST_F(ProfileDialogTest, ARowOutsideTheListIsNotShown) {
    // With 46 profiles the last valid row is 45, so 46 is the first one past the end.
    EXPECT_EQ(logic_->EditProfile(46, user(u"x", {})), kModalCancel);
    EXPECT_EQ(logic_->EditProfile(-1, user(u"x", {})), kModalCancel);
    EXPECT_EQ(shows_, 0);
}

TEST_F(ProfileDialogTest, ControlsAndTextsInBothLanguages) {
    for (std::uint8_t lang : {kPolishLangIndex, kSpanishLangIndex}) {
        InterfaceLang = lang;
        Settings->ApplyInterfaceLanguage();
        const auto looks = ProfileDialogLogic::Controls();
        const bool polish = lang == kPolishLangIndex;
        EXPECT_EQ(ProfileDialogLogic::Caption(), polish ? u"Edycja profilu" : u"Perfil de edición");
        EXPECT_EQ(FindControl(looks, "lblProfilNazwa")->Caption, polish ? u"Nazwa profilu:" : u"Nombre del perfil:");
        EXPECT_EQ(FindControl(looks, "lblProfilObejmuje")->Caption,
                  polish ? u"Obejmuje profile:" : u"Contenido de los perfiles:");
        // "Add" also when a profile is changed.
        EXPECT_EQ(FindControl(looks, "btnOK")->Caption, polish ? u"&Dodaj" : u"&Adicionar");
        EXPECT_EQ(FindControl(looks, "btnAnuluj")->Caption, polish ? u"&Anuluj" : u"&Anular");
        EXPECT_EQ(FindControl(looks, "edtProfilNazwa")->Bounds, (ControlBounds{86, 6, 311, 21}));
        EXPECT_EQ(FindControl(looks, "lsbProfile")->Bounds, (ControlBounds{4, 55, 393, 196}));
        EXPECT_EQ(FindControl(looks, "lsbProfile")->Columns, 2);
        EXPECT_EQ(FindControl(looks, "btnOK")->Bounds, (ControlBounds{237, 267, 77, 23}));
        EXPECT_EQ(FindControl(looks, "btnAnuluj")->Bounds, (ControlBounds{321, 267, 77, 23}));
    }
}

// The tag is 1 when the interface language is the target language of the current direction, and 0
// when it is the source language.
TEST_F(ProfileDialogTest, TheNameIsTypedInTheInterfaceLanguage) {
    const struct {
        int mode;
        std::uint8_t lang;
        int tag;
    } rows[] = {{AppMode::SpanishToPolish, kPolishLangIndex, 1},
                {AppMode::SpanishToPolish, kSpanishLangIndex, 0},
                {AppMode::PolishToSpanish, kPolishLangIndex, 0},
                {AppMode::PolishToSpanish, kSpanishLangIndex, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mode << " " << int(row.lang));
        SetMode(row.mode);
        InterfaceLang = row.lang;
        EXPECT_EQ(ProfileDialogLogic::NameEditTag(), row.tag);
    }
    // Mode is global and the fixture's destructor does not reset it, so it is put back here.
    SetMode(AppMode::SpanishToPolish);
}
