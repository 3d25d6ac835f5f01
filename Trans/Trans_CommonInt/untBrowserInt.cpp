/*
 * Splits page text into words, moves positions over it and tells which element names divide text.
 * MoveInText handles character moves itself and passes word moves to MoveByWords, which takes its
 * stops from WordStarts, which asks IsRangeWordChar how far a word runs. Positions are UTF-16 unit
 * offsets, and one past the end is cut to the text's size. No state is kept between moves, so each
 * word move scans the whole text again.
 */
#include "untBrowserInt.h"

#include <algorithm>

#include "untUtils.h"

namespace {

bool isBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\u00A0'; }

// Sorted for binary search.
constexpr std::u16string_view kBlockTags[] = {
    u"ADDRESS", u"ARTICLE", u"ASIDE",    u"BLOCKQUOTE", u"BODY",    u"BR",       u"CAPTION", u"CENTER",
    u"DD",      u"DETAILS", u"DIALOG",   u"DIR",        u"DIV",     u"DL",       u"DT",      u"FIELDSET",
    u"FIGCAPTION", u"FIGURE", u"FOOTER", u"FORM",       u"FRAMESET", u"H1",      u"H2",      u"H3",
    u"H4",      u"H5",      u"H6",       u"HEADER",     u"HGROUP",  u"HR",       u"LEGEND",  u"LI",
    u"MAIN",    u"MENU",    u"NAV",      u"OL",         u"OPTGROUP", u"OPTION",  u"P",       u"PRE",
    u"SECTION", u"SELECT",  u"SUMMARY",  u"TABLE",      u"TBODY",   u"TD",       u"TFOOT",   u"TH",
    u"THEAD",   u"TR",      u"UL",
};

}  // namespace

bool IsBlockBoundaryTag(std::u16string_view tag) {
    // The comparison is by exact code units, so a lower-case "div" is not found.
    return std::binary_search(std::begin(kBlockTags), std::end(kBlockTags), tag);
}

const std::vector<std::u16string_view>& BlockBoundaryTags() {
    static const std::vector<std::u16string_view> tags(std::begin(kBlockTags), std::end(kBlockTags));
    return tags;
}

bool IsRangeWordChar(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return true;
    if (ch < 0x80 || WideCharKnown(ch)) return IsLetterChar(WideCharToAnsi(ch));
    // Letters of scripts the engine cannot carry (Greek, CJK ...) still form
    // words; the punctuation blocks do not.
    const bool punctuation = (ch >= 0x2000 && ch <= 0x2BFF) || (ch >= 0x3000 && ch <= 0x303F) ||
                             (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFF0F);
    return ch >= 0x100 && !punctuation;
}

std::vector<std::size_t> WordStarts(const std::u16string& text) {
    std::vector<std::size_t> starts;
    std::size_t i = 0;
    while (i < text.size()) {
        // Each pass records one word and ends past its trailing blanks: "ab, cd" gives 0, 2 and 4.
        // Blanks at the very start have no word before them and so form one of their own.
        starts.push_back(i);
        if (IsRangeWordChar(text[i])) {
            while (i < text.size() && IsRangeWordChar(text[i])) ++i;
        } else if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            i += 2;
        } else {
            ++i;
        }
        while (i < text.size() && isBlank(text[i])) ++i;
    }
    return starts;
}

std::size_t MoveByWords(const std::u16string& text, std::size_t pos, int count, int& moved) {
    moved = 0;
    pos = std::min(pos, text.size());
    std::vector<std::size_t> bounds = WordStarts(text);
    // The text's end serves as a last stop, so a forward move can leave the final word.
    bounds.push_back(text.size());
    while (count > 0) {
        auto next = std::upper_bound(bounds.begin(), bounds.end(), pos);
        if (next == bounds.end()) break;
        pos = *next;
        ++moved;
        --count;
    }
    while (count < 0) {
        // From inside a word the first step back goes to that word's own start: in "ab, cd",
        // position 5 goes to 4, and position 4 to 2.
        auto it = std::lower_bound(bounds.begin(), bounds.end(), pos);
        if (it == bounds.begin()) break;
        pos = *(it - 1);
        ++moved;
        ++count;
    }
    return pos;
}

std::size_t MoveInText(const std::u16string& text, std::size_t pos, RangeUnit unit, int count, int& moved) {
    if (unit == RangeUnit::Word) return MoveByWords(text, pos, count, moved);
    // Signed 64-bit arithmetic lets the sum fall below zero or past the end before it is clamped.
    // With 6 units, position 4 and count 10 give 6, with Moved 2.
    const long long from = static_cast<long long>(std::min(pos, text.size()));
    const long long target = std::clamp<long long>(from + count, 0, static_cast<long long>(text.size()));
    moved = static_cast<int>(target > from ? target - from : from - target);
    return static_cast<std::size_t>(target);
}
