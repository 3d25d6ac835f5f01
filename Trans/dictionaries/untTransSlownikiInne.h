#pragma once

// The smaller dictionaries beside the main, word-form and collocation ones:
//
//   categories        name=member,member,other$    named comma lists
//   sentences         source ␔ translation ␕ translation
//   do-not-translate  word or phrase_...           copied untranslated
//   data, qualifiers  key_...                      plain keyed lists
//
// and the rewriting of bound lines that the load-time preparation of the
// categories and collocations shares.

#include <cstdint>
#include <memory>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "untTransSlownikiTypy.h"

// ---------------------------------------------------------------------------
// Rewriting bound lines (load time only, under the dictionary's lock)

// S without its leading and trailing bytes 0x00..0x20, as lines and the
// pieces cut from them are trimmed.
std::string TrimmedLineText(std::string_view S);

// Line Index := Text scrambled.  Nothing happens outside 0..Count-1.
void StoreLine(TTransSlownik& Dictionary, int Index, std::string_view Text);

// ---------------------------------------------------------------------------
// Categories

class TTransSlownikKategorii : public TTransSlownik {
    struct TCategory;
    static constexpr std::size_t kMemberBits = 32;

public:
    using TTransSlownik::TTransSlownik;
    // The category format: kind 5, '=' ends the name, ',' separates the
    // members, scramble kind 4.
    TTransSlownikKategorii(std::uint8_t SourceLanguage, std::uint8_t TargetLanguage);

    // The trimmed text before the first '=' (before the first blank when
    // the line has none); '' outside 0..Count-1.
    void GetKey(int Index, std::string& Key) override;

    // The member list of the category Name, as stored after its '='; ''
    // when no line bears the name.
    void GetCategory(std::string_view Name, std::string& Members);
    // Word is one of the members of Name, compared byte for byte (a blank
    // after a comma belongs to the member).
    bool InCategory(std::string_view Word, std::string_view Name);

    // A few category names asked together of many words: resolved to their
    // categories once, so that a word is looked up once for all of them.
    // One object may serve several dictionaries in turn (it is resolved
    // anew for each), so a pass may keep it for a thread.
    class TNamedCategories {
    public:
        static constexpr std::size_t kMaxNames = kMemberBits;
        // At most kMaxNames names, which outlive the object (literals).
        TNamedCategories(std::initializer_list<std::string_view> Names);

