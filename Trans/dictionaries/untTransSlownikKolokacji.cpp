#include "untTransSlownikKolokacji.h"

#include <algorithm>

#include "untKod.h"
#include "untPhraseIndex.h"
#include "untTransSlownikiInne.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr char kNoMark = 0;
constexpr std::size_t npos = std::string::npos;

// Pattern tokens that stand for a case or clause the frame governs.
constexpr std::string_view kCaseItems = "<{dass}><{dat}><{gen}>";
// Tokens that restrict where a frame applies rather than name a position.
constexpr std::string_view kConditionTokens =
    "<vi><vt><vr><S><U><C><VO><VS><THE><ZS><SA><AF><Praed>";
// Names that the transfer matches itself, so no category replaces them.
constexpr std::string_view kBuiltInNames =
    "<inf$><infbe$><A$><G$><ing$><ger$><datexth$><be$><time$><sb$><sth$><infzu$>"
    "<$1><$2><$3><$4><$5><$6><$7>";
// Tag words that get a line of their own when listed with others, tried in
// this order; one split per line.
constexpr std::string_view kSplitWords[] = {"sb", "sth", "time$"};

// Holds a multi-word category member together inside one pattern position.
constexpr char kMemberBlank = static_cast<char>(0x89);

// One left-to-right pass: a replacement is never rescanned, so ",  " turns
// into ", " and not into ",".
std::string replacedOnce(std::string_view s, std::string_view oldText, std::string_view newText) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = s.find(oldText); at != npos; at = s.find(oldText, from)) {
        out.append(s.substr(from, at - from));
        out.append(newText);
        from = at + oldText.size();
    }
    out.append(s.substr(from));
    return out;
}

// A word list membership that only a whole token passes: "vi><vt" is not
// a member of "<vi><vt>".
bool isListed(std::string_view token, std::string_view list) {
    return token.find_first_of("<>") == npos && IsInWordList(token, list);
}

// The length of the head of a stored line: the head word, '_' and the label
// up to and including the first blank after the '_'.  npos when the line
// has no such blank (it holds no pattern to rewrite).
std::size_t headLength(std::string_view line) {
    const std::size_t underscore = line.find('_');
    if (underscore == npos) return npos;
    const std::size_t blank = line.find(' ', underscore + 1);
    return blank == npos ? npos : blank + 1;
}

// Factoring, then the first tag word that splits off; the split-off line
// ('' when none).
std::string preparedAlternative(std::string& line) {
    FactorCommaAlternatives(line);
    std::string extra;
    for (std::string_view word : kSplitWords) {
        SplitTagAlternative(line, extra, word);
        if (!extra.empty()) break;
    }
    return extra;
}

