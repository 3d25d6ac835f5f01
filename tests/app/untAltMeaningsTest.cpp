/*
 * Loads the dictionaries of the Spanish-to-Polish mode from the build tree and checks which Polish
 * meanings a Spanish word yields, and in what order. SetUp sets the folder and the mode before it
 * loads, because the name of the user dictionary is looked up from the current AppId and Mode.
 */
#include "untAltMeanings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untUtils.h"

namespace {

const std::filesystem::path kBuiltFolder =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "loading";

class AltMeanings : public testing::Test {
protected:
    void SetUp() override {
        CreateScrambler();
        CreateDictionaries();
        SetDictionaryFolder(kBuiltFolder.string());
        SetMode(AppMode::SpanishToPolish);
        InitCharSets(SourceLang);
        LoadDictionaries(false, std::string(ModeFiles(AppId, Mode).UserDictionary));
    }
    void TearDown() override {
        FreeDictionaries();
        SetDictionaryFolder("");
    }
};

}  // namespace

TEST_F(AltMeanings, UserEntryFirstThenTheMainEntriesOfTheBaseForms) {
    // "casas" is a form of "casa": the user's "domek", then the main "dom".
    EXPECT_EQ(PopupMeanings("casas"), (std::vector<std::string>{"dom"}));
    EXPECT_EQ(PopupMeanings("casa"), (std::vector<std::string>{"domek", "dom"}));
    EXPECT_EQ(PopupMeanings("mesa"), (std::vector<std::string>{std::string("stół"_e)}));
    EXPECT_TRUE(PopupMeanings("nada").empty());
    // A null first argument gives an empty list, even for a word that has meanings.
    EXPECT_TRUE(EntryMeanings(nullptr, "casa").empty());
}
