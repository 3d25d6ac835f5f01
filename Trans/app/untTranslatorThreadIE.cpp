#include "untTranslatorThreadIE.h"

#include <functional>
#include <utility>
#include <vector>

#include "untHtmlScanner.h"
#include "untStaleApp.h"
#include "untTranslateText.h"
#include "untTransSlownikiInne.h"
#include "untTransWypSlowo.h"
#include "untTransWypowiedzenie.h"

namespace {

// The translation text of the nearest word from I in steps of Step that
// says something (neither empty nor a bare comma), trimmed; "" when none.
std::string neighbourText(TCustomWypSlowa& words, int i, int step) {
    for (int k = i + step; k >= 0 && k < words.Count(); k += step) {
        std::string t = TrimmedLineText(words.GetWord(k).GetTranslationText());
        if (!t.empty() && t != ",") return t;
    }
    return {};
}

// Cut at single blanks: each token runs up to the next blank, and the next
// one starts after that blank.
std::vector<std::string> tokensOf(const std::string& t) {
    std::vector<std::string> tokens;
    std::size_t from = 0;
    while (true) {
        const std::size_t blank = t.find(' ', from);
        tokens.push_back(t.substr(from, blank == std::string::npos ? std::string::npos : blank - from));
        if (blank == std::string::npos) return tokens;
        from = blank + 1;
    }
}

// A page translator's worker: the thread behind the worker interface.
class THtmlFragmentWorker final : public IFragmentWorker {
public:
    THtmlFragmentWorker(threads::UiDispatcher& dispatcher, FragmentRequest request)
        : thread_(&dispatcher) {
        thread_.InputHtml = std::move(request.InputHtml);
        thread_.PlainText = request.PlainText;
        thread_.Alternatives = request.Alternatives;
        thread_.OnProgress = std::move(request.OnProgress);
    }
    void Resume() override { thread_.resume(); }
    void Terminate() override { thread_.terminate(); }
    bool Finished() const override { return thread_.Finished.load(std::memory_order_acquire); }
    // The results are the worker's until it has finished.
    std::u16string OutputHtml() const override { return Finished() ? thread_.OutputHtml : std::u16string(); }
    int ErrorKind() const override { return Finished() ? thread_.ErrorKind : 0; }

private:
    TTransThreadHTML thread_;
};

}  // namespace

TTransThreadHTML::TTransThreadHTML(threads::UiDispatcher* dispatcher)
    : TCustomTransThreadPlain(dispatcher) {}

TTransThreadHTML::~TTransThreadHTML() {
    terminate();
    waitFor();
}

std::u16string TTransThreadHTML::translateRun(std::u16string_view run) {
    SourceWideText = std::u16string(run);
    SourceText = WideToAnsi(run, 1);
    TranslateText();
    return ResultWideText;
}

std::u16string TTransThreadHTML::translateKeepingForeignText(std::u16string_view text) {
    return TranslateKeepingForeignText(
        text, SourceLang, [this](std::u16string_view piece) { return translateRun(piece); },
        [this] { return terminated(); });
}

void TTransThreadHTML::TranslatePlainFragment() {
    OutputHtml = translateKeepingForeignText(InputHtml);
}

void TTransThreadHTML::TranslateHtml() {
    OutputHtml.clear();
    HtmlScanHooks hooks;
    hooks.translateRun = [this](const std::u16string& run) { return translateKeepingForeignText(run); };
    hooks.terminated = [this] { return terminated(); };
    hooks.progressStart = [this](int min, int max, int position) {
        ProgressMin = min;
        ProgressMax = max;
        ProgressPosition = position;
        Synchronize([this] { DoProgressStart(); });
    };
    hooks.progress = [this](int position) {
        ProgressPosition = position;
        // The line's entries go over with its progress, in the same call.
        handOver([this] { DoProgress(); });
    };
    std::u16string output = ScanHtmlFragment(InputHtml, hooks);
    OutputHtml = std::move(output);
}

