// Dictionary lines as a user dictionary or a damaged data file could hold
// them: parsed, expanded and searched by the dictionary objects of either
// direction.

#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "untDictBuild.h"
#include "untStaleApp.h"
#include "untSymulowaneDane.h"
#include "untTransSlowniki.h"

namespace {

// Lines of one input: the shapes of lines matter, not their number, and
// more lines only slow each input down.
constexpr std::size_t kMaxLines = 16;

int modeOf(const std::uint8_t* data, std::size_t size) {
    return size > 0 && (data[0] & 1) ? AppMode::PolishToSpanish : AppMode::SpanishToPolish;
}

std::string_view linesOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    return std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);
}

// The searches a look-up makes of Key: exact, and (Relaxed) the passes of
// a capitalised word and of one in capitals and the longest-entry walk.
void searchAll(TTransSlownik& dictionary, const std::string& key, bool relaxed) {
    int row = -1;
    dictionary.FindWord(key, row);
    if (!relaxed) return;
    TZnajdzOpcje opts;
    InitFindOptionsEx(key, true, true, true, 0x3FF, false, false, opts);
    dictionary.Find(opts);
    InitFindOptionsEx(key + " a", false, true, false, 0x3, false, false, opts);
    if (dictionary.FindNearest(opts, row))
        for (int step = 0; step < 4 && row >= 0; ++step) {
            opts.Key += " a";
            dictionary.FindPrefixEntry(opts, row);
        }
}

}  // namespace

int FuzzMainEntry(const std::uint8_t* Data, std::size_t Size) {
    FuzzDirection(AppMode::SpanishToPolish);
    const FuzzModeScope mode(modeOf(Data, Size));
    const std::vector<std::string> lines = FuzzLines(linesOf(Data, Size), kMaxLines);
    // The main, popup (phrases parsed), user and priority objects differ in
    // their char sets; the first byte picks the one that reads the lines.
    TTransSlownikGlowny* const objects[] = {MainDictionary, PopupMainDictionary, UserDictionary,
                                            PriorityDictionary};
    TTransSlownikGlowny& dictionary = *objects[Size > 0 ? (Data[0] >> 1) % 4 : 0];
    TLineList stored = BuildStoredLines(lines, dictionary);
    const TBorrowedLines borrowed(dictionary, stored);
    for (int row = 0; row < dictionary.Count(); ++row) {
        dictionary.GetEntry(row);
        std::string key;
        dictionary.GetKey(row, key);
        searchAll(dictionary, key, row % 4 == 0);
    }
    dictionary.GetEntry(-1);
    dictionary.GetEntry(dictionary.Count());
    return 0;
}

int FuzzFormReferences(const std::uint8_t* Data, std::size_t Size) {
    FuzzDirection(AppMode::SpanishToPolish);
    const FuzzModeScope mode(modeOf(Data, Size));
    const std::vector<std::string> lines = FuzzLines(linesOf(Data, Size), kMaxLines);
    TTransSlownikOdwolan& references = *FormReferences;
    TLineList stored = BuildStoredLines(lines, references);
    const TBorrowedLines borrowed(references, stored);
    const int records = SimulationTableSize(SourceLang, simSuffix);
    for (int row = 0; row < references.Count(); ++row) {
        const TOdwolanie record = references.GetRecord(row);
        searchAll(references, record.Form, row % 4 == 0);
        // A search with variants tries every record of the simulated
        // entries, each a search of its own: one row in four.
        if (row % 4 != 0) continue;
        // A word the simulated entries read as a derivation of the form.
        std::vector<std::string> words = {record.Form, record.Base};
        if (const TSymulowaneDane* simulation =
                records > 0 ? GetSimulationRecord(SourceLang, simSuffix, 1 + row % records) : nullptr)
            words.push_back(record.Form + simulation->Ending);
        for (const std::string& word : words) {
            TZnajdzOpcje opts;
            InitFindOptionsEx(word, row % 8 == 0, true, row % 3 == 0, 0x3FF, true, true, opts);
            references.Find(opts);
            InitFindOptionsEx(word, false, false, false, 0x300, true, true, opts);
            references.FindFiltered(opts, main_format::charSetOf(record.Base.substr(0, 3)),
                                    record.ClassChar);
        }
    }
    references.GetRecord(-1);
    return 0;
}