    private:
        friend class TTransSlownikKategorii;
        std::array<std::string_view, kMaxNames> names_{};
        std::array<const TCategory*, kMaxNames> categories_{};
        // The categories' bits in MemberBits, when all of them have one.
        std::array<std::uint8_t, kMaxNames> bits_{};
        bool allBits_ = false;
        std::size_t count_ = 0;
        // The kept members the categories were resolved in (0: none yet).
        std::uint64_t resolvedIn_ = 0;
    };
    // Bit I is set when Word is a member of the I-th of Names, as
    // InCategory answers it.
    std::uint32_t InCategories(std::string_view Word, TNamedCategories& Names);

private:
    // The members of the categories asked, split once: the analysis asks
    // the same few categories about every word, and each question decoded
    // and cut the category's line again.  Read again when the lines, or the
    // way they are read, change.
    struct TTextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    using TTextSet = std::unordered_set<std::string, TTextHash, std::equal_to<>>;
    struct TCategory {
        // The members as stored, for a word that holds a comma of its own.
        std::string List;
        // The category's bit in MemberBits; the categories past the bits'
        // width keep their members here instead.
        std::size_t Id = 0;
        TTextSet Members;
        // The answer for the last word with a comma asked of the category.
        mutable std::string CommaWord;
        mutable bool CommaWordIn = false;
        mutable bool CommaWordKept = false;
    };
    struct TMemberCache {
        TLinesStamp Stamp;
        // A category is found by a search, which this orders.
        std::uint8_t CollationCode = 0;
        std::unordered_map<std::string, TCategory, TTextHash, std::equal_to<>> Categories;
        // The categories asked last, by name: a pass asks a few in turn of
        // every word.  They point into Categories.
        std::array<std::pair<std::string, const TCategory*>, 4> Recent;
        std::size_t NextRecent = 0;
        // Every member of the first categories asked, with a bit for each
        // category it belongs to: a pass asks a few categories in turn of
        // the same word, which is looked up once for all of them.
        std::unordered_map<std::string, std::uint32_t, TTextHash, std::equal_to<>> MemberBits;
        // The word looked up last, whether it holds a comma, and its bits;
        // not Valid once a category is added.
        std::string LastWord;
        bool LastHasComma = false;
        std::uint32_t LastBits = 0;
        bool LastValid = false;
    };
    // The cache with Word as the word looked up last.
    const TMemberCache& lookedUp(std::string_view Word);
    static constexpr std::size_t kMaxCachedCategories = 4096;
    // The cache, read again first when the lines or their reading changed.
    TMemberCache& currentCache() {
        const TLinesStamp stamp = LinesStamp(DictionaryLinesGeneration());
        if (!(memberCache_.Stamp == stamp) || memberCache_.CollationCode != CollationCode ||
            memberCache_.Categories.size() >= kMaxCachedCategories)
            resetCache(stamp);
        return memberCache_;
    }
    void resetCache(const TLinesStamp& Stamp);
    const TCategory& categoryOf(std::string_view Name);
    bool isMember(const TCategory& Category, std::string_view Word);
    TMemberCache memberCache_;
    void resolve(TNamedCategories& Names);
    // The number of the members kept now, drawn anew, from a count that all
    // dictionaries share, whenever they are read again: a TNamedCategories
    // resolved in other members, or another dictionary's, never matches.
    static std::uint64_t newCacheNumber();
    std::uint64_t cacheNumber_ = newCacheNumber();
};

// Replaces, line by line in list order, every reference "name$" among the
// members by the members of that category, and the references those bring
// in turn.  A name is expanded once per line (a second reference stays as
// written, so cycles end); a name no category bears stays as written.
// Returns how many references stayed because of the length limit below.
int ExpandCategories(TTransSlownikKategorii& Categories);

// A limit on one expanded category line.  Each line may bring in whole
// earlier lines, already expanded, so a chain of categories could otherwise
// grow a line without bound; a reference whose members would pass the limit
// stays as written.
inline constexpr std::size_t kMaxExpandedCategoryLength = 64 * 1024;

// ---------------------------------------------------------------------------
// Sentences

// The kinds of open positions, by how loosely a sentence may match.
inline constexpr std::string_view kSentenceOpenKinds3 = "<%verb%><%article%><%perspron%>";
inline constexpr std::string_view kSentenceOpenKinds2 = "<%numeral%><%determiner%>";
inline constexpr std::string_view kSentenceOpenKinds1 = "<%number%><%propname%><%cityname%>";

// One text of a sentence entry, with its info tags
// <info tekst="..." typ="%kind%"> read four ways.
class TTransSlownikZdanCustomTlumZdanie {
public:
    virtual ~TTransSlownikZdanCustomTlumZdanie() = default;

    // Fills the five texts from Text.  A tag of an open kind becomes a
    // placeholder in the looser texts: its typ in a source (Numbered false),
    // "%n%" in a translation, n counting every info tag from 1.
    void ParseTags(std::string_view Text, bool Numbered);
    // The text a search at Percent similarity compares: below 71 Level3Text,
    // 71..80 Level2Text, 81..90 Level1Text, above 90 PlainText.
    void GetTextForSimilarity(int Percent, std::string& Text) const;

    std::string Markup;     // the text with its tags
    std::string PlainText;  // every tag replaced by its tekst
    std::string Level1Text; // numbers and names open
    std::string Level2Text; // also numerals and determiners
    std::string Level3Text; // also verbs, articles and personal pronouns
};

class TTransSlownikZdanTlumaczenie : public TTransSlownikZdanCustomTlumZdanie {};

