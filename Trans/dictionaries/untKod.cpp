#include "untKod.h"

#include <cstdint>
#include <functional>
#include <new>

TKod* Scrambler = nullptr;

namespace {

// Every scrambling constant lives here.  They only make the files unreadable
// to the eye; changing any of them makes every stored file built before
// unreadable, so the build re-creates the stored files from their sources.

constexpr unsigned char kScrambleStartValue = 0x5A;
// Announces an escaped value; above 32 so that it survives trimming.
constexpr unsigned char kScrambleEscapeByte = 0x7E;
// Moves 0..32 to 0x40..0x60 and the escape byte to 0xBE: all outside the set.
constexpr unsigned char kScrambleEscapeOffset = 0x40;

constexpr int kKeyLength = 10;

// One row of key bytes per product and kind.  Only this product's rows are
// ever used; the rows of the other product numbers are left zero.
constexpr int kThisProduct = 9;
constexpr unsigned char kProductKeys[kScrambleKindLast][kKeyLength] = {
    {0xB0, 0xA2, 0x50, 0x5A, 0x68, 0xBE, 0xF3, 0x50, 0xE9, 0xFF},
    {0x38, 0xA7, 0x5F, 0xC6, 0x8C, 0x76, 0xEA, 0x9D, 0xB8, 0x3C},
    {0x76, 0xF8, 0x72, 0xF1, 0x30, 0x0A, 0x02, 0xD9, 0x37, 0x63},
    {0xCC, 0xE3, 0xA3, 0x28, 0xED, 0x2A, 0x8B, 0xA2, 0xB8, 0xEB},
    {0x04, 0x50, 0x29, 0x26, 0x13, 0x0D, 0x23, 0x1B, 0xD4, 0x65},
    {0x1E, 0xF1, 0x98, 0xCF, 0x0F, 0xC1, 0x46, 0x8D, 0x8C, 0x07},
};
constexpr unsigned char kUnusedKeys[kKeyLength] = {};

constexpr bool inEscapeSet(unsigned char b) { return b <= 32 || b == kScrambleEscapeByte; }

constexpr bool offsetLeavesEscapeSet() {
    for (int b = 0; b < 256; ++b)
        if (inEscapeSet(static_cast<unsigned char>(b)) &&
            inEscapeSet(static_cast<unsigned char>(b + kScrambleEscapeOffset)))
            return false;
    return true;
}
static_assert(kScrambleEscapeByte > 32, "the escape byte must survive trimming");
static_assert(offsetLeavesEscapeSet(), "an escaped value must land outside the escape set");

// The key row of (AppId, Kind), or nullptr when the pair is out of range.
const unsigned char* keyRow(int appId, int kind) {
    if (appId < kScrambleAppIdFirst || appId > kScrambleAppIdLast) return nullptr;
    if (kind < kScrambleKindFirst || kind > kScrambleKindLast) return nullptr;
    if (appId != kThisProduct) return kUnusedKeys;
    return kProductKeys[kind - 1];
}

unsigned char byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

}  // namespace

void TKod::EncodeEscaped(std::string_view S, const unsigned char* key, std::string& Res) const {
    unsigned char c = kScrambleStartValue;
    for (std::size_t k = 0; k < S.size(); ++k) c ^= byteAt(S, k);
    if (inEscapeSet(c)) c = static_cast<unsigned char>(c + kScrambleEscapeOffset);

    std::string out;
    out.reserve(S.size() * 2 + 1);
    for (std::size_t k = 1; k <= S.size(); ++k) {
        auto d = static_cast<unsigned char>(byteAt(S, k - 1) ^ c ^ key[k % kKeyLength]);
        if (inEscapeSet(d)) {
            out.push_back(static_cast<char>(kScrambleEscapeByte));
            d = static_cast<unsigned char>(d + kScrambleEscapeOffset);
        }
        out.push_back(static_cast<char>(d));
    }
    out.push_back(static_cast<char>(c));
    Res = std::move(out);
}

