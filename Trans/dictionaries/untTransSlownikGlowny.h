#pragma once

// The dictionary of the main format: the main dictionary of each direction,
// the user dictionary and the priority dictionary.  It keeps one parsed entry
// and hands it out by row; before a line is parsed, its cross references
// (" == headword", by which one entry borrows the meanings of another) are
// resolved into the text.
//
// The entry belongs to the object: what GetEntry returns is valid only until
// the next call on the same object, so a caller that keeps it takes a copy
// with TTransSlownikSlowo::Assign.  GetEntry and ExpandEntry change the
// object (entry, cached row, search cursor): one object serves one thread.
//
// Text asks for the same few entries again and again ("de", "la", "w"), so
// the object also keeps the parsed entries of recent rows apart from the
// one it hands out: a caller that changes the entry it got changes only
// its own, and the next request copies the kept one afresh.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "untTransSlownikSlowo.h"
#include "untTransSlownikiTypy.h"

class TTransSlownikGlowny : public TTransSlownik {
public:
    // The arguments of TTransSlownik; the entry takes the object's Kind.
    using TTransSlownik::TTransSlownik;
    ~TTransSlownikGlowny() override;

    // Empties the bound line list itself and forgets the cached row.
    void Clear();

    // ExtractKey, less the mode's key-strip chars, double blanks collapsed,
    // trimmed; '' outside 0..Count-1.
    void GetKey(int Index, std::string& Key) override;

    // The entry of Row, parsed only when Row is not the cached row.  A row
    // outside 0..Count-1 returns the entry as it is, whatever it holds, so
    // callers check their search result first.
    TTransSlownikSlowo& GetEntry(int Row);

    // The line of Row, unscrambled, with every " == " reference replaced by
    // the value of the entry it names.  A reference that is not found stays
    // as plain text; a key is expanded once, so cycles end.
    void ExpandEntry(int Row, std::string& Text);

    // A limit on the work for one line: the user dictionary is a user's own
    // file, so a chain of references could otherwise grow the text without
    // end.  References beyond the limit stay as plain text.
    static constexpr int kMaxExpansions = 64;
    static constexpr std::size_t kMaxExpandedLength = 64 * 1024;

    TTransSlownikSlowo Entry{Kind};
    // GetEntry parses the phrases of a line (the alternatives menu only).
    bool ParsePhrases = false;

    // How many parsed entries are kept, each in the place its row gives.
    static constexpr std::size_t kParsedEntryCacheSize = 1024;

private:
    // What a kept entry was parsed under besides its own stored line: the
    // lines as they stood and the object's settings the parse reads.
    struct TParseSettings {
        TLinesStamp Stamp;
        std::uint8_t SourceLanguage = 0;
        std::uint8_t TargetLanguage = 0;
        char LabelMark = 0;
        char PhraseMark = 0;
        char GovernmentMark = 0;
        std::string MarkerText;
        CharSet ContextBrackets;
        CharSet ExtraBrackets;
        CharSet SkippedBrackets;
        CharSet ExpansionStripChars;
        bool operator==(const TParseSettings&) const = default;
    };
    // One kept entry: the row, whether its phrases were parsed, the stored
    // line it was parsed from (a line rewritten in place is parsed again)
    // and the parse.
    struct TParsedEntry {
        int Row = -1;
        bool Phrases = false;
        std::string StoredLine;
        TTransSlownikSlowo Entry;
        explicit TParsedEntry(std::uint8_t kind) : Entry(kind) {}
    };
    TParseSettings parseSettings() const;
    // The slot of Row, every slot emptied first when the settings changed.
    TParsedEntry& parsedSlot(int Row);

    TParseSettings parsedUnder_;
    std::array<std::unique_ptr<TParsedEntry>, kParsedEntryCacheSize> parsed_;
};
