// benchdict: a data folder of a real dictionary's size, for the benchmarks.
//
//   benchdict --headwords N --forms M SOURCES OUT
//
// Reads every readable dictionary source SOURCES/NAME.txt (the data/
// folder) and writes the stored file OUT/NAME.  The main dictionaries
// ("esppol.sg", "polesp.sg") are grown to N lines and the word-form files
// ("esp.so", "pol.so") to M lines: the real entries first, then copies of
// them whose headword and forms get a made-up syllable prefix, so every
// added entry keeps the shape of a real one (labels, meanings, grammar
// codes, the class bytes and endings of its forms).  Forms beyond those of
// the N headwords point at headwords that are not in the main dictionary,
// as forms of words a dictionary lacks do.  The other files are stored as
// they are.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "untDictBuild.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlownikOdwolan.h"
#include "untUtils.h"

namespace {

int usage() {
    std::cerr << "usage: benchdict --headwords N --forms M SOURCES OUT\n";
    return 2;
}

bool parseCount(std::string_view text, std::size_t& count) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() && count > 0;
}

// A made-up prefix for copy Round (1, 2, ...): syllables, so the added
// words look like words to the collation and the letter tests.
std::string prefixOf(std::size_t Round) {
    static const std::string_view kConsonants = "bcdfglmnprst";
    static const std::string_view kVowels = "aeiou";
    const std::size_t base = kConsonants.size() * kVowels.size();
    std::string prefix;
    for (std::size_t n = Round; n > 0; n /= base) {
        const std::size_t digit = n % base;
        prefix += kConsonants[digit / kVowels.size()];
        prefix += kVowels[digit % kVowels.size()];
    }
    return prefix;
}

// The headword of a main line: the text before its first '_'.
std::string_view headwordOf(std::string_view Line) {
    return Line.substr(0, Line.find('_'));
}

struct Grown {
    std::vector<std::string> Main;
    std::vector<std::string> Forms;
};

// Main lines and form lines of one language, grown to the counts asked.
Grown grow(const std::vector<std::string>& Main, const std::vector<std::string>& Forms,
           std::size_t Headwords, std::size_t FormCount) {
    // The form lines of each base, by the base's text ("kota\Xkot+": "kot").
    std::unordered_map<std::string, std::vector<const std::string*>> formsOfBase;
    for (const std::string& line : Forms) {
        const std::size_t slash = line.find('\\');
        if (slash == std::string::npos || slash + 2 > line.size()) continue;
        std::string base = line.substr(slash + 2);
        if (!base.empty() && WeightOfMarker(base.back()) != 50) base.pop_back();
        formsOfBase[base].push_back(&line);
    }

    Grown out{Main, Forms};
    std::unordered_set<std::string> headwords;
    for (const std::string& line : Main) headwords.emplace(headwordOf(line));

    // Only lower-case headwords are copied: a prefix before a capital would
    // make a word of a shape no dictionary holds.
    std::vector<const std::string*> templates;
    for (const std::string& line : Main)
        if (!line.empty() && !IsUpperLetter(line.front()) && IsLetterChar(line.front()))
            templates.push_back(&line);
    if (templates.empty()) return out;

    // Once the headwords are counted out, further copies only add forms.
    for (std::size_t round = 1; out.Main.size() < Headwords || out.Forms.size() < FormCount;
         ++round) {
        const std::size_t before = out.Main.size() + out.Forms.size();
        const std::string prefix = prefixOf(round);
        for (const std::string* line : templates) {
            const std::string_view head = headwordOf(*line);
            const std::string copy = prefix + std::string(head);
            if (!headwords.insert(copy).second) continue;  // the prefix made an existing word
            if (out.Main.size() < Headwords) out.Main.push_back(prefix + *line);
            const auto found = formsOfBase.find(std::string(head));
            if (found == formsOfBase.end()) continue;
            for (const std::string* form : found->second) {
                if (out.Forms.size() >= FormCount) break;
                // Form and base both take the prefix: "kota\Xkot" -> "bakota\Xbakot".
                const std::size_t slash = form->find('\\');
                out.Forms.push_back(prefix + form->substr(0, slash + 2) + prefix +
                                    form->substr(slash + 2));
            }
            if (out.Main.size() >= Headwords && out.Forms.size() >= FormCount) break;
        }
        if (out.Main.size() + out.Forms.size() == before) break;  // nothing left to copy
    }
    return out;
}

