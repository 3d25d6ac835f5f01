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
};