namespace {

// The text of stored line S (its payload, all but the check byte at its end)
// decoded into To, up to and including the first byte equal to Stop (-1:
// none); the number of bytes written.  Each text byte takes at least one
// payload byte, so To needs room for S.size() - 1 bytes.
std::size_t decodeText(std::string_view S, const unsigned char* key, char* to, int stop) {
    const auto* p = reinterpret_cast<const unsigned char*>(S.data());
    const unsigned char* const end = p + S.size() - 1;  // the check byte
    const unsigned char c = *end;
    char* const start = to;
    auto step = [&](unsigned char keyByte) {
        unsigned char b = *p++;
        if (b == kScrambleEscapeByte) b = static_cast<unsigned char>(*p++ - kScrambleEscapeOffset);
        const auto d = static_cast<unsigned char>(b ^ c ^ keyByte);
        *to++ = static_cast<char>(d);
        return d != stop;
    };
    // Every stored line is decoded on its way to a search or an entry, so
    // the text is decoded a round of key bytes at a time: text byte n
    // (counted from 1) is keyed by key[n % kKeyLength], so a round runs from
    // key[1] to key[0] with no counter to wrap.  A text byte takes at most
    // two payload bytes, so a round with twice its length left checks no end.
    static_assert(kKeyLength == 10, "a round takes one text byte per key byte");
    while (end - p >= 2 * kKeyLength)
        if (!step(key[1]) || !step(key[2]) || !step(key[3]) || !step(key[4]) || !step(key[5]) ||
            !step(key[6]) || !step(key[7]) || !step(key[8]) || !step(key[9]) || !step(key[0]))
            return static_cast<std::size_t>(to - start);
    // The rest checks the end at every byte.  An escape byte in the last
    // payload position of a damaged line takes the check byte as its value,
    // which stays inside the line.
    auto checkedStep = [&](unsigned char keyByte) { return p < end && step(keyByte); };
    while (checkedStep(key[1]) && checkedStep(key[2]) && checkedStep(key[3]) &&
           checkedStep(key[4]) && checkedStep(key[5]) && checkedStep(key[6]) &&
           checkedStep(key[7]) && checkedStep(key[8]) && checkedStep(key[9]) &&
           checkedStep(key[0])) {
    }
    return static_cast<std::size_t>(to - start);
}

// Lines up to this long are decoded on the stack: nearly every line is.
constexpr std::size_t kShortPayload = 256;

}  // namespace

void TKod::DecodeEscaped(std::string_view S, const unsigned char* key, std::string& Res,
                         int Stop) const {
    const std::size_t payload = S.size() - 1;
    if (payload <= kShortPayload) {
        // S is read whole before Res changes, so S may lie in Res itself.
        char text[kShortPayload];
        Res.assign(text, decodeText(S, key, text, Stop));
        return;
    }
    // A long line is decoded into Res's own buffer; only a line that lies in
    // Res itself goes through a copy.
    const std::less<const char*> before;
    const bool aliased =
        !before(S.data(), Res.data()) && before(S.data(), Res.data() + Res.capacity());
    std::string copy;
    std::string& out = aliased ? copy : Res;
    out.resize(payload);
    out.resize(decodeText(S, key, out.data(), Stop));
    if (aliased) Res = std::move(copy);
}

// Runs one direction of the scheme with the rules both share: an empty text
// stays empty, an out-of-range product or kind and any failure leave it as
// it is.
template <class Scheme>
void runScheme(std::string_view S, int AppId, std::string& Res, int Kind, Scheme scheme) {
    if (S.empty()) {
        Res.clear();
        return;
    }
    const unsigned char* key = keyRow(AppId, Kind);
    if (!key) {
        Res.assign(S);
        return;
    }
    try {
        scheme(key);
    } catch (const std::bad_alloc&) {
        Res.assign(S);
    }
}

