/*
 * Drives a browser over a DevTools connection and shows its windows, frames, documents and text
 * ranges through the browser interfaces. ChromiumHost holds what they share: the pipe, the window
 * list, the sessions and the event sinks. The live wrappers keep it by shared_ptr and send page
 * work through its run, which calls one fixed script function in an isolated world of the page.
 * Events wait in the pipe until PumpEvents passes them to deliver, so window callbacks and click
 * sinks run inside calls made on ChromiumShellWindows, not on a thread of their own.
 */
#include "untChromiumBrowser.h"

#include <algorithm>
#include <thread>

#include "untDevToolsMessage.h"

#include "untCodePage.h"

using nlohmann::json;

namespace {

// Names both the world the helper runs in and the worlds that receive the event binding. The two
// uses must agree: in a world of another name the binding is missing, and the helper's empty catch
// would swallow the failed call, so clicks would vanish silently.
constexpr const char* kWorldName = "velquor";
// How often the list of windows is read again for titles the browser does
// not report.
constexpr std::chrono::milliseconds kTargetPollInterval{500};
// The helper's 'listen' operation spells this name out in its script text, so a change here needs
// the same change there.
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
std::u16string wide(const DevToolsValue& v) { return Utf8ToWide(v.String()); }

// The rules of a page's text that the helper in the page follows.
const json& pageTextRules() {
    // Built at the first call and kept, because run sends these rules with every page call; the
    // script function holds no state of its own for them.
    static const json rules = [] {
        json blocks = json::array();
        for (const auto tag : BlockBoundaryTags()) blocks.push_back(WideToUtf8(tag));
        return json{{"blocks", blocks}, {"separator", WideToUtf8(kBlockSeparator)}};
    }();
    return rules;
}

// What the browser says of a page target.
struct TargetInfo {
    std::string id, type, title, url;
};

TargetInfo targetInfoOf(const DevToolsValue& info) {
    info.Object();
    return {info.Field("targetId").String(), info.Field("type").String(), info.Field("title").String(),
            info.Field("url").String()};
}

// The frame of a frame tree node.
struct FrameInfo {
    std::string id, name, url;
};

// Takes the tree node around the frame, not the frame itself. The name alone has a fallback: a
// frame without one gets an empty string.
FrameInfo frameInfoOf(const DevToolsValue& node) {
    const DevToolsValue frame = node.Field("frame").Object();
    return {frame.Field("id").String(), frame.StringOr("name", ""), frame.Field("url").String()};
}

// Searches depth first, beginning with the node itself, and returns the whole node, so the caller
// can go on to read its childFrames. An id that is not in the tree gives nullopt, which
// loadedWorldOf takes as a frame that is gone and Embeddings as a frame without children.
std::optional<DevToolsValue> findFrame(const DevToolsValue& node, const std::string& frameId) {
    if (frameInfoOf(node).id == frameId) return node;
    if (const auto children = node.OptionalField("childFrames"))
        for (const auto& child : children->Items())
            if (auto found = findFrame(child, frameId)) return found;
    return std::nullopt;
}

}  // namespace

// The state shared by every object of one browser connection.
class ChromiumHost : public std::enable_shared_from_this<ChromiumHost> {
public:
    explicit ChromiumHost(const ChromiumLaunchOptions& options)
        : pipe(options), frameLoadTimeout(options.frameLoadTimeout) {}
    // Runs over a transport handed in by the caller, whose ownership passes to the pipe.
    ChromiumHost(std::unique_ptr<DevToolsTransport> transport, const ChromiumLaunchOptions& options)
        : pipe(std::move(transport), options), frameLoadTimeout(options.frameLoadTimeout) {}

    // A page window as the browser last described it. The id is the key for every lookup; title
    // and url are overwritten when a newer report differs.
    struct Target {
        std::string id;
        std::string title;
        std::string url;
    };

