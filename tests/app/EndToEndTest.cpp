// Plain text through the road of `trtext` (defaults, the dictionaries the
// build places beside the executables) compared with the translation a
// speaker of both languages accepts.  The rows live in
// tests/data/end-to-end/*.tsv, one file per area of the analysis:
//
//   es|pl <TAB> source text <TAB> expected translation
//
// A direction of es-html or pl-html makes the source an HTML fragment,
// translated by the program's translation worker as `trtext --html` does.
// Blank lines and lines starting with '#' are skipped.  Each row reaches a
// rule from plain text, so a rule that only works on hand-set features shows
// up here as a failing row.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "untCodePage.h"
#include "untEngineSettings.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTranslateText.h"
#include "untTranslatorThreadIE.h"
#include "untUstawienia.h"

namespace {

namespace fs = std::filesystem;

struct Row {
    std::string File;
    int Line = 0;
    std::string Direction, Source, Translation;
};

std::vector<Row> readRows() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(VELQUOR_TEST_DATA) / "end-to-end"))
        if (entry.path().extension() == ".tsv") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Row> rows;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.empty() || line[0] == '#') continue;
            Row row{file.filename().string(), number, {}, {}, {}};
            std::istringstream fields(line);
            std::getline(fields, row.Direction, '\t');
            std::getline(fields, row.Source, '\t');
            std::getline(fields, row.Translation, '\t');
            rows.push_back(row);
        }
    }
    return rows;
}

class EndToEnd : public ::testing::Test {
protected:
    void TearDown() override {
        scope_.reset();
        StopEngine();
        SetDictionaryFolder("");
        SetMode(AppMode::SpanishToPolish);
    }

    void load(int mode) {
        scope_.reset();
        StartEngine();
        std::string error;
        ASSERT_TRUE(LoadDirection(mode, VELQUOR_BUILD_DIR, false, error)) << error;
        scope_ = std::make_unique<TEngineSettingsScope>(TakeEngineSettings(*Settings));
    }

    std::unique_ptr<TEngineSettingsScope> scope_;
};

}  // namespace

TEST_F(EndToEnd, EveryRowOfTheTablesTranslatesAsExpected) {
    const std::vector<Row> rows = readRows();
    ASSERT_FALSE(rows.empty());
    for (const std::string direction : {"es", "pl"}) {
        load(direction == "es" ? 3 : 4);
        for (const Row& row : rows) {
            ASSERT_TRUE(row.Direction == "es" || row.Direction == "pl" || row.Direction == "es-html" ||
                        row.Direction == "pl-html")
                << row.File << ":" << row.Line << ": direction must be es, pl, es-html or pl-html";
            if (row.Direction != direction && row.Direction != direction + "-html") continue;
            SCOPED_TRACE(row.File + ":" + std::to_string(row.Line) + ": " + row.Source);
            if (row.Direction == direction) {
                EXPECT_EQ(WideToUtf8(TranslateWideText(Utf8ToWide(row.Source))), row.Translation);
            } else {
                TAltLists alternatives;
                const THtmlTranslation result = TranslateHtmlWithWorker(Utf8ToWide(row.Source), alternatives);
                EXPECT_EQ(result.ErrorKind, 0);
                EXPECT_EQ(WideToUtf8(result.OutputHtml), row.Translation);
            }
        }
    }
}
