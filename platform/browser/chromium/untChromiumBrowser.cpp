#include "untChromiumBrowser.h"

#include <algorithm>
#include <thread>

#include "untCodePage.h"

using nlohmann::json;

namespace {

constexpr const char* kWorldName = "velquor";
constexpr const char* kBindingName = "__velquorEvent";

// Our helper in the page: a fixed function that takes the operation and its
// values as arguments.  Page text is the body's text nodes in order (scripts
// and styles left out), with the block separator where a block boundary
// divides two texts, by the rules every browser implementation shares (the
// block names and the separator come in as the last argument); ranges are
// offsets into it, so the word moves are computed on our side with the same
// rules as every browser.
constexpr const char* kPageFunction = R"JS(function (op, a, b, c, text) {
  const blocks = new Set(text.blocks), sep = text.separator;
  const breaks = ch => ch === '\r' || ch === '\n';
  // The text under Root: segments {node, start} of its text nodes and
  // {start} of separators, and the whole length.
  const segmentsOf = root => {
    const segs = [];
    let len = 0, boundary = false, last = '';
    let n = root ? root.firstChild : null;
    while (n) {
      let down = null;
      if (n.nodeType === 3) {
        if (n.data.length) {
          if (boundary && len > 0 && !breaks(last) && !breaks(n.data[0])) {
            segs.push({start: len});
            len += sep.length;
          }
          boundary = false;
          segs.push({node: n, start: len});
          len += n.data.length;
          last = n.data[n.data.length - 1];
        }
      } else if (n.nodeType === 1) {
        if (blocks.has(n.nodeName)) boundary = true;
        if (n.nodeName !== 'SCRIPT' && n.nodeName !== 'STYLE') down = n.firstChild;
      }
      if (down) { n = down; continue; }
      while (n !== root && !n.nextSibling) {
        n = n.parentNode;
        if (n !== root && blocks.has(n.nodeName)) boundary = true;
      }
      n = n === root ? null : n.nextSibling;
    }
    return {segs, len};
  };
  const textOf = root => segmentsOf(root).segs.map(s => s.node ? s.node.data : sep).join('');
  const offsetOf = (node, off) => {
    const {segs, len} = segmentsOf(document.body);
    const r = document.createRange();
    r.setStart(node, off);
    r.collapse(true);
    for (const s of segs) {
      if (!s.node) continue;
      if (s.node === node) return s.start + Math.min(off, node.length);
      if (r.comparePoint(s.node, s.node.length) > 0) return s.start;
    }
    return len;
  };
  const pointAt = off => {
    for (const s of segmentsOf(document.body).segs) {
      if (!s.node) {
        // Inside a separator: the start of the text after it.
        if (off < s.start + sep.length) off = s.start + sep.length;
        continue;
      }
      if (off <= s.start + s.node.length) return [s.node, Math.max(0, off - s.start)];
    }
    return [document.body, document.body.childNodes.length];
  };
  const rangeOf = (s, e) => {
    const r = document.createRange();
    const p = pointAt(s), q = pointAt(e);
    r.setStart(p[0], p[1]);
    r.setEnd(q[0], q[1]);
    return r;
  };
  const types = ['click', 'dblclick', 'contextmenu'];
  switch (op) {
    case 'isHtml': return document.documentElement instanceof HTMLHtmlElement;
    case 'readyState': return document.readyState;
    case 'href': return String(window.location.href);
    case 'title': return document.title;
    case 'setTitle': document.title = a; return true;
    case 'bodyTag': if (!document.body) throw new Error('no body'); return document.body.tagName;
    case 'bodyOuter': if (!document.body) throw new Error('no body'); return document.body.outerHTML;
    case 'bodyInner': if (!document.body) throw new Error('no body'); return document.body.innerHTML;
    case 'setBodyInner': if (!document.body) throw new Error('no body'); document.body.innerHTML = a; return true;
    case 'text': return textOf(document.body);
    case 'frames': return window.frames.length;
    case 'selection': {
      const s = window.getSelection();
      if (!s || !s.rangeCount) return null;
      const r = s.getRangeAt(0);
      return [offsetOf(r.startContainer, r.startOffset), offsetOf(r.endContainer, r.endOffset)];
    }
    case 'select': {
      const s = window.getSelection();
      s.removeAllRanges();
      s.addRange(rangeOf(a, b));
      return true;
    }
    case 'replace': {
      const segs = [];
      for (const t of segmentsOf(document.body).segs) {
        if (!t.node) continue;
        const n = t.node, pos = t.start;
        const s = Math.max(a, pos), e = Math.min(b, pos + n.length);
        if (s < e || (a === b && segs.length === 0 && a >= pos && a <= pos + n.length))
          segs.push([n, s - pos, Math.max(s, e) - pos]);
      }
      if (segs.length === 0) {
        // No text in the range (a separator, or nothing): the new text goes
        // where the range begins.
        rangeOf(a, a).insertNode(document.createTextNode(c));
        return true;
      }
      for (let i = segs.length - 1; i > 0; --i) segs[i][0].deleteData(segs[i][1], segs[i][2] - segs[i][1]);
      segs[0][0].replaceData(segs[0][1], segs[0][2] - segs[0][1], c);
      return true;
    }
    case 'parent': {
      let el = rangeOf(a, b).commonAncestorContainer;
      if (el.nodeType !== 1) el = el.parentElement;
      if (!el || !document.body.contains(el)) el = document.body;
      return [el.tagName, textOf(el), el.innerHTML, el.outerHTML];
    }
    case 'rect': {
      const r = rangeOf(a, b).getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    }
    case 'listen': {
      if (window.__velquorHandler) return true;
      const h = e => { try { __velquorEvent(e.type); } catch (_) {} };
      window.__velquorHandler = h;
      for (const t of types) document.addEventListener(t, h, true);
      return true;
    }
    case 'unlisten': {
      const h = window.__velquorHandler;
      if (h) for (const t of types) document.removeEventListener(t, h, true);
      window.__velquorHandler = null;
      return true;
    }
  }
  throw new Error('unknown operation');
})JS";

