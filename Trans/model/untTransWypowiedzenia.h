#pragma once

// The utterance list of one text: the splitter that cuts an 8-bit text (with
// its UTF-16 twin) into utterances and tokens, the factory that creates the
// utterance class of the source language, and the worker's stop test.
//
// The model sits below the language folders, so the language utterance
// classes are not known here: each registers its factory at start-up
// (RegisterUtteranceClass), and a language without one gets no utterances.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "untTransWypowiedzenie.h"

class TTransSlownik;
class TTransSlownikGlowny;
class TTransSlownikKategorii;
class TTransSlownikOdwolan;
class TTransSlownikZdan;
struct TZnajdzOpcje;

// Whether the worker that owns a list was told to stop.  Empty: never.
using TTerminationTest = std::function<bool()>;

// Receives each outermost utterance of a split as soon as the splitter has
// ended it; false ends the split there.
using TUtteranceSink = std::function<bool(TCustomWypowiedzenie& utterance)>;

// Appends the next piece of a text that arrives piece by piece to Text (the
// UTF-16 form); false at the end of the text.
using TWideTextReader = std::function<bool(std::u16string& text)>;

// Creates the utterance class of one source language, owned by Owner.
using TUtteranceFactory = std::unique_ptr<TCustomWypowiedzenie> (*)(TWypowiedzenia& owner);

// Registers the factory of a source language (nullptr removes it).  Called
// single-threaded at start-up, before any list is split.
void RegisterUtteranceClass(std::uint8_t lang, TUtteranceFactory factory);

// The dictionaries the splitter and the rule primitives consult.  A null
// member is a list that is not there: nothing is found in it.  A new list
// takes the engine's global dictionary objects (EngineDictionaries); a
// nested list takes its parent's.
struct TSegmentationDictionaries {
    TTransSlownikGlowny* Main = nullptr;
    TTransSlownikGlowny* User = nullptr;
    TTransSlownikGlowny* Priority = nullptr;
    TTransSlownikOdwolan* FormReferences = nullptr;
    TTransSlownikZdan* Sentences = nullptr;
    // Words and phrases copied untranslated.
    TTransSlownik* DoNotTranslate = nullptr;
    // The named word lists the analysis rules test (InCategory).
    TTransSlownikKategorii* Categories = nullptr;
};

// The engine's global dictionary objects, as they stand.
TSegmentationDictionaries EngineDictionaries();

class TWypowiedzenia {
public:
    TWypowiedzenia(TTerminationTest terminated, std::uint8_t sourceLanguage);
    ~TWypowiedzenia();
    TWypowiedzenia(const TWypowiedzenia&) = delete;
    TWypowiedzenia& operator=(const TWypowiedzenia&) = delete;

    // Lang of the text; fixed at creation.
    const std::uint8_t SourceLanguage;
    // The stop test of the worker that owns the list.
    const TTerminationTest Terminated;
    TSegmentationDictionaries Dictionaries;

    // Appends a new utterance of the source language's class, which becomes
    // Current; its index, or -1 (nothing created) for a language without a
    // registered class.
    int AddNew();
    // The utterance, which becomes Current; nullptr out of range.
    TCustomWypowiedzenie* GetItem(int index);
    // The utterance returned or created last; nullptr when none.
    TCustomWypowiedzenie* Current() const { return current_; }
    // Frees and removes the utterance; false out of range.
    bool Delete(int index);
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear();
    bool IsTerminated() const;

    // Appends the utterances of Text.  WideText holds the same characters,
    // one UTF-16 unit per byte of Text.  StartsSentence: the first word
    // begins a sentence.  Offset: where Text starts in the outermost text
    // (word and utterance offsets count from there).
    void SplitText(std::string_view text, std::u16string_view wideText, bool startsSentence,
                   int offset);
    // As SplitText, handing each outermost utterance to Sink as soon as it
    // is ended, so that a caller can translate it and free it before the
    // next one is cut.
    void SplitText(std::string_view text, std::u16string_view wideText, bool startsSentence,
                   int offset, const TUtteranceSink& sink);
    // Splits a text that Read hands over piece by piece, with the same
    // utterances as one SplitText of the whole text (StartsSentence true,
    // offset 0), each handed to Sink.  Only a bounded stretch of the text is
    // held: an utterance is handed on once everything the splitter looked
    // at to end it lies well inside what was read; otherwise more is read
    // and it is cut again.  Reading stops when Sink answers false.
    void SplitStream(const TWideTextReader& read, const TUtteranceSink& sink);

    // What SplitStream reads at a time, and how far from the end of what was
    // read the splitter's look-ahead must stay for an utterance to be
    // handed on.  Every bounded look-ahead of the splitter (a stored
    // sentence, a dictionary phrase, the marks after a word) stays below
    // the margin; the unbounded ones (the closer of a bracket, the next
    // letter) are measured.
    static constexpr std::size_t kStreamWindow = 1 << 16;
    static constexpr std::size_t kStreamMargin = 4096;

    // Brackets nest at most this deep; a deeper opening bracket is plain
    // punctuation.  Page text can hold long runs of "(" that would otherwise
    // recurse once each.
    static constexpr int kMaxBracketDepth = 16;

    // ---- Matching at the splitter's position -------------------------------
    // The length of the longest start of Text that is a stored sentence,
    // with its first translation; 0 when none.
    int MatchSentenceDictionary(std::string_view text, std::string& translation);
    // The length of the longest dictionary entry of two or more words at the
    // start of Text; 0 when none.  The splitter passes Mode 1.
    int MatchMultiWordEntry(std::string_view text, bool capitalFlag, int mode);
    // Every run of blanks reduced to one blank.
    static std::string NormalisePhrase(std::string_view text);
    // The search options of a phrase key; for a Spanish source a few phrases
    // that differ from common ones only by an accent must match with it.
    void PreparePhraseSearch(std::string_view key, bool capitalFlag, TZnajdzOpcje& opts) const;
    // Whether the key found by the last search (Opts.Key) counts for Phrase:
    // the dictionary's variant test accepts it, and a phrase in small
    // letters never matches an entry stored capitalised or in title case.
    bool VerifyPhraseHit(std::string_view phrase, const TZnajdzOpcje& opts,
                         const TTransSlownik& dictionary) const;

    // Phrases longer than this are never matched: a dictionary phrase is a
    // few words, and a page can hold a very long run without a blank, which
    // every token of it would otherwise scan.
    static constexpr std::size_t kMaxPhraseLength = 256;
    // Stored sentences longer than this are never matched.  The collation
    // passes over punctuation, so a key of marks alone ("....") keeps
    // beginning some stored sentence and would grow over the whole rest of
    // the text, at every utterance of it.
    static constexpr std::size_t kMaxSentenceLength = 512;

private:
    struct SplitContext;
    struct SplitState;
    class Splitter;
    friend class Splitter;
    void split(SplitContext& context, std::size_t begin, std::size_t end, bool startsSentence,
               int depth);

    std::vector<std::unique_ptr<TCustomWypowiedzenie>> items_;
    TCustomWypowiedzenie* current_ = nullptr;
};
