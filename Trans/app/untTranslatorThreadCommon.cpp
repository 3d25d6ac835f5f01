#include "untTranslatorThreadCommon.h"

#include <algorithm>
#include <new>

#include "untStaleApp.h"
#include "untTranslateText.h"
#include "untUstawienia.h"
#include "untTransWypowiedzenia.h"
#include "untTransWypowiedzenie.h"

TCustomTransThread::TCustomTransThread(threads::UiDispatcher* dispatcher)
    : TBaseThread(dispatcher) {}

TCustomTransThread::~TCustomTransThread() = default;

TCustomTransThread2::TCustomTransThread2(threads::UiDispatcher* dispatcher)
    : TCustomTransThread(dispatcher),
      EngineSettingsSnapshot(Settings ? TakeEngineSettings(*Settings) : nullptr) {}

void TCustomTransThread2::CreateUtterances(std::uint8_t lang) {
    Utterances = std::make_unique<TWypowiedzenia>([this] { return terminated(); }, lang);
}

void TCustomTransThread2::FreeUtterances() {
    CurrentUtterance = nullptr;
    EmittedUtterance = nullptr;
    CurrentWord = nullptr;
    CurrentWordIndex = -1;
    Utterances.reset();
}

void TCustomTransThread2::DoProgressStart() {
    if (OnProgressStart) OnProgressStart(this, ProgressMin, ProgressMax, ProgressPosition);
}

void TCustomTransThread2::DoProgress() {
    if (OnProgress) OnProgress(this, ProgressMin, ProgressMax, ProgressPosition);
}

void TCustomTransThread2::freeEngine() {
    EngineDone = true;
    BeforeFreeHook();
    FreeUtterances();
    AfterFreeHook();
}

void TCustomTransThread2::execute() {
    // Whatever happens below, the waiting user-interface thread must learn
    // that the run is over.
    struct SetFinished {
        std::atomic<bool>& finished;
        ~SetFinished() { finished.store(true, std::memory_order_release); }
    } setFinished{Finished};
    // Without settings (a test without the engine) the engine's defaults.
    const TEngineSettingsScope settings(EngineSettingsSnapshot ? EngineSettingsSnapshot
                                                               : std::make_shared<const TEngineSettings>());
    try {
        try {
            PrepareHook();
            CreateUtterances(SourceLang);
            AfterUtterancesCreatedHook();
            BeforeWorkHook();
            DoWork();
            AfterWorkHook();
        } catch (...) {
            freeEngine();
            throw;
        }
        freeEngine();
    } catch (const std::bad_alloc&) {
        ErrorKind = 1;
    } catch (...) {
        ErrorKind = 2;
    }
    if (ErrorKind != 0) {
        // An error inside the error hook changes nothing more: the kind is
        // already recorded.
        try {
            HandleErrorHook();
        } catch (...) {
        }
    }
}

void TCustomTransThreadPlain::TranslateText() {
    TPlainTranslation state;
    // The utterance whose words went out last (by its number: utterances
    // are freed as the translation goes on), where its output begins and
    // where it begins in the source.
    int started = 0;
    std::size_t startedAt = 0;
    int startedOffset = 0;
    state.WordEmitted = [&] {
        if (state.UtteranceNumber != started) {
            started = state.UtteranceNumber;
            startedAt = state.ResultText.size();
            startedOffset = state.CurrentUtterance->StartOffset;
        }
        CurrentUtterance = state.CurrentUtterance;
        EmittedUtterance = state.EmittedUtterance;
        CurrentWord = state.CurrentWord;
        CurrentWordIndex = state.CurrentWordIndex;
        WordEmitted();
    };
    TranslatePlainText(*Utterances, SourceText, SourceWideText, state);
    CurrentUtterance = EmittedUtterance = nullptr;
    CurrentWord = nullptr;
    CurrentWordIndex = -1;
    if (Utterances->Count() == 0) {
        // No utterance class for the language: nothing could be translated,
        // and the text must not vanish.
        ResultWideText = SourceWideText;
        ResultText = SourceText;
        return;
    }
    if (terminated() && state.CurrentUtterance) {
        // A stop inside an utterance would lose the text after it on the
        // page: the utterances emitted whole stay, and the text from the
        // start of the first one that was not follows as it was.  The 8-bit
        // result is brought up to date at the end of every utterance emitted
        // whole, so it ends where they end.
        const std::size_t whole = state.ResultText.size();
        const bool startedWhole =
            started != 0 && whole == state.ResultWideText.size() && whole > startedAt;
        const bool cutAtStarted = started != 0 && (!startedWhole || started == state.UtteranceNumber);
        const std::size_t kept = std::min(cutAtStarted ? startedAt : whole, state.ResultWideText.size());
        const auto from = static_cast<std::size_t>(
            std::max(0, cutAtStarted ? startedOffset : state.CurrentUtterance->StartOffset));
        ResultWideText = state.ResultWideText.substr(0, kept);
        if (from < SourceWideText.size()) ResultWideText += SourceWideText.substr(from);
        ResultText = WideToAnsi(ResultWideText, 1);
        return;
    }
    ResultWideText = std::move(state.ResultWideText);
    ResultText = std::move(state.ResultText);
}