std::string utf8(const std::u16string& s) { return WideToUtf8(s); }
std::u16string wide(const json& v) { return v.is_string() ? Utf8ToWide(v.get<std::string>()) : u""; }

}  // namespace

// The rules of a page's text that the helper in the page follows.
static const json& pageTextRules() {
    static const json rules = [] {
        json blocks = json::array();
        for (const auto tag : BlockBoundaryTags()) blocks.push_back(WideToUtf8(tag));
        return json{{"blocks", blocks}, {"separator", WideToUtf8(kBlockSeparator)}};
    }();
    return rules;
}

// The state shared by every object of one browser connection.
class ChromiumHost : public std::enable_shared_from_this<ChromiumHost> {
public:
    explicit ChromiumHost(const ChromiumLaunchOptions& options) : pipe(options) {}

    struct Target {
        std::string id;
        std::string title;
        std::string url;
    };

    DevToolsPipe pipe;
    std::vector<Target> targets;                     // page targets in order of appearance
    std::map<std::string, std::string> sessions;     // target id -> session id
    std::map<std::pair<std::string, long long>, std::vector<IDocumentEventSink*>> sinks;

    std::string sessionOf(const std::string& targetId) {
        auto it = sessions.find(targetId);
        if (it != sessions.end()) return it->second;
        const json r = pipe.Call("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}});
        const std::string session = r.value("sessionId", "");
        if (session.empty()) throw BrowserError("cannot attach to the page");
        sessions[targetId] = session;
        pipe.Call("Page.enable", json::object(), session);
        pipe.Call("Runtime.enable", json::object(), session);
        pipe.Call("Runtime.addBinding", {{"name", kBindingName}, {"executionContextName", kWorldName}},
                  session);
        return session;
    }

    long long worldOf(const ChromiumFrameRef& frame) {
        const json r = pipe.Call("Page.createIsolatedWorld",
                                 {{"frameId", frame.frameId}, {"worldName", kWorldName}}, frame.sessionId);
        if (!r.contains("executionContextId")) throw BrowserError("no execution context for the frame");
        return r["executionContextId"].get<long long>();
    }

    json run(const ChromiumFrameRef& frame, long long context, const char* op, json a = nullptr,
             json b = nullptr, json c = nullptr) {
        json args = json::array(
            {{{"value", op}}, {{"value", a}}, {{"value", b}}, {{"value", c}}, {{"value", pageTextRules()}}});
        const json r = pipe.Call("Runtime.callFunctionOn",
                                 {{"functionDeclaration", kPageFunction},
                                  {"executionContextId", context},
                                  {"arguments", args},
                                  {"returnByValue", true}},
                                 frame.sessionId);
        if (r.contains("exceptionDetails")) throw BrowserError(std::string("page call failed: ") + op);
        return r.contains("result") && r["result"].contains("value") ? r["result"]["value"] : json();
    }

    void deliver(const json& event, IShellWindows& windows) {
        const std::string method = event.value("method", "");
        const json params = event.value("params", json::object());
        if (method == "Target.targetCreated" || method == "Target.targetInfoChanged") {
            const json info = params.value("targetInfo", json::object());
            if (info.value("type", "") != "page") return;
            Target t{info.value("targetId", ""), info.value("title", ""), info.value("url", "")};
            auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& x) { return x.id == t.id; });
            if (it != targets.end()) {
                *it = t;
            } else {
                targets.push_back(t);
                if (windows.OnWindowRegistered) windows.OnWindowRegistered();
            }
        } else if (method == "Target.targetDestroyed") {
            const std::string id = params.value("targetId", "");
            auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& x) { return x.id == id; });
            if (it != targets.end()) {
                targets.erase(it);
                sessions.erase(id);
                if (windows.OnWindowRevoked) windows.OnWindowRevoked();
            }
        } else if (method == "Target.detachedFromTarget") {
            const std::string session = params.value("sessionId", "");
            for (auto it = sessions.begin(); it != sessions.end();)
                it = it->second == session ? sessions.erase(it) : std::next(it);
        } else if (method == "Runtime.bindingCalled" && params.value("name", "") == kBindingName) {
            auto it = sinks.find({event.value("sessionId", ""), params.value("executionContextId", 0LL)});
            if (it == sinks.end()) return;
            const std::string type = params.value("payload", "");
            const std::vector<IDocumentEventSink*> copy = it->second;  // a handler may disconnect
            for (auto* sink : copy) {
                if (type == "click") sink->OnClick();
                else if (type == "dblclick") sink->OnDblClick();
                else if (type == "contextmenu") sink->OnContextMenu();
            }
        }
    }

    void refreshTargets() {
        const json r = pipe.Call("Target.getTargets");
        std::vector<Target> fresh;
        for (const auto& info : r.value("targetInfos", json::array())) {
            if (info.value("type", "") != "page") continue;
            fresh.push_back({info.value("targetId", ""), info.value("title", ""), info.value("url", "")});
        }
        // Keep the order in which windows appeared; add the new ones at the end.
        std::vector<Target> ordered;
        for (const auto& t : targets)
            if (std::any_of(fresh.begin(), fresh.end(), [&](const Target& f) { return f.id == t.id; }))
                ordered.push_back(*std::find_if(fresh.begin(), fresh.end(), [&](const Target& f) { return f.id == t.id; }));
        for (const auto& f : fresh)
            if (std::none_of(ordered.begin(), ordered.end(), [&](const Target& t) { return t.id == f.id; }))
                ordered.push_back(f);
        targets = std::move(ordered);
    }
};

