#include "untTransWypowiedzenia.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <map>
#include <utility>

#include "untCharSets.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTransSlownikiInne.h"
#include "untTransSlownikiTypy.h"
#include "untWordLists.h"

namespace {

std::map<std::uint8_t, TUtteranceFactory>& factories() {
    static std::map<std::uint8_t, TUtteranceFactory> registered;
    return registered;
}

void deleteNestedList(TWypowiedzenia* list) { delete list; }

}  // namespace

void RegisterUtteranceClass(std::uint8_t lang, TUtteranceFactory factory) {
    if (factory) {
        factories()[lang] = factory;
    } else {
        factories().erase(lang);
    }
}

// ---- The list --------------------------------------------------------------

TSegmentationDictionaries EngineDictionaries() {
    TSegmentationDictionaries d;
    d.Main = MainDictionary;
    d.User = UserDictionary;
    d.Priority = PriorityDictionary;
    d.FormReferences = FormReferences;
    d.Sentences = SentenceDictionary;
    d.DoNotTranslate = DoNotTranslateList;
    d.Categories = Categories;
    return d;
}

TWypowiedzenia::TWypowiedzenia(TTerminationTest terminated, std::uint8_t sourceLanguage)
    : SourceLanguage(sourceLanguage), Terminated(std::move(terminated)),
      Dictionaries(EngineDictionaries()) {}

TWypowiedzenia::~TWypowiedzenia() { Clear(); }

int TWypowiedzenia::AddNew() {
    const auto found = factories().find(SourceLanguage);
    if (found == factories().end()) return -1;
    std::unique_ptr<TCustomWypowiedzenie> utterance = found->second(*this);
    if (!utterance) return -1;
    utterance->Owner = this;
    current_ = utterance.get();
    items_.push_back(std::move(utterance));
    return Count() - 1;
}

TCustomWypowiedzenie* TWypowiedzenia::GetItem(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    current_ = items_[static_cast<std::size_t>(index)].get();
    return current_;
}

bool TWypowiedzenia::Delete(int index) {
    if (index < 0 || index >= Count()) return false;
    if (current_ == items_[static_cast<std::size_t>(index)].get()) current_ = nullptr;
    items_.erase(items_.begin() + index);
    return true;
}

void TWypowiedzenia::Clear() {
    current_ = nullptr;
    items_.clear();
}

bool TWypowiedzenia::IsTerminated() const { return Terminated && Terminated(); }

// ---- The word's hooks into the list ----------------------------------------

void TCustomWypSlowo::EnsureNested() {
    if (Nested) return;
    TWypowiedzenia* parent = Owner && Owner->Owner ? Owner->Owner->Owner : nullptr;
    auto* list = parent ? new TWypowiedzenia(parent->Terminated, parent->SourceLanguage)
                        : new TWypowiedzenia(TTerminationTest(), SourceLang);
    if (parent) list->Dictionaries = parent->Dictionaries;
    Nested = std::unique_ptr<TWypowiedzenia, void (*)(TWypowiedzenia*)>(list, deleteNestedList);
}

namespace {

// Flags of a token copied untranslated.
constexpr std::array<int, 3> kUntranslatedFlags = {WordFlag::RawToken, WordFlag::DoNotTranslateHit,
                                                   WordFlag::DoNotTranslate};

// The first bytes and the lengths of the do-not-translate list's keys, as
// its lines stand.  A search without relaxations answers a key only when a
// line's key is the same bytes, so a token whose first byte or length no key
// has is answered without one, as nearly every token is.  Kept per thread for
// the dictionary last asked, and cut again from the lines once their stamp
// differs (a list bound, refilled, reconfigured or rewritten).
class TUntranslatedKeys {
public:
    bool MayHold(TTransSlownik& dictionary, std::string_view token) {
        // A tail mark makes the search cut the key shorter than the token;
        // keys cut by a search's own options are not known beforehand.
        if (token.empty() || token.find(kSearchTailMark) != std::string_view::npos) return true;
        if (!dictionary.PhraseIndexUsable()) return true;
        refresh(dictionary);
        return firstBytes_.test(ByteIndex(token.front())) && lengths_.test(lengthSlot(token));
    }

private:
    static constexpr std::size_t kLengthSlots = 64;
    static std::size_t lengthSlot(std::string_view key) {
        return std::min(key.size(), kLengthSlots - 1);
    }

    void refresh(TTransSlownik& dictionary) {
        const TTransSlownik::TPhraseIndexStamp stamp = dictionary.PhraseIndexStamp();
        if (dictionary_ == &dictionary && stamp_ == stamp) return;
        dictionary_ = &dictionary;
        stamp_ = stamp;
        firstBytes_.reset();
        lengths_.reset();
        std::string key;
        for (int row = 0; row < dictionary.Count(); ++row) {
            dictionary.GetKey(row, key);
            if (key.empty()) continue;
            firstBytes_.set(ByteIndex(key.front()));
            lengths_.set(lengthSlot(key));
        }
    }

    const TTransSlownik* dictionary_ = nullptr;
    TTransSlownik::TPhraseIndexStamp stamp_;
    std::bitset<256> firstBytes_;
    std::bitset<kLengthSlots> lengths_;
};

bool holdsUntranslated(const TCustomWypSlowa& list, std::string_view token) {
    const TCustomWypowiedzenie* utterance = list.Owner;
    TTransSlownik* dictionary =
        utterance && utterance->Owner ? utterance->Owner->Dictionaries.DoNotTranslate : nullptr;
    if (!dictionary) return false;
    thread_local TUntranslatedKeys keys;
    int row = 0;
    return keys.MayHold(*dictionary, token) && dictionary->FindWord(token, row);
}

}  // namespace

void TCustomWypSlowa::AddToken(std::string_view token, std::string_view before,
                               std::string_view after, std::u16string_view wideToken,
                               bool capital, int startPos, int endPos, const WordFlags& flags) {
    if (token.empty()) return;
    if (std::none_of(token.begin(), token.end(), IsWordChar)) {
        // Marks only: spacing of the word before, or of the list's start.
        std::string text = std::string(before) + std::string(token) + std::string(after);
        if (Count() > 0) {
            GetSpacing(Count() - 1).After += text;
        } else {
            Leading += text;
        }
        return;
    }
    std::unique_ptr<TCustomWypSlowo> word = NewWord();
    TPrzedPo& spacing = word->ownSpacing_;
    spacing.Before.assign(before);
    spacing.After.assign(after);
    word->Owner = this;
    word->OnChanged = OnWordChanged;
    word->CapitalFlag = capital;
    word->StartPos = startPos;
    word->EndPos = endPos;
    word->SetGroup(&DefaultGroup());
    word->IncludeFlags(flags);
    if (words_.empty()) {
        word->IncludeFlag(WordFlag::ClauseStart);
        Leading += spacing.Before;
        spacing.Before.clear();
    }
    word->WideText.assign(wideToken);
    TCustomWypSlowo& added = *word;
    added.listIndex_ = Count();
    words_.push_back(std::move(word));
    if (holdsUntranslated(*this, token)) {
        for (int flag : kUntranslatedFlags) added.IncludeFlag(flag);
        added.Text.assign(token);
    } else {
        added.SetSourceText(token);
    }
}
