/*
 * Stands in for a browser with windows and documents held in memory, whose failures can be
 * switched on by flags. A document's only content is its body HTML; BuildTextMap derives the
 * visible text from it, with the source position of each character, and ranges, word selection and
 * replacement all work on offsets in that text. Nothing derived is stored, so a write to the HTML
 * shows in the next read. Elements and ranges hold the document by shared pointer, and documents
 * must themselves be owned by one, because they hand out pointers to themselves.
 */
#include "untMemoryBrowser.h"

#include <algorithm>

#include "untCodePage.h"

namespace {

// Elements without content: they open no span of text.
bool isVoidTag(const std::u16string& tag) {
    // Names are in upper case, as BuildTextMap converts each tag name before it asks.
    static const std::u16string kVoid[] = {u"AREA", u"BASE", u"BR",   u"COL",   u"EMBED",
                                           u"HR",   u"IMG",  u"INPUT", u"LINK", u"META",
                                           u"PARAM", u"SOURCE", u"TRACK", u"WBR"};
    return std::find(std::begin(kVoid), std::end(kVoid), tag) != std::end(kVoid);
}

// What these elements hold is neither markup nor visible text, so BuildTextMap skips to their
// closing tag.
bool isRawTextTag(const std::u16string& tag) { return tag == u"SCRIPT" || tag == u"STYLE"; }

// Throws when Fail is true; callers pass the flag of the failure they imitate.
void requireLive(bool fail, const char* what) {
    if (fail) throw BrowserError(what);
}

// A copy taken when ParentElement was called. Later changes to the document do not show in it, and
// it cannot be written.
class MemoryElementSnapshot : public IHtmlElement {
public:
    MemoryElementSnapshot(std::u16string tag, std::u16string inner, std::u16string text)
        : tag_(std::move(tag)), inner_(std::move(inner)), text_(std::move(text)) {}
    std::u16string TagName() override { return tag_; }
    // Built from the tag and the content only, so the attributes of the source element do not
    // appear.
    std::u16string OuterHtml() override {
        return u"<" + WideLowerCase(tag_) + u">" + inner_ + u"</" + WideLowerCase(tag_) + u">";
    }
    std::u16string InnerHtml() override { return inner_; }
    void SetInnerHtml(const std::u16string&) override {
        throw BrowserError("writing an inner element is not supported by the memory browser");
    }
    std::u16string InnerText() override { return text_; }

private:
    std::u16string tag_, inner_, text_;
};

// Unlike the snapshot, this reads and writes the document itself at each call.
class MemoryBody : public IHtmlElement {
public:
    explicit MemoryBody(std::shared_ptr<MemoryDocument> doc) : doc_(std::move(doc)) {}
    std::u16string TagName() override {
        requireLive(doc_->failReads, "body read failed");
        return doc_->bodyTag;
    }
    std::u16string OuterHtml() override {
        requireLive(doc_->failReads, "body read failed");
        const std::u16string tag = WideLowerCase(doc_->bodyTag);
        // The attributes follow the tag name directly, so bodyAttributes has to bring its own
        // leading space.
        return u"<" + tag + doc_->bodyAttributes + u">" + doc_->bodyHtml + u"</" + tag + u">";
    }
    std::u16string InnerHtml() override {
        requireLive(doc_->failReads, "body read failed");
        return doc_->bodyHtml;
    }
    void SetInnerHtml(const std::u16string& html) override {
        requireLive(doc_->failWrites, "body write failed");
        doc_->bodyHtml = html;
        // Counted only after the write; one refused by failWrites leaves both the text and the
        // count as they were.
        ++doc_->bodyWrites;
    }
    std::u16string InnerText() override {
        requireLive(doc_->failReads, "body read failed");
        return doc_->PageText();
    }

private:
    std::shared_ptr<MemoryDocument> doc_;
};

// Start_ and end_ are offsets in PageText, not in the HTML. The document can change between calls,
// so each use of them first clamps them to the present text.
class MemoryTextRange : public ITextRange {
public:
    MemoryTextRange(std::shared_ptr<MemoryDocument> doc, std::size_t start, std::size_t end)
        : doc_(std::move(doc)), start_(start), end_(end) {}