namespace {

class ChromiumElement : public IHtmlElement {
public:
    ChromiumElement(std::shared_ptr<ChromiumHost> host, ChromiumFrameRef frame, long long context)
        : host_(std::move(host)), frame_(std::move(frame)), context_(context) {}
    std::u16string TagName() override { return wide(host_->run(frame_, context_, "bodyTag")); }
    std::u16string OuterHtml() override { return wide(host_->run(frame_, context_, "bodyOuter")); }
    std::u16string InnerHtml() override { return wide(host_->run(frame_, context_, "bodyInner")); }
    void SetInnerHtml(const std::u16string& html) override {
        host_->run(frame_, context_, "setBodyInner", utf8(html));
    }
    std::u16string InnerText() override { return wide(host_->run(frame_, context_, "text")); }

private:
    std::shared_ptr<ChromiumHost> host_;
    ChromiumFrameRef frame_;
    long long context_;
};

// An element found around a range: read once, not written.
class ChromiumElementSnapshot : public IHtmlElement {
public:
    explicit ChromiumElementSnapshot(const json& v)
        : tag_(wide(v.at(0))), text_(wide(v.at(1))), inner_(wide(v.at(2))), outer_(wide(v.at(3))) {}
    std::u16string TagName() override { return tag_; }
    std::u16string OuterHtml() override { return outer_; }
    std::u16string InnerHtml() override { return inner_; }
    void SetInnerHtml(const std::u16string&) override {
        throw BrowserError("only the body is written");
    }
    std::u16string InnerText() override { return text_; }

private:
    std::u16string tag_, text_, inner_, outer_;
};

class ChromiumTextRange : public ITextRange {
public:
    ChromiumTextRange(std::shared_ptr<ChromiumHost> host, ChromiumFrameRef frame, long long context,
                      std::size_t start, std::size_t end)
        : host_(std::move(host)), frame_(std::move(frame)), context_(context), start_(start), end_(end) {}

