#pragma once

// The translation workers: threads that run the whole engine over one text
// and hand the result back to the user-interface thread.  A generic layer
// runs a fixed sequence of hooks around the work with the utterance list
// alive, and turns an exception into an error kind; the plain-text layer
// adds the engine's road for one text and reports every emitted word.
//
// A worker reaches the user-interface thread only through synchronised
// calls, in which it waits until that thread has run the call; the
// user-interface thread reads the worker's fields then, and reads the
// results only once Finished is set.  What an emitted word asks of the
// user-interface thread is gathered on the worker and handed over in
// batches: a hand-over after every word costs two thread switches, more
// than translating the word.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "untEngineSettings.h"
#include "untTranslatorIE.h"
#include "untUtils.h"

class TWypowiedzenia;
class TCustomWypowiedzenie;
class TCustomWypSlowo;

class TCustomTransThread : public TBaseThread {
public:
    explicit TCustomTransThread(threads::UiDispatcher* dispatcher);
    // The class that is created waits for its run in its own destructor: the
    // run uses the derived parts, which are gone before a base destructor.
    ~TCustomTransThread() override;

    // Owned; exists only while the run has its engine (see Execute).
    std::unique_ptr<TWypowiedzenia> Utterances;
    // The utterance TranslateText works on.
    TCustomWypowiedzenie* CurrentUtterance = nullptr;
    // The utterance whose words are being emitted: a nested one while its
    // words go out, then the outer one again.
    TCustomWypowiedzenie* EmittedUtterance = nullptr;
    // The word emitted last, and its index in EmittedUtterance's words.
    TCustomWypSlowo* CurrentWord = nullptr;
    int CurrentWordIndex = -1;
    std::string SourceText;  // engine text
    std::string ResultText;  // engine text
    std::u16string SourceWideText;
};

class TCustomTransThread2 : public TCustomTransThread {
public:
    // Created suspended: nothing runs until resume().
    explicit TCustomTransThread2(threads::UiDispatcher* dispatcher = nullptr);

    TTransProgressEvent OnProgressStart;
    TTransProgressEvent OnProgress;
    int ProgressMin = 0;
    int ProgressMax = 0;
    int ProgressPosition = 0;
    // Set as the very last act of the run, whatever happened; the
    // user-interface thread polls it and reads the results after it.
    std::atomic<bool> Finished{false};
    // The work is over; set before the utterance list is freed.
    bool EngineDone = false;
    // 0 no error, 1 the run ended out of memory, 2 by any other exception.
    int ErrorKind = 0;
    // What the engine reads of the settings, taken when the worker is
    // created (on the user-interface thread, which alone changes them); the
    // run reads only this copy.
    std::shared_ptr<const TEngineSettings> EngineSettingsSnapshot;

    // Creates Utterances for the source language Lang, bound to this
    // worker's stop request (and, as every list, to the engine's
    // dictionaries).
    void CreateUtterances(std::uint8_t lang);
    void FreeUtterances();
    // Run on the user-interface thread: each calls its event, when set, with
    // this worker and the three progress integers.
    void DoProgressStart();
    void DoProgress();

protected:
    void execute() override;  // Execute

    // Has the user-interface thread run Call while the worker waits; false
    // when it did not run (no dispatcher, or it refused).
    bool Synchronize(const std::function<void()>& call) { return synchronize(call); }

    virtual void PrepareHook() = 0;
    virtual void AfterUtterancesCreatedHook() = 0;
    virtual void BeforeWorkHook() = 0;
    virtual void DoWork() = 0;
    virtual void AfterWorkHook() = 0;
    virtual void BeforeFreeHook() = 0;
    virtual void AfterFreeHook() = 0;
    virtual void HandleErrorHook() = 0;

private:
    void freeEngine();
};

class TCustomTransThreadPlain : public TCustomTransThread2 {
public:
    using TCustomTransThread2::TCustomTransThread2;

    // The translation of the last text.
    std::u16string ResultWideText;

    // Translates SourceText / SourceWideText into ResultWideText and
    // ResultText through the engine's road for one text, which emits every
    // utterance.  A stop never deletes text: after one, the utterances
    // emitted whole stay translated and the rest of the text follows as it
    // was, from the start of the utterance that was cut.  A text the engine
    // cannot translate (no utterance class for the language) comes back as
    // it was.
    void TranslateText();

protected:
    // Run on the worker after each emitted word: CurrentWord,
    // CurrentWordIndex and EmittedUtterance describe the word.
    virtual void WordEmitted() = 0;
};