    std::u16string Text() override {
        const std::u16string text = doc_->PageText();
        clamp(text.size());
        return text.substr(start_, end_ - start_);
    }
    void SetText(const std::u16string& text) override {
        clamp(doc_->PageText().size());
        doc_->ReplaceText(start_, end_, text);
        // The end follows the new length: writing five characters over 3..4 leaves the range at
        // 3..8.
        end_ = start_ + text.size();
    }
    int MoveStart(RangeUnit unit, int count) override {
        const std::u16string text = doc_->PageText();
        clamp(text.size());
        int moved = 0;
        start_ = MoveInText(text, start_, unit, count, moved);
        // The start pushes the end along instead of crossing it: 2..5 with its start moved to 8
        // becomes 8..8. MoveEnd does the same the other way.
        if (start_ > end_) end_ = start_;
        return moved;
    }
    int MoveEnd(RangeUnit unit, int count) override {
        const std::u16string text = doc_->PageText();
        clamp(text.size());
        int moved = 0;
        end_ = MoveInText(text, end_, unit, count, moved);
        if (end_ < start_) start_ = end_;
        return moved;
    }
    std::shared_ptr<IHtmlElement> ParentElement() override {
        const auto map = doc_->BuildTextMap();
        clamp(map.text.size());
        const MemoryDocument::TextMap::Span* best = nullptr;
        for (const auto& span : map.elements) {
            // Looks for the shortest element whose text holds the whole range. On equal length the
            // later entry wins, and elements are listed as they close, so for <b><i>x</i></b> the
            // outer B is chosen.
            if (span.textBegin <= start_ && end_ <= span.textEnd &&
                (!best || span.textEnd - span.textBegin <= best->textEnd - best->textBegin))
                best = &span;
        }
        // Text outside any closed element belongs to the body.
        if (!best) return doc_->Body();
        return std::make_shared<MemoryElementSnapshot>(
            best->tag, doc_->bodyHtml.substr(best->htmlBegin, best->htmlEnd - best->htmlBegin),
            map.text.substr(best->textBegin, best->textEnd - best->textBegin));
    }
    void Select() override { doc_->SelectText(start_, end_); }

private:
    void clamp(std::size_t size) {
        // The end comes first, because the start is then held to it: 6..9 in a text of four
        // characters becomes 4..4.
        end_ = std::min(end_, size);
        start_ = std::min(start_, end_);
    }

    std::shared_ptr<MemoryDocument> doc_;
    std::size_t start_, end_;
};

// The list is taken by value, so a sink that disconnects itself during the event does not upset
// the loop.
bool fire(std::vector<IDocumentEventSink*> sinks, bool (IDocumentEventSink::*event)()) {
    bool goOn = true;
    // The sink is called on the left of &&, so each one hears of the event even after another has
    // answered false.
    for (auto* sink : sinks) goOn = (sink->*event)() && goOn;
    return goOn;
}

}  // namespace

MemoryWebBrowser::MemoryWebBrowser(std::string id, std::u16string name, std::u16string url,
                                   std::shared_ptr<MemoryDocument> document)
    : id_(std::move(id)), name_(std::move(name)), url_(std::move(url)), document_(std::move(document)) {}

std::u16string MemoryWebBrowser::LocationName() {
    requireLive(failAll, "browser window is gone");
    return name_;
}

std::u16string MemoryWebBrowser::LocationUrl() {
    requireLive(failAll, "browser window is gone");
    return url_;
}

std::shared_ptr<IHtmlDocument> MemoryWebBrowser::Document() {
    requireLive(failAll, "browser window is gone");
    return document_;
}