    std::u16string Text() override {
        const std::u16string text = pageText();
        return text.substr(start_, end_ - start_);
    }
    void SetText(const std::u16string& text) override {
        pageText();
        host_->run(frame_, context_, "replace", start_, end_, utf8(text));
        end_ = start_ + text.size();
    }
    int MoveStart(RangeUnit unit, int count) override {
        const std::u16string text = pageText();
        int moved = 0;
        start_ = MoveInText(text, start_, unit, count, moved);
        if (start_ > end_) end_ = start_;
        return moved;
    }
    int MoveEnd(RangeUnit unit, int count) override {
        const std::u16string text = pageText();
        int moved = 0;
        end_ = MoveInText(text, end_, unit, count, moved);
        if (end_ < start_) start_ = end_;
        return moved;
    }
    std::shared_ptr<IHtmlElement> ParentElement() override {
        pageText();
        const json v = host_->run(frame_, context_, "parent", start_, end_);
        if (!v.is_array() || v.size() != 4) throw BrowserError("no parent element");
        return std::make_shared<ChromiumElementSnapshot>(v);
    }
    void Select() override { host_->run(frame_, context_, "select", start_, end_); }

private:
    std::u16string pageText() {
        std::u16string text = wide(host_->run(frame_, context_, "text"));
        end_ = std::min(end_, text.size());
        start_ = std::min(start_, end_);
        return text;
    }

    std::shared_ptr<ChromiumHost> host_;
    ChromiumFrameRef frame_;
    long long context_;
    std::size_t start_, end_;
};

class ChromiumDocument : public IHtmlDocument {
public:
    ChromiumDocument(std::shared_ptr<ChromiumHost> host, ChromiumFrameRef frame, long long context)
        : host_(std::move(host)), frame_(std::move(frame)), context_(context) {}

    std::u16string Title() override { return wide(run("title")); }
    void SetTitle(const std::u16string& title) override { run("setTitle", utf8(title)); }
    std::shared_ptr<IHtmlElement> Body() override {
        run("bodyTag");  // no body: throws here, as the model does
        return std::make_shared<ChromiumElement>(host_, frame_, context_);
    }
    std::shared_ptr<ITextRange> SelectionRange() override {
        const json v = run("selection");
        if (!v.is_array() || v.size() != 2) throw BrowserError("no selection");
        return std::make_shared<ChromiumTextRange>(host_, frame_, context_, v[0].get<std::size_t>(),
                                                   v[1].get<std::size_t>());
    }
    int FramesLength() override { return run("frames").get<int>(); }
    std::vector<std::shared_ptr<IWebBrowser>> Embeddings() override;
    void ConnectEvents(IDocumentEventSink* sink) override {
        run("listen");
        auto& list = host_->sinks[{frame_.sessionId, context_}];
        if (std::find(list.begin(), list.end(), sink) == list.end()) list.push_back(sink);
    }
    void DisconnectEvents(IDocumentEventSink* sink) override {
        auto it = host_->sinks.find({frame_.sessionId, context_});
        if (it != host_->sinks.end()) {
            std::erase(it->second, sink);
            if (it->second.empty()) {
                host_->sinks.erase(it);
                run("unlisten");
            }
        }
    }

private:
    json run(const char* op, json a = nullptr) { return host_->run(frame_, context_, op, std::move(a)); }

