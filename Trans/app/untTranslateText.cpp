#include "untTranslateText.h"

#include <new>

#include "untCodePage.h"
#include "untEngineSettings.h"
#include "untGenOdmianaPl.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untTransLookUpMemory.h"
#include "untTransSlowniki.h"
#include "untTranslatorEs.h"
#include "untTranslatorPl.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

bool engineStarted = false;

// Appended in place: a wide copy of every word would cost an allocation each.
void appendWide(std::u16string& out, std::string_view text, std::uint8_t lang) { AnsiToWideAppend(text, lang, true, out); }

bool isBlank(char16_t c) { return c <= 32; }

}  // namespace

namespace {

void startTranslation(TWypowiedzenia& Utterances, TPlainTranslation& State) {
    State.ResultText.clear();
    State.ResultWideText.clear();
    State.CurrentUtterance = State.EmittedUtterance = nullptr;
    State.UtteranceNumber = 0;
    Utterances.Clear();
}

// The road of one utterance, handed over by the splitter; false when the
// worker was told to stop.
bool translateUtterance(TWypowiedzenia& Utterances, TCustomWypowiedzenie& Utterance,
                        TPlainTranslation& State) {
    // What was translated is done with, but for the utterance before this
    // one, which a stop while its words went out may still ask about.
    while (Utterances.Count() > 2) Utterances.Delete(0);
    State.CurrentUtterance = &Utterance;
    State.EmittedUtterance = &Utterance;
    ++State.UtteranceNumber;
    Utterance.Analyse();
    if (Utterances.IsTerminated()) return false;
    Utterance.Generate();
    const bool whole = EmitUtterance(Utterances, Utterance, State);
    Utterance.Finish();
    if (State.Flush && whole) {
        // Emitted whole: written out and dropped.
        State.Flush(State.ResultWideText);
        State.ResultWideText.clear();
        State.ResultText.clear();
    }
    return true;
}

}  // namespace

void TranslatePlainText(TWypowiedzenia& Utterances, std::string_view Text,
                        std::u16string_view WideText, TPlainTranslation& State) {
    const TLookUpMemory::TSteadyDictionaries steady;
    startTranslation(Utterances, State);
    Utterances.SplitText(Text, WideText, true, 0, [&](TCustomWypowiedzenie& utterance) {
        return translateUtterance(Utterances, utterance, State);
    });
}

void TranslatePlainStream(TWypowiedzenia& Utterances, const TWideTextReader& Read,
                          TPlainTranslation& State) {
    const TLookUpMemory::TSteadyDictionaries steady;
    startTranslation(Utterances, State);
    Utterances.SplitStream(Read, [&](TCustomWypowiedzenie& utterance) {
        return translateUtterance(Utterances, utterance, State);
    });
}

