// Scratch: not part of the project.
#include <gtest/gtest.h>
#include <cstdlib>
#include <iostream>
#include "PolishStagesFixture.h"
#include "untEngineSettings.h"
#include "untGenOdmianaPl.h"

namespace {
// Turns engine bytes into UTF-8 so that Polish letters can be read on the console.
std::string rd(const std::string& s) { return WideToUtf8(AnsiToWide(s, 0, true)); }
void dump(TWypowiedzeniePl& u) {
    for (int i = 0; i < u.Words.Count(); ++i) {
        TWypSlowoPl& w = u.Words.WordAt(i);
        TCustomWypGrupa* g = w.GetGroup();
        // A word's group pointer may be one that IsRealGroup refuses; the group fields below are
        // read only when it accepts it.
        bool real = u.Words.IsRealGroup(g);
        const TPrzedPo& sp = u.Words.GetSpacing(i);
        std::cout << "  " << i << " '" << sp.Before << "'[" << rd(w.Text) << "]'" << sp.After << "' cap" << w.CapitalFlag << w.FoundCapitalised << w.FoundTitleCase << " src=" << rd(w.SourceText) << " cat=" << w.Category
                  << " cl=" << w.WordClass << " cs=" << w.Cases << " pk=" << int(w.PronounKind)
                  << (w.IsOutput ? "" : " SILENT") << " fx=" << rd(w.FixedText) << " tc=" << w.TransitivityCode << " fl=";
        // Flags from 208 upwards are not listed, even when set.
        for (int f = 0; f < 208; ++f) if (w.Flags[f]) std::cout << f << ",";
        if (real) std::cout << " G" << g->FirstWord << "-" << g->LastWord << " L" << g->GroupLevel << " k" << g->Kind
                            << " gc=" << g->Cases << " gg=" << g->Gender << " n" << g->Number << " art" << g->ArticleKind << " tm" << g->TenseMood << " tvf" << g->TargetVerbForm << " p" << g->Person << " R"; for (int r = 0; r < 48; ++r) if (g->HasRole(r)) std::cout << r << ",";
        // The lemma belongs to the translation, so it is decoded with 5 where rd uses 0 for the
        // other texts.
        std::cout << " lem=" << WideToUtf8(AnsiToWide(w.GetTranslationLemma(), 5, true)) << " M:";
        for (int m = 0; m < w.Meanings.Count(); ++m) {
            auto& z = w.Meanings.GetItem(m);
            std::cout << " {" << rd(z.Headword) << " c" << z.Category << " w" << z.Weight << " " << z.Cases << "}";
        }
        std::cout << "\n";
    }
}
}

// Driven by environment variables: PLTEXT is the sentence, and without it the test skips before
// registering anything. PLDATA names the data directory, with the build directory as fallback.
TEST(ZZScratch, Dump) {
    const char* text = std::getenv("PLTEXT");
    if (!text) GTEST_SKIP();
    RegisterPolishUtterance();
    CreatePolishInflection();
    const char* dir = std::getenv("PLDATA");
    driver_test::Direction d{4, dir ? std::filesystem::path(dir) : std::filesystem::path(VELQUOR_BUILD_DIR)};
    polish_test::AnalysedSentence s(text);
    const char* all = std::getenv("PLALL");
    const char* upto = std::getenv("PLUPTO");
    for (const TStagePl& stage : TWypowiedzeniePl::Stages()) {
        ((*s).*stage.Run)();
        if (all) { std::cout << stage.Name << "\n"; dump(*s); }
        // The check comes after the stage has run, so the stage named in PLUPTO is included. A
        // name that matches no stage lets them all run.
        if (upto && stage.Name == upto) break;
    }
    // With PLALL set the last state has already been printed inside the loop.
    if (!all) dump(*s);
    RegisterUtteranceClass(kPolishLangIndex, nullptr);
}
