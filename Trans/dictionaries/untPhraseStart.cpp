#include "untPhraseStart.h"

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
    if (const auto* kept = memo.Find(Key, hash)) {
        Row = kept->Value.Row;
        return kept->Value.Found;
    }
    TPhraseStartMemo::TAnswer answer;
    answer.Found = searchPhraseStart(Dictionary, Key, answer.Row);
    memo.Add(Key, hash, answer);
    Row = answer.Row;
    return answer.Found;
}