std::string asPatternMembers(std::string_view members) {
    std::string out;
    for (char ch : members) {
        if (ch == ' ')
            out += kMemberBlank;
        else if (ch == '{')
            out += "<<";
        else if (ch == '}')
            out += ">>";
        else
            out += ch;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// TKolokacja

void TKolokacja::Parse(std::string_view Line, const TTransSlownik& Dictionary) {
    Items.clear();
    Translation.clear();
    TranslationNote.clear();
    Label.clear();
    Conditions.clear();

    std::string s = TrimmedLineText(Line);
    s = replacedOnce(s, "|", ",");
    s = replacedOnce(s, ", ", ",");
    s = replacedOnce(s, " ,", ",");

    std::size_t p = s.find(Dictionary.Separator);
    if (p == npos) p = s.find(' ');
    if (p == npos) {
        // A lone word: the key, nothing else.
        Head = s;
        return;
    }
    Head = TrimmedLineText(std::string_view(s).substr(0, p));

    bool inTranslation = false;
    std::size_t pos = p + 1;
    for (;;) {
        pos = s.find_first_not_of(' ', pos);
        if (pos == npos) break;
        if (inTranslation) {
            std::string rest = s.substr(pos);
            const std::size_t brace = rest.find('{');
            if (brace != npos) {
                TranslationNote = TrimmedLineText(std::string_view(rest).substr(brace));
                rest.erase(brace);
            }
            Translation += rest;
            break;
        }
        const std::size_t start = pos;
        pos = std::min(s.find(' ', start), s.size());
        std::string token = s.substr(start, pos - start);

        if (token == "=") {
            inTranslation = true;
        } else if (token.back() == '.') {
            Label = token;
        } else if (isListed(token, kCaseItems)) {
            Items.push_back(token);
        } else if (isListed(token, kConditionTokens) || token.front() == '{') {
            Conditions += "<" + token + ">";
        } else if (token == "DD") {
            Items.push_back("C");
            Items.push_back("D");
        } else if (token.size() >= 2 && token[0] == '$' && IsDigitChar(token[1])) {
            // A numbered government slot takes the word after it along
            // ("$1 na"), up to a blank or the '='.
            const std::size_t word = s.find_first_not_of(' ', pos);
            if (word != npos) {
                const std::size_t wordEnd = std::min(s.find_first_of(" =", word), s.size());
                if (wordEnd > word) {
                    token = s.substr(start, wordEnd - start);
                    pos = wordEnd;
                }
            }
            Items.push_back(token);
        } else {
            Items.push_back(token);
        }
    }

    // Markers that bind the next item(s) into one position.
    for (std::size_t i = 0; i + 1 < Items.size(); ++i) {
        const auto next = Items.begin() + static_cast<std::ptrdiff_t>(i) + 1;
        if (Items[i] == "W") {
            Items[i] = "W:" + Items[i + 1];
            Items.erase(next);
        } else if (Items[i] == "WW") {
            // Limitation: a "WW" with only one item after it takes that one.
            const std::size_t taken = std::min<std::size_t>(2, Items.size() - i - 1);
            Items[i] = "W:" + Items[i + 1] + (taken == 2 ? " " + Items[i + 2] : "");
            Items.erase(next, next + static_cast<std::ptrdiff_t>(taken));
        } else if ((Items[i] == "out" && Items[i + 1] == "of") ||
                   (Items[i] == "as" && Items[i + 1] == "if")) {
            Items[i] += " " + Items[i + 1];
            Items.erase(next);
        }
    }
}

void TKolokacja::Assign(const TKolokacja& Source) {
    if (&Source == this) return;
    Head = Source.Head;
    Label = Source.Label;
    Items = Source.Items;
    Translation = Source.Translation;
    TranslationNote = Source.TranslationNote;
    Conditions = Source.Conditions;
}

// ---------------------------------------------------------------------------
// TKolokacje

int TKolokacje::Add() {
    Items.push_back(std::make_unique<TKolokacja>());
    Current = Items.back().get();
    return Count() - 1;
}

TKolokacja* TKolokacje::GetItem(int i) {
    if (i >= 0 && i < Count()) Current = Items[static_cast<std::size_t>(i)].get();
    return Current;
}

bool TKolokacje::Delete(int i) {
    if (i < 0 || i >= Count()) return false;
    const auto item = Items.begin() + i;
    if (item->get() == Current) Current = nullptr;
    Items.erase(item);
    return true;
}

int TKolokacje::Count() const { return static_cast<int>(Items.size()); }

void TKolokacje::Clear() {
    while (Count() > 0) Delete(0);
}

// ---------------------------------------------------------------------------
// TTransSlownikKolokacji

TTransSlownikKolokacji::TTransSlownikKolokacji(std::uint8_t SourceLanguage,
                                               std::uint8_t TargetLanguage)
    : TTransSlownik(dkCollocations, skOtherDictionary, SourceLanguage, TargetLanguage, '_', kNoMark,
                    ';', kNoMark, kNoMark, "", CharSet(), CharSet(), CharSet(), CharSet(),
                    CharSet()) {}

void TTransSlownikKolokacji::GetKey(int Index, std::string& Key) {
    if (Index < 0 || Index >= Count()) {
        Key.clear();
        return;
    }
    ReadLineHead(Index, keyLine_);
    KeyBeforeSeparator(keyLine_, Separator, 1, CharSet(), CharSet(), Key);
}

TKolokacja& TTransSlownikKolokacji::GetRecord(int Row) {
    if (Row >= 0 && Row < Count()) CursorRecord.Parse(ReadLine(Row), *this);
    return CursorRecord;
}

bool TTransSlownikKolokacji::FindWord(std::string_view Key, int& Index) {
    TZnajdzOpcje opts;
    InitFindOptionsEx(Key, false, false, false, 0, false, false, opts);
    const bool found = Find(opts);
    Index = opts.Index;
    return found;
}

bool TTransSlownikKolokacji::MayHoldWord(std::string_view Key) {
    // The search compares only the key before its tail.
    Key = Key.substr(0, Key.find(kSearchTailMark));
    if (Count() == 0 || Key.empty() || !PhraseIndexUsable() ||
        (CollationCode != kLangCodePolish && CollationCode != kLangCodeSpanish))
        return true;
    THeldKeys& held = heldKeys_;
    if (held.Built && !(held.Stamp == PhraseIndexStamp() && held.Code == CollationCode)) {
        // The lines changed: the new ones are worth reading as the old were.
        held.Built = false;
        held.Keys.clear();
        held.MayBegin.fill(false);
    }
    if (!held.Built) {
        // A search costs a few thousand instructions in a large dictionary,
        // reading a key about as much: reading every key pays once about
        // half as many words were asked.
        if (++held.Asked * 2 < static_cast<std::size_t>(Count())) return true;
        held.Asked = 0;
        held.Stamp = PhraseIndexStamp();
        held.Code = CollationCode;
        std::string key;
        std::array<bool, 256> keyBegins{};
        for (int row = 0; row < Count(); ++row) {
            GetKey(row, key);
            const std::string folded = FoldedPhraseKey(key, held.Code);
            if (!folded.empty()) keyBegins[ByteIndex(folded[0])] = true;
            held.Keys.insert(folded);
        }
        // The fold goes byte by byte: that of a word's first byte begins
        // that of the word, unless the fold drops the byte.
        for (int b = 0; b < 256; ++b) {
            const std::string folded = FoldedPhraseKey(std::string(1, static_cast<char>(b)), held.Code);
            held.MayBegin[static_cast<std::size_t>(b)] = folded.empty() || keyBegins[ByteIndex(folded[0])];
        }
        held.Built = true;
    }
    if (!held.MayBegin[ByteIndex(Key[0])]) return false;
    held.Folded.clear();
    AppendFoldedPhraseKey(Key, held.Code, held.Folded);
    return held.Keys.contains(held.Folded);
}

bool TTransSlownikKolokacji::Find(TZnajdzOpcje& Opts) {
    Results.Clear();
    if (!TTransSlownik::Find(Opts)) return false;
    // The frames of one head lie together; the run is the lines whose key
    // is the hit's, byte for byte.
    int first = Opts.Index;
    std::string key, other;
    GetKey(first, key);
    while (first > 0) {
        GetKey(first - 1, other);
        if (other != key) break;
        --first;
    }
    Opts.Index = first;
    for (int row = first; row < Count(); ++row) {
        GetKey(row, other);
        if (other != key) break;
        Results.GetItem(Results.Add())->Assign(GetRecord(row));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Load-time preparation

void BuildCollocationIndex(TTransSlownikKolokacji& Collocations) {
    if (!Collocations.Lines) return;
    // The lines are gathered into a new list that takes the old one's
    // place at the end: inserting each new line into the bound list would
    // move every line after it, once per alternative.
    TLineList rebuilt;
    rebuilt.reserve(Collocations.Lines->size());
    auto append = [&](std::string_view text) {
        std::string stored;
        ScrambleLine(text, Collocations, stored);
        rebuilt.push_back(std::move(stored));
    };
    for (int i = 0; i < Collocations.Count(); ++i) {
        std::string line = Collocations.ReadLine(i);
        const std::size_t headEnd = headLength(line);
        if (headEnd == npos) {
            std::lock_guard<std::mutex> guard(Collocations.Lock);
            rebuilt.push_back((*Collocations.Lines)[static_cast<std::size_t>(i)]);
            continue;
        }
        const std::string head = line.substr(0, headEnd);
        const std::size_t headBlank = headEnd - 1;
        // Each alternative before a ';' becomes a line of its own, before
        // the line that keeps the last one.
        for (std::size_t semicolon = line.find(';', headEnd); semicolon != npos;
             semicolon = line.find(';', headEnd)) {
            std::string piece = head + " " + line.substr(headBlank, semicolon - headBlank);
            const std::string extra = preparedAlternative(piece);
            append(piece);
            if (!extra.empty()) append(extra);
            // The head keeps its closing blank, so that an alternative
            // written straight after the ';' does not run into the label.
            const std::size_t runEnd =
                std::min(line.find_first_not_of(';', semicolon), line.size());
            line.erase(headEnd, runEnd - headEnd);
        }
        const std::string extra = preparedAlternative(line);
        append(line);
        if (!extra.empty()) append(extra);
    }
    std::lock_guard<std::mutex> guard(Collocations.Lock);
    Collocations.Lines->swap(rebuilt);
}

void FactorCommaAlternatives(std::string& Line) {
    const std::size_t headEnd = Line.find(',') == npos ? npos : headLength(Line);
    if (headEnd != npos) {
        std::string head = Line.substr(0, headEnd);
        const std::size_t equals = std::min(Line.find('=', headEnd), Line.size());
        std::string tail = Line.substr(equals);
        const std::string pattern = Line.substr(headEnd, equals - headEnd);

        std::vector<std::string> items;
        for (std::size_t from = 0;;) {
            const std::size_t comma = pattern.find(',', from);
            items.push_back(TrimmedLineText(
                std::string_view(pattern).substr(from, comma == npos ? npos : comma - from)));
            if (comma == npos) break;
            from = comma + 1;
        }

        const std::string& first = items.front();
        if (first.find(' ') != npos) {
            const std::string_view firstView = first;
            const std::string lead = TrimmedLineText(firstView.substr(0, first.rfind(' ')));
            const std::string trail = TrimmedLineText(firstView.substr(first.find(' ') + 1));
            auto all = [&](auto test) { return std::all_of(items.begin(), items.end(), test); };
            if (all([&](const std::string& item) { return StartsWith(item, lead + " "); })) {
                // "to school,to work" -> "to" before the list "school,work".
                head += " " + lead + " ";
                for (std::string& item : items)
                    item = TrimmedLineText(DropLeft(item, static_cast<int>(lead.size()) + 1));
            } else if (all([&](const std::string& item) { return EndsWith(item, " " + trail); })) {
                tail = " " + trail + " " + tail;
                for (std::string& item : items)
                    item = TrimmedLineText(DropRight(item, static_cast<int>(trail.size()) + 1));
            }
        }

        std::string joined;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (k > 0) joined += ',';
            joined += items[k];
        }
        Line = head + " " + joined + " " + tail;
    }
    std::replace(Line.begin(), Line.end(), '|', ',');
}

void SplitTagAlternative(std::string& Line, std::string& Extra, std::string_view Word) {
    Extra.clear();
    const std::string word(Word);
    std::size_t pos = Line.find("," + word + " ");
    if (pos == npos) pos = Line.find("," + word + ",");
    if (pos == npos) {
        pos = Line.find(" " + word + ",");
        if (pos != npos) ++pos;
    }
    if (pos == npos) return;
    Extra = Line;
    Extra.erase(pos, word.size() + 1);
    const std::size_t blankBefore = Line.rfind(' ', pos);
    const std::size_t start = blankBefore == npos ? 0 : blankBefore + 1;
    const std::size_t end = std::min(Line.find(' ', pos), Line.size());
    Line.replace(start, end - start, word);
}

void LinkCollocationsToCategories(TTransSlownikKolokacji& Collocations,
                                  TTransSlownikKategorii& Categories) {
    for (int i = 0; i < Collocations.Count(); ++i) {
        const std::string original = Collocations.ReadLine(i);
        std::string line = original;
        const std::size_t underscore = line.find('_');
        if (underscore == npos) continue;
        std::size_t p = underscore;
        for (;;) {
            p = line.find_first_of("$=", p);
            // The translation after the '=' is never touched.
            if (p == npos || line[p] == '=') break;
            const std::size_t b = p;
            const std::size_t separator = line.find_last_of(" ,|", b - 1);
            const std::size_t start =
                std::max(separator == npos ? 0 : separator + 1, underscore + 1);
            const std::string name = line.substr(start, b + 1 - start);
            if (name.front() == '$' || isListed(name, kBuiltInNames)) {
                p = b + 1;
                continue;
            }
            std::string members;
            Categories.GetCategory(name, members);
            members = asPatternMembers(members);
            line.replace(start, name.size(), members);
            // The members are final: a '$' among them is not looked up again.
            p = start + members.size();
        }
        if (line != original) StoreLine(Collocations, i, line);
    }
}