    DevToolsPipe pipe;
    std::chrono::milliseconds frameLoadTimeout;
    std::vector<Target> targets;                     // page targets in order of appearance
    // Filled on demand by sessionOf. An entry goes when its window closes or its session is
    // detached, and the next use of a window still there attaches again.
    std::map<std::string, std::string> sessions;     // target id -> session id
    // Keyed by session id and execution context id, the pair that a binding event carries. The
    // sinks are not owned: one has to be disconnected before it is destroyed, or deliver would
    // call through a dangling pointer.
    std::map<std::pair<std::string, long long>, std::vector<IDocumentEventSink*>> sinks;

    // The pointer leads into the targets vector, so it holds only until the list is next changed.
    // A caller that runs callbacks or pumps events in between must look the window up again.
    const Target* target(const std::string& id) const {
        auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.id == id; });
        return it == targets.end() ? nullptr : &*it;
    }

    // Attaches at the first use of a window and answers from the map afterwards. With flatten, all
    // sessions share the one connection, and a command reaches its page by carrying the session id
    // returned here.
    std::string sessionOf(const std::string& targetId) {
        auto it = sessions.find(targetId);
        if (it != sessions.end()) return it->second;
        const std::string session =
            pipe.Call("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}}).Field("sessionId").String();
        if (session.empty()) throw BrowserError("cannot attach to the page");
        sessions[targetId] = session;
        pipe.Call("Page.enable", json::object(), session);
        pipe.Call("Runtime.enable", json::object(), session);
        // The context name restricts the binding to our own worlds, those created later included,
        // so scripts of the page do not find the function among their globals.
        pipe.Call("Runtime.addBinding", {{"name", kBindingName}, {"executionContextName", kWorldName}},
                  session);
        return session;
    }

    DevToolsValue frameTree(const std::string& session) {
        return pipe.Call("Page.getFrameTree", json::object(), session).Field("frameTree").Object();
    }

    // The root of the frame tree is the page's main frame, which is why no search is needed.
    std::string mainFrameOf(const std::string& session) { return frameInfoOf(frameTree(session)).id; }

    // An isolated world sees the same document as the page's scripts but has its own globals, so
    // the page can neither replace what the helper calls nor see the handler it stores on window.
    // The id belongs to the document now in the frame: once the frame navigates, calls with the
    // old id fail and a new world has to be asked for.
    long long worldOf(const ChromiumFrameRef& frame) {
        return pipe.Call("Page.createIsolatedWorld", {{"frameId", frame.frameId}, {"worldName", kWorldName}},
                         frame.sessionId)
            .Field("executionContextId")
            .Integer();
    }

    // The value the helper returned (null when it returned none).
    DevToolsValue run(const ChromiumFrameRef& frame, long long context, const char* op, json a = nullptr,
                      json b = nullptr, json c = nullptr) {
        // The places match the helper's parameters op, a, b, c and text, and values left out
        // travel as null. Selecting from 3 to 7 sends "select", 3, 7, null and the text rules.
        json args = json::array(
            {{{"value", op}}, {{"value", a}}, {{"value", b}}, {{"value", c}}, {{"value", pageTextRules()}}});
        // returnByValue makes the browser send arrays and strings as plain JSON. Without it an
        // array would come back as a remote handle, and callers could not read its items.
        const DevToolsValue r = pipe.Call("Runtime.callFunctionOn",
                                          {{"functionDeclaration", kPageFunction},
                                           {"executionContextId", context},
                                           {"arguments", args},
                                           {"returnByValue", true}},
                                          frame.sessionId);
        // An exception thrown by the script arrives inside an ordinary reply, so it has to be
        // looked for here. This is how 'bodyTag' on a page without a body becomes a BrowserError
        // for the caller.
        if (r.Has("exceptionDetails")) throw BrowserError(std::string("page call failed: ") + op);
        const DevToolsValue result = r.Field("result").Object();
        if (const auto value = result.OptionalField("value")) return *value;
        // A reply without a value becomes a JSON null labelled with the operation, so a caller can
        // test for null without knowing which form the browser used.
        return DevToolsValue(json(), std::string("page call ") + op, pipe.LogSink());
    }

    // Waits until the frame shows its own document, loaded: a frame whose
    // element was just written anew (its parent's body was rewritten) shows
    // an empty first document until its page comes, and a document read then
    // would be the wrong one.  Throws, logged, when the frame goes away or
    // does not load in time.
    long long loadedWorldOf(const ChromiumFrameRef& frame) {
        // Measured on the steady clock, so a change of the system time neither shortens nor
        // lengthens the wait.
        const auto deadline = std::chrono::steady_clock::now() + frameLoadTimeout;
        for (;;) {
            // Read again in each round, since the frame may be removed or receive its address
            // while we wait.
            const auto node = findFrame(frameTree(frame.sessionId), frame.frameId);
            if (!node) throw BrowserError("the frame is gone");
            // The frame's address stays empty until its first page has come.
            if (!frameInfoOf(*node).url.empty()) {
                try {
                    // The context returned is the very one whose document was found complete.
                    // Asking for a world again after the test could give that of a newer document,
                    // still loading.
                    const long long context = worldOf(frame);
                    if (run(frame, context, "readyState").String() == "complete") return context;
                } catch (const DevToolsProtocolError&) {
                    // Caught ahead of the BrowserError handler so that it leaves the loop at once;
                    // there it would count as a document that went away and be tried again until
                    // the deadline.
                    throw;
                } catch (const BrowserError&) {
                    // The document went while we asked: ask the next one.
                }
            }
            // Tested after an attempt, so even a timeout of zero lets a frame that is already
            // loaded through.
            if (std::chrono::steady_clock::now() >= deadline) {
                const std::string line = "a frame did not finish loading within " +
                                         std::to_string(frameLoadTimeout.count()) + " ms; it is left as it is";
                pipe.Log(line);
                throw BrowserError(line);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Applies one event to the shared lists and then tells whoever is listening. The lists are
    // brought up to date before a callback runs, so a callback that asks for Count or Item sees
    // the new state. Methods not named here are ignored, and a missing params member throws the
    // event's error, which PumpEvents deals with.
    void deliver(const DevToolsValue& event, IShellWindows& windows) {
        const std::string method = event.Field("method").String();
        const auto params = event.OptionalField("params");
        if (method == "Target.targetCreated" || method == "Target.targetInfoChanged") {
            if (!params) throw event.Error("has no params");
            const TargetInfo info = targetInfoOf(params->Field("targetInfo"));
            // Workers and other targets that are no page windows are announced by the same events
            // and must not enter the list.
            if (info.type != "page") return;
            Target t{info.id, info.title, info.url};
            auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& x) { return x.id == t.id; });
            // Either event may be the first to name a page, so the choice rests on the id and not
            // on the method: an unknown id is added, a known one compared. Hearing the same title
            // and url again raises no callback.
            if (it == targets.end()) {
                targets.push_back(t);
                if (windows.OnWindowRegistered) windows.OnWindowRegistered();
            } else if (it->title != t.title || it->url != t.url) {
                // The page got its title, set another, or went elsewhere.
                *it = t;
                if (windows.OnWindowChanged) windows.OnWindowChanged();
            }
        } else if (method == "Target.targetDestroyed") {
            if (!params) throw event.Error("has no params");
            const std::string id = params->Field("targetId").String();
            auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& x) { return x.id == id; });
            // An id not in the list is passed over: the target was no page, or refreshTargets has
            // already removed and reported it. A window is thus not reported as gone twice.
            if (it != targets.end()) {
                targets.erase(it);
                sessions.erase(id);
                if (windows.OnWindowRevoked) windows.OnWindowRevoked();
            }
        } else if (method == "Target.detachedFromTarget") {
            if (!params) throw event.Error("has no params");
            const std::string session = params->Field("sessionId").String();
            // The event names the session while the map is keyed by window, so the values are
            // searched. The window itself stays listed, as losing a session does not close it.
            for (auto it = sessions.begin(); it != sessions.end();)
                it = it->second == session ? sessions.erase(it) : std::next(it);
        } else if (method == "Runtime.bindingCalled") {
            if (!params) throw event.Error("has no params");
            if (params->Field("name").String() != kBindingName) return;
            const std::string session = event.StringOr("sessionId", "");
            // A click in a document to which no sink is connected finds no entry and is dropped.
            auto it = sinks.find({session, params->Field("executionContextId").Integer()});
            if (it == sinks.end()) return;
            const std::string type = params->Field("payload").String();
            const std::vector<IDocumentEventSink*> copy = it->second;  // a handler may disconnect
            for (auto* sink : copy) {
                if (type == "click") sink->OnClick();
                else if (type == "dblclick") sink->OnDblClick();
                else if (type == "contextmenu") sink->OnContextMenu();
            }
        }
    }

    // Reads the list of page targets again and reports what changed:
    // windows that came, went, or show another title or address.
    void refreshTargets(IShellWindows& windows) {
        const DevToolsValue r = pipe.Call("Target.getTargets");
        std::vector<Target> fresh;
        for (const auto& item : r.Field("targetInfos").Items()) {
            const TargetInfo info = targetInfoOf(item);
            if (info.type == "page") fresh.push_back({info.id, info.title, info.url});
        }
        // Keep the order in which windows appeared; add the new ones at the end.
        std::vector<Target> ordered;
        // The three findings are gathered first and reported at the end, so each callback runs at
        // most once per reading, however many windows came, went or changed.
        bool changed = false;
        // Windows still open keep their places and take the fresh title and url. With A, B, C
        // known and C, D, A listed by the browser, this loop leaves A, C and the later one appends
        // D: 2 is less than 3, so a window went, and 3 is more than 2, so one came.
        for (const auto& t : targets) {
            auto f = std::find_if(fresh.begin(), fresh.end(), [&](const Target& x) { return x.id == t.id; });
            if (f == fresh.end()) continue;
            changed = changed || f->title != t.title || f->url != t.url;
            ordered.push_back(*f);
        }
        // At this point the new list holds just the survivors, so the comparison has to be made
        // before the newcomers are added; otherwise one window gone and one come would cancel out.
        const bool revoked = ordered.size() < targets.size();
        const std::size_t known = ordered.size();
        for (const auto& f : fresh)
            if (std::none_of(ordered.begin(), ordered.end(), [&](const Target& t) { return t.id == f.id; }))
                ordered.push_back(f);
        const bool registered = ordered.size() > known;
        // Sessions of windows that are gone leave with them, so the map does not keep ids that the
        // browser no longer answers to.
        for (auto it = sessions.begin(); it != sessions.end();)
            it = std::none_of(ordered.begin(), ordered.end(), [&](const Target& t) { return t.id == it->first; })
                     ? sessions.erase(it)
                     : std::next(it);
        // The list and the time are set before the callbacks below, which may look at the windows
        // or cause another pump.
        targets = std::move(ordered);
        lastRefresh = std::chrono::steady_clock::now();
        if (revoked && windows.OnWindowRevoked) windows.OnWindowRevoked();
        if (registered && windows.OnWindowRegistered) windows.OnWindowRegistered();
        if (changed && windows.OnWindowChanged) windows.OnWindowChanged();
    }
    // When the list was last read, or when a reading from PumpEvents last failed; the poll
    // interval counts from here.
    std::chrono::steady_clock::time_point lastRefresh{};
};

