#pragma once

// Main-format dictionaries for tests, set up as the loader sets up the main
// dictionary of each direction, and a compact rendering of a parsed entry
// that a test can compare with one expected string.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BoundDictionary.h"
#include "DirectionGuard.h"
#include "untDictBuild.h"
#include "untEngineText.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlownikGlowny.h"

namespace main_format_test {

inline CharSet charSet(std::string_view chars) { return main_format::charSetOf(chars); }

// Sets the mode whose tables the parser reads, and puts the identity back as
// it was at the end of the test.
class ModeScope {
public:
    explicit ModeScope(int mode) { SetMode(mode); }

private:
    DirectionGuard direction_;
};

// A main dictionary of a direction (AppMode: Spanish or Polish source),
// with the markers, char sets and languages the loader gives it.
inline std::unique_ptr<TTransSlownikGlowny> makeMainDictionary(int mode) {
    const bool polishSource = mode == 4;
    const std::uint8_t source = polishSource ? kPolishLangIndex : kSpanishLangIndex;
    const std::uint8_t target = polishSource ? kSpanishLangIndex : kPolishLangIndex;
    const CharSet skipped = polishSource ? CharSet() : charSet("{");
    const CharSet context = charSet("([{") & ~skipped;
    auto dictionary = std::make_unique<TTransSlownikGlowny>(
        dkMain, skMainDictionary, source, target, '_', '#', ';', "×"_e[0], '$',
        polishSource ? "``" : "", CharSet(), CharSet(), CharSet(), context, skipped);
    dictionary->ExpansionStripChars =
        polishSource ? charSet("‰¤§±µşĐđ"_e) : charSet("*±Đđ"_e);
    return dictionary;
}

// Binds the lines (engine bytes, any order) to the dictionary, sorted and
// scrambled as a stored file holds them.
class BoundLines {
public:
    BoundLines(TTransSlownikGlowny& dictionary, const std::vector<std::string>& lines) {
        CreateScrambler();
        lines_ = BuildStoredLines(lines, dictionary);
        dictionary.Lines = &lines_;
        dictionary.CachedRow = -1;
    }
    TLineList& lines() { return lines_; }

private:
    TLineList lines_;
};

// Runs Check over the main dictionary of each direction bound to its sample
// lines (data/esppol.sg.txt, data/polesp.sg.txt), each under its mode.
template <class Check>
void forEachSampleMainDictionary(Check check) {
    struct Row {
        const char* file;
        int mode;
    };
    for (const Row row : {Row{"esppol.sg.txt", 1}, Row{"polesp.sg.txt", 4}}) {
        SCOPED_TRACE(row.file);
        ModeScope scope(row.mode);
        auto dictionary = makeMainDictionary(row.mode);
        BoundLines lines(*dictionary, SampleDataLines(row.file));
        check(*dictionary);
    }
}

inline std::string fieldsText(const SubjectFieldSet& fields) {
    std::string text;
    for (std::size_t code = 0; code < fields.size(); ++code)
        if (fields[code]) text += (text.empty() ? "" : ",") + std::to_string(code);
    return text;
}

// One meaning: its word groups as prefix[word]code extra suffix, then
// "+" for Plus, "+{codes}" when the fields are not {0}, "$src/case:prep/case"
// per government item and "~h" or "~s" for a hidden or shown variant, all
// joined by blanks.
inline std::string meaningText(const TTransSlownikZnaczenie& meaning) {
    std::vector<std::string> parts;
    for (int i = 0; i < meaning.WordCount(); ++i)
        parts.push_back(meaning.Prefixes[i] + "[" + meaning.Words[i] + "]" + meaning.Codes[i] +
                        meaning.Extras[i] + meaning.Suffixes[i]);
    if (meaning.Plus) parts.push_back("+");
    if (!(meaning.Fields.count() == 1 && meaning.Fields[0]))
        parts.push_back("+{" + fieldsText(meaning.Fields) + "}");
    for (int g = 0; g < meaning.Government.Count(); ++g) {
        const TTransSlownikRekcja* item = meaning.Government.GetItem(g);
        parts.push_back("$" + item->SourcePreposition + "/" + item->SourceCase + ":" +
                        item->TargetPreposition + "/" + item->TargetCase);
    }
    if (meaning.HiddenVariant) parts.push_back("~h");
    if (meaning.ShownVariant) parts.push_back("~s");
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
}

// The sub-records as "#label(qualifier)!: meaning; meaning", where "!"
// marks a Marked sub-record, joined by blanks.
inline std::string subRecordsText(const TTransSlownikSlowo& entry) {
    std::string text;
    for (int r = 0; r < entry.SubRecords.Count(); ++r) {
        const TTransSlownikPodrekord* record = entry.SubRecords.GetItem(r);
        if (r > 0) text += " ";
        text += "#" + record->Label;
        if (!record->Qualifier.empty()) text += "(" + record->Qualifier + ")";
        if (record->Marked) text += "!";
        text += ":";
        for (int m = 0; m < record->Meanings.Count(); ++m)
            text += (m > 0 ? "; " : " ") + meaningText(*record->Meanings.GetItem(m));
    }
    return text;
}

}  // namespace main_format_test