    std::shared_ptr<ChromiumHost> host_;
    ChromiumFrameRef frame_;
    long long context_;
};

std::shared_ptr<IHtmlDocument> documentOf(const std::shared_ptr<ChromiumHost>& host, const ChromiumFrameRef& frame) {
    const long long context = host->worldOf(frame);
    const json isHtml = host->run(frame, context, "isHtml");
    if (!isHtml.is_boolean() || !isHtml.get<bool>()) return nullptr;
    return std::make_shared<ChromiumDocument>(host, frame, context);
}

// A frame of a page, seen as the browser embedded in its parent document.
class ChromiumFrameBrowser : public IWebBrowser {
public:
    ChromiumFrameBrowser(std::shared_ptr<ChromiumHost> host, ChromiumFrameRef frame, std::string name,
                         std::string url)
        : host_(std::move(host)), frame_(std::move(frame)), name_(std::move(name)), url_(std::move(url)) {}
    std::string Id() override { return frame_.frameId; }
    std::u16string LocationName() override { return Utf8ToWide(name_); }
    std::u16string LocationUrl() override { return Utf8ToWide(url_); }
    std::shared_ptr<IHtmlDocument> Document() override { return documentOf(host_, frame_); }

private:
    std::shared_ptr<ChromiumHost> host_;
    ChromiumFrameRef frame_;
    std::string name_, url_;
};

const json* findFrame(const json& tree, const std::string& frameId) {
    if (tree.contains("frame") && tree["frame"].value("id", "") == frameId) return &tree;
    if (tree.contains("childFrames"))
        for (const auto& child : tree["childFrames"])
            if (const json* found = findFrame(child, frameId)) return found;
    return nullptr;
}

std::vector<std::shared_ptr<IWebBrowser>> ChromiumDocument::Embeddings() {
    const json r = host_->pipe.Call("Page.getFrameTree", json::object(), frame_.sessionId);
    std::vector<std::shared_ptr<IWebBrowser>> out;
    if (!r.contains("frameTree")) return out;
    const json* node = findFrame(r["frameTree"], frame_.frameId);
    if (!node || !node->contains("childFrames")) return out;
    for (const auto& child : (*node)["childFrames"]) {
        const json frame = child.value("frame", json::object());
        out.push_back(std::make_shared<ChromiumFrameBrowser>(
            host_, ChromiumFrameRef{frame_.sessionId, frame.value("id", "")}, frame.value("name", ""),
            frame.value("url", "")));
    }
    return out;
}

class ChromiumPageBrowser : public IWebBrowser {
public:
    ChromiumPageBrowser(std::shared_ptr<ChromiumHost> host, ChromiumHost::Target target)
        : host_(std::move(host)), target_(std::move(target)) {}
    std::string Id() override { return target_.id; }
    std::u16string LocationName() override {
        return Utf8ToWide(target_.title.empty() ? target_.url : target_.title);
    }
    std::u16string LocationUrl() override { return Utf8ToWide(target_.url); }
    std::shared_ptr<IHtmlDocument> Document() override {
        const std::string session = host_->sessionOf(target_.id);
        const json r = host_->pipe.Call("Page.getFrameTree", json::object(), session);
        const std::string frameId = r.value("frameTree", json::object()).value("frame", json::object()).value("id", "");
        if (frameId.empty()) throw BrowserError("the page has no frame");
        return documentOf(host_, {session, frameId});
    }

private:
    std::shared_ptr<ChromiumHost> host_;
    ChromiumHost::Target target_;
};

}  // namespace