namespace {

// The body of one document, read live: each getter asks the page anew, so two calls may differ
// when the page changes in between. It is tied to the context it was made with and throws after
// the frame has gone to another document.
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
    // The places follow the array returned by the helper's 'parent' operation: tag, text, inner
    // and outer HTML. ParentElement makes sure that there are four before it comes here.
    explicit ChromiumElementSnapshot(const std::vector<DevToolsValue>& v)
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

// Two offsets into the page text, counted in UTF-16 units as both JavaScript and u16string count
// them, so they cross to the helper unconverted. The page may change between calls, so apart from
// Select the operations first read the text again through pageText, which pulls the offsets back
// inside it.
class ChromiumTextRange : public ITextRange {
public:
    ChromiumTextRange(std::shared_ptr<ChromiumHost> host, ChromiumFrameRef frame, long long context,
                      std::size_t start, std::size_t end)
        : host_(std::move(host)), frame_(std::move(frame)), context_(context), start_(start), end_(end) {}

    std::u16string Text() override {
        // Has to come before the offsets are used: it may lower them, and substr throws for a
        // start beyond the end of the text.
        const std::u16string text = pageText();
        return text.substr(start_, end_ - start_);
    }
    void SetText(const std::u16string& text) override {
        // Called for its clamping of the offsets; the text itself is not needed here.
        pageText();
        host_->run(frame_, context_, "replace", start_, end_, utf8(text));
        // The range now spans as many units as were written, replacing what it spanned before:
        // start 4 and a new text of three letters give end 7.
        end_ = start_ + text.size();
    }
    int MoveStart(RangeUnit unit, int count) override {
        const std::u16string text = pageText();
        int moved = 0;
        start_ = MoveInText(text, start_, unit, count, moved);
        // A start that passes the end takes the end along and leaves an empty range: with 5 to 8,
        // a start moved to 12 gives 12 to 12.
        if (start_ > end_) end_ = start_;
        return moved;
    }
    int MoveEnd(RangeUnit unit, int count) override {
        const std::u16string text = pageText();
        int moved = 0;
        end_ = MoveInText(text, end_, unit, count, moved);
        // The mirror of MoveStart: with 5 to 8, an end moved back to 2 gives 2 to 2.
        if (end_ < start_) start_ = end_;
        return moved;
    }
    std::shared_ptr<IHtmlElement> ParentElement() override {
        pageText();
        const DevToolsValue v = host_->run(frame_, context_, "parent", start_, end_);
        const std::vector<DevToolsValue> items = v.Items();
        if (items.size() != 4) throw v.Error("has " + std::to_string(items.size()) + " items, not 4");
        return std::make_shared<ChromiumElementSnapshot>(items);
    }
    // Sends the offsets as they stand, without reading the text again. The helper puts an offset
    // beyond the last text at the end of the body.
    void Select() override { host_->run(frame_, context_, "select", start_, end_); }

private:
    // Fetches the text and fits the range to it, the end first and then the start to that end,
    // which keeps start_ at or below end_. In a text of 10 units, 5 to 15 becomes 5 to 10, and 12
    // to 15 becomes 10 to 10.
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

// One document in one frame, bound to the execution context it was found in. The body, ranges and
// event connections made from it use the same context, so after a navigation they fail together
// and a new document has to be fetched from the browser object.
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
        // The helper answers null when nothing is selected and otherwise two offsets into the page
        // text; a bare caret gives two equal ones and so an empty range.
        const DevToolsValue v = run("selection");
        if (v.Json().is_null()) throw BrowserError("no selection");
        const std::vector<DevToolsValue> ends = v.Items();
        if (ends.size() != 2) throw v.Error("has " + std::to_string(ends.size()) + " items, not 2");
        return std::make_shared<ChromiumTextRange>(host_, frame_, context_, ends[0].Index(), ends[1].Index());
    }
    int FramesLength() override {
        const DevToolsValue v = run("frames");
        const long long n = v.Integer();
        // Checked while still a long long, so the cast to int below cannot change the number.
        if (n < 0 || n > 1000000) throw v.Error("is no count of frames");
        return static_cast<int>(n);
    }
    std::vector<std::shared_ptr<IWebBrowser>> Embeddings() override;
    void ConnectEvents(IDocumentEventSink* sink) override {
        // Asked first, so a document that no longer answers throws before a sink is recorded. The
        // helper installs its handlers once however often it is asked; a page event therefore
        // arrives once, and deliver spreads it over the sinks.
        run("listen");
        auto& list = host_->sinks[{frame_.sessionId, context_}];
        // Connecting the same sink twice leaves it in the list once, so it hears each click once
        // and a single disconnect removes it.
        if (std::find(list.begin(), list.end(), sink) == list.end()) list.push_back(sink);
    }
    void DisconnectEvents(IDocumentEventSink* sink) override {
        auto it = host_->sinks.find({frame_.sessionId, context_});
        if (it != host_->sinks.end()) {
            std::erase(it->second, sink);
            // The last sink to go also takes the handlers out of the page. The entry is erased
            // before the page is asked, so a call that throws because the document has gone leaves
            // no dead entry behind.
            if (it->second.empty()) {
                host_->sinks.erase(it);
                run("unlisten");
            }
        }
    }

private:
    DevToolsValue run(const char* op, json a = nullptr) { return host_->run(frame_, context_, op, std::move(a)); }

