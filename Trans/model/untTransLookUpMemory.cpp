#include "untTransLookUpMemory.h"

#include <utility>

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

bool TLookUpMemory::sameStamp(const TStamp& stamp) {
    auto same = [](const TDictionaryStamp& kept, const TTransSlownik* dictionary, bool parsesPhrases) {
        if (kept.Dictionary != dictionary) return false;
        if (!dictionary) return true;
        const TLineList* lines = dictionary->Lines;
        const std::size_t count = lines ? lines->size() : 0;
        if (kept.Lines != lines || kept.LineCount != count || kept.ParsePhrases != parsesPhrases ||
            kept.SourceLanguage != dictionary->SourceLanguage)
            return false;
        if (count == 0) return true;
        return kept.FirstLine == lines->data() && kept.First == lines->front() && kept.Last == lines->back();
    };
    auto parses = [](const TTransSlownikGlowny* dictionary) { return dictionary && dictionary->ParsePhrases; };
    return stamp.Generation == DictionaryLinesGeneration() && stamp.SourceLanguage == SourceLang &&
           stamp.Mode == Mode && stamp.AppId == AppId && stamp.Scrambler == Scrambler &&
           same(stamp.User, UserDictionary, parses(UserDictionary)) &&
           same(stamp.Priority, PriorityDictionary, parses(PriorityDictionary)) &&
           same(stamp.Main, MainDictionary, parses(MainDictionary)) && same(stamp.Forms, FormReferences, false);
}

TLookUpMemory& TLookUpMemory::ForThread(std::uint8_t language) {
    // Spanish and Polish words each have their own, so that a thread that
    // translates both ways keeps both.
    thread_local TLookUpMemory memories[2];
    return memories[language == kPolishLangIndex ? 1 : 0];
}

std::string TLookUpMemory::KeyOf(std::string_view searched, int pass, const TCustomWypSlowo& word) {
    // The settings reach the searches only through the word-search options.
    // One set of options per thread, made once: every ask reads them.
    thread_local TZnajdzOpcje probe;
    InitWordSearchOptions(std::string_view(), word.CapitalFlag, probe);
    const bool ownText = word.Text == searched;
    std::string key;
    key.reserve(searched.size() + (ownText ? 4 : 5 + word.Text.size()));
    key += static_cast<char>(pass);
    key += static_cast<char>((word.CapitalFlag ? 1 : 0) | (word.FoundCapitalised ? 2 : 0) |
                             (word.FoundTitleCase ? 4 : 0) | (word.FoundAllCaps ? 8 : 0) |
                             (probe.CapitalisedWord ? 16 : 0) | (probe.AllCapsWord ? 32 : 0) |
                             (ownText ? 64 : 0));
    key += static_cast<char>(probe.Flags & 0xFF);
    key += static_cast<char>(probe.Flags >> 8);
    key += searched;
    if (!ownText) {
        key += '\0';
        key += word.Text;
    }
    return key;
}

bool TLookUpMemory::Usable(const TCustomWypSlowo& word) { return word.Meanings.Count() == 0; }

const TLookUpMemory::TOutcome* TLookUpMemory::Find(const std::string& key) {
    if (!sameStamp(stamp_)) {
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
        outcome.Applied = true;
        outcome.AppliedResult = *applied;
        // The gender went into the readings the searches had made by then;
        // the kept readings hold it already.
        outcome.AppliedResult.MeaningGender = -1;
    }
    outcomes_.insert_or_assign(std::move(key), std::move(outcome));
}

void TLookUpMemory::Restore(const TOutcome& outcome, TCustomWypSlowo& word) {
    if (outcome.Applied) word.ApplyFindResult(outcome.AppliedResult);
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
