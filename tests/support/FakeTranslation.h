#pragma once

// Stand-ins for the worker, the message loop and the menu, so the page
// translator and the main window can be tested without threads or an
// engine; and the loop that serves real workers.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Thread.h"
#include "untBrowserInt.h"
#include "untHtmlScanner.h"
#include "untTranslatorIE.h"

namespace {

// Serves "messages" by running a hook the test sets, until done.
class FakePump : public IMessagePump {
public:
    std::function<void()> onPump;
    void ProcessMessagesUntil(const std::function<bool()>& done) override {
        for (int i = 0; i < 1000; ++i) {
            if (onPump) onPump();
            if (done()) return;
        }
    }
};

// The user-interface loop of a test with real workers: serves their calls
// until done.
class QueuedPump : public IMessagePump {
public:
    explicit QueuedPump(threads::QueuedDispatcher& ui) : ui_(ui) {}
    void ProcessMessagesUntil(const std::function<bool()>& done) override {
        while (!ui_.runUntil(done, std::chrono::seconds(1))) {
        }
    }

private:
    threads::QueuedDispatcher& ui_;
};

// A menu that records what it would show.
class RecordingPopup : public IAltPopupMenu {
public:
    explicit RecordingPopup(std::vector<std::u16string>* shown) : shown_(shown) {}
    void AddItem(const std::u16string& caption) override { items_.push_back(caption); }
    int ItemCount() const override { return static_cast<int>(items_.size()); }
    void Popup() override { *shown_ = items_; }

private:
    std::vector<std::u16string>* shown_;
    std::vector<std::u16string> items_;
};

// Translates word by word from a small table, through the real scanner.
class FakeWorker : public IFragmentWorker {
public:
    FakeWorker(FragmentRequest request, const std::map<std::u16string, std::u16string>& words, bool fail)
        : request_(std::move(request)), words_(words), fail_(fail) {}
    void Resume() override {}
    void Terminate() override { terminated_ = true; }
    bool Finished() const override {
        if (!finished_) const_cast<FakeWorker*>(this)->run();
        return finished_;
    }
    std::u16string OutputHtml() const override { return output_; }
    int ErrorKind() const override { return error_; }

private:
    void run() {
        finished_ = true;
        if (fail_) {
            error_ = 2;
            return;
        }
        if (request_.PlainText) {
            output_ = translate(request_.InputHtml);
            return;
        }
        HtmlScanHooks hooks;
        hooks.translateRun = [this](const std::u16string& text) { return translate(text); };
        hooks.terminated = [this] { return terminated_; };
        hooks.progressStart = [this](int lo, int hi, int pos) {
            if (request_.OnProgress) request_.OnProgress(this, lo, hi, pos);
            min_ = lo;
            max_ = hi;
        };
        hooks.progress = [this](int pos) {
            if (request_.OnProgress) request_.OnProgress(this, min_, max_, pos);
        };
        output_ = ScanHtmlFragment(request_.InputHtml, hooks);
    }

    std::u16string translate(const std::u16string& text) const {
        std::u16string out, word;
        auto flush = [&] {
            auto it = words_.find(word);
            out += it == words_.end() ? word : it->second;
            word.clear();
        };
        for (char16_t c : text) {
            if (IsRangeWordChar(c)) {
                word += c;
            } else {
                flush();
                out += c;
            }
        }
        flush();
        return out;
    }

    FragmentRequest request_;
    const std::map<std::u16string, std::u16string>& words_;
    bool fail_;
    bool terminated_ = false, finished_ = false;
    int error_ = 0, min_ = 0, max_ = 0;
    std::u16string output_;
};

}  // namespace
