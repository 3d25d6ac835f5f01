#include "untPhraseStart.h"

#include <memory>

#include "untPhraseIndex.h"

namespace {

bool searchPhraseStart(TTransSlownik& dictionary, const std::string& key, int& row) {
    row = -1;
    if (!PhraseMayBeHeld(dictionary, key)) return false;
    TZnajdzOpcje opts;
    InitFindOptions(key, false, opts);
    return dictionary.FindNearest(opts, row);
}

}  // namespace

bool FindPhraseStart(TTransSlownik& Dictionary, const std::string& Key, int& Row) {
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
        memo.Answers.clear();
        memo.Stamp = stamp;
        memo.CollationCode = Dictionary.CollationCode;
        memo.SourceLanguage = Dictionary.SourceLanguage;
        memo.SourceLangCode = Dictionary.SourceLangCode;
    }
    if (const auto at = memo.Answers.find(Key); at != memo.Answers.end()) {
        Row = at->second.Row;
        return at->second.Found;
    }
    TPhraseStartMemo::TAnswer answer;
    answer.Found = searchPhraseStart(Dictionary, Key, answer.Row);
    if (memo.Answers.size() >= TPhraseStartMemo::kSize) memo.Answers.clear();
    memo.Answers.emplace(Key, answer);
    Row = answer.Row;
    return answer.Found;
}
