#include "untTransSlownikGlowny.h"

#include <set>

#include "untEngineText.h"
#include "untStaleApp.h"
#include "untWordLists.h"

namespace {

constexpr std::string_view kReference = " == ";
constexpr char kBlank = ' ';
constexpr char kLabelMark = '#';

// Label pieces of a Spanish-source value whose meanings join an earlier
// label piece when both stand in one expanded text, in this order.
struct LabelPair {
    std::string_view first;
    std::string_view second;
};
constexpr LabelPair kSpanishLabelPairs[] = {
    {"#*7 ", "#? "},
    {"#*2 ", "#X "},
    {"#*9 ", "#* "},
    {"#*K ", "#k "},
    {"#*L ", "#ł "_e},
};
constexpr LabelPair kPolishLabelPair = {"#*r ", "#*R "};

using main_format::charSetOf;
using main_format::isPolishSource;
using main_format::isSpanishSource;
using main_format::nextBlank;

// Position of the first label mark or phrase mark at or after Pos, or the
// end of S: where a piece of a value ends.
std::size_t pieceEnd(std::string_view s, std::size_t pos, char phraseMark) {
    for (; pos < s.size(); ++pos)
        if (s[pos] == kLabelMark || (phraseMark != '\0' && s[pos] == phraseMark)) return pos;
    return s.size();
}

// The chars that end a reference: piece, meaning and phrase marks and the
// brackets that open a meaning's context or tags, less the chars a key may
// hold (they are stripped from it instead).
CharSet referenceEndSet() {
    return charSetOf("<[{(#,;|¦×"_e) & ~EntryKeyStripChars();
}

// The headword a reference names: key-strip chars, grammar codes ("*5") and
// double blanks removed.
std::string cleanReference(std::string_view text) {
    std::string ref(text);
    std::size_t star;
    while ((star = ref.find('*')) != std::string::npos) ref.erase(star, nextBlank(ref, star) - star);
    return main_format::strippedKey(ref);
}

// When B's label piece follows A's, B's meanings become further meanings of
// A's piece and B's piece disappears.
void mergeLabelPieces(std::string& text, std::string_view a, std::string_view b, char phraseMark) {
    const std::size_t bPos = text.find(b);
    if (bPos == std::string::npos) return;
    const std::size_t aPos = text.find(a);
    if (aPos == std::string::npos || aPos > bPos) return;
    text.erase(bPos, nextBlank(text, bPos) - bPos);
    const std::size_t end = pieceEnd(text, bPos, phraseMark);
    const std::string meanings = text.substr(bPos, end - bPos);
    text.erase(bPos, end - bPos);
    const std::size_t at = pieceEnd(text, aPos + a.size(), phraseMark);
    text.insert(at, " , " + meanings + " ");
}

// Puts the referenced value T into Text at S.
void insertReference(std::string& text, const std::string& value, std::size_t s,
                     const TTransSlownik& dictionary) {
    const char phraseMark = dictionary.PhraseMark;
    if (!isPolishSource(dictionary)) {
        text.insert(s, value + " ");
        for (const LabelPair& pair : kSpanishLabelPairs)
            mergeLabelPieces(text, pair.first, pair.second, phraseMark);
        return;
    }
    // The rest of the referring piece follows the first piece of the value.
    std::size_t pos = s;
    while (pos < text.size() && text[pos] == kBlank) ++pos;
    const std::size_t heldEnd = pieceEnd(text, pos, phraseMark);
    const std::string held = text.substr(pos, heldEnd - pos);
    text.erase(pos, heldEnd - pos);
    text.insert(pos, value + " ");
    // Step over blanks and a leading comment token of the value.
    while (pos < text.size() && (text[pos] == kBlank || text[pos] == '{')) {
        pos = nextBlank(text, pos);
        while (pos < text.size() && text[pos] == kBlank) ++pos;
    }
    while (pos < text.size() && text[pos] == kLabelMark) ++pos;
    pos = pieceEnd(text, pos, phraseMark);
    text.insert(pos, " " + held + " ");
    mergeLabelPieces(text, kPolishLabelPair.first, kPolishLabelPair.second, phraseMark);
}

}  // namespace

TTransSlownikGlowny::~TTransSlownikGlowny() = default;

void TTransSlownikGlowny::Clear() {
    if (Lines != nullptr) {
        const std::lock_guard<std::mutex> guard(Lock);
        Lines->clear();
    }
    CachedRow = -1;
    ForgetDictionaryKeys();
}

