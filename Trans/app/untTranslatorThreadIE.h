#pragma once

// The worker that translates one fragment of a page (a title or a body's
// inner HTML): it scans the HTML, sends every text run through the engine,
// and records every emitted word's alternatives in the page translator's
// lists.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "untAlternatives.h"
#include "untTranslatorIE.h"
#include "untTranslatorThreadCommon.h"

class TTransThreadHTML final : public TCustomTransThreadPlain {
public:
    explicit TTransThreadHTML(threads::UiDispatcher* dispatcher = nullptr);
    // Asks a run still going to stop and waits for it.  A run blocked in a
    // synchronised call is released only by its dispatcher, so the owner
    // frees a worker after Finished, as the page translator does.
    ~TTransThreadHTML() override;

    std::u16string InputHtml;
    // The fragment is plain text (a document's title): it is translated as
    // one text, with no tags to look for and no character references, and
    // comes back as plain text.
    bool PlainText = false;
    // The translated fragment; empty until the scan has finished.
    std::u16string OutputHtml;
    // AltWords, AltContexts, AltSources and AltTranslations: borrowed from
    // the page translator, never freed here, written only on the
    // user-interface thread.  Null: nothing is recorded.
    TAltLists* Alternatives = nullptr;
    // How many entries the worker gathers before it hands them over; a
    // bound, so that one long run does not gather without limit.
    std::size_t AlternativesBatch = 512;

    // InputHtml into OutputHtml.
    void TranslateHtml();
    // The same for a plain-text fragment.
    void TranslatePlainFragment();
    // Run on the worker after each emitted word: gathers the entries the
    // word adds to Alternatives, in the order they are to be inserted, and
    // hands them over once AlternativesBatch are waiting.
    void RecordWordAlternatives();
    // Inserts the gathered entries into Alternatives, in one synchronised
    // call; the fragment's end, its lines' progress and an error hand over
    // what waits, so every emitted word's entries arrive, in order.
    void HandOverAlternatives();

protected:
    void PrepareHook() override {}
    void AfterUtterancesCreatedHook() override {}
    void BeforeWorkHook() override {}
    void DoWork() override;
    void AfterWorkHook() override {}
    void BeforeFreeHook() override {}
    void AfterFreeHook() override {}
    void HandleErrorHook() override {}
    void WordEmitted() override { RecordWordAlternatives(); }

private:
    // One text run through the engine.
    std::u16string translateRun(std::u16string_view run);
    // Text through the engine, but for what its 8-bit form cannot carry.
    std::u16string translateKeepingForeignText(std::u16string_view text);
    // One synchronised call that inserts the gathered entries and then runs
    // Then (when set) on the user-interface thread.
    void handOver(const std::function<void()>& then);
    // User-interface thread: the gathered entries into Alternatives.
    void insertGathered();

    std::vector<TAltEntry> gathered_;
};

// Creates real workers for the page translator, whose synchronised calls go
// through Dispatcher (which must outlive them).
WorkerFactory MakeHtmlWorkerFactory(threads::UiDispatcher& dispatcher);

// The HTML road without windows: Html goes through one worker while the
// calling thread serves its synchronised calls.  ErrorKind as the worker's;
// the translated fragment, or Html itself after an error.
struct THtmlTranslation {
    std::u16string OutputHtml;
    int ErrorKind = 0;
};
THtmlTranslation TranslateHtmlWithWorker(const std::u16string& html, TAltLists& alternatives);
