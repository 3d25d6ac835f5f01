#include "untPhraseStart.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "untPhraseIndex.h"

namespace {

bool searchPhraseStart(TTransSlownik& dictionary, std::string_view key, int& row) {
    row = -1;
    if (!PhraseMayBeHeld(dictionary, key)) return false;
    TZnajdzOpcje opts;
    InitFindOptions(key, false, opts);
    return dictionary.FindNearest(opts, row);
}

}  // namespace

bool FindPhraseStart(TTransSlownik& Dictionary, std::string_view Key, int& Row) {
    // Keys that change with a search's own options are never kept.
    if (!Dictionary.PhraseIndexUsable()) return searchPhraseStart(Dictionary, Key, Row);
    std::shared_ptr<TPhraseStartMemo>& kept = Dictionary.PhraseStartMemo;
    if (!kept) kept = std::make_shared<TPhraseStartMemo>();
    TPhraseStartMemo& memo = *kept;
    // The stamp is taken before the search: an answer found while another
    // thread rewrote a line is dropped at the next question.
    const TTransSlownik::TPhraseIndexStamp stamp = Dictionary.PhraseIndexStamp();
    if (!(memo.Stamp == stamp) || memo.CollationCode != Dictionary.CollationCode ||
        memo.SourceLanguage != Dictionary.SourceLanguage ||
        memo.SourceLangCode != Dictionary.SourceLangCode) {
        memo.Clear();
        memo.Stamp = stamp;
        memo.CollationCode = Dictionary.CollationCode;
        memo.SourceLanguage = Dictionary.SourceLanguage;
        memo.SourceLangCode = Dictionary.SourceLangCode;
    }
    const std::size_t hash = std::hash<std::string_view>()(Key);
    if (const TPhraseStartMemo::TAnswer* answer = memo.Find(Key, hash)) {
        Row = answer->Row;
        return answer->Found;
    }
    TPhraseStartMemo::TAnswer answer;
    answer.Found = searchPhraseStart(Dictionary, Key, answer.Row);
    memo.Add(Key, hash, answer);
    Row = answer.Row;
    return answer.Found;
}

const TPhraseStartMemo::TAnswer* TPhraseStartMemo::Find(std::string_view Key,
                                                        std::size_t Hash) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash & mask;; i = (i + 1) & mask) {
        if (slots_[i] == 0) return nullptr;
        const TEntry& entry = entries_[slots_[i] - 1];
        if (entry.Hash == Hash &&
            std::string_view(keys_).substr(entry.KeyBegin, entry.KeyLength) == Key)
            return &entry.Answer;
    }
}

void TPhraseStartMemo::Add(std::string_view Key, std::size_t Hash, TAnswer Answer) {
    if (Key.size() > kKeyBytes) return;
    if (entries_.size() >= kSize || keys_.size() + Key.size() > kKeyBytes) Clear();
    if (slots_.empty()) slots_.assign(2 * kSize, 0);
    TEntry entry;
    entry.Hash = Hash;
    entry.KeyBegin = static_cast<std::uint32_t>(keys_.size());
    entry.KeyLength = static_cast<std::uint32_t>(Key.size());
    entry.Answer = Answer;
    keys_.append(Key);
    entries_.push_back(entry);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(entries_.size());
}

void TPhraseStartMemo::Clear() {
    if (entries_.empty()) return;
    entries_.clear();
    keys_.clear();
    std::fill(slots_.begin(), slots_.end(), 0);
}
