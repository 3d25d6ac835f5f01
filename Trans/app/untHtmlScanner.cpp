#include "untHtmlScanner.h"

#include <vector>

#include "untCodePage.h"
#include "untHtmlText.h"

namespace {

std::vector<std::u16string_view> splitLines(std::u16string_view s) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' || s[i] == u'\n') {
            lines.push_back(s.substr(start, i - start));
            if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < s.size()) lines.push_back(s.substr(start));
    return lines;
}

bool isBlankOrControl(char16_t c) { return c <= 32; }

bool isTagBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Stretches copied untouched up to their end: the contents of script and
// style elements (up to their closing tag), comments (up to "-->" or
// "--!>", whatever they hold: markup, "--", ">", conditional comments) and
// CDATA sections (up to "]]>").
enum class RawElement { None, Script, Style, Comment, CData };

struct RawName {
    RawElement kind;
    std::u16string_view open;  // the name after '<'
};
constexpr RawName kRawNames[] = {
    {RawElement::Script, u"SCRIPT"},
    {RawElement::Style, u"STYLE"},
};

bool upperMatchesAt(std::u16string_view line, std::size_t pos, std::u16string_view name) {
    if (pos + name.size() > line.size()) return false;
    return WideUpperCase(line.substr(pos, name.size())) == name;
}

// Whether the text ending before End is Name, in any case.
bool endsWith(std::u16string_view line, std::size_t end, std::u16string_view name) {
    return end >= name.size() && upperMatchesAt(line, end - name.size(), name);
}

bool startsWithAt(std::u16string_view line, std::size_t pos, std::u16string_view prefix) {
    return line.substr(pos, prefix.size()) == prefix;
}

// Where a comment or CDATA section that goes on at From ends (just past its
// closing mark), or npos when it goes on past the line.  JustOpened: From
// is just past the section's opening mark.
std::size_t sectionEnd(std::u16string_view line, std::size_t from, RawElement kind, bool justOpened) {
    if (kind == RawElement::Comment) return HtmlCommentEnd(line, from, justOpened);
    const std::size_t end = line.find(u"]]>", from);
    return end == std::u16string_view::npos ? end : end + 3;
}

// The state that carries from line to line.
struct ScanState {
    bool inText = true;
    RawElement raw = RawElement::None;
    char16_t quote = 0;        // inside a quoted attribute value of a tag
    bool afterEquals = false;  // the last non-blank character of the tag was '='
};

// Finds the '>' that ends the current tag from Pos, skipping those inside a
// quoted attribute value; npos when the tag goes on past the line.
std::size_t findTagEnd(std::u16string_view line, std::size_t pos, ScanState& st) {
    for (std::size_t i = pos; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (st.quote) {
            if (c == st.quote) st.quote = 0;
            continue;
        }
        if ((c == u'"' || c == u'\'') && st.afterEquals) {
            st.quote = c;
            st.afterEquals = false;
            continue;
        }
        if (c == u'>') return i;
        if (!isTagBlank(c)) st.afterEquals = c == u'=';
    }
    return std::u16string_view::npos;
}

// Moves past the '>' that ends the tag (or the script or style text) going
// on at P, and updates the state; the line's end when it goes on past it.
std::size_t tagOrRawTextEnd(std::u16string_view line, std::size_t start, std::size_t p, ScanState& st) {
    const std::size_t close = st.raw != RawElement::None || st.inText ? line.find(u'>', p) : findTagEnd(line, p, st);
    if (close == std::u16string_view::npos) return line.size();
    std::size_t back = close;
    while (back > start && isTagBlank(line[back - 1])) --back;
    bool closedRaw = false;
    if (endsWith(line, back, u"/SCRIPT")) {
        // A closing script tag ends the script; one with no script open
        // leaves the scan outside text until the next '>' that closes no
        // script.
        if (st.raw != RawElement::Style) {
            st.raw = RawElement::None;
            closedRaw = true;
        }
    } else if (st.raw == RawElement::Style && endsWith(line, back, u"/STYLE")) {
        st.raw = RawElement::None;
        closedRaw = true;
    }
    if (!closedRaw) st.inText = true;
    return close + 1;
}

std::u16string translateRun(std::u16string_view run, const HtmlScanHooks& hooks) {
    std::size_t a = 0, b = run.size();
    while (a < b && isBlankOrControl(run[a])) ++a;
    while (b > a && isBlankOrControl(run[b - 1])) --b;
    if (a == b || !hooks.translateRun) return std::u16string(run);
    const std::u16string decoded = DecodeHtmlText(run);
    const std::u16string translated = hooks.translateRun(decoded);
    if (translated == decoded) return std::u16string(run);
    return EscapeHtmlText(translated);
}

}  // namespace

std::u16string ScanHtmlFragment(std::u16string_view html, const HtmlScanHooks& hooks) {
    auto terminated = [&] { return hooks.terminated && hooks.terminated(); };
    const std::vector<std::u16string_view> lines = splitLines(html);
    std::vector<std::u16string> out(lines.begin(), lines.end());
    const int lineCount = static_cast<int>(lines.size());
    if (hooks.progressStart) hooks.progressStart(0, lineCount, 0);

    ScanState st;
    for (int n = 0; n < lineCount; ++n) {
        const std::u16string_view line = lines[static_cast<std::size_t>(n)];
        std::u16string result;
        std::size_t start = 0;
        while (start < line.size()) {
            std::size_t p = start;
            // Where the end of a comment or CDATA section may begin.
            std::size_t sectionFrom = start;
            bool sectionOpened = false;
            if (st.inText && st.raw == RawElement::None) {
                p = line.find(u'<', start);
                if (p == std::u16string_view::npos) p = line.size();
                if (p < line.size() && startsWithAt(line, p, u"<!--")) {
                    st.raw = RawElement::Comment;
                    sectionFrom = p + 4;
                    sectionOpened = true;
                } else if (p < line.size() && startsWithAt(line, p, u"<![CDATA[")) {
                    st.raw = RawElement::CData;
                    sectionFrom = p + 9;
                    sectionOpened = true;
                } else if (p < line.size()) {
                    std::size_t name = p + 1;
                    while (name < line.size() && isTagBlank(line[name])) ++name;
                    st.inText = false;
                    st.quote = 0;
                    st.afterEquals = false;
                    for (const auto& raw : kRawNames) {
                        if (upperMatchesAt(line, name, raw.open)) {
                            st.raw = raw.kind;
                            st.inText = true;
                        }
                    }
                }
                result += translateRun(line.substr(start, p - start), hooks);
                start = p;
            }
            if (st.raw == RawElement::Comment || st.raw == RawElement::CData) {
                const std::size_t end = sectionEnd(line, sectionFrom, st.raw, sectionOpened);
                p = end == std::u16string_view::npos ? line.size() : end;
                if (end != std::u16string_view::npos) st.raw = RawElement::None;
            } else {
                p = tagOrRawTextEnd(line, start, p, st);
            }
            result += line.substr(start, p - start);
            start = p;
            if (terminated()) {
                result += line.substr(start);
                start = line.size();
                break;
            }
        }
        out[static_cast<std::size_t>(n)] = std::move(result);
        if (hooks.progress) hooks.progress(n + 1);
        if (terminated()) break;
    }

    std::u16string joined;
    if (out.size() == 1) {
        joined = std::move(out[0]);
    } else {
        for (const auto& l : out) {
            joined += l;
            joined += u"\r\n";
        }
    }
    if (hooks.progress) hooks.progress(lineCount);
    return joined;
}