void TKod::Encode(std::string_view S, int AppId, std::string& Res, int Kind) const {
    runScheme(S, AppId, Res, Kind, [&](const unsigned char* key) { EncodeEscaped(S, key, Res); });
}

void TKod::Decode(std::string_view S, int AppId, std::string& Res, int Kind) const {
    runScheme(S, AppId, Res, Kind,
              [&](const unsigned char* key) { DecodeEscaped(S, key, Res, -1); });
}

void TKod::DecodeUntil(std::string_view S, int AppId, std::string& Res, int Kind,
                       char Stop) const {
    runScheme(S, AppId, Res, Kind, [&](const unsigned char* key) {
        DecodeEscaped(S, key, Res, static_cast<unsigned char>(Stop));
    });
}

namespace {

// HeadHolds of a non-empty line S under the key row Key.
inline bool headHolds(std::string_view S, const unsigned char* key, char Stop, char Byte) {
    // The bytes are compared still keyed by the check byte: a text byte d
    // is Byte when d ^ c is Byte ^ c.  Rounds of key bytes as decodeText.
    const auto* p = reinterpret_cast<const unsigned char*>(S.data());
    const unsigned char* const end = p + S.size() - 1;
    const unsigned char c = *end;
    const auto byte = static_cast<unsigned char>(static_cast<unsigned char>(Byte) ^ c);
    const auto stop = static_cast<unsigned char>(static_cast<unsigned char>(Stop) ^ c);
    // 0: go on, 1: Byte met, 2: Stop met first.
    auto step = [&](unsigned char keyByte) -> int {
        unsigned char b = *p++;
        if (b == kScrambleEscapeByte) b = static_cast<unsigned char>(*p++ - kScrambleEscapeOffset);
        const auto d = static_cast<unsigned char>(b ^ keyByte);
        if (d == byte) return 1;
        return d == stop ? 2 : 0;
    };
    int met = 0;
    while (end - p >= 2 * kKeyLength) {
        if ((met = step(key[1])) || (met = step(key[2])) || (met = step(key[3])) ||
            (met = step(key[4])) || (met = step(key[5])) || (met = step(key[6])) ||
            (met = step(key[7])) || (met = step(key[8])) || (met = step(key[9])) ||
            (met = step(key[0])))
            return met == 1;
    }
    auto checkedStep = [&](unsigned char keyByte) { return p < end && (met = step(keyByte)) == 0; };
    while (checkedStep(key[1]) && checkedStep(key[2]) && checkedStep(key[3]) &&
           checkedStep(key[4]) && checkedStep(key[5]) && checkedStep(key[6]) &&
           checkedStep(key[7]) && checkedStep(key[8]) && checkedStep(key[9]) &&
           checkedStep(key[0])) {
    }
    return met == 1;
}

}  // namespace

bool TKod::HeadHolds(std::string_view S, int AppId, int Kind, char Stop, char Byte) const {
    if (S.empty()) return false;
    const unsigned char* key = keyRow(AppId, Kind);
    // Outside the product's rows DecodeUntil gives the line whole.
    if (!key) return S.find(Byte) != std::string_view::npos;
    return headHolds(S, key, Stop, Byte);
}

void TKod::RowsWhoseHeadHolds(const std::vector<std::string>& Lines, std::size_t From,
                              std::size_t To, int AppId, int Kind, char Stop, char Byte,
                              std::vector<int>& Rows) const {
    const unsigned char* key = keyRow(AppId, Kind);
    for (std::size_t row = From; row < To && row < Lines.size(); ++row) {
        const std::string& line = Lines[row];
        // Outside the product's rows DecodeUntil gives the line whole.
        const bool holds = !line.empty() && (key ? headHolds(line, key, Stop, Byte)
                                                 : line.find(Byte) != std::string::npos);
        if (holds) Rows.push_back(static_cast<int>(row));
    }
}

void CreateScrambler() {
    if (!Scrambler) Scrambler = new TKod();
}

void FreeScrambler() {
    delete Scrambler;
    Scrambler = nullptr;
}