    std::shared_ptr<ChromiumHost> host_;
    ChromiumFrameRef frame_;
    long long context_;
};

std::shared_ptr<IHtmlDocument> documentIn(const std::shared_ptr<ChromiumHost>& host, const ChromiumFrameRef& frame,
                                          long long context) {
    // A frame may show a document that is not HTML, such as a bare SVG image; callers get a null
    // pointer for it and must test for that.
    if (!host->run(frame, context, "isHtml").Boolean()) return nullptr;
    return std::make_shared<ChromiumDocument>(host, frame, context);
}

// A frame of a page, seen as the browser embedded in its parent document.
class ChromiumFrameBrowser : public IWebBrowser {
public:
    ChromiumFrameBrowser(std::shared_ptr<ChromiumHost> host, ChromiumFrameRef frame, std::string name,
                         std::string url)
        : host_(std::move(host)), frame_(std::move(frame)), name_(std::move(name)), url_(std::move(url)) {}
    std::string Id() override { return frame_.frameId; }
    // Name and address are those read when Embeddings listed the frame and are not brought up to
    // date, unlike those of a page window.
    std::u16string LocationName() override { return Utf8ToWide(name_); }
    std::u16string LocationUrl() override { return Utf8ToWide(url_); }
    std::shared_ptr<IHtmlDocument> Document() override {
        // May block for as long as the frame load timeout, and throws when the frame is gone or
        // does not finish in time.
        return documentIn(host_, frame_, host_->loadedWorldOf(frame_));
    }

private:
    std::shared_ptr<ChromiumHost> host_;
    ChromiumFrameRef frame_;
    std::string name_, url_;
};

