// The browser layer against a scripted browser on the other end of its
// connection.  The input is the browser's side of the talk: messages split
// at NUL bytes, as the pipe carries them.  Each command the layer sends
// takes the next message as its answer:
//   "E" + text   sent as it stands before the answer (an event, or
//                anything else the browser might send unasked); the next
//                message is taken next
//   "R" + text   sent as it stands with every "ID" turned into the
//                command's id (any shape of reply)
//   other text   the result of the command when it is JSON
// and when the input is used up, or its message did not answer, the
// command gets the answer of a small browser with two pages, the first
// with a frame.  Whatever the browser sends, a call may fail with
// BrowserError, but nothing else may happen.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzTargets.h"
#include "untChromiumBrowser.h"

namespace {

using nlohmann::json;

json page(const char* id, const char* title) {
    return {{"targetId", id}, {"type", "page"}, {"title", title}, {"url", "file:///a.html"}, {"attached", false}};
}

json pageValue(json v) { return {{"result", {{"type", "object"}, {"value", std::move(v)}}}}; }

// What the layer sent: its id, its method and, for a call of the page
// helper, the helper's operation.  The layer writes its keys in order
// ("id", "method", "params" with "arguments" first), so they are read off
// the text: a parse of the helper's source at every call would cost more
// than all the rest.
struct Command {
    long long id = 0;
    std::string method;
    std::string operation;
};

std::string stringAfter(std::string_view text, std::string_view marker) {
    const std::size_t at = text.find(marker);
    if (at == std::string_view::npos) return {};
    const std::size_t from = at + marker.size();
    const std::size_t end = text.find('"', from);
    return std::string(text.substr(from, end == std::string_view::npos ? 0 : end - from));
}

Command commandOf(std::string_view message) {
    Command command;
    FuzzCheck(message.starts_with("{\"id\":"), "a command starts with its id");
    command.id = std::stoll(std::string(message.substr(6, 20)));
    command.method = stringAfter(message, "\"method\":\"");
    if (command.method == "Runtime.callFunctionOn")
        command.operation = stringAfter(message, "\"arguments\":[{\"value\":\"");
    return command;
}

// What the small browser answers, by method and, for a call of the page
// helper, by its operation.
json saneAnswer(const Command& command) {
    static const json answers = [] {
        json a;
        a["Target.getTargets"] = {{"targetInfos", json::array({page("P1", "Una página"), page("P2", "Dos")})}};
        a["Target.attachToTarget"] = {{"sessionId", "S1"}};
        a["Target.createTarget"] = {{"targetId", "P3"}};
        a["Page.getFrameTree"] = {
            {"frameTree",
             {{"frame", {{"id", "F1"}, {"url", "file:///a.html"}}},
              {"childFrames", json::array({{{"frame", {{"id", "F2"}, {"name", "marco"}, {"url", "file:///b.html"}}}}})}}}};
        a["Page.createIsolatedWorld"] = {{"executionContextId", 7}};
        a["op:isHtml"] = pageValue(true);
        a["op:title"] = pageValue("Una página");
        a["op:bodyTag"] = pageValue("BODY");
        a["op:bodyInner"] = pageValue("<p>Hola amigo</p>");
        a["op:bodyOuter"] = pageValue("<body><p>Hola amigo</p></body>");
        a["op:text"] = pageValue("Hola amigo");
        a["op:selection"] = pageValue(json::array({0, 4}));
        a["op:parent"] = pageValue(json::array({"P", "Hola amigo", "Hola amigo", "<p>Hola amigo</p>"}));
        a["op:frames"] = pageValue(1);
        a["op:readyState"] = pageValue("complete");
        a["op:href"] = pageValue("file:///b.html");
        a["op:rect"] = pageValue(json::array({10.5, 20}));
        return a;
    }();
    const std::string key = command.operation.empty() ? command.method : "op:" + command.operation;
    const auto it = answers.find(key);
    return it != answers.end() ? *it : (key.starts_with("op:") ? pageValue(nullptr) : json::object());
}

class ScriptedBrowser : public DevToolsTransport {
public:
    explicit ScriptedBrowser(std::string_view script) {
        std::size_t from = 0;
        while (from <= script.size()) {
            std::size_t end = script.find('\0', from);
            if (end == std::string_view::npos) end = script.size();
            items_.emplace_back(script.substr(from, end - from));
            from = end + 1;
        }
    }
    void Send(const std::string& message) override {
        const Command command = commandOf(message);
        const std::string id = std::to_string(command.id);
        std::lock_guard lock(mutex_);
        while (next_ < items_.size() && items_[next_].starts_with('E')) toUs_.push_back(items_[next_++].substr(1));
        if (next_ < items_.size()) {
            const std::string& item = items_[next_++];
            if (item.starts_with('R')) {
                std::string reply = item.substr(1);
                for (std::size_t at = reply.find("ID"); at != std::string::npos; at = reply.find("ID", at + id.size()))
                    reply.replace(at, 2, id);
                toUs_.push_back(std::move(reply));
            } else if (json result = json::parse(item, nullptr, false); !result.is_discarded()) {
                toUs_.push_back(json{{"id", command.id}, {"result", std::move(result)}}.dump());
            } else {
                toUs_.push_back(item);
            }
        }
        // Answered already, it is a reply to no one: the layer drops it.
        toUs_.push_back(json{{"id", command.id}, {"result", saneAnswer(command)}}.dump());
        changed_.notify_all();
    }
    bool Receive(std::string& message) override {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closed_ || !toUs_.empty(); });
        if (toUs_.empty()) return false;
        message = std::move(toUs_.front());
        toUs_.pop_front();
        return true;
    }
    void Shutdown() override {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

private:
    std::vector<std::string> items_;
    std::size_t next_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> toUs_;
    bool closed_ = false;
};

