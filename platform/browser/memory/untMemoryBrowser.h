#pragma once

// An in-memory browser for tests: windows, documents with a title and a body
// of HTML, frames nested to any depth, a selection, text ranges with word and
// character moves over the page's text, and events fired by the test.
// Failures can be switched on to see how callers handle a browser call that
// throws.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "untBrowserInt.h"
#include "untHtmlText.h"

class MemoryDocument;

class MemoryWebBrowser : public IWebBrowser {
public:
    MemoryWebBrowser(std::string id, std::u16string name, std::u16string url,
                     std::shared_ptr<MemoryDocument> document);
    std::string Id() override { return id_; }
    std::u16string LocationName() override;
    std::u16string LocationUrl() override;
    std::shared_ptr<IHtmlDocument> Document() override;

    std::shared_ptr<MemoryDocument> MemoryDoc() const { return document_; }
    // The window went to another page.
    void SetDocument(std::shared_ptr<MemoryDocument> document) { document_ = std::move(document); }
    void SetLocation(std::u16string name, std::u16string url) {
        name_ = std::move(name);
        url_ = std::move(url);
    }
    bool failAll = false;  // every call throws, as for a closed window

private:
    std::string id_;
    std::u16string name_;
    std::u16string url_;
    std::shared_ptr<MemoryDocument> document_;
};

class MemoryDocument : public IHtmlDocument, public std::enable_shared_from_this<MemoryDocument> {
public:
    explicit MemoryDocument(std::u16string title = u"", std::u16string bodyHtml = u"",
                            std::u16string bodyTag = u"BODY");

    // IHtmlDocument
    std::u16string Title() override;
    void SetTitle(const std::u16string& title) override;
    std::shared_ptr<IHtmlElement> Body() override;
    std::shared_ptr<ITextRange> SelectionRange() override;
    int FramesLength() override;
    std::vector<std::shared_ptr<IWebBrowser>> Embeddings() override;
    void ConnectEvents(IDocumentEventSink* sink) override;
    void DisconnectEvents(IDocumentEventSink* sink) override;

    // The model itself.
    std::u16string title;
    std::u16string bodyTag;         // upper case
    std::u16string bodyAttributes;  // as written after the tag name, e.g. u" rows=\"50%,50%\""
    std::u16string bodyHtml;
    std::vector<std::shared_ptr<IWebBrowser>> embeddings;  // null: an embedding that is no browser
    std::optional<int> framesLength;                       // default: the number of embeddings

    bool failReads = false;   // title and body reads throw
    bool failWrites = false;  // title and body writes throw
    bool failConnect = false;
    int titleWrites = 0;
    int bodyWrites = 0;

    // Adds a frame showing Document and returns its browser.
    std::shared_ptr<MemoryWebBrowser> AddFrame(std::shared_ptr<MemoryDocument> document);

    // The text of the body as a reader sees it: tags and script or style
    // contents left out, character references decoded.
    std::u16string PageText();
    void SelectText(std::size_t start, std::size_t end);
    // Selects the Occurrence-th (from 0) appearance of Word in the page text;
    // false when there is none.
    bool SelectWord(const std::u16string& word, int occurrence = 0);
    std::optional<std::pair<std::size_t, std::size_t>> selection;

    int ConnectedSinks() const { return static_cast<int>(sinks_.size()); }
    // Fire the events as the page would; false when a sink stopped them.
    bool FireClick();
    bool FireDblClick();
    bool FireContextMenu();

    // Text-range support (used by the range class).
    struct TextMap {
        std::u16string text;
        std::vector<std::size_t> htmlBegin;  // per text character: where its source starts
        std::vector<std::size_t> htmlEnd;    // and where it ends
        struct Span {
            std::u16string tag;
            std::size_t textBegin, textEnd;  // characters inside the element
            std::size_t htmlBegin, htmlEnd;  // its inner HTML
        };
        std::vector<Span> elements;
    };
    TextMap BuildTextMap() const;
    void ReplaceText(std::size_t start, std::size_t end, const std::u16string& text);

private:
    std::vector<IDocumentEventSink*> sinks_;
};

class MemoryShellWindows : public IShellWindows {
public:
    int Count() override { return static_cast<int>(windows_.size()); }
    std::shared_ptr<IWebBrowser> Item(int index) override;

    // Adds a window (null: a shell window that is no web browser) and
    // raises the registered event.
    void Add(std::shared_ptr<IWebBrowser> window);
    // Removes the window with Id and raises the revoked event.
    bool Remove(const std::string& id);
    // The window with Id now shows Name at Url (its page set a title, or it
    // went to another page); raises the changed event.
    bool SetLocation(const std::string& id, std::u16string name, std::u16string url);

private:
    std::vector<std::shared_ptr<IWebBrowser>> windows_;
};