std::vector<std::shared_ptr<IWebBrowser>> ChromiumDocument::Embeddings() {
    std::vector<std::shared_ptr<IWebBrowser>> out;
    // Reads the tree afresh and lists direct children only; deeper frames are reached through each
    // child's own document. A frame that has gone meanwhile gives an empty list and no exception.
    // The children are addressed through their parent's session.
    const auto node = findFrame(host_->frameTree(frame_.sessionId), frame_.frameId);
    if (!node) return out;
    const auto children = node->OptionalField("childFrames");
    if (!children) return out;
    for (const auto& child : children->Items()) {
        const FrameInfo frame = frameInfoOf(child);
        out.push_back(std::make_shared<ChromiumFrameBrowser>(host_, ChromiumFrameRef{frame_.sessionId, frame.id},
                                                             frame.name, frame.url));
    }
    return out;
}

class ChromiumPageBrowser : public IWebBrowser {
public:
    ChromiumPageBrowser(std::shared_ptr<ChromiumHost> host, ChromiumHost::Target target)
        : host_(std::move(host)), target_(std::move(target)) {}
    std::string Id() override { return target_.id; }
    // What the browser last said of the window, not what it said when this
    // object was made.
    std::u16string LocationName() override {
        // A page without a title goes by its address.
        const ChromiumHost::Target& t = current();
        return Utf8ToWide(t.title.empty() ? t.url : t.title);
    }
    std::u16string LocationUrl() override { return Utf8ToWide(current().url); }
    std::shared_ptr<IHtmlDocument> Document() override {
        const std::string session = host_->sessionOf(target_.id);
        const ChromiumFrameRef frame{session, host_->mainFrameOf(session)};
        if (frame.frameId.empty()) throw BrowserError("the page has no frame");
        // Takes the document the page shows now and does not wait for it to load; WaitForLoad is
        // there for that.
        return documentIn(host_, frame, host_->worldOf(frame));
    }

private:
    // Copies the newest entry before handing it out, so the reference leads to this object's own
    // member and not into the vector. Once the window has left the list, the last known title and
    // address go on being returned.
    const ChromiumHost::Target& current() {
        if (const ChromiumHost::Target* t = host_->target(target_.id)) target_ = *t;
        return target_;
    }