class CountingSink : public IDocumentEventSink {
public:
    bool OnClick() override { return ++events > 0; }
    bool OnDblClick() override { return ++events > 0; }
    bool OnContextMenu() override { return ++events > 0; }
    int events = 0;
};

// Runs Step; a failure of the browser is a defined outcome.
template <class Step>
void attempt(Step&& step) {
    try {
        step();
    } catch (const BrowserError&) {
    }
}

}  // namespace

int FuzzDevTools(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0) return 0;
    ChromiumLaunchOptions options;
    // Nothing waits on the scripted browser, which answers at once; a
    // frame that never loads is given up after a few tries.
    options.callTimeout = std::chrono::milliseconds(2000);
    options.frameLoadTimeout = std::chrono::milliseconds(50);
    options.log = [](const std::string&) {};
    // The first byte picks what the layer is asked to do after the start:
    // every call costs a round trip, so each input takes one road.
    const int road = Data[0] % 7;
    const std::string_view script(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    std::unique_ptr<ChromiumShellWindows> windows;
    attempt([&] { windows = std::make_unique<ChromiumShellWindows>(std::make_unique<ScriptedBrowser>(script), options); });
    if (!windows) return 0;
    const int count = windows->Count();
    for (int i = 0; i < count; ++i) {
        const auto browser = windows->Item(i);
        FuzzCheck(browser != nullptr, "every window counted is there");
        browser->LocationName();
        browser->LocationUrl();
    }
    auto document = [&]() -> std::shared_ptr<IHtmlDocument> {
        const auto browser = windows->Item((Data[0] >> 3) % 2);
        return browser ? browser->Document() : nullptr;
    };
    CountingSink sink;
    attempt([&] {
        switch (road) {
            case 0:
                windows->WaitAndPump(std::chrono::milliseconds(0));
                break;
            case 1:
                if (const auto d = document()) {
                    d->Title();
                    d->SetTitle(u"Un título");
                }
                break;
            case 2:
                if (const auto d = document()) {
                    const auto body = d->Body();
                    body->TagName();
                    body->OuterHtml();
                    body->SetInnerHtml(body->InnerHtml() + u"<p>más</p>");
                    body->InnerText();
                }
                break;
            case 3:
                if (const auto d = document()) {
                    const auto range = d->SelectionRange();
                    range->Text();
                    range->MoveStart(RangeUnit::Word, -1);
                    range->MoveEnd(RangeUnit::Character, 2);
                    range->ParentElement()->InnerText();
                    range->SetText(u"otra");
                    range->Select();
                }
                break;
            case 4:
                if (const auto d = document()) {
                    d->ConnectEvents(&sink);
                    windows->PumpEvents();
                    d->DisconnectEvents(&sink);
                }
                break;
            case 5:
                if (const auto d = document(); d && d->FramesLength() > 0)
                    for (const auto& frame : d->Embeddings()) {
                        frame->LocationName();
                        if (const auto inner = frame->Document()) inner->Title();
                    }
                break;
            default:
                windows->Navigate(windows->OpenWindow("file:///c.html"), "file:///d.html");
                windows->DoubleClickText("P1", 0, 4);
                windows->CloseWindow("P2");
                break;
        }
    });
    windows->IsConnected();
    return 0;
}
