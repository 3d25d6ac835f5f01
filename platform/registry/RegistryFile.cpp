/*
 * Turns a registry store into a line-based text file and back, and replaces that file without
 * leaving a half-written one. Loading reads the whole file within a size limit and parses it line
 * by line, collecting unreadable lines instead of failing. Saving formats the store, writes a
 * temporary file beside the target, backs up the old text and renames the new file into place.
 * Callers that rewrite a file with skipped lines must call keepDamagedCopy() first, because saving
 * writes only what the store holds. Nothing here takes a lock; saves that must not overlap need
 * one held by the caller.
 */
#include "RegistryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <optional>
#include <system_error>

namespace registry {

namespace {

namespace fs = std::filesystem;

// A settings file of this size is not one the program wrote; reading it
// whole would only cost memory.
constexpr std::uintmax_t kLargestFile = 16u << 20;
// In bytes, counted after trimming; longer lines are cut in messages only.
constexpr std::size_t kShownLineLength = 80;
constexpr char kHexDigits[] = "0123456789abcdef";

// Returns -1 for anything that is no hex digit, so callers can test and convert with the same
// function. Both cases are read, though the writer uses lower case.
int hexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Takes an unsigned char because a plain char may be negative for bytes from 0x80 up. Those bytes
// are escaped too, so the file stays printable ASCII: the UTF-8 letter stored as C3 A9 is written
// as \xc3\xa9 in a string.
bool needsHexEscape(unsigned char byte) { return byte < 0x20 || byte >= 0x7F; }

void appendHexByte(std::string& out, unsigned char byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

// The inverse of readQuoted(). Escaping control bytes is what keeps an entry on one line: a
// newline inside a value becomes \x0a and cannot be taken for the end of the line.
std::string quotedText(std::string_view bytes) {
    std::string out = "\"";
    for (char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '"') {
            out += '\\';
            out += ch;
        } else if (needsHexEscape(byte)) {
            out += "\\x";
            appendHexByte(out, byte);
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

// The inverse of readKeyPath(). Key headers escape with '%' because the backslash separates the
// keys of a path and stays as it is.
std::string keyHeader(std::string_view path) {
    std::string out = "[";
    for (char ch : path) {
        const auto byte = static_cast<unsigned char>(ch);
        // '%' has to be escaped along with the brackets, or a key named "a%41" would be read back
        // as "aA"; it is written as [a%2541].
        if (ch == '%' || ch == '[' || ch == ']' || needsHexEscape(byte)) {
            out += '%';
            appendHexByte(out, byte);
        } else {
            out += ch;
        }
    }
    out += ']';
    return out;
}

// The prefix, or the opening quote of a string, is what readValue() uses to tell the kinds apart,
// so the two functions must change together.
std::string valueText(const Value& value) {
    switch (value.kind) {
        case ValueKind::Integer: {
            std::string out = "dword:";
            // Shifting an unsigned copy avoids sign extension. The loop takes four bits at a time
            // from the top and so gives exactly eight digits: 26 becomes 0000001a and -1 becomes
            // ffffffff.
            const auto bits = static_cast<std::uint32_t>(value.integer);
            for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(bits >> shift) & 0x0F];
            return out;
        }
        case ValueKind::String:
            return quotedText(value.bytes);
        case ValueKind::Binary: {
            std::string out = "hex:";
            // Commas go between bytes only, since the reader refuses a trailing one: the bytes 0A
            // FF give hex:0a,ff, and an empty value gives just hex:.
            for (std::size_t i = 0; i < value.bytes.size(); ++i) {
                if (i > 0) out += ',';
                appendHexByte(out, static_cast<unsigned char>(value.bytes[i]));
            }
            return out;
        }
    }
    return {};
}

// Walks the tree depth first and writes a key's own values before its sub-keys. The root, with the
// empty path, gets no header.
void formatKey(const RegistryStore& store, const std::string& path, std::string& out) {
    const auto names = store.valueNames(path);
    const auto children = store.subKeyNames(path);
    // A key is written when it holds values or is a leaf; the keys between
    // are implied by their sub-keys.
    if (!path.empty() && (!names.empty() || children.empty())) {
        out += keyHeader(path);
        out += '\n';
        for (const std::string& name : names) {
            out += quotedText(name);
            out += '=';
            // The name comes from valueNames() for the same key of an unchanged store, so the
            // lookup result is dereferenced without a test.
            out += valueText(*store.findValue(path, name));
            out += '\n';
        }
    }
    // The empty root path adds no separator, so paths start with a key name: "a" at the top, then
    // "a\b" below it.
    for (const std::string& child : children)
        formatKey(store, path.empty() ? child : path + '\\' + child, out);
}

// Reads a quoted string at the start of s; on success s is left after the
// closing quote.
std::optional<std::string> readQuoted(std::string_view& s) {
    // On every failure s is left as it was; only the closing quote moves it forward.
    if (s.empty() || s.front() != '"') return std::nullopt;
    std::string out;
    std::size_t i = 1;
    while (i < s.size()) {
        const char ch = s[i];
        if (ch == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        // Raw control bytes are refused, as the writer escapes them. Bytes from 0x7F up are
        // accepted unescaped, so hand-written UTF-8 text is readable too.
        if (static_cast<unsigned char>(ch) < 0x20) return std::nullopt;
        if (ch != '\\') {
            out += ch;
            ++i;
            continue;
        }
        // A backslash at the very end escapes nothing, and reading the next character would go
        // past the view.
        if (i + 1 >= s.size()) return std::nullopt;
        const char next = s[i + 1];
        if (next == '\\' || next == '"') {
            out += next;
            i += 2;
        } else if (next == 'x' && i + 3 < s.size() && hexValue(s[i + 2]) >= 0 &&
                   hexValue(s[i + 3]) >= 0) {
            // Exactly two digits belong to the escape: in \x41B the result is 'A' followed by a
            // plain 'B'.
            out += static_cast<char>(hexValue(s[i + 2]) * 16 + hexValue(s[i + 3]));
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;  // no closing quote
}

// Accepts a value only if it uses up the whole text; trailing characters make the line broken
// instead of being dropped unnoticed.
std::optional<Value> readValue(std::string_view s) {
    if (s.starts_with("dword:")) {
        s.remove_prefix(6);
        // One to eight digits are allowed, so dword:1a is 26 as well. The upper limit also means
        // the multiplication below cannot push digits out of the 32 bits.
        if (s.empty() || s.size() > 8) return std::nullopt;
        std::uint32_t bits = 0;
        for (char ch : s) {
            const int digit = hexValue(ch);
            if (digit < 0) return std::nullopt;
            bits = bits * 16 + static_cast<std::uint32_t>(digit);
        }
        return Value::ofInteger(static_cast<std::int32_t>(bits));
    }
    if (s.starts_with("hex:")) {
        s.remove_prefix(4);
        std::string bytes;
        while (!s.empty()) {
            // Each round needs a full pair of digits, so hex:a is refused. The loop does not run
            // at all for hex:, which gives an empty binary value.
            if (s.size() < 2 || hexValue(s[0]) < 0 || hexValue(s[1]) < 0) return std::nullopt;
            bytes += static_cast<char>(hexValue(s[0]) * 16 + hexValue(s[1]));
            s.remove_prefix(2);
            if (s.empty()) break;
            // After a pair, only a comma with something behind it may follow; this refuses both
            // hex:0a0b and hex:0a,.
            if (s.front() != ',' || s.size() == 1) return std::nullopt;
            s.remove_prefix(1);
        }
        return Value::ofBinary(bytes);
    }
    auto text = readQuoted(s);
    // readQuoted() has moved s past the closing quote, so anything left is stray text after the
    // string.
    if (!text || !s.empty()) return std::nullopt;
    return Value::ofString(*text);
}

// Takes the text between the outer brackets. A bare bracket inside is refused because the writer
// would have escaped it; a%5bb decodes to a[b.
std::optional<std::string> readKeyPath(std::string_view inner) {
    std::string path;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char ch = inner[i];
        if (ch == '[' || ch == ']' || static_cast<unsigned char>(ch) < 0x20) return std::nullopt;
        if (ch != '%') {
            path += ch;
            continue;
        }
        // Two more characters must exist after the '%': in "a%4" the index is 1, and 1 + 2 reaches
        // the length 3, so the path is refused before anything is read past the end.
        if (i + 2 >= inner.size() || hexValue(inner[i + 1]) < 0 || hexValue(inner[i + 2]) < 0)
            return std::nullopt;
        path += static_cast<char>(hexValue(inner[i + 1]) * 16 + hexValue(inner[i + 2]));
        // Skips the two digits; the loop's own step then passes the '%'.
        i += 2;
    }
    return path;
}

// The start of a line for a message, with control bytes shown as '?' so
// the message cannot steer a terminal.
std::string shownText(std::string_view line) {
    std::string shown(line.substr(0, kShownLineLength));
    for (char& ch : shown)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
    return shown;
}

// Dropping '\r' lets files with Windows line ends be read. Nothing of a well-formed entry is lost,
// because spaces that belong to a name or string are inside quotes, and those of a key inside
// brackets.
std::string_view trimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

// Reads errno, so it has to be called right after the failed call and before any close or unlink
// that could change it.
std::string errnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes content to a new temporary file beside target and flushes it to
// disk, with the permission bits Mode; returns its path, or nullopt with the
// reason in message (and no file left behind).
std::optional<fs::path> writeTemporary(const fs::path& target, std::string_view content,
                                       mode_t mode, std::string& message) {
    // Same folder as the target, because rename and link work only within one file system. mkstemp
    // replaces the X's in the string itself, which is how the final name is known.
    std::string pattern = target.string() + ".tmp.XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        message = errnoText("cannot create a temporary file for", target);
        return std::nullopt;
    }
    const fs::path temp = pattern;
    bool ok = true;
    // mkstemp creates the file for its owner alone. fchmod sets the exact bits, which the
    // process's umask does not reduce.
    if (::fchmod(fd, mode) != 0) {
        message = errnoText("cannot set the permissions of", temp);
        ok = false;
    }
    std::size_t done = 0;
    while (ok && done < content.size()) {
        // A write may take only part of the data, so the loop continues from what has been
        // accepted so far.
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            message = errnoText("cannot write", temp);
            ok = false;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    // Without this flush, a crash soon after the rename could leave the new name pointing at
    // incomplete data.
    if (ok && ::fsync(fd) != 0) {
        message = errnoText("cannot flush", temp);
        ok = false;
    }
    // Closing is done even after an earlier failure; the test of ok then keeps the first message,
    // which names the real cause.
    if (::close(fd) != 0 && ok) {
        message = errnoText("cannot close", temp);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

// Renames temp over target; the temporary file is removed when that fails.
bool replaceWith(const fs::path& temp, const fs::path& target, std::string& message) {
    // rename swaps the name in one step: another program opening target gets either the old file
    // or the new one, whole.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        message = errnoText("cannot replace", target);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Flushes the directory entry itself, since syncing a file does not make a rename or link to it
// durable. An empty folder stands for the current directory, as with a bare file name.
void flushFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;  // the rename stands; only its durability is less certain
    ::fsync(fd);
    ::close(fd);
}

std::optional<std::string> readWholeFile(const fs::path& file, std::string& message) {
    // Without O_NONBLOCK the open of a named pipe waits for a writer that
    // may never come; only a regular file is read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        message = errnoText("cannot open", file);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        message = "not a regular file: " + file.string();
        ::close(fd);
        return std::nullopt;
    }
    // Refuses an oversized file before reading anything; the check in the loop below covers a file
    // that grows while it is read.
    if (static_cast<std::uintmax_t>(info.st_size) > kLargestFile) {
        message = "too large to be a settings file: " + file.string();
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buffer[1 << 14];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            message = errnoText("cannot read", file);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
        if (content.size() > kLargestFile) {
            message = "too large to be a settings file: " + file.string();
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return content;
}

}  // namespace

// Does not fail as a whole: each line is either taken into the store or listed in skipped, apart
// from blank lines and those starting with ';', which are passed over.
ParsedRegistry parseRegistryText(std::string_view text) {
    ParsedRegistry result;
    std::optional<std::string> key;  // the key value lines go to
    bool brokenHeader = false;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline ends at the text's end; start then moves past it and the
        // loop stops.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        const std::string_view line = trimmedLine(raw);
        // Captures by reference, so it reports the line and number of the current round.
        auto skip = [&](std::string reason) {
            result.skipped.push_back({number, shownText(line), std::move(reason)});
        };
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            std::optional<std::string> path;
            if (line.size() >= 2 && line.back() == ']')
                path = readKeyPath(line.substr(1, line.size() - 2));
            const auto parts = path ? splitKeyPath(*path) : std::nullopt;
            // Creating the key at its header, not at its first value, is what brings back keys
            // that hold nothing. The path is dereferenced only after parts has proved that it
            // exists.
            if (!parts || parts->empty() || !result.store.createKey(*path)) {
                skip("broken key header");
                // Without the reset, the values below a broken header would be written into the
                // key before it.
                key.reset();
                brokenHeader = true;
            } else {
                key = std::move(path);
                brokenHeader = false;
            }
        } else if (!key) {
            // brokenHeader only chooses the reason: it tells values orphaned by a bad header from
            // those standing before the first header.
            skip(brokenHeader ? "value under a broken key header" : "value outside a key");
        } else {
            std::string_view rest = line;
            const auto name = readQuoted(rest);
            std::optional<Value> value;
            // readQuoted() leaves rest just behind the name, so '=' must follow with no space. A
            // line such as "n"=dword:5 passes, "n" = dword:5 does not.
            if (name && !rest.empty() && rest.front() == '=') value = readValue(rest.substr(1));
            if (!value)
                skip("broken value line");
            else
                result.store.writeValue(*key, *name, std::move(*value));
        }
    }
    return result;
}

std::string formatRegistryText(const RegistryStore& store) {
    std::string out;
    formatKey(store, std::string(), out);
    return out;
}

LoadedRegistry loadRegistryFile(const fs::path& file) {
    LoadedRegistry result;
    std::error_code error;
    const auto status = fs::status(file, error);
    // Only a plain "not found" counts as missing. Other errors go on to the read, whose failure
    // gives the reason; treating them as missing would make an unreadable file look like an empty
    // hive.
    if (status.type() == fs::file_type::not_found) {
        result.status = LoadStatus::Missing;
        return result;
    }
    const auto content = readWholeFile(file, result.message);
    if (!content) {
        result.status = LoadStatus::Unreadable;
        return result;
    }
    auto parsed = parseRegistryText(*content);
    result.status = LoadStatus::Loaded;
    result.store = std::move(parsed.store);
    result.skipped = std::move(parsed.skipped);
    return result;
}

fs::path backupPathOf(const fs::path& file) { return fs::path(file.string() + ".bak"); }

namespace {

// Damaged copies are numbered from 0 ("<name>.damaged"); the search for a
// free name gives up after this many.
constexpr int kDamagedCopies = 1000;

// Number 0 has no suffix: ".damaged", then ".damaged.1", ".damaged.2" and so on.
fs::path damagedCopyPath(const fs::path& file, int n) {
    return fs::path(file.string() + ".damaged" + (n == 0 ? "" : "." + std::to_string(n)));
}

// The number of the first damaged copy name not in use, from From on.
int firstFreeDamagedCopy(const fs::path& file, int from) {
    std::error_code error;
    // Looks at the names themselves without following links, so a dangling link counts as taken.
    // Returns kDamagedCopies when no name is free.
    int n = from;
    while (n < kDamagedCopies && fs::exists(fs::symlink_status(damagedCopyPath(file, n), error))) ++n;
    return n;
}

// The damaged copy that holds Text already: the last one made, when its
// text is Text; -1 when there is none.
int copyHolding(const fs::path& file, std::string_view text) {
    // With copies 0 to 2 present, the first free number is 3 and copy 2 is compared. This keeps
    // repeated attempts to save the same damaged file from adding a new copy each time.
    const int free = firstFreeDamagedCopy(file, 0);
    if (free == 0) return -1;
    std::string ignored;
    const auto last = readWholeFile(damagedCopyPath(file, free - 1), ignored);
    return last && *last == text ? free - 1 : -1;
}

}  // namespace

// Works out the name without creating anything, so a message can mention the copy before it is
// made: the copy already holding this text, else the first free name.
fs::path damagedCopyPathOf(const fs::path& file) {
    std::string ignored;
    if (const auto text = readWholeFile(file, ignored)) {
        if (const int held = copyHolding(file, *text); held >= 0) return damagedCopyPath(file, held);
    }
    return damagedCopyPath(file, std::min(firstFreeDamagedCopy(file, 0), kDamagedCopies - 1));
}

// Writes the text to a temporary file first and then links it to a free name, so a copy appears
// under its final name only when complete. The whole file is kept, not just the unreadable lines.
std::optional<fs::path> keepDamagedCopy(const fs::path& file, std::string& message) {
    const auto text = readWholeFile(file, message);
    if (!text) return std::nullopt;
    if (const int held = copyHolding(file, *text); held >= 0) return damagedCopyPath(file, held);
    struct stat info {};
    // The copy gets the permissions of the original, so it is not readable by more users than the
    // settings were; if they cannot be read, only the owner gets access.
    const mode_t mode = ::stat(file.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0600;
    const auto temp = writeTemporary(damagedCopyPath(file, 0), *text, mode, message);
    if (!temp) return std::nullopt;
    // A link never replaces an existing name, so no copy is ever
    // overwritten, not even by another program saving at the same moment.
    for (int n = firstFreeDamagedCopy(file, 0); n < kDamagedCopies; n = firstFreeDamagedCopy(file, n + 1)) {
        const fs::path copy = damagedCopyPath(file, n);
        // link fails when the name exists, so the check and the creation are one step. On success
        // the data has two names, and removing the temporary one leaves the copy.
        if (::link(temp->c_str(), copy.c_str()) == 0) {
            ::unlink(temp->c_str());
            flushFolder(copy.parent_path());
            return copy;
        }
        // EEXIST means another program took the name after the search; if that was number 2, the
        // search goes on from 3. Other errors would hit the next name as well, so they end the
        // loop.
        if (errno != EEXIST) {
            message = errnoText("cannot create", copy);
            break;
        }
    }
    // Still empty only when the loop ran out of names. This relies on the caller passing in an
    // empty message.
    if (message.empty()) message = "no free name for a copy of " + file.string();
    ::unlink(temp->c_str());
    return std::nullopt;
}

std::string describeSkippedLines(const fs::path& file, const std::vector<SkippedLine>& skipped) {
    // Keeps the message short for a badly damaged file: with 12 skipped lines, ten are shown and
    // then "and 2 more".
    constexpr std::size_t kShownLines = 10;
    std::string text = "The settings file " + file.string() + " has lines that cannot be read:\n";
    for (std::size_t i = 0; i < skipped.size() && i < kShownLines; ++i)
        text += "line " + std::to_string(skipped[i].number) + ": " + skipped[i].reason + " near \"" +
                skipped[i].text + "\"\n";
    if (skipped.size() > kShownLines)
        text += "and " + std::to_string(skipped.size() - kShownLines) + " more\n";
    text += "The settings on them were not read. The lines are kept: in the file until the "
            "settings are next saved, then in " +
            damagedCopyPathOf(file).string() + ", which no later save overwrites.";
    return text;
}

// Every failure before the last rename leaves the settings file as it was, and outcome.ok stays
// false until everything is done.
SaveOutcome saveRegistryFile(const RegistryStore& store, const fs::path& link) {
    SaveOutcome outcome;
    std::error_code error;
    // A file kept elsewhere and linked here is replaced where it lives, so
    // the link keeps pointing at the current settings.
    fs::path file = link;
    if (fs::is_symlink(link, error)) {
        const fs::path resolved = fs::canonical(link, error);
        if (!error) file = resolved;
    }
    // A file the reader would refuse is not written: the settings could
    // then be neither read nor saved again.
    const std::string text = formatRegistryText(store);
    if (text.size() > kLargestFile) {
        outcome.message = file.string() + ": not written: the settings would take " +
                          std::to_string(text.size()) + " bytes, more than the " +
                          std::to_string(kLargestFile >> 20) + " MiB a settings file may hold";
        return outcome;
    }
    // A file the user made read-only is left alone (a rename would replace
    // it all the same); the replacement keeps the permissions of the old
    // file.
    mode_t mode = 0600;
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        // The permission bits are tested apart from access() because for root access() succeeds
        // even where no write bit is set.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(file.c_str(), W_OK) != 0) {
            outcome.message = file.string() + ": not written: the file is read-only";
            return outcome;
        }
        // Leaves out the file type bits: 0100644 becomes 0644.
        mode = info.st_mode & 0777;
    }
    const fs::path folder = file.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
        if (error) {
            outcome.message = "cannot create " + folder.string() + ": " + error.message();
            return outcome;
        }
    }
    // The new text is complete on disk before anything else changes.
    const auto temp = writeTemporary(file, text, mode, outcome.message);
    if (!temp) return outcome;

    // Skipped on a first save, when there is nothing to back up.
    if (fs::exists(fs::symlink_status(file, error))) {
        // The backup is a fresh copy rather than a rename of the file, so the settings keep their
        // name throughout and no moment exists in which they are missing.
        const auto old = readWholeFile(file, outcome.message);
        const auto backupTemp =
            old ? writeTemporary(backupPathOf(file), *old, mode, outcome.message) : std::nullopt;
        // No backup, no save: the finished temporary file is removed and the old settings stay in
        // place.
        if (!backupTemp || !replaceWith(*backupTemp, backupPathOf(file), outcome.message)) {
            ::unlink(temp->c_str());
            return outcome;
        }
    }
    if (!replaceWith(*temp, file, outcome.message)) return outcome;
    // Comes after both renames in this folder, so one flush covers the backup and the settings.
    flushFolder(folder);
    outcome.ok = true;
    return outcome;
}

}  // namespace registry