    std::shared_ptr<ChromiumHost> host_;
    ChromiumHost::Target target_;
};

}  // namespace

ChromiumShellWindows::ChromiumShellWindows(const ChromiumLaunchOptions& options)
    : host_(std::make_shared<ChromiumHost>(options)) {
    start();
}

ChromiumShellWindows::ChromiumShellWindows(std::unique_ptr<DevToolsTransport> transport,
                                           const ChromiumLaunchOptions& options)
    : host_(std::make_shared<ChromiumHost>(std::move(transport), options)) {
    start();
}

// Discovery is turned on before the list is read, so a window that opens between the two steps is
// announced by an event or found in the list.
void ChromiumShellWindows::start() {
    host_->pipe.Call("Target.setDiscoverTargets", {{"discover", true}});
    host_->refreshTargets(*this);
    host_->pipe.TakeEvents();  // the targets just listed were announced too
}

ChromiumShellWindows::~ChromiumShellWindows() = default;

int ChromiumShellWindows::Count() { return static_cast<int>(host_->targets.size()); }

std::shared_ptr<IWebBrowser> ChromiumShellWindows::Item(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    // The object holds the host by shared_ptr, so it may outlive this ChromiumShellWindows. It
    // follows the window by its id, not by the index, which can shift when another window closes.
    return std::make_shared<ChromiumPageBrowser>(host_, host_->targets[static_cast<std::size_t>(index)]);
}

