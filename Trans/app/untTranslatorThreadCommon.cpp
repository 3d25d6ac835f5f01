#include "untTranslatorThreadCommon.h"

#include <new>

#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTransWypowiedzenia.h"
#include "untTransWypowiedzenie.h"

namespace {

bool isBlank(char16_t c) { return c <= 32; }

// The engine's dictionaries for a new utterance list; a dictionary that is
// not there stays null and is simply not consulted.
TSegmentationDictionaries engineDictionaries() {
    TSegmentationDictionaries d;
    d.Main = MainDictionary;
    d.User = UserDictionary;
    d.Priority = PriorityDictionary;
    d.FormReferences = FormReferences;
    d.Sentences = SentenceDictionary;
    d.DoNotTranslate = DoNotTranslateList;
    d.Categories = Categories;
    return d;
}

}  // namespace

TCustomTransThread::TCustomTransThread(threads::UiDispatcher* dispatcher)
    : TBaseThread(dispatcher) {}

TCustomTransThread::~TCustomTransThread() = default;

TCustomTransThread2::TCustomTransThread2(threads::UiDispatcher* dispatcher)
    : TCustomTransThread(dispatcher) {}

void TCustomTransThread2::CreateUtterances(std::uint8_t lang) {
    Utterances = std::make_unique<TWypowiedzenia>([this] { return terminated(); }, lang);
    Utterances->Dictionaries = engineDictionaries();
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

bool CharCarried(char16_t c, std::uint8_t lang) {
    return c < 0x80 || (WideCharKnown(c) && AnsiCharToWide(WideCharToAnsi(c), lang, true) == c);
}

std::u16string TranslateKeepingForeignText(
    std::u16string_view text, std::uint8_t lang,
    const std::function<std::u16string(std::u16string_view)>& translate,
    const std::function<bool()>& stop) {
    std::u16string out;
    std::size_t done = 0;  // text before this is in Out
    auto flushUpTo = [&](std::size_t end) {
        const std::u16string_view stretch = text.substr(done, end - done);
        bool onlyBlanks = true;
        for (char16_t c : stretch) onlyBlanks = onlyBlanks && isBlank(c);
        if (onlyBlanks || (stop && stop())) {
            out += stretch;
        } else {
            out += translate(stretch);
        }
        done = end;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        bool foreign = false;
        for (; end < text.size() && !isBlank(text[end]); ++end) {
            if (!CharCarried(text[end], lang)) foreign = true;
        }
        if (foreign) {
            flushUpTo(i);
            out += text.substr(i, end - i);
            done = end;
        }
        i = end;
    }
    flushUpTo(text.size());
    return out;
}