bool EmitUtterance(TWypowiedzenia& Utterances, TCustomWypowiedzenie& Utterance,
                   TPlainTranslation& State) {
    State.EmittedUtterance = &Utterance;
    TCustomWypSlowa& words = Utterance.GetWords();
    appendWide(State.ResultWideText, words.Leading, TargetLang);
    if (Utterance.IsArchiveHit) appendWide(State.ResultWideText, Utterance.ArchiveTranslation, TargetLang);
    const int count = words.Count();
    // The words' texts are gathered and converted a run at a time, a run
    // being texts of one code page: a conversion of every word's own text
    // would cost about as much as making it.  The run is written out
    // wherever the wide text may be looked at: before a word is reported,
    // before a nested utterance, at a stop and at the end.
    std::string run;
    std::uint8_t runLang = TargetLang;
    const auto writeRun = [&] {
        appendWide(State.ResultWideText, run, runLang);
        run.clear();
    };
    for (int i = 0; i < count; ++i) {
        TCustomWypSlowo& word = words.GetWord(i);
        State.CurrentWord = &word;
        State.CurrentWordIndex = i;
        const std::size_t start = run.size();
        word.AppendOutputText(run, &words.GetSpacing(i));
        // Read after the text is made: making it sets the language.
        if (word.Language != runLang) {
            appendWide(State.ResultWideText, std::string_view(run).substr(0, start), runLang);
            run.erase(0, start);
            runLang = word.Language;
        }
        TWypowiedzenia* nested = word.Nested.get();
        if (State.WordEmitted || nested) writeRun();
        if (State.WordEmitted) State.WordEmitted();
        if (nested) {
            for (int k = 0; k < nested->Count(); ++k) {
                if (TCustomWypowiedzenie* inner = nested->GetItem(k)) EmitUtterance(Utterances, *inner, State);
            }
            State.EmittedUtterance = &Utterance;
        }
        if (Utterances.IsTerminated()) {
            writeRun();
            return false;
        }
    }
    writeRun();
    appendWide(State.ResultWideText, words.Trailing, TargetLang);
    // Output that is written out as it goes is written wide: an 8-bit twin
    // would only be dropped with it.
    if (State.Flush) return true;
    // The 8-bit result follows the wide one unit for unit, so only what this
    // utterance added is converted: converting the whole text after every
    // utterance would cost the square of its length.
    const std::u16string_view added = std::u16string_view(State.ResultWideText).substr(State.ResultText.size());
    WideToAnsiAppend(added, State.ResultText);
    return true;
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

std::u16string TranslateWideText(std::u16string_view Text, TTerminationTest Terminated) {
    TWypowiedzenia utterances(std::move(Terminated), SourceLang);
    return TranslateKeepingForeignText(
        Text, SourceLang,
        [&](std::u16string_view piece) {
            TPlainTranslation state;
            TranslatePlainText(utterances, WideToAnsi(piece, 1), piece, state);
            return state.ResultWideText;
        },
        // After a stop each piece gives what was emitted of it, as one text
        // would.
        {});
}

void TranslateWideStream(const TWideTextReader& Read,
                         const std::function<void(std::u16string_view piece)>& Write,
                         TTerminationTest Terminated) {
    // The text is cut as TranslateKeepingForeignText cuts it: every
    // blank-delimited chunk that the engine cannot carry is written as it
    // stands, each stretch between them with more than blanks is translated
    // as a text of its own, read and written as it goes.
    TWypowiedzenia utterances(std::move(Terminated), SourceLang);
    // What was read; the text before Start is handed on.  Positions below
    // count from Start.  Handing on moves Start only: erasing what went out
    // would move the rest of the buffer at every foreign chunk.
    std::u16string buffer;
    std::size_t start = 0;
    bool ended = false;
    auto held = [&] { return buffer.size() - start; };
    // What is held, as a view: a search over it keeps its place and bounds
    // in registers instead of reading them through the buffer at each
    // character.
    auto heldText = [&] { return std::u16string_view(buffer).substr(start); };
    auto readMore = [&] {
        if (ended) return;
        // What went out is dropped once it is at least as long as what is
        // held: each drop moves no more than went out since the last, and
        // the buffer stays within twice what it holds and a piece.
        if (start > 0 && start >= held()) {
            buffer.erase(0, start);
            start = 0;
        }
        ended = !Read(buffer);
    };
    // The first position at or after From that is not a blank, reading as
    // far as it takes; held() at the end of the text.
    auto nonBlank = [&](std::size_t from) {
        for (;;) {
            const std::u16string_view text = heldText();
            while (from < text.size() && isBlank(text[from])) ++from;
            if (from < text.size() || ended) return from;
            readMore();
        }
    };
    // The end of the chunk that begins at From, reading as far as it takes,
    // and whether the chunk holds a character the engine cannot carry.
    struct Chunk {
        std::size_t end;
        bool foreign;
    };
    auto chunkAt = [&](std::size_t from) {
        bool foreign = false;
        for (;;) {
            const std::u16string_view text = heldText();
            for (; from < text.size() && !isBlank(text[from]); ++from)
                if (!foreign && !CharCarried(text[from], SourceLang)) foreign = true;
            if (from < text.size() || ended) return Chunk{from, foreign};
            readMore();
        }
    };
    auto handOn = [&](std::size_t count) {
        Write(std::u16string_view(buffer).substr(start, count));
        start += count;
    };
    // The next Count characters, appended to Text and no longer held.
    auto takeInto = [&](std::u16string& text, std::size_t count) {
        text.append(buffer, start, count);
        start += count;
    };

    TPlainTranslation state;
    state.Flush = Write;
    for (;;) {
        const std::size_t first = nonBlank(0);
        if (first == held()) {
            handOn(held());  // blanks to the end
            return;
        }
        const Chunk firstChunk = chunkAt(first);
        if (firstChunk.foreign) {
            handOn(first);  // the blanks before it, untranslated
            handOn(firstChunk.end - first);
            continue;
        }
        // A stretch to translate: handed to the splitter up to the next
        // chunk that must stay, a window at a time.
        std::size_t known = firstChunk.end;  // the text before this is carried
        bool stretchOver = false;
        auto readStretch = [&](std::u16string& text) {
            while (known < TWypowiedzenia::kStreamWindow) {
                const std::size_t next = nonBlank(known);
                // Each chunk is scanned once: at the end of the text it ends
                // where it begins.
                const Chunk chunk = chunkAt(next);
                if (next == held() || chunk.foreign) {
                    takeInto(text, next);
                    known = 0;
                    stretchOver = true;
                    return false;
                }
                known = chunk.end;
            }
            takeInto(text, known);
            known = 0;
            return true;
        };
        TranslatePlainStream(utterances, readStretch, state);
        // After a stop the rest of the stretch gives nothing, as it does in
        // one text.
        std::u16string rest;
        while (!stretchOver) {
            readStretch(rest);
            rest.clear();
        }
        if (!state.ResultWideText.empty()) Write(state.ResultWideText);
    }
}

int TranslateWideStreamCaught(const TWideTextReader& Read,
                              const std::function<void(std::u16string_view piece)>& Write,
                              TTerminationTest Terminated) {
    try {
        TranslateWideStream(Read, Write, std::move(Terminated));
    } catch (const std::bad_alloc&) {
        return 1;
    } catch (...) {
        return 2;
    }
    return 0;
}

void StartEngine(TDesktop* Desktop) {
    if (engineStarted) return;
    InitFoundation();
    CreateScrambler();
    CreateDictionaries();
    CreateSettings(Desktop);
    CreatePolishInflection();
    RegisterSpanishUtterance();
    RegisterPolishUtterance();
    engineStarted = true;
}

void StopEngine() {
    if (!engineStarted) return;
    RegisterUtteranceClass(kPolishLangIndex, nullptr);
    RegisterUtteranceClass(kSpanishLangIndex, nullptr);
    FreePolishInflection();
    FreeSettings();
    FreeDictionaries();
    FreeScrambler();
    engineStarted = false;
}

bool LoadDirection(int Mode, const std::string& Folder, bool UseStoredSettings, std::string& Error) {
    Error.clear();
    if (!Settings) {
        Error = "the engine is not started";
        return false;
    }
    SetMode(Mode);
    InitCharSets(SourceLang);
    SetDictionaryFolder(Folder);
    Settings->InitDefaults();
    if (UseStoredSettings) {
        // The program's own load: stored options, dictionaries, profiles.
        // It reports a failing dictionary load itself and goes on.
        Settings->DictionaryLoader = [](bool loadBoth, const std::string& userFile) {
            LoadDictionaries(loadBoth, userFile);
            return DictionaryLoadNotes();
        };
        Settings->LoadAll(true);
        return true;
    }
    try {
        LoadDictionaries(Settings->ObaSlowniki != 0, Settings->GetDictionaryPath());
    } catch (const std::bad_alloc&) {
        Error = "out of memory while loading the dictionaries";
        return false;
    } catch (const TDictionaryLoadError& e) {
        Error = e.what();
        return false;
    }
    return true;
}
