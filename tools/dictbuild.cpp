// dictbuild: readable dictionary sources to stored dictionary files and back.
//
//   dictbuild encode --kind K --lang L SOURCE STORED
//   dictbuild decode --kind K STORED
//
// K is the scramble kind (1 main, 2 word-form references, 3 user, 4 every
// other file), L the language whose collation sorts the file (pl or es).
// Decoding writes the readable lines to standard output, for inspection.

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
    std::cerr << "usage: dictbuild encode --kind K --lang pl|es SOURCE [SOURCE...] STORED\n"
                 "       dictbuild decode --kind K STORED\n"
                 "K: 1 main dictionary, 2 word-form references, 3 user dictionary, 4 other\n";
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
    if (command == "encode") {
        if (!haveKind || !haveLang || paths.size() < 2) return usage();
        // Main-format keys are cut for the direction that reads the file:
        // the Spanish-to-Polish mode reads Spanish sources, the other Polish ones.
        SetMode(lang == kSpanishLangIndex ? AppMode::SpanishToPolish : AppMode::PolishToSpanish);
        const std::string& target = paths.back();
        std::vector<std::string> sources(paths.size() - 1);
        for (std::size_t i = 0; i + 1 < paths.size(); ++i) {
            if (!ReadWholeFile(paths[i], sources[i], error)) {
                std::cerr << "dictbuild: " << error << '\n';
                return 1;
            }
        }
        const std::string source =
            sources.size() == 1 ? sources.front() : MergeSourceTexts(sources, kind == skMainDictionary);
        std::string stored;
        TDictBuildError buildError;
        if (!EncodeSourceText(source, fileName(target), kind, lang, stored, buildError)) {
            // A line number of merged sources counts the lines kept.
            std::cerr << (buildError.Line > 0 && sources.size() == 1 ? paths[0] : target);
            if (buildError.Line > 0) std::cerr << ':' << buildError.Line;
            std::cerr << ": " << buildError.Message << '\n';
            return 1;
        }
        if (!WriteFileAtomically(target, stored, error)) {
            std::cerr << "dictbuild: " << error << '\n';
            return 1;
        }
        return 0;
    }
    if (command == "decode") {
        if (!haveKind || haveLang || paths.size() != 1) return usage();
        std::string stored;
        if (!ReadWholeFile(paths[0], stored, error)) {
            std::cerr << "dictbuild: " << error << '\n';
            return 1;
        }
        std::cout << DecodeStoredText(stored, kind);
        return std::cout.good() ? 0 : 1;
    }
    return usage();
}
