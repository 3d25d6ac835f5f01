// A readable dictionary source through the builder, as a linguist's file
// with any mistake in it would go: refused with a line, or built into a
// stored file that holds every line once, sorted for its search.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "untDictBuild.h"
#include "untKod.h"
#include "untStaleApp.h"

namespace {

constexpr std::string_view kStoredNames[] = {
    "esppol.sg",  "polesp.sg",  "esp.so",     "pol.so",     "esppol.su",  "polesp.su",
    "esppol.sp",  "polesp.sp",  "esppol.skl", "polesp.skp", "esp.skt",    "esppol.szd",
    "polesp.szd", "esppol.snt", "polesp.snt", "esp.str",    "pol.str",    "esp.sk",
    "pol.sk",     "esppol.sdt", "mine.su",    "esppol.txt",
};

}  // namespace

int FuzzDictBuild(const std::uint8_t* Data, std::size_t Size) {
    FuzzDirection(AppMode::SpanishToPolish);
    if (Size == 0) return 0;
    // The first byte: the file's name, and whether kind and language are
    // the ones the name gives or a careless user's.
    const std::string_view name = kStoredNames[Data[0] % std::size(kStoredNames)];
    const bool careless = (Data[0] & 0x80) != 0;
    const std::string_view source(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    const auto traits = StoredFileNameTraits(name);
    int kind = traits ? traits->ScrambleKind : skOtherDictionary;
    std::uint8_t lang = traits && traits->SourceLang ? *traits->SourceLang : kSpanishLangIndex;
    if (careless) {
        kind = 1 + (Data[0] >> 5 & 3);
        lang = lang == kSpanishLangIndex ? kPolishLangIndex : kSpanishLangIndex;
    }
    const FuzzModeScope mode(lang == kSpanishLangIndex ? AppMode::SpanishToPolish : AppMode::PolishToSpanish);

    std::string stored;
    TDictBuildError error;
    std::vector<TDictBuildError> warnings;
    if (EncodeSourceText(source, name, kind, lang, stored, error, &warnings)) {
        FuzzCheck(std::all_of(stored.begin(), stored.end(),
                              [](char ch) { return ch == '\n' || static_cast<unsigned char>(ch) > ' '; }),
                  "a stored file holds no blank or control byte but its line ends");
        // Every source line is there once, whatever the order.
        std::vector<std::string> sourceLines, storedLines;
        TDictBuildError ignored;
        FuzzCheck(ReadableToEngineLines(source, sourceLines, ignored), "the source reads again");
        FuzzCheck(ReadableToEngineLines(DecodeStoredText(stored, kind), storedLines, ignored),
                  "the decoded file reads as a source");
        std::sort(sourceLines.begin(), sourceLines.end());
        std::sort(storedLines.begin(), storedLines.end());
        FuzzCheck(sourceLines == storedLines, "the stored file holds every source line once");
        FuzzCheck(!careless || (traits && kind == traits->ScrambleKind &&
                                (!traits->SourceLang || lang == *traits->SourceLang)),
                  "a kind or language the name does not give is refused");
    } else {
        FuzzCheck(!error.Message.empty(), "a refusal says why");
    }
    // The stored form of any text decodes to something, without failing.
    DecodeStoredText(source, kind);
    return 0;
}