// An owning list of translations.
class TTransSlownikZdanTlumaczenia {
public:
    // Appends an empty translation; its index.
    int Add();
    // Translation i; nullptr out of range.
    TTransSlownikZdanTlumaczenie* GetItem(int i);
    // Frees and removes item i; false out of range.
    bool Delete(int i);
    int Count() const;
    void Clear();

private:
    std::vector<std::unique_ptr<TTransSlownikZdanTlumaczenie>> Items;
};

// A source sentence with its translations.
class TTransSlownikZdanZdanie : public TTransSlownikZdanCustomTlumZdanie {
public:
    // The source before the dictionary's separator, the translations after
    // it, cut at runs of its item separator; empty pieces are left out.
    void Parse(std::string_view Line, const TTransSlownik& Dictionary);
    // Parse's source alone, with no translations.
    void ParseSource(std::string_view Line, const TTransSlownik& Dictionary);

    TTransSlownikZdanTlumaczenia Translations;
};

class TTransSlownikZdan : public TTransSlownik {
public:
    using TTransSlownik::TTransSlownik;
    // The sentence format: kind 7, byte 0x14 ends the source, byte 0x15
    // separates the translations, scramble kind 4.
    TTransSlownikZdan(std::uint8_t SourceLanguage, std::uint8_t TargetLanguage);

    // The source of line Index as the current threshold reads it (parsed
    // into KeyRecord, with no translations); '' outside 0..Count-1.
    void GetKey(int Index, std::string& Key) override;

    // A search comparing Text with the sources read at Threshold percent;
    // the threshold is back at 100 afterwards.
    bool FindSentence(std::string_view Text, int Threshold, int& Index);
    // Row parsed into Current on every call; a row outside 0..Count-1
    // leaves Current as it was.
    TTransSlownikZdanZdanie& GetSentence(int Row);

    TTransSlownikZdanZdanie Current;
    TTransSlownikZdanZdanie KeyRecord;
    int Threshold = 100;  // differs from 100 only inside FindSentence

protected:
    // A key is read at the threshold of the search that asks for it.
    bool KeysDependOnLinesOnly() const override { return false; }
    // The plain searches read the sources whole, and text asks them for
    // every sentence: their keys are kept, and a search at another
    // threshold cuts its own.
    bool KeysReadAsKept() const override { return Threshold == 100; }
};

// The value of the attribute Name (case-insensitive) in a tag: quoted, the
// text between the quotes (to the end without a closing one); unquoted, up
// to the next blank.  The first blank-separated token of Text is never an
// attribute; an unquoted value that stands last keeps the tag's '>'.
void GetNamedValue(std::string_view Text, std::string_view Name, std::string& Value);

// ---------------------------------------------------------------------------
// Plain lists

// Words and phrases the engine copies untranslated; only the keys are read.
class TTransSlownikNieTlum : public TTransSlownik {
public:
    using TTransSlownik::TTransSlownik;
    // Kind 8, '_' ends the key, scramble kind 4.
    explicit TTransSlownikNieTlum(std::uint8_t SourceLanguage);

    // The trimmed text before the first '_' (before the first blank when
    // the line has none); '' outside 0..Count-1.
    void GetKey(int Index, std::string& Key) override;
};

// A keyed data list, cut like the do-not-translate list.
class TTransSlownikDanych : public TTransSlownik {
public:
    using TTransSlownik::TTransSlownik;
    // Kind 8, '_' ends the key, scramble kind 4.
    explicit TTransSlownikDanych(std::uint8_t SourceLanguage);

    void GetKey(int Index, std::string& Key) override;
};

// A qualifier list: the key is the base dictionary's (the trimmed text
// before the first '_', '' without one).
class TTransSlownikKwal : public TTransSlownik {
public:
    using TTransSlownik::TTransSlownik;
    // Kind 8, '_' ends the key, scramble kind 4.
    TTransSlownikKwal(std::uint8_t SourceLanguage, std::uint8_t TargetLanguage);
};
