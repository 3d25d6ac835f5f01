/*
 * Turns readable dictionary text into sorted, scrambled stored files and back. A file's extension
 * picks a row of kFileFormats, which gives the scramble kind, the separator a line must hold and
 * the dictionary object that cuts its keys. When encoding, EncodeSourceText checks the name
 * against that row, ReadableToEngineLines maps characters to engine bytes, and sortStoredLines
 * scrambles the lines and orders them by key; StoredFileText then joins them. Decoding splits the
 * stored text, unscrambles each line and picks readable characters, but leaves the lines in stored
 * order. Results go to the caller's output only after every check has passed.
 */
#include "untDictBuild.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numeric>
#include <optional>
#include <sstream>
#include <unordered_set>

#include "untCollation.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untUtils.h"

namespace {

constexpr char16_t kControlPictures = 0x2400;  // U+2400 + n pictures byte n
constexpr char kMainLabelMark = '#';
constexpr char kMainItemSeparator = ';';
constexpr char kMainPhraseMark = "×"_e[0];
constexpr char kMainGovernmentMark = '$';

std::unique_ptr<TTransSlownik> mainFormat(std::uint8_t kind, std::uint8_t lang) {
    const CharSet none;
    return std::make_unique<TTransSlownikGlowny>(kind, skMainDictionary, lang, lang, '_',
                                                 kMainLabelMark, kMainItemSeparator,
                                                 kMainPhraseMark, kMainGovernmentMark, "", none,
                                                 none, none, none, none);
}

// The class that searches each kind of dictionary file: a file is sorted on
// the keys that class cuts, with the collation it compares them in, or the
// halving of the search would miss lines.  Each kind is scrambled with its
// own key row.  RequiredSeparator: a line without it has no key the search
// can find.  AllEqualKeysFound: the search collects every line of an equal
// key (word forms, collocations); elsewhere it finds the first one only.
struct FileFormat {
    // Without the dot, and compared byte for byte, so "SG" does not match "sg".
    std::string_view Extension;
    int ScrambleKind;
    char RequiredSeparator;  // 0: none
    bool AllEqualKeysFound;
    // A plain function pointer: the lambdas of the table capture nothing and so convert to it,
    // which lets the table be constexpr. Each call makes a fresh object that the caller owns.
    std::unique_ptr<TTransSlownik> (*Make)(std::uint8_t lang);
};
constexpr FileFormat kFileFormats[] = {
    {"sg", skMainDictionary, '_', false, [](std::uint8_t lang) { return mainFormat(dkMain, lang); }},
    {"su", skUserDictionary, '_', false, [](std::uint8_t lang) { return mainFormat(dkUser, lang); }},
    {"sp", skOtherDictionary, '_', false,
     [](std::uint8_t lang) { return mainFormat(dkPriority, lang); }},
    {"so", skFormReferences, '\\', true, [](std::uint8_t lang) -> std::unique_ptr<TTransSlownik> {
         return std::make_unique<TTransSlownikOdwolan>(lang, lang);
     }},
    {"skl", skOtherDictionary, 0, true, [](std::uint8_t lang) -> std::unique_ptr<TTransSlownik> {
         return std::make_unique<TTransSlownikKolokacji>(lang, lang);
     }},
    {"skp", skOtherDictionary, 0, true, [](std::uint8_t lang) -> std::unique_ptr<TTransSlownik> {
         return std::make_unique<TTransSlownikKolokacji>(lang, lang);
     }},
    {"skt", skOtherDictionary, 0, false, [](std::uint8_t lang) -> std::unique_ptr<TTransSlownik> {
         return std::make_unique<TTransSlownikKategorii>(lang, lang);
     }},
    // Sorted on the plain text of the sources, the key of an exact search.
    {"szd", skOtherDictionary, 0, false, [](std::uint8_t lang) -> std::unique_ptr<TTransSlownik> {
         return std::make_unique<TTransSlownikZdan>(lang, lang);
     }},
    {"snt", skOtherDictionary, 0, false, [](std::uint8_t lang) -> std::unique_ptr<TTransSlownik> {
         return std::make_unique<TTransSlownikNieTlum>(lang);
     }},
    {"sdt", skOtherDictionary, 0, false, [](std::uint8_t lang) -> std::unique_ptr<TTransSlownik> {
         return std::make_unique<TTransSlownikDanych>(lang);
     }},
    {"str", skOtherDictionary, 0, false, [](std::uint8_t lang) -> std::unique_ptr<TTransSlownik> {
         auto list = std::make_unique<TTransSlownikDanych>(lang);
         // The only difference from ".sdt". It has to be set on the object itself, because
         // sortStoredLines and the warnings of EncodeSourceText read the collation from there.
         list->CollationCode = kStrDataCollationCode;
         return list;
     }},
    {"sk", skOtherDictionary, 0, false, [](std::uint8_t lang) -> std::unique_ptr<TTransSlownik> {
         return std::make_unique<TTransSlownikKwal>(lang, lang);
     }},
};

// The first three letters of a stored file's name give its source language.
struct NamePrefix {
    std::string_view Prefix;
    std::uint8_t Lang;
};
constexpr NamePrefix kNamePrefixes[] = {{"esp", kSpanishLangIndex}, {"pol", kPolishLangIndex}};

// The directory is cut off first so that its dots and letters do not count: "v1.2/list" gives
// "list", which has no extension, and "pol/esp.sg" is judged by "esp.sg".
std::string_view fileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The extension starts after the last dot, so "esp.old.sg" is an "sg" file. The result points into
// the static table: it stays valid and is not to be freed.
const FileFormat* formatOf(std::string_view storedName) {
    const std::string_view name = fileNameOf(storedName);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view extension = name.substr(dot + 1);
    for (const FileFormat& format : kFileFormats)
        if (format.Extension == extension) return &format;
    return nullptr;
}

// Used for messages only; every index but the Spanish one is shown as "pl".
std::string languageName(std::uint8_t lang) { return lang == kSpanishLangIndex ? "es" : "pl"; }

// The sorted stored lines with what the sort went by.
struct SortedLines {
    // Stored and Keys are indexed differently: the key of Stored[k] is Keys[Order[k]]. With
    // sources b, a the Order is {1, 0}, so Stored[0] is the line of "a" and its key is Keys[1].
    TLineList Stored;                // in sorted order
    std::vector<std::size_t> Order;  // source index of each sorted line
    std::vector<std::string> Keys;   // by source index
};

SortedLines sortStoredLines(const std::vector<std::string>& engineLines, TTransSlownik& dictionary) {
    TLineList stored(engineLines.size());
    for (std::size_t i = 0; i < engineLines.size(); ++i)
        ScrambleLine(engineLines[i], dictionary, stored[i]);

    // The keys are cut by the dictionary itself, from the stored lines, so
    // that the order is the one its search expects.
    SortedLines sorted;
    sorted.Keys.resize(stored.size());
    {
        // The dictionary sees the stored lines only inside this block. The borrowing must end
        // before the lines are moved out of the list below, and GetKey must run while it lasts, as
        // it takes a row number and not a text.
        const TBorrowedLines borrowed(dictionary, stored);
        for (std::size_t i = 0; i < stored.size(); ++i)
            dictionary.GetKey(static_cast<int>(i), sorted.Keys[i]);
    }

    sorted.Order.resize(stored.size());
    std::iota(sorted.Order.begin(), sorted.Order.end(), std::size_t{0});
    const LangCode code = dictionary.CollationCode;
    // Indices are sorted rather than lines, so keys and source line numbers still match
    // afterwards. Stability matters: of several lines with an equal key the first in the source
    // must stay first, since some searches find only that one.
    std::stable_sort(sorted.Order.begin(), sorted.Order.end(), [&](std::size_t a, std::size_t b) {
        return CompareWords(sorted.Keys[a], sorted.Keys[b], code, kBaseCompareFlags) < 0;
    });

    sorted.Stored.reserve(stored.size());
    // Order holds each index exactly once, so no line is moved from twice.
    for (std::size_t i : sorted.Order) sorted.Stored.push_back(std::move(stored[i]));
    return sorted;
}

std::string shownKey(std::string_view key) { return "\"" + EngineLineToReadable(key) + "\""; }

std::string hexCode(char32_t cp) {
    char buffer[16];
    // At least four digits, as in U+0009. The longest result, "U+" with eight digits and the
    // closing zero, takes 11 of the 16 bytes.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

// True for an empty text too. A tab is not a blank here, so a line holding just a tab is not
// skipped but refused as a raw control character.
bool onlyBlanks(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

constexpr char16_t kInvertedExclamation = 0x00A1;
constexpr char16_t kFeminineOrdinal = 0x00AA;
constexpr char16_t kMasculineOrdinal = 0x00BA;
constexpr char16_t kInvertedQuestion = 0x00BF;
constexpr char16_t kCapitalNTilde = 0x00D1;
constexpr char16_t kSmallNTilde = 0x00F1;

// The readable character of one high byte.  Where the two languages' code
// pages disagree, the neighbours decide (see the header); a byte that no
// code page gives a character is written as the C1 control of its value.
char16_t readableHighByte(std::string_view line, std::size_t i) {
    const char ch = line[i];
    // The last byte of a line has no neighbour, and a zero byte is tested in its place.
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    switch (static_cast<unsigned char>(ch)) {
        case 0xF1:
        case 0xD1:
            // Polish writes "ni" before a vowel, so ń never stands there; ñ
            // nearly always does.
            if (IsVowelChar(next)) return ch == '\xF1' ? kSmallNTilde : kCapitalNTilde;
            break;
        // Read as ¿ unless it follows a letter, or comes before a lower-case letter with no '?'
        // later in the line. So "¿Qué" and "¿qué?" get ¿, while "żaba" gets ż, as does a byte in
        // the middle of a word.
        case 0xBF: {
            const bool afterLetter = i > 0 && IsLetterChar(line[i - 1]);
            if (!afterLetter &&
                (!IsLowerLetter(next) || line.find('?', i + 1) != std::string_view::npos))
                return kInvertedQuestion;
            break;
        }
        // Spanish punctuation where the Polish code page has letters that
        // neither language writes.
        case 0xA1: return kInvertedExclamation;
        case 0xAA: return kFeminineOrdinal;
        case 0xBA: return kMasculineOrdinal;
        default: break;
    }
    // Polish is tried first, so a byte that both code pages know becomes the Polish character,
    // such as ń for a 0xF1 with no vowel after it. The check back through WideCharToAnsi lets a
    // character pass only if it gives the same byte again; without it, rebuilding from the
    // readable text could change the stored file.
    for (std::uint8_t kind : {kPolishLangIndex, kSpanishLangIndex}) {
        const char16_t w = AnsiCharToWide(ch, kind, true);
        if (WideCharKnown(w) && WideCharToAnsi(w) == ch) return w;
    }
    // ReadableToEngineLines takes such a C1 value back as the same byte, so the round trip holds
    // here too.
    return static_cast<unsigned char>(ch);
}

}  // namespace

// The caller's ScrambleKind replaces the one of the table without a comparison; EncodeSourceText
// is where a mismatch is refused.
std::unique_ptr<TTransSlownik> DictionaryForFile(std::string_view StoredName, int ScrambleKind,
                                                 std::uint8_t SourceLang) {
    const FileFormat* format = formatOf(StoredName);
    if (!format) return nullptr;
    std::unique_ptr<TTransSlownik> dictionary = format->Make(SourceLang);
    dictionary->ScrambleKind = ScrambleKind;
    return dictionary;
}

// The prefix is matched in lower case and on the file name alone. SourceLang stays empty for other
// names, and EncodeSourceText then accepts the language it is given.
std::optional<TStoredFileName> StoredFileNameTraits(std::string_view StoredName) {
    const FileFormat* format = formatOf(StoredName);
    if (!format) return std::nullopt;
    TStoredFileName traits;
    traits.ScrambleKind = format->ScrambleKind;
    const std::string_view name = fileNameOf(StoredName);
    for (const NamePrefix& prefix : kNamePrefixes)
        if (name.starts_with(prefix.Prefix)) traits.SourceLang = prefix.Lang;
    return traits;
}

bool ReadableToEngineLines(std::string_view Text, std::vector<std::string>& Lines,
                           TDictBuildError& Error, std::vector<int>* LineNumbers) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (Text.starts_with(kByteOrderMark)) Text.remove_prefix(kByteOrderMark.size());

    std::vector<std::string> lines;
    std::vector<int> numbers;
    int lineNo = 0;
    std::size_t from = 0;
    while (from < Text.size()) {
        std::size_t end = Text.find('\n', from);
        if (end == std::string_view::npos) end = Text.size();
        std::string_view raw = Text.substr(from, end - from);
        // May end up one past the text when the last line has no LF; the loop condition then
        // stops. A text that ends in LF yields no extra empty line.
        from = end + 1;
        // Counted before blank lines are skipped, so that messages name the line an editor shows.
        ++lineNo;
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        if (onlyBlanks(raw)) continue;

        const std::u16string wide = Utf8ToWide(raw);
        std::string line;
        line.reserve(wide.size());
        for (std::size_t k = 0; k < wide.size(); ++k) {
            const char16_t ch = wide[k];
            // The inverse of EngineLineToReadable: U+2414 becomes byte 0x14. It has to come before
            // the checks below, which judge a character by its own engine byte.
            if (ch >= kControlPictures && ch < kControlPictures + 0x20) {
                line.push_back(static_cast<char>(ch - kControlPictures));
                continue;
            }
            // Only C1 values that the code pages do not know pass as raw bytes, for instance
            // U+0081 as 0x81.
            if (ch >= 0x80 && ch < 0xA0 && !WideCharKnown(ch)) {
                line.push_back(static_cast<char>(ch));
                continue;
            }
            // Stays empty for a character that has an engine byte. A raw tab is refused with the
            // advice to write U+2409, that is 0x2400 + 9.
            std::string what;
            if (ch < 0x20)
                what = "raw control character " + hexCode(ch) + " (write it as " +
                       hexCode(kControlPictures + ch) + ")";
            else if (ch == 0xFFFD)
                what = "broken UTF-8";
            else if (!WideCharKnown(ch))
                what = "character " + hexCode(ch) + " has no engine byte";
            if (!what.empty()) {
                Error.Line = lineNo;
                // The position counts the UTF-16 units of the line from 1, not its UTF-8 bytes: in
                // "żx" the x is character 2, though it is the third byte.
                Error.Message = what + " at character " + std::to_string(k + 1);
                return false;
            }
            line.push_back(WideCharToAnsi(ch));
        }
        lines.push_back(std::move(line));
        numbers.push_back(lineNo);
    }
    // Reached only when the whole text was good, so a refused text leaves both output lists as
    // they were.
    Lines = std::move(lines);
    if (LineNumbers) *LineNumbers = std::move(numbers);
    return true;
}

std::string EngineLineToReadable(std::string_view Line) {
    std::u16string wide;
    wide.reserve(Line.size());
    for (std::size_t i = 0; i < Line.size(); ++i) {
        const auto b = static_cast<unsigned char>(Line[i]);
        if (b < 0x20)
            wide.push_back(static_cast<char16_t>(kControlPictures + b));
        else if (b < 0x80)
            wide.push_back(b);
        else
            wide.push_back(readableHighByte(Line, i));
    }
    return WideToUtf8(wide);
}

TLineList BuildStoredLines(const std::vector<std::string>& EngineLines, TTransSlownik& Dictionary) {
    return sortStoredLines(EngineLines, Dictionary).Stored;
}

std::vector<std::string> UnscrambleStoredLines(const TLineList& StoredLines,
                                               const TTransSlownik& Dictionary) {
    std::vector<std::string> lines(StoredLines.size());
    for (std::size_t i = 0; i < StoredLines.size(); ++i)
        UnscrambleLine(StoredLines[i], Dictionary, lines[i]);
    return lines;
}

// LF can serve as the line end because TKod escapes every byte of 0..32 when it encodes under a
// key row: even a line whose plain text holds byte 0x0A has no LF in its scrambled form.
std::string StoredFileText(const TLineList& StoredLines) {
    std::string text;
    for (const std::string& line : StoredLines) {
        text += line;
        text += '\n';
    }
    return text;
}

TLineList StoredFileLines(std::string_view FileText) {
    TLineList lines;
    std::size_t from = 0;
    while (from < FileText.size()) {
        std::size_t end = FileText.find('\n', from);
        if (end == std::string_view::npos) end = FileText.size();
        std::string_view line = FileText.substr(from, end - from);
        from = end + 1;
        // Drops no data of an encoded line, whose last byte is the check byte and lies outside
        // 0..32, so it is not a CR.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
    }
    return lines;
}

bool WriteFileAtomically(const std::string& Path, std::string_view Text, std::string& Error) {
    // The temporary file lies beside Path, and so on the same file system in the ordinary case;
    // rename cannot cross from one to another.
    std::string temporary = Path + ".tmp.XXXXXX";
    // Replaces the X's in the string itself, so temporary holds the real name from here on, for
    // the messages, the rename and the removal.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Error = temporary + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    // One write may take fewer bytes than it was offered, so each round goes on from where the
    // last one stopped. A call that a signal interrupted before it wrote anything is repeated.
    while (written < Text.size()) {
        const ssize_t n = ::write(fd, Text.data() + written, Text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The stored file is read by others, so it gets the ordinary
    // permissions rather than the private ones of a temporary file.
    if (ok && ::fchmod(fd, 0644) != 0) ok = false;
    // The data must reach the disk before the rename, or a system crash could leave Path naming a
    // file whose contents were not yet written.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Built before close, which could overwrite errno.
    if (!ok) Error = temporary + ": " + std::strerror(errno);
    // The descriptor is closed on every path, but a failure here is reported only if nothing
    // failed earlier, so Error keeps the first cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        Error = temporary + ": " + std::strerror(errno);
    }
    if (ok && std::rename(temporary.c_str(), Path.c_str()) != 0) {
        ok = false;
        Error = Path + ": " + std::strerror(errno);
    }
    // After a successful rename the temporary name no longer exists, so only a failure has
    // something to remove.
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

bool ReadWholeFile(const std::string& Path, std::string& Text, std::string& Error) {
    std::ifstream in(Path, std::ios::binary);
    if (!in) {
        Error = Path + ": cannot be opened";
        return false;
    }
    std::ostringstream buffer;
    // An empty file inserts nothing, which sets the failbit of buffer and not of in, so it is read
    // as an empty Text and counts as success.
    buffer << in.rdbuf();
    if (in.bad()) {
        Error = Path + ": cannot be read";
        return false;
    }
    Text = buffer.str();
    return true;
}

bool EncodeSourceText(std::string_view SourceText, std::string_view StoredName, int ScrambleKind,
                      std::uint8_t SourceLang, std::string& StoredText, TDictBuildError& Error,
                      std::vector<TDictBuildError>* Warnings) {
    auto refuse = [&](int line, std::string message) {
        Error.Line = line;
        Error.Message = std::move(message);
        return false;
    };
    const FileFormat* format = formatOf(StoredName);
    if (!format) return refuse(0, "the file name has no dictionary extension (.sg, .so, .skt, ...)");
    // Scrambled with another kind's key row, or sorted in another
    // language's collation, the file would load and find nothing.
    const std::string extension(format->Extension);
    if (ScrambleKind != format->ScrambleKind)
        return refuse(0, "a ." + extension + " file is scrambled as kind " +
                             std::to_string(format->ScrambleKind) + ", not " +
                             std::to_string(ScrambleKind));
    // The optional can be read unchecked: it is empty only when formatOf finds no format, and that
    // case has already returned.
    if (const auto traits = StoredFileNameTraits(StoredName);
        traits->SourceLang && *traits->SourceLang != SourceLang)
        return refuse(0, "the name says its keys are in " + languageName(*traits->SourceLang) +
                             " and are sorted so, not in " + languageName(SourceLang));

    std::vector<std::string> lines;
    std::vector<int> numbers;
    // lines and numbers run in parallel: lines[i] came from source line numbers[i], which is
    // larger than i + 1 once blank lines have been skipped.
    if (!ReadableToEngineLines(SourceText, lines, Error, &numbers)) return false;
    std::unique_ptr<TTransSlownik> dictionary = format->Make(SourceLang);
    dictionary->ScrambleKind = ScrambleKind;
    // Comes before the separator checks because they need the keys, which the dictionary cuts from
    // the scrambled lines.
    SortedLines sorted = sortStoredLines(lines, *dictionary);

    // Goes through the lines in source order, so the error reported is the first in the source.
    // For '_' the line "dom" fails the first test, while "_dom" passes it and fails the second
    // with an empty key.
    if (const char separator = format->RequiredSeparator) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(separator) == std::string::npos)
                return refuse(numbers[i], std::string("no '") + separator +
                                              "' after the key: the line could never be found");
            if (sorted.Keys[i].empty())
                return refuse(numbers[i], std::string("nothing before '") + separator +
                                              "' but blanks or stripped marks: the line could "
                                              "never be found");
        }
    }
    // Warnings are appended to what the list already holds, and they come in key order, not source
    // order.
    if (Warnings && !format->AllEqualKeysFound) {
        // Equal keys keep their source order, so the first line of a run is
        // the one the search finds.
        const LangCode code = dictionary->CollationCode;
        std::size_t first = 0;
        for (std::size_t k = 0; k < sorted.Order.size(); ++k) {
            const std::size_t here = sorted.Order[k];
            if (k == 0 || CompareWords(sorted.Keys[sorted.Order[k - 1]], sorted.Keys[here], code,
                                       kBaseCompareFlags) != 0) {
                first = here;
                continue;
            }
            Warnings->push_back({numbers[here], "the key " + shownKey(sorted.Keys[here]) +
                                                    " equals the key of line " +
                                                    std::to_string(numbers[first]) +
                                                    ": only that line is ever found"});
        }
    }
    StoredText = StoredFileText(sorted.Stored);
    return true;
}

