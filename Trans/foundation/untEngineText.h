#pragma once

// Engine literals: Polish and Spanish words are written readably in UTF-8 in
// the sources and turned into engine bytes at compile time through the merged
// wide-to-8-bit table, so a rule never compares against UTF-8 bytes.
//
//   constexpr std::string_view kRules = "ka=ki,ga=gi,ą=ę"_e;
//
// A character the table does not know stops the build.

#include <cstddef>
#include <string_view>

#include "untCodePageTables.h"

namespace engine_text {

// constexpr rather than consteval: clang 14 refuses a consteval call with
// an argument that is not a constant even inside a consteval constructor.
constexpr int byteOfWide(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    std::size_t lo = 0, hi = codepage_tables::kMergedWideToByte.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        const auto& row = codepage_tables::kMergedWideToByte[mid];
        if (row.wide == cp) return row.byte;
        if (row.wide < cp)
            lo = mid + 1;
        else
            hi = mid;
    }
    return -1;
}

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    std::size_t length = 0;

    consteval Utf8Literal(const char (&text)[N]) {
        std::size_t i = 0;
        while (i + 1 < N) {
            const auto lead = static_cast<unsigned char>(text[i]);
            char32_t cp = 0;
            int extra = 0;
            if (lead < 0x80) {
                cp = lead;
            } else if ((lead & 0xE0) == 0xC0) {
                cp = lead & 0x1F;
                extra = 1;
            } else if ((lead & 0xF0) == 0xE0) {
                cp = lead & 0x0F;
                extra = 2;
            } else {
                throw "engine literal: character outside the engine's code pages";
            }
            ++i;
            for (int k = 0; k < extra; ++k, ++i) {
                if (i + 1 >= N || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
                    throw "engine literal: broken UTF-8";
                cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
            }
            const int b = byteOfWide(cp);
            if (b < 0) throw "engine literal: character outside the engine's code pages";
            bytes[length++] = static_cast<char>(b);
        }
    }
};

template <Utf8Literal L>
struct Storage {
    static constexpr Utf8Literal<sizeof(L.bytes)> value = L;
};

}  // namespace engine_text

// "żółć"_e: the engine bytes of a UTF-8 literal, with static storage.
template <engine_text::Utf8Literal L>
consteval std::string_view operator""_e() {
    return std::string_view(engine_text::Storage<L>::value.bytes, L.length);
}
