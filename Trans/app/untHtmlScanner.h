#pragma once

// The scanner of a page fragment: it splits the HTML into lines, copies
// tags, comments, CDATA sections and the contents of script and style
// elements unchanged, byte for byte, and hands every non-blank text run
// between them to a translator.  Character references of
// a run are decoded before translation and the translation is escaped again,
// so page text never turns into markup; a run that comes back unchanged is
// written exactly as it was.

#include <functional>
#include <string>
#include <string_view>

struct HtmlScanHooks {
    // Translates the decoded text of one run.
    std::function<std::u16string(const std::u16string& text)> translateRun;
    // Polled after each tag or run and after each line; once true, the rest
    // of the fragment is copied unchanged.
    std::function<bool()> terminated;
    // Progress over lines: the range once before the first line, then the
    // number of lines done after each line and once at the end.
    std::function<void(int min, int max, int position)> progressStart;
    std::function<void(int position)> progress;
};

// Lines end at CR, LF or CR LF.  A fragment of one line comes back without
// a line break; a fragment of several lines with CR LF after every line.
std::u16string ScanHtmlFragment(std::u16string_view html, const HtmlScanHooks& hooks);