std::string MergeSourceTexts(const std::vector<std::string>& Texts, bool MainFormat) {
    // Views into Texts, which outlive the sets: a line is looked up once.
    std::unordered_set<std::string_view> earlier;  // headwords, or whole lines
    std::string merged;
    std::size_t size = 0;
    // The extra byte is for the LF added to a last line that lacks one, so merged never has to
    // grow.
    for (const std::string& text : Texts) size += text.size() + 1;
    merged.reserve(size);
    for (const std::string& text : Texts) {
        // Kept apart from earlier until the source ends, so that repeats within one source
        // survive. If the first source has "a_1" and "a_2", both stay, and "a_3" of the second is
        // left out.
        std::unordered_set<std::string_view> here;
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t end = text.find('\n', from);
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + from, end - from);
            from = end + 1;
            if (line.ends_with('\r')) line.remove_suffix(1);
            if (line.empty()) continue;
            // Without a '_' the find gives npos and the whole line is the key. Keys are compared
            // as raw bytes, not by collation, so "Dom_" and "dom_" count as different headwords.
            const std::string_view key = MainFormat ? line.substr(0, line.find('_')) : line;
            if (earlier.contains(key)) continue;
            here.insert(key);
            merged.append(line).push_back('\n');
        }
        // Moves the set's nodes over instead of copying them. Keys already in earlier were skipped
        // above, so none are left behind.
        earlier.merge(here);
    }
    return merged;
}

std::string DecodeStoredText(std::string_view StoredText, int ScrambleKind) {
    std::string readable, line;
    for (const std::string& stored : StoredFileLines(StoredText)) {
        // Without a scrambler the line is taken as plain text. With one, a ScrambleKind that has
        // no key row also leaves the line as it is, since Decode then copies its input.
        if (Scrambler) Scrambler->Decode(stored, AppId, line, ScrambleKind);
        else line = stored;
        readable += EngineLineToReadable(line);
        readable += '\n';
    }
    return readable;
}