struct Source {
    std::string Name;  // the stored file's name
    std::vector<std::string> Lines;
};

bool readSource(const std::filesystem::path& Path, Source& Out) {
    std::string text, error;
    if (!ReadWholeFile(Path.string(), text, error)) {
        std::cerr << "benchdict: " << error << '\n';
        return false;
    }
    TDictBuildError buildError;
    if (!ReadableToEngineLines(text, Out.Lines, buildError)) {
        std::cerr << Path.string() << ':' << buildError.Line << ": " << buildError.Message << '\n';
        return false;
    }
    Out.Name = Path.stem().string();
    return true;
}

// The scramble kind of a stored file, by its last extension, as the build
// gives it.
int scrambleKindOf(std::string_view Name) {
    const std::string_view ext = Name.substr(Name.rfind('.') + 1);
    if (ext == "sg") return 1;
    if (ext == "so") return 2;
    if (ext == "su") return 3;
    return 4;
}

bool writeStored(const std::filesystem::path& Out, const Source& File) {
    // The first three letters name the language that sorts the file; keys
    // of the main format are cut for the direction that reads it.
    const std::uint8_t lang = File.Name.starts_with("esp") ? kSpanishLangIndex : kPolishLangIndex;
    SetMode(lang == kSpanishLangIndex ? AppMode::SpanishToPolish : AppMode::PolishToSpanish);
    std::unique_ptr<TTransSlownik> format =
        DictionaryForFile(File.Name, scrambleKindOf(File.Name), lang);
    if (!format) {
        std::cerr << "benchdict: " << File.Name << ": not a dictionary file name\n";
        return false;
    }
    std::string error;
    if (!WriteFileAtomically((Out / File.Name).string(),
                             StoredFileText(BuildStoredLines(File.Lines, *format)), error)) {
        std::cerr << "benchdict: " << error << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    InitFoundation();
    CreateScrambler();
    InitCharSets(kPolishLangIndex);

    std::size_t headwords = 0, forms = 0;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headwords" && i + 1 < argc) {
            if (!parseCount(argv[++i], headwords)) return usage();
        } else if (arg == "--forms" && i + 1 < argc) {
            if (!parseCount(argv[++i], forms)) return usage();
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            paths.emplace_back(arg);
        }
    }
    if (headwords == 0 || forms == 0 || paths.size() != 2) return usage();
    const std::filesystem::path sources = paths[0], out = paths[1];

    std::map<std::string, Source> files;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(sources, failure)) {
        const std::filesystem::path& path = entry.path();
        if (!entry.is_regular_file() || path.extension() != ".txt") continue;
        if (!DictionaryForFile(path.stem().string(), 4, kPolishLangIndex)) continue;
        Source source;
        if (!readSource(path, source)) return 1;
        files[source.Name] = std::move(source);
    }
    if (failure) {
        std::cerr << "benchdict: " << sources.string() << ": " << failure.message() << '\n';
        return 1;
    }
    std::filesystem::create_directories(out, failure);
    if (failure) {
        std::cerr << "benchdict: " << out.string() << ": " << failure.message() << '\n';
        return 1;
    }

    for (const auto& [main, form] : {std::pair{"esppol.sg", "esp.so"}, std::pair{"polesp.sg", "pol.so"}}) {
        const auto mainFile = files.find(main), formFile = files.find(form);
        if (mainFile == files.end() || formFile == files.end()) {
            std::cerr << "benchdict: " << sources.string() << " lacks " << main << " or " << form
                      << '\n';
            return 1;
        }
        Grown grown = grow(mainFile->second.Lines, formFile->second.Lines, headwords, forms);
        std::cout << main << ": " << grown.Main.size() << " headwords, " << form << ": "
                  << grown.Forms.size() << " forms\n";
        mainFile->second.Lines = std::move(grown.Main);
        formFile->second.Lines = std::move(grown.Forms);
    }
    for (const auto& [name, file] : files)
        if (!writeStored(out, file)) return 1;
    return 0;
}