ChromiumShellWindows::ChromiumShellWindows(const ChromiumLaunchOptions& options)
    : host_(std::make_shared<ChromiumHost>(options)) {
    host_->pipe.Call("Target.setDiscoverTargets", {{"discover", true}});
    host_->refreshTargets();
    host_->pipe.TakeEvents();  // the targets just listed were announced too
}

ChromiumShellWindows::~ChromiumShellWindows() = default;

int ChromiumShellWindows::Count() { return static_cast<int>(host_->targets.size()); }

std::shared_ptr<IWebBrowser> ChromiumShellWindows::Item(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return std::make_shared<ChromiumPageBrowser>(host_, host_->targets[static_cast<std::size_t>(index)]);
}

void ChromiumShellWindows::PumpEvents() {
    for (const auto& event : host_->pipe.TakeEvents()) host_->deliver(event, *this);
    if (!host_->pipe.IsOpen() && !host_->targets.empty()) {
        // The browser went away: every window goes with it.
        host_->targets.clear();
        host_->sessions.clear();
        host_->sinks.clear();
        if (OnWindowRevoked) OnWindowRevoked();
    }
}

void ChromiumShellWindows::WaitAndPump(std::chrono::milliseconds timeout) {
    host_->pipe.WaitForEvent(timeout);
    PumpEvents();
}

std::string ChromiumShellWindows::OpenWindow(const std::string& url) {
    const json r = host_->pipe.Call("Target.createTarget", {{"url", url}});
    const std::string id = r.value("targetId", "");
    if (id.empty()) throw BrowserError("cannot open a window");
    openedUrls_[id] = url;
    PumpEvents();
    if (std::none_of(host_->targets.begin(), host_->targets.end(), [&](const auto& t) { return t.id == id; })) {
        host_->targets.push_back({id, "", url});
        if (OnWindowRegistered) OnWindowRegistered();
    }
    return id;
}

bool ChromiumShellWindows::WaitForLoad(const std::string& id, std::chrono::milliseconds timeout) {
    // A new window shows about:blank, complete, before it goes to its page:
    // wait for the page asked for.
    const auto requested = openedUrls_.find(id);
    const bool wantsPage = requested != openedUrls_.end() && requested->second != "about:blank";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        try {
            const std::string session = host_->sessionOf(id);
            const json tree = host_->pipe.Call("Page.getFrameTree", json::object(), session);
            const std::string frameId = tree["frameTree"]["frame"].value("id", "");
            const ChromiumFrameRef frame{session, frameId};
            const long long context = host_->worldOf(frame);
            const bool complete = host_->run(frame, context, "readyState") == "complete";
            const bool onPage = !wantsPage || host_->run(frame, context, "href") != "about:blank";
            if (complete && onPage) {
                host_->refreshTargets();
                return true;
            }
        } catch (const BrowserError&) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void ChromiumShellWindows::CloseWindow(const std::string& id) {
    host_->pipe.Call("Target.closeTarget", {{"targetId", id}});
}

void ChromiumShellWindows::DoubleClickText(const std::string& id, std::size_t start, std::size_t end) {
    const std::string session = host_->sessionOf(id);
    const json tree = host_->pipe.Call("Page.getFrameTree", json::object(), session);
    const ChromiumFrameRef frame{session, tree["frameTree"]["frame"].value("id", "")};
    const json at = host_->run(frame, host_->worldOf(frame), "rect", start, end);
    if (!at.is_array() || at.size() != 2) throw BrowserError("no such text on the page");
    for (int clicks = 1; clicks <= 2; ++clicks) {
        for (const char* type : {"mousePressed", "mouseReleased"}) {
            host_->pipe.Call("Input.dispatchMouseEvent", {{"type", type},
                                                          {"x", at[0]},
                                                          {"y", at[1]},
                                                          {"button", "left"},
                                                          {"clickCount", clicks}},
                             session);
        }
    }
}

bool ChromiumShellWindows::IsConnected() const { return host_->pipe.IsOpen(); }
