#include "untTransLookUpMemory.h"

#include <cstring>
#include <utility>

#include "untEngineSettings.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTransWypSlowo.h"
#include "untUstawienia.h"

TLookUpMemory::TStamp TLookUpMemory::currentStamp() {
    auto of = [](const TTransSlownik* dictionary, bool parsesPhrases) {
        TDictionaryStamp stamp;
        stamp.Dictionary = dictionary;
        stamp.ParsePhrases = parsesPhrases;
        if (!dictionary) return stamp;
        stamp.Lines = dictionary->Lines;
        stamp.FirstLine = stamp.Lines && !stamp.Lines->empty() ? stamp.Lines->data() : nullptr;
        stamp.LineCount = stamp.Lines ? stamp.Lines->size() : 0;
        if (stamp.LineCount > 0) {
            stamp.First = stamp.Lines->front();
            stamp.Last = stamp.Lines->back();
        }
        stamp.SourceLanguage = dictionary->SourceLanguage;
        return stamp;
    };
    auto parses = [](const TTransSlownikGlowny* dictionary) { return dictionary && dictionary->ParsePhrases; };
    TStamp stamp;
    stamp.User = of(UserDictionary, parses(UserDictionary));
    stamp.Priority = of(PriorityDictionary, parses(PriorityDictionary));
    stamp.Main = of(MainDictionary, parses(MainDictionary));
    stamp.Forms = of(FormReferences, false);
    stamp.Generation = DictionaryLinesGeneration();
    stamp.SourceLanguage = SourceLang;
    stamp.Mode = Mode;
    stamp.AppId = AppId;
    stamp.Scrambler = Scrambler;
    return stamp;
}