MemoryDocument::MemoryDocument(std::u16string title_, std::u16string bodyHtml_, std::u16string bodyTag_)
    : title(std::move(title_)), bodyTag(std::move(bodyTag_)), bodyHtml(std::move(bodyHtml_)) {}

std::u16string MemoryDocument::Title() {
    requireLive(failReads, "title read failed");
    return title;
}

void MemoryDocument::SetTitle(const std::u16string& value) {
    requireLive(failWrites, "title write failed");
    title = value;
    ++titleWrites;
}

std::shared_ptr<IHtmlElement> MemoryDocument::Body() {
    requireLive(failReads, "body read failed");
    // The shared_from_this call needs a document already owned by a shared_ptr; on any other it
    // throws.
    return std::make_shared<MemoryBody>(shared_from_this());
}

std::shared_ptr<ITextRange> MemoryDocument::SelectionRange() {
    if (!selection) throw BrowserError("no selection");
    // Each call makes a new range from the stored selection. Moving that range does not change the
    // selection until Select is called.
    return std::make_shared<MemoryTextRange>(shared_from_this(), selection->first, selection->second);
}

int MemoryDocument::FramesLength() {
    requireLive(failReads, "frames read failed");
    // A set framesLength overrides the real number, so a document can report a count that differs
    // from its embeddings.
    return framesLength.value_or(static_cast<int>(embeddings.size()));
}

std::vector<std::shared_ptr<IWebBrowser>> MemoryDocument::Embeddings() {
    requireLive(failReads, "embeddings read failed");
    return embeddings;
}