void TTransThreadHTML::DoWork() {
    try {
        if (PlainText) TranslatePlainFragment();
        else TranslateHtml();
    } catch (...) {
        // The entries of the words emitted before the error reach the lists
        // all the same; a failing hand-over must not hide the error that
        // ended the run.
        try {
            HandOverAlternatives();
        } catch (...) {
        }
        throw;
    }
    HandOverAlternatives();
}

void TTransThreadHTML::HandOverAlternatives() {
    if (!gathered_.empty()) handOver({});
}

void TTransThreadHTML::handOver(const std::function<void()>& then) {
    Synchronize([&] {
        insertGathered();
        if (then) then();
    });
    // Refused (the user-interface thread is closing), the entries have
    // nowhere to go.
    gathered_.clear();
}

void TTransThreadHTML::insertGathered() {
    if (Alternatives) {
        for (TAltEntry& entry : gathered_) Alternatives->Insert(std::move(entry));
    }
    // Emptied here, where they went over: should the call fail on its way
    // back, the error's hand-over must not insert them twice.
    gathered_.clear();
}

void TTransThreadHTML::RecordWordAlternatives() {
    if (!Alternatives || !CurrentWord || !EmittedUtterance) return;
    // The words' texts come out under the worker's settings snapshot, in
    // force on the worker: the options dialog may have changed the settings
    // since the run began.  Building a word's text may set fields of the
    // word (its output language, its generation texts) that the emission of
    // the next words reads, so the entries are made here, as each word goes
    // out; only their insertion waits.
    TCustomWypSlowo& w = *CurrentWord;
    const std::string t = TrimmedLineText(w.GetTranslationText());
    if (!w.HasTranslation || t.empty()) return;

    const bool several = t.find(' ') != std::string::npos;
    const std::vector<std::string> tokens = several ? tokensOf(t) : std::vector<std::string>{t};
    const std::string whole = several ? t : std::string();

    TCustomWypSlowa& words = EmittedUtterance->GetWords();
    std::string left = neighbourText(words, CurrentWordIndex, -1);
    if (const std::size_t b = left.rfind(' '); b != std::string::npos) left.erase(0, b + 1);
    std::string right = neighbourText(words, CurrentWordIndex, +1);
    if (const std::size_t b = right.find(' '); b != std::string::npos) right.erase(b);

    for (std::size_t j = 0; j < tokens.size(); ++j) {
        const std::string& before = j == 0 ? left : tokens[j - 1];
        const std::string& after = j + 1 == tokens.size() ? right : tokens[j + 1];
        gathered_.push_back({tokens[j], before + "," + after, w.Text, whole});
    }
    if (gathered_.size() >= AlternativesBatch) HandOverAlternatives();
}

WorkerFactory MakeHtmlWorkerFactory(threads::UiDispatcher& dispatcher) {
    return [&dispatcher](FragmentRequest request) -> std::unique_ptr<IFragmentWorker> {
        return std::make_unique<THtmlFragmentWorker>(dispatcher, std::move(request));
    };
}

THtmlTranslation TranslateHtmlWithWorker(const std::u16string& html, TAltLists& alternatives) {
    threads::QueuedDispatcher dispatcher;
    THtmlTranslation result;
    {
        TTransThreadHTML worker(&dispatcher);
        worker.InputHtml = html;
        worker.Alternatives = &alternatives;
        worker.resume();
        // The worker always ends (an error ends it too), so this waits as
        // long as the translation takes; the pause only bounds each wait.
        while (!dispatcher.runUntil([&] { return worker.Finished.load(std::memory_order_acquire); },
                                    std::chrono::seconds(1))) {
        }
        worker.waitFor();
        result.ErrorKind = worker.ErrorKind;
        result.OutputHtml = worker.ErrorKind == 0 ? worker.OutputHtml : html;
    }
    return result;
}