void ChromiumShellWindows::PumpEvents() {
    for (const auto& event : host_->pipe.TakeEvents()) {
        // Guarded event by event, so a malformed one does not keep those after it from being
        // delivered.
        try {
            host_->deliver(event, *this);
        } catch (const DevToolsProtocolError&) {
            // Logged where it was found; the event is left out.
        }
    }
    // Tested after the queue has been delivered, so what the browser sent before it went away
    // still reaches the callbacks.
    if (!host_->pipe.IsOpen()) {
        // The lists are emptied below, so later pumps on the closed connection find nothing here
        // and the loss is reported once.
        if (!host_->targets.empty()) {
            // The browser went away: every window goes with it.
            host_->targets.clear();
            host_->sessions.clear();
            host_->sinks.clear();
            if (OnWindowRevoked) OnWindowRevoked();
        }
        return;
    }
    // The browser reports a window that went to another page, but not a
    // title its page set later (a page that was first listed by its file
    // name keeps it): the list is read again now and then.
    if (std::chrono::steady_clock::now() - host_->lastRefresh >= kTargetPollInterval) {
        try {
            host_->refreshTargets(*this);
        } catch (const BrowserError&) {
            // Told where it failed; the list stays as it was until the next time.
            host_->lastRefresh = std::chrono::steady_clock::now();
        }
    }
}

void ChromiumShellWindows::WaitAndPump(std::chrono::milliseconds timeout) {
    host_->pipe.WaitForEvent(timeout);
    // Pumps even when the wait ran out without an event, as a quiet connection still needs the
    // timed reading of titles and the check for a closed pipe.
    PumpEvents();
}

std::string ChromiumShellWindows::OpenWindow(const std::string& url) {
    const std::string id = host_->pipe.Call("Target.createTarget", {{"url", url}}).Field("targetId").String();
    if (id.empty()) throw BrowserError("cannot open a window");
    // Remembered for WaitForLoad, which must tell the page asked for from the blank one that a new
    // window shows first.
    openedUrls_[id] = url;
    PumpEvents();
    // The pump may already have added the window from its creation event. If not, it is entered
    // here so that the id returned is in the list; an event that comes later finds the id known
    // and merely updates title and address.
    if (!host_->target(id)) {
        host_->targets.push_back({id, "", url});
        if (OnWindowRegistered) OnWindowRegistered();
    }
    return id;
}

