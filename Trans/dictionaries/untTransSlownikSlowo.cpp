/*
 * Turns one raw line of a bilingual dictionary into an entry: TTransSlownikSlowo::Parse takes off
 * headword, marks, phrases and comments, cuts what remains into sub-records, and each sub-record
 * cuts itself into meanings made of word groups. The parts come off in a fixed order, because
 * later steps assume the text of earlier ones has left the value. Once the tree stands, the entry
 * settles labels, numbers the groups and merges meanings that read alike. Delimiters come from the
 * TTransSlownik handed down through the calls, while the characters stripped from keys and words
 * depend on the globals AppId and Mode at the time of the call. CleanEntryText stands apart and
 * reduces a translation to plain words.
 */
#include "untTransSlownikSlowo.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <system_error>

#include "untCollation.h"
#include "untEngineText.h"
#include "untStaleApp.h"
#include "untTransSlownikiTypy.h"
#include "untWordLists.h"

namespace {

constexpr std::string_view kRestrictedMark = "(¤)"_e;
constexpr char kBlank = ' ';
constexpr char kSubjectFieldMark = '+';
constexpr char kCodeMark = '*';
// Bytes that end a label or a code and carry nothing of it.
constexpr char kLabelEndA = "†"_e[0];
constexpr char kLabelEndB = "‡"_e[0];
constexpr char kVariantShownByte = "±"_e[0];
constexpr char kMarkedLabelByte = "ř"_e[0];
constexpr char kGroupTagMark = "÷"_e[0];
// The constants above take element [0] of their literal, which is right only while _e yields a
// single byte per character. These checks stop the build if a literal ever arrives in a multi-byte
// encoding, where [0] would be just a lead byte.
static_assert(static_cast<unsigned char>(kLabelEndA) == 0x86);
static_assert(static_cast<unsigned char>(kLabelEndB) == 0x87);
static_assert(static_cast<unsigned char>(kVariantShownByte) == 0xB1);
static_assert(static_cast<unsigned char>(kMarkedLabelByte) == 0xF8);
static_assert(static_cast<unsigned char>(kGroupTagMark) == 0xF7);

// The starred qualifiers a Polish-source piece may carry where its label
// would stand; "*R" is kept as "*r".
constexpr std::string_view kPolishQualifiers = "<*t><*i><*r><*R><*T><*x><*y><*h><*C><*ř><*‰>"_e;

// Spanish-source labels that belong with a verb label "45" in front of them.
constexpr std::string_view kVerbLabelVariants[] = {"ş45"_e, "ž45"_e};

// The product and the two modes whose cells of the per-mode tables below are
// filled: web pages from Spanish into Polish, and back.
constexpr int kThisAppId = 9;

using main_format::charSetOf;
using main_format::isPolishSource;
using main_format::isSpanishSource;
using main_format::nextBlank;
using main_format::trimmed;

std::string collapsedBlanks(std::string_view s) { return ReplaceAll(s, "  ", " "); }

bool contains(std::string_view s, char ch) { return s.find(ch) != std::string_view::npos; }

// A byte trimming drops: the controls and the blank.
bool trimmedByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// An empty text counts as all trimmed, which GetContextText relies on for groups without prefix or
// suffix.
bool allTrimmed(std::string_view text) {
    for (char c : text)
        if (!trimmedByte(c)) return false;
    return true;
}

std::size_t skipBlanks(std::string_view s, std::size_t pos) {
    while (pos < s.size() && s[pos] == kBlank) ++pos;
    return pos;
}

// End of the span opened at Pos: just past its closing bracket, or the end
// of S when it is not closed.
std::size_t bracketSpanEnd(std::string_view s, std::size_t pos) {
    // The first closing bracket ends the span, since nesting is not counted: in "(a (b) c)" the
    // span opened at 0 ends just after "(b)". An unclosed bracket takes in the rest of the text,
    // so a loop that jumps to this result still moves forward.
    const std::size_t close = s.find(ClosingBracket(s[pos]), pos + 1);
    return close == std::string_view::npos ? s.size() : close + 1;
}

// End of a bracketed token opened at Pos: its closing bracket, then on to
// the next blank.
std::size_t bracketedTokenEnd(std::string_view s, std::size_t pos) {
    // Blanks inside the brackets do not end the token, but text glued to the closing bracket
    // belongs to it: "(a, b)x dom" read from 0 gives "(a, b)x".
    return nextBlank(s, bracketSpanEnd(s, pos));
}

std::string bracesAsParentheses(std::string s) {
    for (char& ch : s) {
        if (ch == '{') ch = '(';
        else if (ch == '}') ch = ')';
    }
    return s;
}

bool inSet(const CharSet& set, char ch) { return set[ByteIndex(ch)]; }

// Deletes the first occurrence of What; tells whether there was one.
bool eraseFirst(std::string& s, std::string_view what) {
    const std::size_t pos = s.find(what);
    if (pos == std::string::npos) return false;
    s.erase(pos, what.size());
    return true;
}

std::string withoutChars(std::string_view s, std::string_view chars) {
    return RemoveCharsInSet(s, charSetOf(chars));
}

// The head token of a sub-record piece as a label: no blanks, '#' or '_',
// and no trailing label-end bytes.
std::string cleanLabel(std::string_view token) {
    std::string label = withoutChars(token, " #_");
    // Only label-end bytes at the tail go, and they go repeatedly, so a run of them disappears;
    // one in the middle of the label stays here.
    while (!label.empty() && (label.back() == kLabelEndA || label.back() == kLabelEndB))
        label.pop_back();
    return label;
}

// Skipped spans of a meaning: the dictionary's and the mode's.
CharSet meaningSkipSet(const TTransSlownik& dictionary) {
    // Sub-records and meanings both ask for this set, so a span dropped while the piece is being
    // cut is treated the same way when a meaning is parsed on its own.
    return dictionary.SkippedBrackets | MeaningSkipChars();
}

// Text with every "<...>" tag resolved in favour of its content: a tag of
// blanks and '±' only disappears; any other tag takes the place of the word
// before it (of the word and its grammar code when that word is a code).
// '' when the text holds no tag.
std::string makeTagVariant(std::string_view text) {
    if (!contains(text, '<')) return "";
    std::string s(text);
    std::size_t pos = 0;
    while ((pos = s.find('<', pos)) != std::string::npos) {
        // Without a closing '>' the position is npos and onlyBlanks starts false, so an open tag
        // is resolved like one with content that runs to the end of the text.
        const std::size_t close = s.find('>', pos + 1);
        bool onlyBlanks = close != std::string::npos;
        for (std::size_t k = pos + 1; onlyBlanks && k < close; ++k)
            onlyBlanks = s[k] == kBlank || s[k] == kVariantShownByte;
        if (onlyBlanks) {
            // The position stays put, because the text after the removed tag has moved up to it
            // and may open another tag.
            s.erase(pos, close - pos + 1);
            continue;
        }
        // The closing bracket goes first: erasing the opening one earlier would shift every later
        // position, and close would point one byte too far.
        if (close != std::string::npos) s.erase(close, 1);
        s.erase(pos, 1);
        // The word before the tag, and the one before that when it is a code.
        std::size_t start = pos;
        // Traced on "dom *m <gmach>": without its brackets the text is "dom *m gmach" and start is
        // 7. The first round steps back over "*m" to 4, sees the star and goes on; the second
        // steps back over "dom" to 0 and stops. Erasing 0 to 7 leaves "gmach". In "dom <gmach>"
        // the first round already stops at "dom".
        for (int words = 0; words < 2; ++words) {
            while (start > 0 && s[start - 1] == kBlank) --start;
            while (start > 0 && s[start - 1] != kBlank) --start;
            if (start == pos || s[start] != kCodeMark) break;
        }
        s.erase(start, pos - start);
        pos = start;
    }
    // Drops what the loop leaves behind, such as a '>' that had no opening bracket and any '±'
    // inside a tag that was kept. With no '<' left, parsing the variant cannot produce a further
    // variant.
    return withoutChars(s, "<>±"_e);
}

// The subject-field code of an abbreviation, or -1 when the set cannot hold
// it.  A user's dictionary may carry any number in digits, so a code below
// 0 or above 255 is ignored, and so is a number too long for the code
// reader, which gives 0 for it.
int subjectFieldOf(std::string_view abbrev, const TTransSlownik& dictionary) {
    const int code = SubjectFieldCode(AppId, dictionary.SourceLanguage, abbrev);
    // The code becomes a bit index in Fields, so it has to lie within the size of the set before
    // anyone calls set() with it.
    if (code < 0 || code >= static_cast<int>(SubjectFieldSet().size())) return -1;
    // A zero is ambiguous: it may be a real code 0 or the reader's answer to a number it could not
    // hold. "0" and "000" are all zeros and stay 0, while "99999999999" has other digits and turns
    // into -1. An abbreviation that is not purely digits, apart from a leading sign, keeps its 0.
    if (code == 0) {
        std::string_view digits = abbrev;
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
        bool allDigits = !digits.empty();
        bool allZeros = true;
        for (char ch : digits) {
            allDigits = allDigits && IsDigitChar(ch);
            allZeros = allZeros && ch == '0';
        }
        if (allDigits && !allZeros) return -1;
    }
    return code;
}

// A list of texts copied element by element into a list of the same
// length, which keeps the storage of both.
void copyTexts(std::vector<std::string>& to, const std::vector<std::string>& from) {
    const std::size_t count = from.size();
    if (to.size() != count) {
        to = from;
        return;
    }
    // With equal lengths no element is created or destroyed, so each string can be refilled where
    // it stands.
    for (std::size_t i = 0; i < count; ++i) AssignText(to[i], from[i]);
}

// Every pair of blanks becomes one blank, in one pass (a run of four blanks
// keeps two).
std::string halvedBlankPairs(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        // Skips the second blank of the pair only; the one after it starts a new pair, so three
        // blanks become two and four become two.
        if (s[i] == kBlank && i + 1 < s.size() && s[i + 1] == kBlank) ++i;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Scanning helpers

CharSet main_format::charSetOf(std::string_view chars) {
    CharSet set;
    for (char ch : chars) set.set(ByteIndex(ch));
    return set;
}

std::string main_format::trimmed(std::string_view s) { return std::string(trimmedView(s)); }

// The result points into the storage of S and must not outlive it; trimmed() makes a copy for
// callers that go on to change or keep the text.
std::string_view main_format::trimmedView(std::string_view s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && trimmedByte(s[begin])) ++begin;
    while (end > begin && trimmedByte(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

std::size_t main_format::nextBlank(std::string_view s, std::size_t pos) {
    const std::size_t found = s.find(kBlank, pos);
    // A missing blank gives the length of S, so the last token needs no special case in the
    // callers.
    return found == std::string_view::npos ? s.size() : found;
}

bool main_format::isPolishSource(const TTransSlownik& dictionary) {
    return dictionary.SourceLanguage == kPolishLangIndex;
}

bool main_format::isSpanishSource(const TTransSlownik& dictionary) {
    return dictionary.SourceLanguage == kSpanishLangIndex;
}

std::string main_format::strippedKey(std::string_view text) {
    // The order matters: deleting a character that stood between two blanks leaves a pair of
    // blanks, so the pairs are collapsed after the stripping and the ends trimmed last. In Polish
    // to Spanish mode "a @ b" becomes "a  b" and then "a b".
    return trimmed(collapsedBlanks(RemoveCharsInSet(text, EntryKeyStripChars())));
}

// ---------------------------------------------------------------------------
// The mode tables

CharSet EntryKeyStripChars() {
    // The mode tables are worked out on each call from AppId and Mode, so an entry parsed before a
    // mode change keeps the result of the old mode. For any other product the empty set means that
    // nothing is stripped.
    if (AppId != kThisAppId) return {};
    if (Mode == AppMode::SpanishToPolish) return charSetOf("[]");
    if (Mode == AppMode::PolishToSpanish) return charSetOf("<>{}@");
    return {};
}

// These characters open spans that are dropped with their content, unlike the sets above and
// below, whose characters are deleted one by one while the text around them stays.
CharSet MeaningSkipChars() {
    if (AppId == kThisAppId && Mode == AppMode::SpanishToPolish) return charSetOf("{");
    return {};
}

CharSet WordStripChars() {
    if (AppId != kThisAppId) return {};
    if (Mode == AppMode::SpanishToPolish) return charSetOf("šž±µş÷ţ"_e);
    if (Mode == AppMode::PolishToSpanish) return charSetOf("{}@†‰¤µß÷"_e);
    return {};
}

// ---------------------------------------------------------------------------
// Government items

int TTransSlownikRekcja::GetCode() const {
    // Reads the case of the target side only. Digits are checked first so that a sign or stray
    // letter gives -1 instead of a partial number: "4" gives 4, while "4a" and an empty case give
    // -1.
    const std::string_view text = TargetCase;
    if (text.empty()) return -1;
    for (char ch : text)
        if (!IsDigitChar(ch)) return -1;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still overflow an int; from_chars then reports an error and the item counts
    // as having no code.
    if (error != std::errc() || end != text.data() + text.size()) return -1;
    return value;
}

// Splits an item such as "na4:zpowodu2" at its first colon into source and target. The source
// gives "na" and "4", the target "zpowodu" and "2", and for a Polish target the preposition is
// then written "z powodu". Without a colon the whole text is the target and both source fields end
// up empty.
void TTransSlownikRekcja::Parse(std::string_view text, const TTransSlownik& dictionary) {
    std::string_view source;
    std::string_view target = text;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        source = text.substr(0, colon);
        target = text.substr(colon + 1);
    }
    const auto split = [](std::string_view part, std::string& preposition, std::string& grammarCase) {
        std::size_t digit = 0;
        while (digit < part.size() && !IsDigitChar(part[digit])) ++digit;
        // Everything before the first digit is the preposition and everything from it on is the
        // case. A part without digits therefore has an empty case, and one that starts with a
        // digit has an empty preposition.
        preposition = std::string(part.substr(0, digit));
        grammarCase = std::string(part.substr(digit));
    };
    split(source, SourcePreposition, SourceCase);
    split(target, TargetPreposition, TargetCase);
    // The dictionaries write two-word Polish prepositions without their blank.
    if (dictionary.TargetLanguage == kPolishLangIndex) {
        // Compared after the split, when the case digits are already gone; the raw token
        // "zpowodu2" would not match.
        if (TargetPreposition == "zpowodu") TargetPreposition = "z powodu";
        else if (TargetPreposition == "zestrony") TargetPreposition = "ze strony";
    }
}

void TTransSlownikRekcja::Assign(const TTransSlownikRekcja& other) {
    AssignText(SourcePreposition, other.SourcePreposition);
    AssignText(TargetPreposition, other.TargetPreposition);
    AssignText(SourceCase, other.SourceCase);
    AssignText(TargetCase, other.TargetCase);
}

int TTransSlownikRekcje::Parse(std::string_view text, const TTransSlownik& dictionary) {
    auto item = std::make_unique<TTransSlownikRekcja>();
    item->Parse(text, dictionary);
    return append(std::move(item));
}

// ---------------------------------------------------------------------------
// Phrases

void TTransSlownikZwrot::Assign(const TTransSlownikZwrot& other) {
    Phrase = other.Phrase;
    Label = other.Label;
    Text = other.Text;
}

// Accepts the phrase with or without its leading mark. The value extracted from it is split at its
// first blank: "n kot" gives the label "n" and the text "kot", a value without a blank is all
// label, and one that begins with a blank has no label.
int TTransSlownikZwroty::Parse(std::string_view phraseText, const TTransSlownik& dictionary) {
    if (!phraseText.empty() && dictionary.PhraseMark != '\0' &&
        phraseText.front() == dictionary.PhraseMark)
        phraseText.remove_prefix(1);
    auto phrase = std::make_unique<TTransSlownikZwrot>();
    dictionary.ExtractKey(phraseText, phrase->Phrase);
    std::string value;
    dictionary.ExtractValue(phraseText, value);
    const std::size_t blank = value.find(kBlank);
    if (blank == std::string::npos) {
        phrase->Label = value;
    } else if (blank > 0) {
        phrase->Label = value.substr(0, blank);
        phrase->Text = value.substr(blank + 1);
    } else {
        phrase->Text = value;
    }
    return append(std::move(phrase));
}

// ---------------------------------------------------------------------------
// Meanings

int TTransSlownikZnaczenie::AddWordSlot() {
    // The five lists are parallel: entry i of each belongs to the same word group. They have to
    // grow together here, because the getters check an index against one count and then use it on
    // whichever list they need.
    Words.emplace_back();
    Codes.emplace_back();
    Prefixes.emplace_back();
    Suffixes.emplace_back();
    Extras.emplace_back();
    return WordCount() - 1;
}

std::string TTransSlownikZnaczenie::GetWord(int i) const {
    return i >= 0 && i < WordCount() ? Words[static_cast<std::size_t>(i)] : std::string();
}

std::string TTransSlownikZnaczenie::GetCode(int i) const {
    return i >= 0 && i < WordCount() ? Codes[static_cast<std::size_t>(i)] : std::string();
}

void TTransSlownikZnaczenie::SetCode(int i, std::string_view code) {
    if (i >= 0 && i < WordCount()) Codes[static_cast<std::size_t>(i)] = std::string(code);
}

// Every translation of every reading becomes a candidate through this, so
// the word and the code are trimmed in place rather than joined into a
// passing string first.
std::string TTransSlownikZnaczenie::GetWordWithCode(int i) const {
    // Gives what trimming the word, a blank and the code joined together would give. Only the
    // outer ends are trimmed, so the start of the word and the end of the code are found first and
    // the result is built at its final size.
    if (i < 0 || i >= WordCount()) return std::string();
    const std::string& word = Words[static_cast<std::size_t>(i)];
    const std::string& code = Codes[static_cast<std::size_t>(i)];
    std::size_t begin = 0;
    while (begin < word.size() && trimmedByte(word[begin])) ++begin;
    std::size_t end = code.size();
    while (end > 0 && trimmedByte(code[end - 1])) --end;
    if (begin == word.size()) {
        // Nothing but the code is left.
        std::size_t from = 0;
        while (from < end && trimmedByte(code[from])) ++from;
        return code.substr(from, end - from);
    }
    if (end == 0) {
        // The loop needs no lower bound: the word holds a kept character at begin, so it stops
        // there at the latest.
        std::size_t last = word.size();
        while (trimmedByte(word[last - 1])) --last;
        return word.substr(begin, last - begin);
    }
    const std::size_t wordLength = word.size() - begin;
    // For "dom" and "*4" this makes 3 + 1 + 2 = 6 blanks; the word fills places 0 to 2, the code 4
    // and 5, and the untouched blank at 3 separates them.
    std::string part(wordLength + 1 + end, kBlank);
    std::copy_n(word.begin() + static_cast<std::ptrdiff_t>(begin), wordLength, part.begin());
    std::copy_n(code.begin(), end, part.begin() + static_cast<std::ptrdiff_t>(wordLength + 1));
    return part;
}

std::string TTransSlownikZnaczenie::GetText() const {
    // Most translations are one word: the blank after it goes in the
    // trimming, which leaves the word trimmed.
    if (Words.size() == 1) return trimmed(Words.front());
    std::string text;
    for (const std::string& word : Words) {
        text += word;
        text += ' ';
    }
    return trimmed(text);
}

// This is also the key by which TTransSlownikSlowo::Parse recognises equal meanings. Prefixes,
// words and suffixes count; codes, extras and government do not, so adding one of them here would
// change which meanings get merged.
std::string TTransSlownikZnaczenie::GetFullText() const {
    std::string text;
    for (std::size_t i = 0; i < Words.size(); ++i)
        text += trimmed(Prefixes[i] + " " + Words[i] + " " + Suffixes[i]) + " ";
    return trimmed(text);
}

std::string TTransSlownikZnaczenie::GetContextText() const {
    // Most translations have neither prefixes nor suffixes: answer those
    // without building the blank-joined text.
    const std::size_t count = Words.size();
    // The lists are compared in length before being indexed, so the shortcut is taken only when
    // each word has its prefix and suffix slot.
    if (Prefixes.size() >= count && Suffixes.size() >= count) {
        bool empty = true;
        for (std::size_t i = 0; i < count && empty; ++i)
            empty = allTrimmed(Prefixes[i]) && allTrimmed(Suffixes[i]);
        if (empty) return std::string();
    }
    std::string text;
    for (std::size_t i = 0; i < Words.size(); ++i) text += Prefixes[i] + " " + Suffixes[i] + " ";
    return trimmed(text);
}

// Owner is left alone, because Parse calls this first and still needs the list in order to add a
// tag variant to it.
void TTransSlownikZnaczenie::Clear() {
    Words.clear();
    Codes.clear();
    Prefixes.clear();
    Suffixes.clear();
    Extras.clear();
    Government.Clear();
    Fields.reset();
    Plus = false;
    Added = false;
    HiddenVariant = false;
    ShownVariant = false;
    Hidden = false;
}

void TTransSlownikZnaczenie::Assign(const TTransSlownikZnaczenie& other) {
    // Copies everything but Owner: the copy belongs to its own list, and whoever places it there
    // sets the pointer, as AddCopy and the list's Assign do.
    if (&other == this) return;
    // The five lists run parallel: when they are as long as Other's, one
    // pass copies them all.
    const std::size_t count = other.Words.size();
    const auto sized = [count](const TTransSlownikZnaczenie& m) {
        return m.Words.size() == count && m.Codes.size() == count && m.Prefixes.size() == count &&
               m.Suffixes.size() == count && m.Extras.size() == count;
    };
    if (sized(*this) && sized(other)) {
        for (std::size_t i = 0; i < count; ++i) {
            AssignText(Words[i], other.Words[i]);
            AssignText(Codes[i], other.Codes[i]);
            AssignText(Prefixes[i], other.Prefixes[i]);
            AssignText(Suffixes[i], other.Suffixes[i]);
            AssignText(Extras[i], other.Extras[i]);
        }
    } else {
        copyTexts(Words, other.Words);
        copyTexts(Codes, other.Codes);
        copyTexts(Prefixes, other.Prefixes);
        copyTexts(Suffixes, other.Suffixes);
        copyTexts(Extras, other.Extras);
    }
    Government.Assign(other.Government);
    Fields = other.Fields;
    Plus = other.Plus;
    Added = other.Added;
    HiddenVariant = other.HiddenVariant;
    ShownVariant = other.ShownVariant;
    Hidden = other.Hidden;
}

void TTransSlownikZnaczenie::Parse(std::string_view text, bool hiddenVariant, bool shownVariant,
                                   const TTransSlownik& dictionary) {
    Clear();
    HiddenVariant = hiddenVariant;
    ShownVariant = shownVariant;

    std::string s(text);
    if (isSpanishSource(dictionary) && contains(s, '<')) {
        const std::string variant = makeTagVariant(s);
        // The meaning already stands in the list when it is parsed, so the variant lands after it.
        // The variant is read from the full text, before the tags are removed from this meaning,
        // which goes on without them. A meaning without an owner gets no variant.
        if (!variant.empty() && Owner != nullptr) {
            const bool shown = contains(s, kVariantShownByte);
            // A '±' anywhere in the text makes the variant a shown one, otherwise it is hidden;
            // exactly one of the two flags is set.
            Owner->AddParsed(variant, !shown, shown, dictionary);
        }
        RemoveBracketed(s, charSetOf("<"));
    }

    const CharSet skipped = meaningSkipSet(dictionary);
    const CharSet& context = dictionary.ContextBrackets;
    const CharSet& extra = dictionary.ExtraBrackets;
    const char governmentMark = dictionary.GovernmentMark;
    CharSet codeStrip = dictionary.ExpansionStripChars;
    // The star has to survive the stripping, since a stored code keeps it as its first character.
    codeStrip.reset(ByteIndex(kCodeMark));
    const CharSet wordStrip = WordStripChars();

    std::size_t pos = 0;
    // Each round must consume at least one character or the loop would hang. The earlier branches
    // jump past a span or token. A word group is reached only by a character that one of its slots
    // accepts: a context bracket as prefix, a star as code, an extra bracket as extra, anything
    // else as the word.
    while ((pos = skipBlanks(s, pos)) < s.size()) {
        const char ch = s[pos];
        if (inSet(skipped, ch)) {
            pos = bracketSpanEnd(s, pos);
            continue;
        }
        if (ch == kSubjectFieldMark) {
            const std::size_t end = nextBlank(s, pos);
            const std::string_view token = std::string_view(s).substr(pos, end - pos);
            // A lone '+' sets Plus, but not on variants; '+' with text glued to it names a subject
            // field, and a code that cannot be stored is passed over silently.
            if (token.size() == 1) {
                if (!HiddenVariant && !ShownVariant) Plus = true;
            } else {
                const int code = subjectFieldOf(token.substr(1), dictionary);
                if (code >= 0) Fields.set(static_cast<std::size_t>(code));
            }
            pos = end;
            continue;
        }
        if (governmentMark != '\0' && ch == governmentMark) {
            const std::size_t end = nextBlank(s, pos);
            // A mark standing alone before a blank carries no item and is only skipped.
            if (end > pos + 1) Government.Parse(std::string_view(s).substr(pos + 1, end - pos - 1), dictionary);
            pos = end;
            continue;
        }

        // A word group: [prefix] [word] [*code] [extra] [suffix].
        const std::size_t k = static_cast<std::size_t>(AddWordSlot());
        // Cuts the token that ends at End and moves on to the next non-blank character, so each
        // slot test below looks at the start of the following token. The bounds are checked before
        // every test because any token may be the last.
        const auto take = [&](std::size_t end) {
            std::string token = s.substr(pos, end - pos);
            pos = skipBlanks(s, end);
            return token;
        };
        if (inSet(context, s[pos])) Prefixes[k] = bracesAsParentheses(take(bracketedTokenEnd(s, pos)));
        if (pos < s.size()) {
            const char c = s[pos];
            // After a prefix the next token may belong to no word at all. In "(a) +x" the word
            // stays empty, the group closes with its prefix only, and the outer loop picks up
            // "+x".
            if (c != kSubjectFieldMark && c != kCodeMark && !(governmentMark != '\0' && c == governmentMark) &&
                !inSet(context, c) && !inSet(extra, c)) {
                Words[k] = take(nextBlank(s, pos));
                DeleteCharsInSet(Words[k], wordStrip);
            }
        }
        if (pos < s.size() && s[pos] == kCodeMark) {
            Codes[k] = take(nextBlank(s, pos));
            DeleteCharsInSet(Codes[k], codeStrip);
        }
        if (pos < s.size() && inSet(extra, s[pos])) Extras[k] = take(bracketedTokenEnd(s, pos));
        if (pos < s.size() && inSet(context, s[pos]))
            Suffixes[k] = bracesAsParentheses(take(bracketedTokenEnd(s, pos)));
    }

    // After parsing, Fields holds at least one bit: a meaning that names no field, or only
    // unusable ones, counts under code 0.
    if (Fields.none()) Fields.set(0);
}

int TTransSlownikZnaczenia::AddParsed(std::string_view text, bool hiddenVariant, bool shownVariant,
                                      const TTransSlownik& dictionary) {
    auto meaning = std::make_unique<TTransSlownikZnaczenie>();
    meaning->Owner = this;
    TTransSlownikZnaczenie* parsed = meaning.get();
    // Appended before it is parsed, so that variants made during parsing come after it and the
    // returned index is that of the meaning itself. The raw pointer stays good while the list
    // grows, because the list holds pointers to separately allocated meanings.
    const int index = append(std::move(meaning));
    if (!text.empty()) parsed->Parse(text, hiddenVariant, shownVariant, dictionary);
    return index;
}

int TTransSlownikZnaczenia::AddCopy(const TTransSlownikZnaczenie& meaning) {
    auto copy = std::make_unique<TTransSlownikZnaczenie>();
    copy->Owner = this;
    copy->Assign(meaning);
    return append(std::move(copy));
}

// The target index is counted before the removal, and Count() means the end. Moving 0 to 3 in a,
// b, c, d takes out a, lowers the target to 2 and gives b, c, a, d. Equal or out-of-range indexes
// change nothing and return false.
bool TTransSlownikZnaczenia::Move(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to > Count() || from == to) return false;
    auto item = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    if (to > from) --to;
    items_.insert(items_.begin() + to, std::move(item));
    return true;
}

void TTransSlownikZnaczenia::Assign(const TTransSlownikZnaczenia& other) {
    assignCopies(other);
    // The copies have to point at this list; otherwise parsing one again would add its variant to
    // some other list.
    for (const auto& meaning : items_) meaning->Owner = this;
}

// ---------------------------------------------------------------------------
// Sub-records

void TTransSlownikPodrekord::Assign(const TTransSlownikPodrekord& other) {
    AssignText(Label, other.Label);
    AssignText(GroupTag, other.GroupTag);
    AssignText(Qualifier, other.Qualifier);
    Marked = other.Marked;
    Meanings.Assign(other.Meanings);
}

void TTransSlownikPodrekord::Parse(std::string_view piece, std::string_view inheritedLabel,
                                   const TTransSlownik& dictionary) {
    std::string s(piece);
    // A piece made only of '#' gives npos here, which erases everything and leaves an empty label
    // and no meanings.
    s.erase(0, s.find_first_not_of('#'));

    // The head token is the label; a piece that starts with a blank has none,
    // and a piece without a blank is all label.
    const std::size_t blank = s.find(kBlank);
    if (blank != 0) {
        Label = cleanLabel(std::string_view(s).substr(0, blank == std::string::npos ? s.size() : blank));
        DeleteCharsInSet(Label, dictionary.ExpansionStripChars);
        Label = TrimSet(Label, charSetOf("†‡"_e));
        if (dictionary.LabelMark != '\0') Label = withoutChars(Label, std::string(1, dictionary.LabelMark));
    }
    s.erase(0, blank == std::string::npos ? s.size() : blank + 1);

    if (isPolishSource(dictionary)) {
        // A qualifier stands where the label would, so it moves to Qualifier and the record takes
        // the label of the last label piece, just as a record with no label of its own does.
        if (IsInWordList(Label, kPolishQualifiers)) {
            Qualifier = Label == "*R" ? std::string("*r") : Label;
            Label = std::string(inheritedLabel);
        } else if (Label.empty()) {
            Label = std::string(inheritedLabel);
        }
        // Tested after inheritance, so a record that takes over a marked label is marked as well.
        Marked = contains(Label, kMarkedLabelByte);
    }

    // Meanings are cut at separators that stand outside context and extra
    // brackets, so "(a, b) dom" stays one meaning.
    const CharSet separators = charSetOf("#,;|¦"_e);
    const CharSet brackets = dictionary.ContextBrackets | dictionary.ExtraBrackets;
    const CharSet skipped = meaningSkipSet(dictionary);
    // The rest of the piece is a view that moves on past each meaning, so
    // the piece is read once however many meanings it holds.
    const std::string whole = trimmed(s);
    std::string_view rest = whole;
    while (!rest.empty()) {
        std::size_t pos = 0;
        // An opening bracket is jumped over whole, so separators inside it are not seen; one that
        // is not closed carries the meaning to the end of the piece.
        while (pos < rest.size() && !inSet(separators, rest[pos]))
            pos = inSet(brackets, rest[pos]) ? bracketSpanEnd(rest, pos) : pos + 1;
        std::string text(rest.substr(0, pos));
        RemoveBracketed(text, skipped);
        text = trimmed(text);
        // Two separators in a row, or a meaning made only of skipped spans, leave an empty text,
        // which adds nothing.
        if (!text.empty()) Meanings.AddParsed(text, false, false, dictionary);
        rest.remove_prefix(pos < rest.size() ? pos + 1 : pos);
        while (!rest.empty() && ByteIndex(rest.front()) <= 0x20) rest.remove_prefix(1);
        while (!rest.empty() && ByteIndex(rest.back()) <= 0x20) rest.remove_suffix(1);
    }
}

int TTransSlownikPodrekordy::AddParsed(std::string_view piece, std::string_view inheritedLabel,
                                       const TTransSlownik& dictionary) {
    auto record = std::make_unique<TTransSlownikPodrekord>();
    // With neither piece nor label the record is appended blank, which gives callers an empty
    // sub-record to fill.
    if (!piece.empty() || !inheritedLabel.empty()) record->Parse(piece, inheritedLabel, dictionary);
    return append(std::move(record));
}

void TTransSlownikPodrekordy::Assign(const TTransSlownikPodrekordy& other, std::size_t limit) {
    assignCopies(other, limit);
}

// ---------------------------------------------------------------------------
// Entries

TTransSlownikSlowo::TTransSlownikSlowo() : Kind(dkMain) {}

TTransSlownikSlowo::TTransSlownikSlowo(std::uint8_t kind) : Kind(kind) {}

// Row and Kind are kept: they do not come from the line, so parsing an entry again must not lose
// them.
void TTransSlownikSlowo::Clear() {
    Headword.clear();
    BracketPart.clear();
    Comment.clear();
    TailText.clear();
    MarkerWord.clear();
    SubRecords.Clear();
    Phrases.Clear();
    NameFlags.reset();
    Restricted = false;
}

void TTransSlownikSlowo::Assign(const TTransSlownikSlowo& other, std::size_t subRecordLimit) {
    AssignText(Headword, other.Headword);
    Row = other.Row;
    AssignText(BracketPart, other.BracketPart);
    AssignText(Comment, other.Comment);
    AssignText(TailText, other.TailText);
    AssignText(MarkerWord, other.MarkerWord);
    SubRecords.Assign(other.SubRecords, subRecordLimit);
    Phrases.Assign(other.Phrases);
    NameFlags = other.NameFlags;
    Restricted = other.Restricted;
    Kind = other.Kind;
}

void TTransSlownikSlowo::Parse(std::string_view line, bool parsePhrases,
                               const TTransSlownik& dictionary) {
    Clear();

    std::string value;
    const std::size_t separator = line.find(dictionary.Separator);
    if (separator == std::string_view::npos) {
        // A line without a separator is all value, and the headword stays empty.
        value = std::string(line);
    } else {
        Headword = main_format::strippedKey(trimmed(line.substr(0, separator)));
        value = std::string(line.substr(separator + 1));
    }

    const bool polish = isPolishSource(dictionary);
    if (polish && eraseFirst(value, kRestrictedMark)) Restricted = true;

    const std::string& marker = dictionary.MarkerText;
    if (!marker.empty()) {
        // Takes out each marker together with the word glued to it. With a marker "@@", "a @@bc d"
        // gives MarkerWord "bc" and leaves "a  d"; with several markers the last word wins. Each
        // round removes at least the marker itself, hence the check that it is not empty.
        std::size_t pos;
        while ((pos = value.find(marker)) != std::string::npos) {
            value.erase(pos, marker.size());
            const std::size_t end = nextBlank(value, pos);
            MarkerWord = value.substr(pos, end - pos);
            value.erase(pos, end - pos);
        }
    }

    // Phrases stand at the end of the value, each opened by the phrase mark.
    const char phraseMark = dictionary.PhraseMark;
    if (phraseMark != '\0') {
        std::size_t pos = value.find(phraseMark);
        if (!parsePhrases) {
            // Cutting at the first mark is enough, as all text after it belongs to phrases.
            if (pos != std::string::npos) value.erase(pos);
        } else {
            while (pos != std::string::npos) {
                std::size_t end = value.find(phraseMark, pos + 1);
                if (end == std::string::npos) end = value.size();
                // Phrases leave the value before comments and sub-records are looked for, so
                // braces, commas and label marks inside a phrase are handed on with it and do not
                // cut up the entry.
                Phrases.Parse(std::string_view(value).substr(pos, end - pos), dictionary);
                value.erase(pos, end - pos);
                pos = value.find(phraseMark);
            }
        }
    }

    if (polish) {
        std::size_t open;
        while ((open = value.find('{')) != std::string::npos) {
            const std::size_t close = value.find('}', open + 1);
            if (close == std::string::npos) break;
            // Several comments are joined with nothing between them. An unclosed brace ends the
            // search and stays in the value.
            Comment += value.substr(open + 1, close - open - 1);
            value.erase(open, close - open + 1);
        }
    }

    // Pieces between label marks; a Polish-source piece without any inner
    // blank is a label for the pieces after it.
    const char labelMark = dictionary.LabelMark;
    std::string label;
    std::size_t start = 0;
    // The bound includes the length itself: a value that ends with a label mark yields one last
    // empty piece, which is skipped. Without a label mark the whole value is a single piece.
    while (start <= value.size()) {
        std::size_t end = labelMark == '\0' ? std::string::npos : value.find(labelMark, start);
        if (end == std::string::npos) end = value.size();
        const std::string_view piece = std::string_view(value).substr(start, end - start);
        const std::string text = trimmed(piece);
        if (!text.empty()) {
            // The leading blank decides between a label and a single-word translation. With '$' as
            // label mark, "$n$ casa" has the pieces "", "n" and " casa": "n" becomes the label,
            // and " casa" becomes a sub-record that inherits it.
            if (polish && piece.front() != kBlank && !contains(text, kBlank)) {
                label = withoutChars(text, "#");
            } else {
                SubRecords.AddParsed(piece, label, dictionary);
            }
        }
        start = end + 1;
    }

    // Labels are settled before the numbering, which compares them. Merging of verb sub-records
    // also comes before the search for duplicates, because that search looks within one sub-record
    // and would miss equal meanings still held by two.
    NormalizePartsOfSpeech();
    if (isSpanishSource(dictionary)) NormalizeTags();
    NumberSubRecords();

    // Meanings that read the same are one meaning, kept where it first
    // stands; grammar codes do not count, so of two that differ only in
    // their codes the first stays.
    for (int r = 0; r < SubRecords.Count(); ++r) {
        TTransSlownikZnaczenia& meanings = SubRecords.GetItem(r)->Meanings;
        std::unordered_map<std::string, TTransSlownikZnaczenie*> firstByText;
        for (int j = 0; j < meanings.Count();) {
            TTransSlownikZnaczenie* meaning = meanings.GetItem(j);
            // The stored pointers stay valid throughout, since only the later duplicate is
            // deleted. The index does not advance after a deletion, because the next meaning has
            // moved into its place.
            const auto [first, isNew] = firstByText.try_emplace(meaning->GetFullText(), meaning);
            if (isNew) {
                ++j;
                continue;
            }
            // The survivor takes over the subject fields and the plus of the duplicate; whatever
            // else the duplicate held goes with it.
            first->second->Fields |= meaning->Fields;
            if (meaning->Plus) first->second->Plus = true;
            meanings.Delete(j);
        }
    }
}

void TTransSlownikSlowo::RemoveHiddenMeanings() {
    for (int r = 0; r < SubRecords.Count(); ++r) {
        TTransSlownikZnaczenia& meanings = SubRecords.GetItem(r)->Meanings;
        // Runs backwards so that a deletion shifts only meanings already looked at. A sub-record
        // that loses all its meanings stays in the entry.
        for (int i = meanings.Count() - 1; i >= 0; --i)
            if (meanings.GetItem(i)->Hidden) meanings.Delete(i);
    }
}

bool TTransSlownikSlowo::HasHiddenMeanings() const {
    for (int r = 0; r < SubRecords.Count(); ++r) {
        const TTransSlownikZnaczenia& meanings = SubRecords.GetItem(r)->Meanings;
        for (int i = 0; i < meanings.Count(); ++i)
            if (meanings.GetItem(i)->Hidden) return true;
    }
    return false;
}

void TTransSlownikSlowo::NormalizePartsOfSpeech() {
    // Only Polish-source pieces carry qualifiers, so this is a no-op for a
    // Spanish source.
    for (int i = 1; i < SubRecords.Count(); ++i) {
        // Going forward lets a label pass through a run of records: one filled from its neighbour
        // can fill the next. The first record has no neighbour before it and is left as it is.
        TTransSlownikPodrekord* record = SubRecords.GetItem(i);
        if (record->Label.empty() && !record->Qualifier.empty())
            record->Label = SubRecords.GetItem(i - 1)->Label;
    }
}

void TTransSlownikSlowo::NormalizeTags() {
    for (int i = 0; i < SubRecords.Count(); ++i) {
        TTransSlownikPodrekord* record = SubRecords.GetItem(i);
        if (record->Label == "V") record->Label = "45";
    }
    // Verb sub-records after a first verb sub-record join it.
    const auto startsWith = [](const std::string& s, std::string_view chars) {
        // Tests the first character against a set of characters, not a prefix: startsWith(label,
        // "45") is true for a label that begins with 4 or with 5.
        return !s.empty() && contains(chars, s.front());
    };
    for (int j = 1; j < SubRecords.Count();) {
        // Read again on each round, because a merge may have changed the label of record 0. With
        // labels "4", "5", "4" the first merge gives "45", and the second compares against that
        // and keeps it.
        const std::string first = SubRecords.GetItem(0)->Label;
        const std::string label = SubRecords.GetItem(j)->Label;
        const bool verbLabel = startsWith(label, "45") || label == kVerbLabelVariants[0] ||
                               label == kVerbLabelVariants[1];
        if (!verbLabel || !startsWith(first, "45V")) {
            ++j;
            continue;
        }
        std::string newLabel;
        if (first.front() == 'V')
            newLabel = withoutChars(label, "žş"_e);
        else if ((first.front() == '4' && startsWith(label, "5")) ||
                 (first.front() == '5' && startsWith(label, "4")))
            newLabel = "45";
        else
            newLabel = first;
        // The merge deletes record j, so j stays where it is and next names the record that moved
        // up.
        MergeSubRecords(0, j, newLabel);
    }
}

void TTransSlownikSlowo::NumberSubRecords() {
    int group = 1;
    for (int i = 0; i < SubRecords.Count(); ++i) {
        TTransSlownikPodrekord* record = SubRecords.GetItem(i);
        // Only neighbours are compared, so a label that returns later opens a new group: n, n, m,
        // n become ÷1, ÷1, ÷2, ÷3.
        if (i > 0 && record->Label != SubRecords.GetItem(i - 1)->Label) ++group;
        record->GroupTag = std::string(1, kGroupTagMark) + std::to_string(group);
    }
}

void TTransSlownikSlowo::MergeSubRecords(int target, int source, std::string_view newLabel) {
    TTransSlownikPodrekord* to = SubRecords.GetItem(target);
    TTransSlownikPodrekord* from = SubRecords.GetItem(source);
    if (to == nullptr || from == nullptr || to == from) return;
    // The meanings are copied so that each copy gets the target list as its owner; the originals
    // go with the source record, as do its qualifier and marks. An empty new label keeps the
    // target's own. Indexes above source shift down by one afterwards.
    for (int i = 0; i < from->Meanings.Count(); ++i) to->Meanings.AddCopy(*from->Meanings.GetItem(i));
    if (!newLabel.empty()) to->Label = std::string(newLabel);
    SubRecords.Delete(source);
}

// ---------------------------------------------------------------------------

void CleanEntryText(std::string_view text, std::uint8_t langCode, bool removeBrackets,
                    std::string& res, bool keepStars) {
    // Only the Spanish row of the two tables is filled: the callers clean the
    // Spanish translations of Polish words.
    const bool spanish = langCode == kLangCodeSpanish;
    // For other languages both sets are empty, so only blanks are tidied.
    const CharSet brackets = spanish ? charSetOf("(<[{") : CharSet();
    const CharSet cuts = spanish ? charSetOf("#,;|¦$*+"_e) : CharSet();

    // Working on a copy leaves Text untouched until the result is ready, so a caller may pass a
    // view of Res itself.
    std::string s(text);
    if (removeBrackets) RemoveBracketed(s, brackets);
    std::size_t pos = 0;
    while (pos < s.size()) {
        if (!inSet(cuts, s[pos])) {
            ++pos;
        } else if (keepStars && s[pos] == kCodeMark) {
            // A kept star token is stepped over whole, together with any cut character inside it:
            // "casa *f, x" comes out unchanged.
            pos = nextBlank(s, pos);
        } else {
            // Erases from the cut character to the next blank, not the character alone:
            // "casa,grande" becomes "casa", while "casa, grande" becomes "casa grande". The
            // position then stands on that blank or at the end.
            s.erase(pos, nextBlank(s, pos) - pos);
        }
    }
    // Erased tokens leave the blanks on both sides of them standing together, so pairs are reduced
    // before the ends are trimmed: "casa *f grande" passes through "casa  grande" to "casa
    // grande".
    res = trimmed(halvedBlankPairs(s));
}