void MemoryDocument::ConnectEvents(IDocumentEventSink* sink) {
    if (failConnect) throw BrowserError("connection failed");
    // A sink connected twice is stored once and so is called once per event. The pointer is not
    // owned: a sink has to disconnect before it is destroyed.
    if (std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

void MemoryDocument::DisconnectEvents(IDocumentEventSink* sink) {
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

std::shared_ptr<MemoryWebBrowser> MemoryDocument::AddFrame(std::shared_ptr<MemoryDocument> document) {
    // A null document is allowed and gives an empty name. The move in the same call is only a
    // cast, and ownership passes inside the constructor, so the title is read in time. Every frame
    // made here has the id "frame".
    auto frame = std::make_shared<MemoryWebBrowser>("frame", document ? document->title : u"", u"",
                                                    std::move(document));
    embeddings.push_back(frame);
    return frame;
}

// Walks the HTML once and records for each character of text the source range it came from. For
// x&amp;y the text is x&y, with begins 0, 1, 6 and ends 1, 6, 7. Elements get a span in the text
// and one in the HTML, the latter without their own tags.
MemoryDocument::TextMap MemoryDocument::BuildTextMap() const {
    TextMap map;
    const std::u16string& h = bodyHtml;
    struct Open {
        std::u16string tag;
        std::size_t textBegin, htmlBegin;
    };
    std::vector<Open> open;
    // A block boundary passed since the last character of text.
    bool boundary = false;
    auto append = [&](char16_t ch, std::size_t from, std::size_t to) {
        // The separator is added only when more text follows, so boundaries in a row give one and
        // trailing ones none. Nothing goes before the first text or next to an existing line
        // break.
        if (boundary && !map.text.empty()) {
            const char16_t last = map.text.back();
            if (last != u'\r' && last != u'\n' && ch != u'\r' && ch != u'\n') {
                // The separator stands for no source: it sits where the next
                // text begins.  Elements opened since the last text begin
                // after it.
                const std::size_t at = map.text.size();
                // Goes from the innermost element outwards and stops at the first that already has
                // text, since that one really contains the separator.
                for (auto it = open.rbegin(); it != open.rend() && it->textBegin == at; ++it)
                    it->textBegin += kBlockSeparator.size();
                for (char16_t sep : kBlockSeparator) {
                    map.text += sep;
                    // Begin and end are equal, so erasing a separator in ReplaceText removes
                    // nothing from the HTML.
                    map.htmlBegin.push_back(from);
                    map.htmlEnd.push_back(from);
                }
            }
        }
        boundary = false;
        map.text += ch;
        map.htmlBegin.push_back(from);
        map.htmlEnd.push_back(to);
    };
    std::size_t i = 0;
    while (i < h.size()) {
        if (h.compare(i, 4, u"<!--") == 0) {
            // A comment is no text, whatever it holds; an unclosed one hides
            // the rest.
            const std::size_t end = HtmlCommentEnd(h, i + 4, true);
            if (end == std::u16string::npos) break;
            i = end;
            continue;
        }
        if (h.compare(i, 9, u"<![CDATA[") == 0) {
            const std::size_t end = h.find(u"]]>", i + 9);
            // An unclosed section hides everything after it, like an unclosed comment.
            if (end == std::u16string::npos) break;
            i = end + 3;
            continue;
        }
        if (h[i] == u'<') {
            const std::size_t close = h.find(u'>', i);
            if (close == std::u16string::npos) break;  // an unclosed tag hides the rest
            std::size_t n = i + 1;
            const bool closing = n < h.size() && h[n] == u'/';
            if (closing) ++n;
            std::size_t nameEnd = n;
            while (nameEnd < close && h[nameEnd] != u' ' && h[nameEnd] != u'/' && h[nameEnd] != u'\t' &&
                   h[nameEnd] != u'\n' && h[nameEnd] != u'\r')
                ++nameEnd;
            // Names are compared in upper case, so <b> is closed by </B>.
            const std::u16string tag = WideUpperCase(h.substr(n, nameEnd - n));
            // Opening and closing tags both count, so text after a block is parted from it as well
            // as text before.
            if (IsBlockBoundaryTag(tag)) boundary = true;
            if (!closing && isRawTextTag(tag)) {
                const std::u16string end = u"</" + WideLowerCase(tag);
                // Searched in a lower-case copy so that </SCRIPT> is found too. The position is
                // then used in the original, which relies on the conversion keeping the length.
                std::size_t stop = WideLowerCase(h).find(end, close + 1);
                if (stop == std::u16string::npos) break;
                const std::size_t stopEnd = h.find(u'>', stop);
                // A closing tag without its '>' uses up all that remains.
                i = stopEnd == std::u16string::npos ? h.size() : stopEnd + 1;
                continue;
            }
            if (closing) {
                // Searched from the innermost open element. A closing tag that matches none is
                // ignored.
                for (std::size_t k = open.size(); k-- > 0;) {
                    if (open[k].tag == tag) {
                        map.elements.push_back({tag, open[k].textBegin, map.text.size(), open[k].htmlBegin, i});
                        open.resize(k);
                        break;
                    }
                }
            } else if (!isVoidTag(tag) && !(close > i && h[close - 1] == u'/') && !tag.empty() &&
                       tag[0] != u'!') {
                // Both starts lie just after the opening tag; an element that is not closed by the
                // end of the HTML gets no entry in the map.
                open.push_back({tag, map.text.size(), close + 1});
            }
            i = close + 1;
            continue;
        }
        char32_t ch = 0;
        const std::size_t n = h[i] == u'&' ? DecodeHtmlReference(h, i, ch) : 0;
        // A character beyond 0xFFFF does not fit in one char16_t, and each entry of the map stands
        // for one. Such a reference stays as its source text, beginning with the '&'.
        if (n > 0 && ch < 0x10000) {
            append(static_cast<char16_t>(ch), i, i + n);
            i += n;
        } else {
            append(h[i], i, i + 1);
            ++i;
        }
    }
    return map;
}

std::u16string MemoryDocument::PageText() { return BuildTextMap().text; }

void MemoryDocument::ReplaceText(std::size_t start, std::size_t end, const std::u16string& text) {
    requireLive(failWrites, "range write failed");
    // Taken before any edit; its positions hold only for the HTML as it stands now.
    const TextMap map = BuildTextMap();
    end = std::min(end, map.text.size());
    start = std::min(start, end);
    // Escaped so that a '<' in the new text is shown as a character and does not open a tag.
    const std::u16string escaped = EscapeHtmlText(text);
    if (start == end) {
        // Inserts before the character at Start, or after the last one when Start is the end of
        // the text. In a<b>c</b> offset 1 maps to 4 and offset 2 to 5, both inside B. A body
        // without text is added to at its end.
        const std::size_t at = start < map.htmlBegin.size() ? map.htmlBegin[start]
                               : map.htmlEnd.empty()        ? bodyHtml.size()
                                                            : map.htmlEnd.back();
        bodyHtml.insert(at, escaped);
        return;
    }
    // The new text goes where the first character stood; characters of the
    // range in other text runs go, the tags between them stay, so the
    // markup stays balanced.
    for (std::size_t k = end; k-- > start + 1;)
        bodyHtml.erase(map.htmlBegin[k], map.htmlEnd[k] - map.htmlBegin[k]);
    // The first character is replaced last, after the others were erased from back to front, so no
    // edit shifts a position still needed. In ab<b>c</b>, replacing 1..3 by X erases c at 5, then
    // puts X at 1, giving aX<b></b>.
    bodyHtml.replace(map.htmlBegin[start], map.htmlEnd[start] - map.htmlBegin[start], escaped);
}

void MemoryDocument::SelectText(std::size_t start, std::size_t end) {
    // Accepts the ends in either order. They are not checked against the text here; the range made
    // from them clamps itself.
    selection = std::make_pair(std::min(start, end), std::max(start, end));
}

bool MemoryDocument::SelectWord(const std::u16string& word, int occurrence) {
    // Occurrence counts from zero. The search goes on one character after each hit, so overlapping
    // matches count: "aa" is found in "aaa" at 0 and at 1. When there are too few, the earlier
    // selection stays.
    const std::u16string text = PageText();
    std::size_t at = text.find(word);
    while (at != std::u16string::npos && occurrence-- > 0) at = text.find(word, at + 1);
    if (at == std::u16string::npos) return false;
    SelectText(at, at + word.size());
    return true;
}

// False as soon as one sink answers false; true when no sink is connected.
bool MemoryDocument::FireClick() { return fire(sinks_, &IDocumentEventSink::OnClick); }
bool MemoryDocument::FireDblClick() { return fire(sinks_, &IDocumentEventSink::OnDblClick); }
bool MemoryDocument::FireContextMenu() { return fire(sinks_, &IDocumentEventSink::OnContextMenu); }

std::shared_ptr<IWebBrowser> MemoryShellWindows::Item(int index) {
    // An index out of range gives null, not an exception, so callers have to test the result.
    if (index < 0 || index >= Count()) return nullptr;
    return windows_[static_cast<std::size_t>(index)];
}

void MemoryShellWindows::Add(std::shared_ptr<IWebBrowser> window) {
    windows_.push_back(std::move(window));
    // Called after the window is in the list, so a handler that looks through the windows finds
    // it.
    if (OnWindowRegistered) OnWindowRegistered();
}

bool MemoryShellWindows::Remove(const std::string& id) {
    auto it = std::find_if(windows_.begin(), windows_.end(),
                           [&](const auto& w) { return w && w->Id() == id; });
    if (it == windows_.end()) return false;
    windows_.erase(it);
    if (OnWindowRevoked) OnWindowRevoked();
    return true;
}

bool MemoryShellWindows::SetLocation(const std::string& id, std::u16string name, std::u16string url) {
    for (const auto& window : windows_) {
        auto browser = std::dynamic_pointer_cast<MemoryWebBrowser>(window);
        // The cast gives null for an empty entry and for a window of another class, and both are
        // skipped.
        if (!browser || browser->Id() != id) continue;
        browser->SetLocation(std::move(name), std::move(url));
        if (OnWindowChanged) OnWindowChanged();
        // Returning at the first match matters: name and url have been moved from, and the handler
        // may have changed the list being walked.
        return true;
    }
    return false;
}
