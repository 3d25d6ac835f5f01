#include "untTranslateText.h"

#include <new>

#include "untCodePage.h"
#include "untEngineSettings.h"
#include "untGenOdmianaPl.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTranslatorEs.h"
#include "untTranslatorPl.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

bool engineStarted = false;

std::u16string toWide(std::string_view text, std::uint8_t lang) { return AnsiToWide(text, lang, true); }

bool isBlank(char16_t c) { return c <= 32; }

}  // namespace

void TranslatePlainText(TWypowiedzenia& Utterances, std::string_view Text,
                        std::u16string_view WideText, TPlainTranslation& State) {
    State.ResultText.clear();
    State.ResultWideText.clear();
    Utterances.Clear();
    Utterances.SplitText(Text, WideText, true, 0);
    const int count = Utterances.Count();
    for (int i = 0; i < count; ++i) {
        TCustomWypowiedzenie* utterance = Utterances.GetItem(i);
        if (!utterance) continue;
        State.CurrentUtterance = utterance;
        State.EmittedUtterance = utterance;
        utterance->Analyse();
        if (Utterances.IsTerminated()) return;
        utterance->Generate();
        EmitUtterance(Utterances, *utterance, State);
        utterance->Finish();
    }
}

void EmitUtterance(TWypowiedzenia& Utterances, TCustomWypowiedzenie& Utterance,
                   TPlainTranslation& State) {
    State.EmittedUtterance = &Utterance;
    TCustomWypSlowa& words = Utterance.GetWords();
    State.ResultWideText += toWide(words.Leading, TargetLang);
    if (Utterance.IsArchiveHit) State.ResultWideText += toWide(Utterance.ArchiveTranslation, TargetLang);
    const int count = words.Count();
    for (int i = 0; i < count; ++i) {
        TCustomWypSlowo& word = words.GetWord(i);
        State.CurrentWord = &word;
        State.CurrentWordIndex = i;
        State.ResultWideText += toWide(word.GetOutputText(), word.Language);
        if (State.WordEmitted) State.WordEmitted();
        if (TWypowiedzenia* nested = word.Nested.get()) {
            for (int k = 0; k < nested->Count(); ++k) {
                if (TCustomWypowiedzenie* inner = nested->GetItem(k)) EmitUtterance(Utterances, *inner, State);
            }
            State.EmittedUtterance = &Utterance;
        }
        if (Utterances.IsTerminated()) return;
    }
    State.ResultWideText += toWide(words.Trailing, TargetLang);
    State.ResultText = WideToAnsi(State.ResultWideText, 1);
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
