#pragma once

// The engine's road for one text, without a thread: the text is split into
// utterances (every word looked up), and each utterance, as soon as the
// splitter has ended it, is analysed, generated, emitted, finished and
// freed, so the cost of a text grows with its length and what is held
// does not.  The translation worker runs its text runs through here;
// tests, benchmarks and the text translator call it directly.
//
// Also the engine's start-up and shutdown for a program without windows.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "untTransWypowiedzenia.h"

class TDesktop;

// What a translation of one text passes by and produces.
struct TPlainTranslation {
    // The utterance being translated, and how many utterances of the text
    // were begun so far (it is the Number-th, from 1).  An utterance is
    // freed once the one after the next is begun: a pointer is only to be
    // kept that long, the number for good.
    TCustomWypowiedzenie* CurrentUtterance = nullptr;
    int UtteranceNumber = 0;
    // The utterance whose words are being emitted: a nested one while its
    // words go out, then the outer one again.
    TCustomWypowiedzenie* EmittedUtterance = nullptr;
    // The word emitted last, and its index in EmittedUtterance's words.
    TCustomWypSlowo* CurrentWord = nullptr;
    int CurrentWordIndex = 0;
    std::string ResultText;
    std::u16string ResultWideText;
    // Called after every emitted word, while CurrentWord is that word.
    std::function<void()> WordEmitted;
    // When set, called after every utterance emitted whole with the wide
    // output so far, which is then dropped (ResultWideText starts again
    // empty), so that a long text is written as it goes.  ResultText then
    // stays empty: the output goes out wide.
    std::function<void(std::u16string_view output)> Flush;
};

// Translates Text (the 8-bit form of WideText, one byte per UTF-16 unit)
// with Utterances, which it clears first, into State.  A stop request of
// Utterances' worker ends the translation after the current stage: what
// was emitted so far stays in ResultWideText.
void TranslatePlainText(TWypowiedzenia& Utterances, std::string_view Text,
                        std::u16string_view WideText, TPlainTranslation& State);
// Appends one utterance's output to State.ResultWideText: its leading text,
// its stored translation or every word's output text with the words of its
// nested utterances, its trailing text.  False when a stop request cut it
// short.
bool EmitUtterance(TWypowiedzenia& Utterances, TCustomWypowiedzenie& Utterance,
                   TPlainTranslation& State);

// As TranslatePlainText, for a text that Read hands over piece by piece
// (see TWypowiedzenia::SplitStream): the same translation as of the whole
// text, emitted into State as it goes (with State.Flush, written and
// dropped as it goes).
void TranslatePlainStream(TWypowiedzenia& Utterances, const TWideTextReader& Read,
                          TPlainTranslation& State);

// Whether C comes back from the engine's 8-bit form as itself when it goes
// out in the code page of Lang.  The ASCII characters count as carried: the
// few the engine shows differently (the apostrophe as a prime) it changes
// on purpose.
bool CharCarried(char16_t c, std::uint8_t lang);

// Translates Text piece by piece so that characters which the engine's
// 8-bit form cannot carry both ways (CharCarried in the source language
// Lang) never reach it: every blank-delimited chunk holding such a
// character is kept as it stands, and each stretch between such chunks that
// holds more than blanks goes through Translate.  Stop: polled before each
// stretch; once true, the rest is kept as it is.
std::u16string TranslateKeepingForeignText(
    std::u16string_view text, std::uint8_t lang,
    const std::function<std::u16string(std::u16string_view)>& translate,
    const std::function<bool()>& stop);

// Wide text in, its translation out, in the running direction, with the
// loaded dictionaries; text the engine cannot carry stays as it is (see
// TranslateKeepingForeignText).  Terminated: the stop test (empty: never).
std::u16string TranslateWideText(std::u16string_view Text, TTerminationTest Terminated = {});
// The same for a text read piece by piece, its translation handed to
// Write piece by piece (each piece ends where an utterance ends).
void TranslateWideStream(const TWideTextReader& Read,
                         const std::function<void(std::u16string_view piece)>& Write,
                         TTerminationTest Terminated = {});

// TranslateWideStream for a program's plain road, with a failure caught
// (in the translation or in Read and Write) and told as the translation
// worker tells its own: 1 when memory ran out, 2 for any other failure,
// 0 when the whole text was translated.  What was written before a failure
// stays written.
int TranslateWideStreamCaught(const TWideTextReader& Read,
                              const std::function<void(std::u16string_view piece)>& Write,
                              TTerminationTest Terminated = {});

// ---- Start-up without windows ------------------------------------------------

// Creates the engine's long-lived objects in the program's start-up order
// (foundation, scrambler, dictionary objects, identity, settings, Polish
// inflection) and registers the utterance classes of both source
// languages.  A second call does nothing.  The settings run on Desktop
// (not owned; nullptr: a desktop without windows of their own).
void StartEngine(TDesktop* Desktop = nullptr);
// Frees them in reverse order.
void StopEngine();

// Sets the direction (AppMode::SpanishToPolish or PolishToSpanish) with
// the settings' defaults, and loads its dictionaries from Folder (empty: the
// program folder).  With UseStoredSettings the user's stored settings are
// read too, as the program reads them.  False, with the reason in Error,
// when an existing data file could not be read.
bool LoadDirection(int Mode, const std::string& Folder, bool UseStoredSettings, std::string& Error);
