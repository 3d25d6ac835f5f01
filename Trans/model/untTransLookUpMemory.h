#pragma once

// What the dictionary searches of a word's look-up left in the word, kept
// for the next token with the same text: running text repeats its words
// ("de", "la", "w", "się" thousands of times), and the searches of a token
// depend only on what goes into the memory's key and on the dictionaries.
//
// One memory per thread and per language of the word classes; it forgets
// everything as soon as a dictionary it was filled from is bound anew,
// refilled or has a line rewritten, or the direction, work mode or
// scrambler changes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "untStaleApp.h"
#include "untTransSlownikiTypy.h"
#include "untTransZnaczenie.h"

class TCustomWypSlowo;
class TTransSlownikGlowny;
class TTransSlownikOdwolan;

class TLookUpMemory {
public:
    // The word's fields the searches set, as they left them.
    struct TOutcome {
        std::vector<std::unique_ptr<TZnaczenie>> Readings;
        std::string Text;
        bool FoundCapitalised = false;
        bool FoundTitleCase = false;
        bool FoundAllCaps = false;
        // The search result handed to ApplyFindResult, when it matched a
        // simulated entry (ApplyFindResult does nothing otherwise); null
        // for all other tokens, which are nearly all, so that keeping an
        // outcome neither builds nor moves a set of search options.
        std::unique_ptr<const TZnajdzOpcje> Applied;
    };

    // Everything the searches read of the word and the settings: the text
    // searched, the pass, the word's text, capital mark and found-case
    // marks before the searches, and the search options the settings give.
    static std::string KeyOf(std::string_view searched, int pass, const TCustomWypSlowo& word);

    // Whether the word may use the memory at all: the searches add to the
    // readings a word already has and read how many there are.
    static bool Usable(const TCustomWypSlowo& word);

    // The outcome kept under Key; nullptr when there is none or the
    // dictionaries changed since it was kept.
    const TOutcome* Find(const std::string& key);
    // The word's state after its searches, kept under Key.
    void Keep(std::string key, TCustomWypSlowo& word, const TZnajdzOpcje* applied);
    // Puts a kept outcome into a word whose state before the searches is
    // the one the key describes.
    static void Restore(const TOutcome& outcome, TCustomWypSlowo& word);

    // The searches of a look-up of Searched in Pass: the outcome kept for
    // the word when the calling thread's memory holds it, otherwise
    // Search(applied), which searches and sets Applied to the result it
    // handed to ApplyFindResult; its outcome is kept.
    template <class Search>
    static void SearchOrRecall(TCustomWypSlowo& word, std::string_view searched, int pass, Search&& search) {
        if (!Usable(word)) {
            TZnajdzOpcje applied;
            search(applied);
            return;
        }
        TLookUpMemory& memory = ForThread(SourceLang);
        std::string key = KeyOf(searched, pass, word);
        if (const TOutcome* kept = memory.Find(key)) {
            Restore(*kept, word);
            return;
        }
        // Only a search needs the options (a remembered token is asked for
        // several times as often).
        TZnajdzOpcje applied;
        search(applied);
        memory.Keep(std::move(key), word, &applied);
    }

    // The memory of the calling thread for the word classes of a source
    // language.
    static TLookUpMemory& ForThread(std::uint8_t language);

    // While one lives on a thread, the memories of that thread compare
    // the dictionaries' first and last lines on their first look-up only;
    // after it, which lists they are, their places and sizes, the
    // generation of edits and the settings still count on every look-up.
    // A translation rebuilds no line list under itself, and only a list
    // rebuilt in the place of another of the same size needs its lines
    // compared; that comparison is half the cost of a remembered token's
    // check.  Scopes nest: the outermost one counts.
    class TSteadyDictionaries {
    public:
        TSteadyDictionaries();
        ~TSteadyDictionaries();
        TSteadyDictionaries(const TSteadyDictionaries&) = delete;
        TSteadyDictionaries& operator=(const TSteadyDictionaries&) = delete;

    private:
        bool outermost_;
    };

    // Forgets everything kept.
    void Clear();
    std::size_t Size() const { return outcomes_.size() + older_.size(); }
    // How many look-ups Find answered from the memory.
    std::size_t Hits() const { return hits_; }

    // A bound on the tokens kept.  The tokens kept since the last half
    // filled up stand beside the half before; when the newer half is full
    // the older one goes, and a token of the older half met again moves
    // into the newer, so the words a text keeps using stay.  A long text
    // asks for some 15,000-20,000 different tokens: they fit, and a token
    // searched costs ten times one remembered.
    static constexpr std::size_t kMaxTokens = 1 << 15;

    // What the kept outcomes were read under; public for the other
    // memories of dictionary answers, which must be forgotten alike.  The first and last lines
    // themselves too: a list freed and another one made in its place may
    // have the same address and size.
    struct TDictionaryStamp {
        const void* Dictionary = nullptr;
        const TLineList* Lines = nullptr;
        const std::string* FirstLine = nullptr;
        std::size_t LineCount = 0;
        std::string First;
        std::string Last;
        std::uint8_t SourceLanguage = 0;
        bool ParsePhrases = false;
    };
    struct TStamp {
        TDictionaryStamp User, Priority, Main, Forms;
        std::uint64_t Generation = 0;
        int SourceLanguage = -1;
        int Mode = -1;
        int AppId = -1;
        const void* Scrambler = nullptr;
    };
    // Whether the dictionaries and settings stand as Stamp recorded them.
    // Without CompareLines, the first and last lines are taken to be as
    // recorded when the lists, their places and sizes are.
    static bool sameStamp(const TStamp& stamp, bool compareLines = true);
    static TStamp currentStamp();

private:
    TStamp stamp_;
    // The steady scope in which the lines were last compared (0: none).
    std::uint64_t linesComparedIn_ = 0;
    std::size_t hits_ = 0;
    // Makes room for one more token in the newer half.
    void makeRoom();

    // Keys are a few bytes of marks and a word: hashed eight bytes at a
    // time.  Not noexcept, so that the tables keep each key's hash and
    // compare it before the key.
    struct TKeyHash {
        std::size_t operator()(const std::string& key) const;
    };
    std::unordered_map<std::string, TOutcome, TKeyHash> outcomes_;
    std::unordered_map<std::string, TOutcome, TKeyHash> older_;
};