namespace {

std::uint64_t word8(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint32_t word4(const char* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// A == B, eight bytes at a time: the lines compared on every remembered
// token are a few dozen bytes, where a call of memcmp costs more than the
// comparison.  The first and the last eight bytes (which may overlap) go
// first, in one test: most lines are no longer than sixteen.
[[gnu::always_inline]] inline bool sameText(const std::string& a, const std::string& b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    if (size < 8) {
        if (size >= 4) return ((word4(x) ^ word4(y)) | (word4(x + size - 4) ^ word4(y + size - 4))) == 0;
        for (std::size_t i = 0; i < size; ++i)
            if (x[i] != y[i]) return false;
        return true;
    }
    if (((word8(x) ^ word8(y)) | (word8(x + size - 8) ^ word8(y + size - 8))) != 0) return false;
    for (std::size_t i = 8; i + 8 < size; i += 8)
        if (word8(x + i) != word8(y + i)) return false;
    return true;
}

// Whether a dictionary stands as Kept recorded it.  Asked on every
// remembered token, so the cheap fields go first and the two lines
// compared last; inlined whole into the one caller, where a call per
// dictionary costs a good part of the comparison.
[[gnu::always_inline]] inline bool sameDictionary(const TLookUpMemory::TDictionaryStamp& kept,
                                                  const TTransSlownik* dictionary, bool parsesPhrases,
                                                  bool compareLines) {
    if (kept.Dictionary != dictionary) return false;
    if (!dictionary) return true;
    const TLineList* lines = dictionary->Lines;
    if (kept.Lines != lines || kept.ParsePhrases != parsesPhrases || kept.SourceLanguage != dictionary->SourceLanguage)
        return false;
    if (!lines) return kept.LineCount == 0;
    if (kept.LineCount != lines->size()) return false;
    if (kept.LineCount == 0) return true;
    if (kept.FirstLine != lines->data()) return false;
    return !compareLines || (sameText(kept.First, lines->front()) && sameText(kept.Last, lines->back()));
}

inline bool parses(const TTransSlownikGlowny* dictionary) { return dictionary && dictionary->ParsePhrases; }

// The steady scope the calling thread is in (0: none), and the last one it
// opened; a new scope never takes the number of an earlier one, so a
// memory's comparison in a scope that has ended does not count in the next.
thread_local std::uint64_t steadyScope = 0;
thread_local std::uint64_t lastSteadyScope = 0;

}  // namespace

TLookUpMemory::TSteadyDictionaries::TSteadyDictionaries() : outermost_(steadyScope == 0) {
    if (outermost_) steadyScope = ++lastSteadyScope;
}

TLookUpMemory::TSteadyDictionaries::~TSteadyDictionaries() {
    if (outermost_) steadyScope = 0;
}

bool TLookUpMemory::sameStamp(const TStamp& stamp, bool compareLines) {
    return stamp.Generation == DictionaryLinesGeneration() && stamp.SourceLanguage == SourceLang &&
           stamp.Mode == Mode && stamp.AppId == AppId && stamp.Scrambler == Scrambler &&
           sameDictionary(stamp.User, UserDictionary, parses(UserDictionary), compareLines) &&
           sameDictionary(stamp.Priority, PriorityDictionary, parses(PriorityDictionary), compareLines) &&
           sameDictionary(stamp.Main, MainDictionary, parses(MainDictionary), compareLines) &&
           sameDictionary(stamp.Forms, FormReferences, false, compareLines);
}

TLookUpMemory& TLookUpMemory::ForThread(std::uint8_t language) {
    // Spanish and Polish words each have their own, so that a thread that
    // translates both ways keeps both.
    thread_local TLookUpMemory memories[2];
    return memories[language == kPolishLangIndex ? 1 : 0];
}

std::string TLookUpMemory::KeyOf(std::string_view searched, int pass, const TCustomWypSlowo& word) {
    // The settings reach the searches only through the word-search options.
    const TWordSearchSettings probe = WordSearchSettings(EngineSettings());
    const bool ownText = word.Text == searched;
    // Asked on every token: the key is written in place, in one allocation
    // at most.
    const std::size_t size = 4 + searched.size() + (ownText ? 0 : 1 + word.Text.size());
    std::string key(size, '\0');
    char* out = key.data();
    out[0] = static_cast<char>(pass);
    out[1] = static_cast<char>((word.CapitalFlag ? 1 : 0) | (word.FoundCapitalised ? 2 : 0) |
                               (word.FoundTitleCase ? 4 : 0) | (word.FoundAllCaps ? 8 : 0) |
                               (probe.CapitalisedWord ? 16 : 0) | (probe.AllCapsWord ? 32 : 0) |
                               (ownText ? 64 : 0));
    out[2] = static_cast<char>(probe.Flags & 0xFF);
    out[3] = static_cast<char>(probe.Flags >> 8);
    if (!searched.empty()) std::memcpy(out + 4, searched.data(), searched.size());
    // The '\0' between the texts is there already.
    if (!ownText && !word.Text.empty())
        std::memcpy(out + 5 + searched.size(), word.Text.data(), word.Text.size());
    return key;
}

std::size_t TLookUpMemory::TKeyHash::operator()(const std::string& key) const {
    const std::size_t size = key.size();
    const char* bytes = key.data();
    std::uint64_t hash = (size + 1) * 0x9E3779B97F4A7C15ULL;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        hash = (hash ^ word8(bytes + i)) * 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 31;
    }
    if (i < size) {
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes + i, size - i);
        hash = (hash ^ tail) * 0xBF58476D1CE4E5B9ULL;
    }
    hash ^= hash >> 32;
    hash *= 0x94D049BB133111EBULL;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

bool TLookUpMemory::Usable(const TCustomWypSlowo& word) { return word.Meanings.Count() == 0; }

const TLookUpMemory::TOutcome* TLookUpMemory::Find(const std::string& key) {
    const bool linesCompared = steadyScope != 0 && linesComparedIn_ == steadyScope;
    linesComparedIn_ = steadyScope;
    if (!sameStamp(stamp_, !linesCompared)) {
        Clear();
        stamp_ = currentStamp();
        return nullptr;
    }
    if (const auto known = outcomes_.find(key); known != outcomes_.end()) {
        ++hits_;
        return &known->second;
    }
    auto node = older_.extract(key);
    if (node.empty()) return nullptr;
    ++hits_;
    makeRoom();
    return &outcomes_.insert(std::move(node)).position->second;
}

void TLookUpMemory::Keep(std::string key, TCustomWypSlowo& word, const TZnajdzOpcje* applied) {
    // Find, which comes first, has stamped the memory with the
    // dictionaries the searches just read.
    makeRoom();
    TOutcome outcome;
    outcome.Readings.reserve(static_cast<std::size_t>(word.Meanings.Count()));
    for (int i = 0; i < word.Meanings.Count(); ++i)
        outcome.Readings.push_back(TZnaczenie::CopyOf(word.Meanings.GetItem(i)));
    outcome.Text = word.Text;
    outcome.FoundCapitalised = word.FoundCapitalised;
    outcome.FoundTitleCase = word.FoundTitleCase;
    outcome.FoundAllCaps = word.FoundAllCaps;
    if (applied && applied->MatchInfo != 0) {
        auto result = std::make_unique<TZnajdzOpcje>(*applied);
        // The gender went into the readings the searches had made by then;
        // the kept readings hold it already.
        result->MeaningGender = -1;
        outcome.Applied = std::move(result);
    }
    outcomes_.insert_or_assign(std::move(key), std::move(outcome));
}

void TLookUpMemory::Restore(const TOutcome& outcome, TCustomWypSlowo& word) {
    if (outcome.Applied) word.ApplyFindResult(*outcome.Applied);
    for (const auto& reading : outcome.Readings) word.Meanings.Add(TZnaczenie::CopyOf(*reading));
    word.Text = outcome.Text;
    word.FoundCapitalised = outcome.FoundCapitalised;
    word.FoundTitleCase = outcome.FoundTitleCase;
    word.FoundAllCaps = outcome.FoundAllCaps;
}

void TLookUpMemory::makeRoom() {
    if (outcomes_.size() < kMaxTokens / 2) return;
    older_ = std::move(outcomes_);
    outcomes_.clear();
}

void TLookUpMemory::Clear() {
    outcomes_.clear();
    older_.clear();
}