void TTransSlownikGlowny::GetKey(int Index, std::string& Key) {
    Key.clear();
    if (Index < 0 || Index >= Count()) return;
    ReadLineHead(Index, keyLine_);
    ExtractKey(keyLine_, Key);
    // ExtractKey trims the key; one with no byte to strip and no double
    // blank is its stripped form already, as most keys are.
    const CharSet strip = EntryKeyStripChars();
    bool stripped = Key.find("  ") == std::string::npos;
    for (std::size_t i = 0; stripped && i < Key.size(); ++i) stripped = !strip[ByteIndex(Key[i])];
    if (!stripped) Key = main_format::strippedKey(Key);
}

TTransSlownikGlowny::TParseSettings TTransSlownikGlowny::parseSettings() const {
    return {LinesStamp(DictionaryLinesGeneration()),
            SourceLanguage,
            TargetLanguage,
            LabelMark,
            PhraseMark,
            GovernmentMark,
            MarkerText,
            ContextBrackets,
            ExtraBrackets,
            SkippedBrackets,
            ExpansionStripChars};
}

TTransSlownikGlowny::TParsedEntry& TTransSlownikGlowny::parsedSlot(int Row) {
    TParseSettings settings = parseSettings();
    if (!(settings == parsedUnder_)) {
        for (auto& slot : parsed_)
            if (slot) slot->Row = -1;
        parsedUnder_ = std::move(settings);
    }
    auto& slot = parsed_[static_cast<std::size_t>(Row) % kParsedEntryCacheSize];
    if (!slot) slot = std::make_unique<TParsedEntry>(Kind);
    return *slot;
}

TTransSlownikSlowo& TTransSlownikGlowny::GetEntry(int Row) {
    if (Row == CachedRow || Row < 0 || Row >= Count()) return Entry;
    CachedRow = Row;
    TParsedEntry& kept = parsedSlot(Row);
    bool same;
    {
        const std::lock_guard<std::mutex> guard(Lock);
        const std::string& stored = (*Lines)[static_cast<std::size_t>(Row)];
        same = kept.Row == Row && kept.Phrases == ParsePhrases && kept.StoredLine == stored;
        if (!same) kept.StoredLine = stored;
    }
    if (same) {
        Entry.Assign(kept.Entry);
        return Entry;
    }
    // Marked empty until the parse below is kept whole.
    kept.Row = -1;
    Entry.Row = Row;
    std::string text;
    ExpandEntry(Row, text);
    Entry.Parse(text, ParsePhrases, *this);
    kept.Entry.Assign(Entry);
    kept.Phrases = ParsePhrases;
    kept.Row = Row;
    return Entry;
}

void TTransSlownikGlowny::ExpandEntry(int Row, std::string& Text) {
    // Keys byte for byte: keys that differ only in case are different
    // entries, and each may be expanded once.
    std::set<std::string> visited;
    Text = ReadLine(Row);
    std::string key;
    ExtractKey(Text, key);
    visited.insert(key);

    const CharSet endSet = referenceEndSet();
    const bool spanish = isSpanishSource(*this);
    const char phraseMark = PhraseMark;
    int rounds = 0;
    std::size_t found;
    while ((found = Text.find(kReference)) != std::string::npos) {
        if (rounds++ >= kMaxExpansions || Text.size() > kMaxExpandedLength) {
            // Whatever references are left stay as the words they name.
            Text = ReplaceAll(Text, kReference, "  ");
            break;
        }
        std::size_t s = found + 1;
        std::size_t p = s + 3;
        while (p < Text.size() && Text[p] == kBlank) ++p;
        std::size_t end = p;
        while (end < Text.size() && !endSet[ByteIndex(Text[end])]) ++end;
        const std::string ref = cleanReference(std::string_view(Text).substr(p, end - p));
        Text.erase(s, end - s);

        // A reference right after a piece mark or the separator stands for a
        // whole piece or value and keeps its label; elsewhere the referring
        // piece has its own label and the borrowed one is dropped.
        bool dropLabel = true;
        if (spanish) {
            std::size_t before = s;
            while (before > 0 && Text[before - 1] == kBlank) --before;
            if (before > 0 && (Text[before - 1] == kLabelMark || Text[before - 1] == Separator)) {
                s = before;
                dropLabel = false;
            }
        }

        const int savedCursor = Cursor;
        int row = -1;
        if (!ref.empty() && FindWord(ref, row)) {
            const std::string line = ReadLine(row);
            std::string refKey;
            ExtractKey(line, refKey);
            std::string value;
            if (!visited.insert(refKey).second) {
                value = " " + refKey;
            } else {
                ExtractValue(line, value);
                if (phraseMark != '\0') {
                    const std::size_t phrase = value.find(phraseMark);
                    if (phrase != std::string::npos) value.erase(phrase);
                }
                if (dropLabel) {
                    const std::size_t blank = value.find(kBlank);
                    value = blank == std::string::npos ? std::string() : value.substr(blank);
                }
            }
            insertReference(Text, value, s, *this);
        } else {
            Text.insert(s, " " + ref + " ");
        }
        Cursor = savedCursor;
    }
}
