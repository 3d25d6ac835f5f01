#pragma once

// Our own interfaces for what the page translator asks of a web browser: the
// collection of browser windows, a browser, its HTML document, elements, text
// ranges and the document event sink.  Two implementations exist: an
// in-memory document model for tests and Chromium driven through its
// DevTools protocol.  All calls are made from the user-interface thread; any
// of them may throw BrowserError (the browser went away, the page changed,
// the call failed), which the caller catches where it decides what the user
// sees.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class BrowserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IHtmlElement {
public:
    virtual ~IHtmlElement() = default;
    virtual std::u16string TagName() = 0;  // upper case, "BODY", "FRAMESET", ...
    virtual std::u16string OuterHtml() = 0;
    virtual std::u16string InnerHtml() = 0;
    virtual void SetInnerHtml(const std::u16string& html) = 0;
    virtual std::u16string InnerText() = 0;
};

enum class RangeUnit { Word, Character };

// A stretch of the page's text.  Moves return how many units were moved.
class ITextRange {
public:
    virtual ~ITextRange() = default;
    virtual std::u16string Text() = 0;
    // Replaces the range's text with plain text (never markup).
    virtual void SetText(const std::u16string& text) = 0;
    virtual int MoveStart(RangeUnit unit, int count) = 0;
    virtual int MoveEnd(RangeUnit unit, int count) = 0;
    virtual std::shared_ptr<IHtmlElement> ParentElement() = 0;
    virtual void Select() = 0;
};

// Receives a document's click, double-click and context-menu events on the
// user-interface thread.  Returning true lets the page's own handling go on.
class IDocumentEventSink {
public:
    virtual ~IDocumentEventSink() = default;
    virtual bool OnClick() = 0;
    virtual bool OnDblClick() = 0;
    virtual bool OnContextMenu() = 0;
};

class IWebBrowser;

class IHtmlDocument {
public:
    virtual ~IHtmlDocument() = default;
    virtual std::u16string Title() = 0;
    virtual void SetTitle(const std::u16string& title) = 0;
    virtual std::shared_ptr<IHtmlElement> Body() = 0;
    // A range over the current selection; throws when there is none.
    virtual std::shared_ptr<ITextRange> SelectionRange() = 0;
    virtual int FramesLength() = 0;
    // The document's embedded objects in document order; an entry that is
    // not a web browser is null, so positions count every embedding.
    virtual std::vector<std::shared_ptr<IWebBrowser>> Embeddings() = 0;
    // The sink stays owned by the caller; it must stay alive until
    // DisconnectEvents.
    virtual void ConnectEvents(IDocumentEventSink* sink) = 0;
    virtual void DisconnectEvents(IDocumentEventSink* sink) = 0;
};

class IWebBrowser {
public:
    virtual ~IWebBrowser() = default;
    // A stable identity of the window, kept while the window lives.
    virtual std::string Id() = 0;
    virtual std::u16string LocationName() = 0;
    virtual std::u16string LocationUrl() = 0;
    // The HTML document shown, or null when the window shows something else.
    virtual std::shared_ptr<IHtmlDocument> Document() = 0;
};

class IShellWindows {
public:
    virtual ~IShellWindows() = default;
    virtual int Count() = 0;
    // Null when the window at Index is not a web browser or is gone.
    virtual std::shared_ptr<IWebBrowser> Item(int index) = 0;
    // Called on the user-interface thread when a window appears or goes,
    // and when a window's title or address changes (it went on loading, the
    // page set its title, the user went to another page).
    std::function<void()> OnWindowRegistered;
    std::function<void()> OnWindowRevoked;
    std::function<void()> OnWindowChanged;
};

// A page's text, as both browser implementations build it for ranges and
// inner texts: the body's text nodes in order (script and style contents
// and comments left out), with kBlockSeparator between two texts that a
// block boundary divides (the start or end of a paragraph, heading, list
// item, table cell or row, a line break...), unless a line break already
// stands there.  So neighbouring cells or blocks never run together into
// one word.
inline constexpr std::u16string_view kBlockSeparator = u"\r\n";
// Whether the element named Tag (upper case) divides the text around it.
bool IsBlockBoundaryTag(std::u16string_view tag);
// Every such name, upper case, in order.
const std::vector<std::u16string_view>& BlockBoundaryTags();

// Word and character moves over a page's text, shared by every browser
// implementation so that the alternatives menu finds the same words in each.
// A word is a run of letters and digits, or one other character, or a line
// break (CR LF counts as one), together with the blanks that follow it.
bool IsRangeWordChar(char16_t ch);
// Positions where words begin, in order; the text's end is not one.
std::vector<std::size_t> WordStarts(const std::u16string& text);
// Moves Pos by Count words (negative: backwards) and returns the new
// position; Moved receives how many words were crossed.
std::size_t MoveByWords(const std::u16string& text, std::size_t pos, int count, int& moved);
// Moves Pos by Count words or characters, within the text.
std::size_t MoveInText(const std::u16string& text, std::size_t pos, RangeUnit unit, int count, int& moved);
