// dictbuild: readable dictionary sources to stored dictionary files and back.
//
//   dictbuild encode [--kind K] [--lang L] SOURCE [SOURCE...] STORED
//   dictbuild decode [--kind K] STORED
//
// K is the scramble kind (1 main, 2 word-form references, 3 user, 4 every
// other file), L the language whose collation sorts the file (pl or es).
// Both come from STORED's name when not given (its extension, and its first
// three letters "esp" or "pol"); given, they must agree with it.  A source
// line the stored file could never find is refused with its number; keys
// that hide later equal keys are warned about.  Decoding writes the
// readable lines to standard output, for inspection.

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "untDictBuild.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untUtils.h"

namespace {

int usage() {
    std::cerr << "usage: dictbuild encode [--kind K] [--lang pl|es] SOURCE [SOURCE...] STORED\n"
                 "       dictbuild decode [--kind K] STORED\n"
                 "K: 1 main dictionary, 2 word-form references, 3 user dictionary, 4 other;\n"
                 "by default both come from the name of STORED\n";
    return 2;
}

bool parseKind(std::string_view text, int& kind) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kind);
    return error == std::errc() && end == text.data() + text.size() &&
           kind >= kScrambleKindFirst && kind <= kScrambleKindLast;
}

bool parseLang(std::string_view text, std::uint8_t& lang) {
    if (text == "pl") lang = kPolishLangIndex;
    else if (text == "es") lang = kSpanishLangIndex;
    else return false;
    return true;
}

std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    InitFoundation();
    CreateScrambler();

    if (argc < 2) return usage();
    const std::string_view command = argv[1];
    int kind = 0;
    std::uint8_t lang = kPolishLangIndex;
    bool haveKind = false, haveLang = false;
    std::vector<std::string> paths;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--kind" && i + 1 < argc) {
            if (!parseKind(argv[++i], kind)) return usage();
            haveKind = true;
        } else if (arg == "--lang" && i + 1 < argc) {
            if (!parseLang(argv[++i], lang)) return usage();
            haveLang = true;
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            paths.emplace_back(arg);
        }
    }

    std::string error;
    const std::string stored = paths.empty() ? std::string() : paths.back();
    const auto traits = StoredFileNameTraits(fileName(stored));
    if (!haveKind && traits) {
        kind = traits->ScrambleKind;
        haveKind = true;
    }
    if (command == "encode") {
        if (paths.size() < 2) return usage();
        if (!haveLang && traits && traits->SourceLang) {
            lang = *traits->SourceLang;
            haveLang = true;
        }
        if (!haveKind || !haveLang) {
            std::cerr << "dictbuild: " << stored << ": the name gives no "
                      << (haveKind ? "language; give --lang" : "kind; give --kind") << '\n';
            return 2;
        }
        // Main-format keys are cut for the direction that reads the file:
        // the Spanish-to-Polish mode reads Spanish sources, the other Polish ones.
        SetMode(lang == kSpanishLangIndex ? AppMode::SpanishToPolish : AppMode::PolishToSpanish);
        std::vector<std::string> sources(paths.size() - 1);
        for (std::size_t i = 0; i + 1 < paths.size(); ++i) {
            if (!ReadWholeFile(paths[i], sources[i], error)) {
                std::cerr << "dictbuild: " << error << '\n';
                return 1;
            }
        }
        const std::string source =
            sources.size() == 1 ? sources.front() : MergeSourceTexts(sources, kind == skMainDictionary);
        std::string storedText;
        TDictBuildError buildError;
        std::vector<TDictBuildError> warnings;
        if (!EncodeSourceText(source, fileName(stored), kind, lang, storedText, buildError,
                              &warnings)) {
            // A line number of merged sources counts the lines kept.
            std::cerr << (buildError.Line > 0 && sources.size() == 1 ? paths[0] : stored);
            if (buildError.Line > 0) std::cerr << ':' << buildError.Line;
            std::cerr << ": " << buildError.Message << '\n';
            return 1;
        }
        for (const TDictBuildError& warning : warnings)
            std::cerr << (sources.size() == 1 ? paths[0] : stored) << ':' << warning.Line
                      << ": warning: " << warning.Message << '\n';
        if (!WriteFileAtomically(stored, storedText, error)) {
            std::cerr << "dictbuild: " << error << '\n';
            return 1;
        }
        return 0;
    }
    if (command == "decode") {
        if (haveLang || paths.size() != 1) return usage();
        if (!haveKind) {
            std::cerr << "dictbuild: " << stored << ": the name gives no kind; give --kind\n";
            return 2;
        }
        std::string storedText;
        if (!ReadWholeFile(paths[0], storedText, error)) {
            std::cerr << "dictbuild: " << error << '\n';
            return 1;
        }
        std::cout << DecodeStoredText(storedText, kind);
        return std::cout.good() ? 0 : 1;
    }
    return usage();
}