void ChromiumShellWindows::Navigate(const std::string& id, const std::string& url) {
    host_->pipe.Call("Page.navigate", {{"url", url}}, host_->sessionOf(id));
    // Set after the call, so a navigation that throws leaves the earlier address in place.
    openedUrls_[id] = url;
}

bool ChromiumShellWindows::WaitForLoad(const std::string& id, std::chrono::milliseconds timeout) {
    // A new window shows about:blank, complete, before it goes to its page:
    // wait for the page asked for.
    // A window this layer did not open (the program's own start page) is
    // known by the address the browser lists for it.
    const auto requested = openedUrls_.find(id);
    std::string wanted;
    if (requested != openedUrls_.end()) {
        wanted = requested->second;
    } else if (const ChromiumHost::Target* known = host_->target(id)) {
        wanted = known->url;
    }
    // A window that was itself asked to show about:blank, or whose address is unknown, is ready as
    // soon as its document is complete; waiting for it to leave the blank page could last until
    // the timeout.
    const bool wantsPage = !wanted.empty() && wanted != "about:blank";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Tested before an attempt, so a timeout of zero returns false without asking the page.
    while (std::chrono::steady_clock::now() < deadline) {
        // A BrowserError in a round, such as a document replaced between two calls, counts as not
        // ready yet. The next round begins again from the session and asks for a new world.
        try {
            const std::string session = host_->sessionOf(id);
            const ChromiumFrameRef frame{session, host_->mainFrameOf(session)};
            const long long context = host_->worldOf(frame);
            const bool complete = host_->run(frame, context, "readyState").String() == "complete";
            // Tests only that the blank page has been left, not that the address equals the one
            // asked for, so a page that redirects elsewhere still counts as loaded.
            const bool onPage = !wantsPage || host_->run(frame, context, "href").String() != "about:blank";
            if (complete && onPage) {
                // Brings the list up to date before returning, so the caller finds the loaded
                // page's title and address there without a pump. The window callbacks may run from
                // here.
                host_->refreshTargets(*this);
                return true;
            }
        } catch (const BrowserError&) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void ChromiumShellWindows::CloseWindow(const std::string& id) {
    // The list is not touched here: the window leaves it, and the callback runs, when the
    // browser's event is pumped or the list is next read.
    host_->pipe.Call("Target.closeTarget", {{"targetId", id}});
}

void ChromiumShellWindows::DoubleClickText(const std::string& id, std::size_t start, std::size_t end) {
    const std::string session = host_->sessionOf(id);
    const ChromiumFrameRef frame{session, host_->mainFrameOf(session)};
    // Gives the middle of the range's bounding box, measured from the corner of the visible page,
    // which is also how the mouse events below count. Nothing is scrolled, so the text has to be
    // in view.
    const DevToolsValue at = host_->run(frame, host_->worldOf(frame), "rect", start, end);
    const std::vector<DevToolsValue> point = at.Items();
    if (point.size() != 2) throw BrowserError("no such text on the page");
    const double x = point[0].Number(), y = point[1].Number();
    // Sends press and release with a click count of 1 and then both again with 2. The second count
    // is what makes the browser raise a double click; two pairs with count 1 would be two single
    // clicks.
    for (int clicks = 1; clicks <= 2; ++clicks) {
        for (const char* type : {"mousePressed", "mouseReleased"}) {
            host_->pipe.Call("Input.dispatchMouseEvent",
                             {{"type", type}, {"x", x}, {"y", y}, {"button", "left"}, {"clickCount", clicks}},
                             session);
        }
    }
}

bool ChromiumShellWindows::IsConnected() const { return host_->pipe.IsOpen(); }
