#pragma once

// Text of HTML source: character references decoded for reading and text
// escaped again for writing, so that page text never turns into markup.

#include <string>
#include <string_view>

// Decodes "&amp;", "&nbsp;", "&#233;", "&#xE9;" and the other named
// references of common use; an unknown or broken reference stays as written.
std::u16string DecodeHtmlText(std::u16string_view source);

// Decodes one reference at Pos (which holds '&'); returns the number of
// source units it spans and stores its character, or 0 when there is none.
std::size_t DecodeHtmlReference(std::u16string_view source, std::size_t pos, char32_t& ch);

// Where a comment ends that goes on at From: just past its "-->" or "--!>",
// or npos when it does not end in Text.  JustOpened: From is just past the
// opening "<!--", which makes "<!-->" and "<!--->" whole comments, as
// browsers read them.
std::size_t HtmlCommentEnd(std::u16string_view text, std::size_t from, bool justOpened);

// Escapes & < > and the no-break space, the characters that text written
// into inner HTML must not carry raw.
std::u16string EscapeHtmlText(std::u16string_view text);
