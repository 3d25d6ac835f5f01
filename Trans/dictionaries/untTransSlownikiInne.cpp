/*
 * Looks up words, sentences and qualifiers in the smaller dictionaries, whose rows stay scrambled
 * in shared line lists and are decoded as they are read. Each search goes through FindWord, and
 * the GetKey overrides give the key of a row. Category lists are split once into a cache of bits
 * per word, so that asking about many categories costs one lookup; a cache number tells callers
 * when their resolved categories are stale. Sentences are parsed into four texts of growing
 * looseness, and the similarity threshold in force picks the one that serves as key.
 * ExpandCategories rewrites category rows through StoreLine, which replaces the line and drops
 * what was remembered of it.
 */
#include "untTransSlownikiInne.h"

#include <atomic>
#include <set>

#include "untKod.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

// Passed to the base constructor for the marks a format does not have.
constexpr char kNoMark = 0;
// Ends the source sentence; the translations follow it.
constexpr char kSentenceSeparator = '\x14';
// Stands between two translations of the same source.
constexpr char kTranslationSeparator = '\x15';
// The trailing blank is part of the match, so a longer tag name that merely begins with "info"
// stays ordinary text.
constexpr std::string_view kInfoTagOpen = "<info ";

// The key of the smaller formats: the trimmed text before the separator,
// or before the first blank when the line has none.
void keyBeforeSeparator(TTransSlownik& dictionary, int index, std::string& key) {
    // A row outside the list gives an empty key instead of an access past the end.
    if (index < 0 || index >= dictionary.Count()) {
        key.clear();
        return;
    }
    std::string head;
    dictionary.ReadLineHead(index, head);
    KeyBeforeSeparator(head, dictionary.Separator, 1, CharSet(), CharSet(), key);
}

}  // namespace

// ---------------------------------------------------------------------------
// Rewriting bound lines

std::string TrimmedLineText(std::string_view S) {
    // Built once, on the first call. The range 0 to 0x20 also takes in the sentence marks 0x14 and
    // 0x15, so a whole sentence line must not be trimmed before it is split: an empty source would
    // lose its separator.
    static const CharSet blanksAndControls = [] {
        CharSet set;
        for (int b = 0; b <= 0x20; ++b) set.set(static_cast<std::size_t>(b));
        return set;
    }();
    return TrimSet(S, blanksAndControls);
}

// Replaces one row of the bound list with the scrambled form of Text; an index outside the list is
// ignored. The key is read before and after the change, since the old one can no longer be had
// once the row is overwritten.
void StoreLine(TTransSlownik& Dictionary, int Index, std::string_view Text) {
    if (Index < 0 || Index >= Dictionary.Count()) return;
    std::string stored;
    ScrambleLine(Text, Dictionary, stored);
    std::string keyBefore, keyAfter;
    Dictionary.GetKey(Index, keyBefore);
    {
        // The lock covers only the replacement of the string; the scrambling is done before it and
        // the second key is read after it is released.
        std::lock_guard<std::mutex> guard(Dictionary.Lock);
        (*Dictionary.Lines)[static_cast<std::size_t>(Index)] = std::move(stored);
    }
    // The rewriters change values, seldom keys: the keys the searches keep
    // are read again only when this one changed.
    Dictionary.GetKey(Index, keyAfter);
    if (keyAfter != keyBefore) ForgetDictionaryKeys();
    // Done at every store, because the text of the row has changed even when its key has not.
    ForgetDictionaryLines();
    // The entry a dictionary holds parsed may be this row's old text.
    Dictionary.CachedRow = -1;
}

// ---------------------------------------------------------------------------
// Categories

TTransSlownikKategorii::TTransSlownikKategorii(std::uint8_t SourceLanguage,
                                               std::uint8_t TargetLanguage)
    : TTransSlownik(dkCategories, skOtherDictionary, SourceLanguage, TargetLanguage, '=', kNoMark,
                    ',', kNoMark, kNoMark, "", CharSet(), CharSet(), CharSet(), CharSet(),
                    CharSet()) {}

void TTransSlownikKategorii::GetKey(int Index, std::string& Key) {
    keyBeforeSeparator(*this, Index, Key);
}

// Gives the text after the separator of the row found for Name, or an empty string when there is
// none. The result is built in a local string and moved at the end, so an old value of Members
// never survives a failed search.
void TTransSlownikKategorii::GetCategory(std::string_view Name, std::string& Members) {
    std::string members;
    int index = 0;
    if (FindWord(Name, index)) KeyAfterSeparator(ReadLine(index), Separator, 2, members, false);
    Members = std::move(members);
}

bool TTransSlownikKategorii::InCategory(std::string_view Word, std::string_view Name) {
    return isMember(categoryOf(Name), Word);
}

// Three ways to the answer: a bit test for categories whose Id is below kMemberBits, a set lookup
// for the later ones, and a text search for words with a comma. Category must belong to the
// current cache, as its Id has a meaning only together with that cache's MemberBits.
bool TTransSlownikKategorii::isMember(const TCategory& Category, std::string_view Word) {
    if (Category.Id < kMemberBits) {
        const TMemberCache& cache = lookedUp(Word);
        if (!cache.LastHasComma) return (cache.LastBits >> Category.Id) & 1u;
    } else if (Word.find(',') == std::string_view::npos) {
        return Category.Members.find(Word) != Category.Members.end();
    }
    // A member with a comma of its own may span members: read as text.  The
    // comma itself is such a word, and asked of every category in turn.
    if (Category.List.empty()) return false;
    // Each category remembers its answer for the last comma word asked, so the repeated question
    // does not scan the list again.
    if (Category.CommaWordKept && Category.CommaWord == Word) return Category.CommaWordIn;
    Category.CommaWordIn = IsInCommaList(Word, Category.List);
    Category.CommaWord.assign(Word);
    Category.CommaWordKept = true;
    return Category.CommaWordIn;
}

TTransSlownikKategorii::TNamedCategories::TNamedCategories(
    std::initializer_list<std::string_view> Names) {
    // Names past kMaxNames are not taken. The order matters to callers: the name at position i is
    // answered by bit i of InCategories.
    for (std::string_view name : Names)
        if (count_ < kMaxNames) names_[count_++] = name;
}

// The counter is shared by all objects and starts handing out at 1. Names resolved against one
// dictionary's cache therefore cannot pass for resolved in another's, nor in a later cache of the
// same one.
std::uint64_t TTransSlownikKategorii::newCacheNumber() {
    static std::atomic<std::uint64_t> count{0};
    return ++count;
}

void TTransSlownikKategorii::resolve(TNamedCategories& Names) {
    // Resolving a name may read the cache again (when it holds too many
    // categories), which drops the ones resolved before it: resolve anew
    // until a round ends in the cache it began in.
    do {
        // Noted before the names are resolved: if the cache is reset during the round, the numbers
        // differ at the end and the loop runs again. The names must fit together into one fresh
        // cache, or no round would end in the cache it began in.
        Names.resolvedIn_ = cacheNumber_;
        Names.allBits_ = true;
        for (std::size_t i = 0; i < Names.count_; ++i) {
            const TCategory& category = categoryOf(Names.names_[i]);
            Names.categories_[i] = &category;
            Names.allBits_ = Names.allBits_ && category.Id < kMemberBits;
            // The 0 for a category without a bit is only a filler; allBits_ is false then, and
            // InCategories does not read bits_.
            Names.bits_[i] = static_cast<std::uint8_t>(category.Id < kMemberBits ? category.Id : 0);
        }
    } while (Names.resolvedIn_ != cacheNumber_);
}

// Returns a mask in which bit i tells whether Word is in the i-th name. Example: two names whose
// categories have Ids 3 and 5, and a word with the stored bits 100000 (32): 32 >> 3 is 4, lowest
// bit 0; 32 >> 5 is 1; the result is binary 10, the second name only.
std::uint32_t TTransSlownikKategorii::InCategories(std::string_view Word, TNamedCategories& Names) {
    // Comes before the numbers are compared, so that a cache renewed by this call is noticed and
    // the names are resolved again before their pointers are used.
    const TMemberCache& cache = currentCache();
    if (Names.resolvedIn_ != cacheNumber_) resolve(Names);
    const bool hasComma = Word.find(',') != std::string_view::npos;
    std::uint32_t in = 0;
    if (!hasComma && Names.allBits_) {
        // The word is looked up once for all the categories.
        const auto found = cache.MemberBits.find(Word);
        // With every category holding a bit, a word missing from the map is in none of them, so 0
        // is the full answer.
        if (found == cache.MemberBits.end()) return 0;
        const std::uint32_t bits = found->second;
        for (std::size_t i = 0; i < Names.count_; ++i)
            in |= ((bits >> Names.bits_[i]) & 1u) << i;
        return in;
    }
    // Taken when the word has a comma or some category came too late for a bit; isMember then
    // chooses the way for each category by itself.
    for (std::size_t i = 0; i < Names.count_; ++i)
        if (isMember(*Names.categories_[i], Word)) in |= std::uint32_t{1} << i;
    return in;
}

// Remembers the bits of the last word asked, so testing one word against category after category
// searches the map once. A word with a comma gets no bits: members are cut at commas, so no key of
// the map can contain one.
const TTransSlownikKategorii::TMemberCache& TTransSlownikKategorii::lookedUp(
    std::string_view Word) {
    TMemberCache& cache = memberCache_;
    if (cache.LastValid && cache.LastWord == Word) return cache;
    cache.LastWord.assign(Word);
    cache.LastHasComma = Word.find(',') != std::string_view::npos;
    const auto found = cache.LastHasComma ? cache.MemberBits.end() : cache.MemberBits.find(Word);
    cache.LastBits = found == cache.MemberBits.end() ? 0 : found->second;
    cache.LastValid = true;
    return cache;
}

// Starts an empty cache for the given state of the lines and the present collation. The new number
// is what marks every earlier TNamedCategories as stale, since the categories they point to are
// destroyed here.
void TTransSlownikKategorii::resetCache(const TLinesStamp& Stamp) {
    memberCache_ = TMemberCache{Stamp, CollationCode, {}, {}, 0, {}, {}, false, 0, false};
    cacheNumber_ = newCacheNumber();
}

// Finds a category in the recently used ones, then in the map, and otherwise reads and splits its
// list. A name without a row is stored as well, with an empty list, so it is not searched for
// again. Recent and TNamedCategories keep addresses of map elements, so the map must be one whose
// elements stay in place when others are added.
const TTransSlownikKategorii::TCategory& TTransSlownikKategorii::categoryOf(
    std::string_view Name) {
    TMemberCache& cache = currentCache();
    for (const auto& [name, category] : cache.Recent)
        if (category && name == Name) return *category;
    auto found = cache.Categories.find(Name);
    if (found == cache.Categories.end()) {
        // Every comma starts a member, an empty one too: ",a" holds "" and "a".
        TCategory category;
        // Ids count up from 0 in the order of first use, so the first kMemberBits categories asked
        // for get a bit. The third one has Id 2 and the bit value 4.
        category.Id = cache.Categories.size();
        GetCategory(Name, category.List);
        const std::string& list = category.List;
        // The shift is made only for an Id that has a bit; shifting by the full width of the type
        // or more is undefined.
        const bool hasBit = category.Id < kMemberBits;
        const std::uint32_t bit = hasBit ? std::uint32_t{1} << category.Id : 0;
        // An empty list has no members at all; without this test the loop would enter the empty
        // word as one.
        if (!list.empty()) {
            std::size_t from = 0;
            for (;;) {
                const std::size_t comma = list.find(',', from);
                std::string member =
                    list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
                // The bit is added to those already there, as a word may belong to several
                // categories. A member listed twice changes nothing.
                if (hasBit)
                    cache.MemberBits[std::move(member)] |= bit;
                else
                    category.Members.insert(std::move(member));
                // The test stands after the insertion so that the last member, which no comma
                // ends, is kept too. For "a," the last round enters the empty word.
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        }
        // The remembered word may be a member of the category just read, and its kept bits would
        // lack the new one.
        cache.LastValid = false;
        found = cache.Categories.emplace(std::string(Name), std::move(category)).first;
    }
    // The slots are filled in a circle, so a new entry takes the place of the one stored longest
    // ago.
    cache.Recent[cache.NextRecent] = {found->first, &found->second};
    cache.NextRecent = (cache.NextRecent + 1) % cache.Recent.size();
    return found->second;
}

// Replaces references to other categories, members ending in '$', by the members of those
// categories. With "y,z" as the members of "b$", the line "a$=x,b$" becomes "a$=x,y,z". Returns
// how many references were left standing because the line would have grown too long.
int ExpandCategories(TTransSlownikKategorii& Categories) {
    int overLimit = 0;
    for (int i = 0; i < Categories.Count(); ++i) {
        const std::string original = Categories.ReadLine(i);
        std::string line = original;
        std::set<std::string> expanded;
        // The search begins at the '=', so a '$' in the category's own name is not taken for a
        // reference. A line without '=' is left as it is.
        std::size_t p = line.find('=');
        if (p == std::string::npos) continue;
        for (;;) {
            const std::size_t b = line.find('$', p);
            if (b == std::string::npos) break;
            // The reference is the member that the '$' ends.
            const std::size_t start = line.find_last_of(",=", b - 1) + 1;
            const std::string reference = line.substr(start, b + 1 - start);
            p = b + 1;
            // Each reference is expanded at most once in a line, which is what ends the loop when
            // categories name each other or themselves. A repeated one stays as written, and a
            // lone '$' is an ordinary member.
            if (reference == "$" || expanded.contains(reference)) continue;
            expanded.insert(reference);
            std::string members;
            Categories.GetCategory(reference, members);
            if (members.empty()) continue;
            // The length after the replacement is worked out beforehand: a line of 10 bytes in
            // which "b$" gives way to "y,z" would have 10 - 2 + 3 = 11. When it is over the limit,
            // the search goes on behind the reference.
            if (line.size() - reference.size() + members.size() > kMaxExpandedCategoryLength) {
                ++overLimit;
                continue;
            }
            line.replace(start, reference.size(), members);
            // The members may name categories of their own.
            p = start;
        }
        // Only changed rows are stored, which spares the others the scrambling and the dropping of
        // remembered lines. Rows further down that refer to this one then get its expanded
        // members.
        if (line != original) StoreLine(Categories, i, line);
    }
    return overLimit;
}

// ---------------------------------------------------------------------------
// Sentences

void TTransSlownikZdanCustomTlumZdanie::ParseTags(std::string_view Text, bool Numbered) {
    // Builds all four texts in one pass. Example: a tag with the text 5 and a kind found only in
    // kSentenceOpenKinds2 puts 5 into the plain and level 1 texts, and into levels 2 and 3 its
    // kind, or %1% if it is the first tag and Numbered is set.
    std::string plain, level1, level2, level3;
    auto appendAll = [&](std::string_view piece) {
        plain += piece;
        level1 += piece;
        level2 += piece;
        level3 += piece;
    };
    int n = 1;
    std::size_t pos = 0;
    while (pos < Text.size()) {
        // SubstrAt counts positions from 1, hence the added one.
        if (Text[pos] != '<' || !SubstrAt(kInfoTagOpen, Text, static_cast<int>(pos) + 1, false)) {
            // Ordinary text, a '<' of another tag included, up to the next '<'.
            std::size_t next = Text.find('<', pos + 1);
            // The search starts behind pos, so a '<' that opens no info tag is copied along and
            // the loop moves on.
            if (next == std::string_view::npos) next = Text.size();
            appendAll(Text.substr(pos, next - pos));
            pos = next;
            continue;
        }
        const std::size_t close = Text.find('>', pos);
        // A tag that is never closed runs to the end of the text.
        const std::size_t end = close == std::string_view::npos ? Text.size() : close + 1;
        const std::string_view tag = Text.substr(pos, end - pos);
        std::string tekst, typ;
        GetNamedValue(tag, "tekst", tekst);
        GetNamedValue(tag, "typ", typ);
        const std::string placeholder = Numbered ? "%" + std::to_string(n) + "%" : typ;
        // The looser the text, the more kinds stand open in it.
        const bool open3 = IsInWordList(typ, kSentenceOpenKinds3);
        const bool open2 = IsInWordList(typ, kSentenceOpenKinds2);
        const bool open1 = IsInWordList(typ, kSentenceOpenKinds1);
        plain += tekst;
        level1 += open1 ? placeholder : tekst;
        level2 += open1 || open2 ? placeholder : tekst;
        level3 += open1 || open2 || open3 ? placeholder : tekst;
        // Counts every info tag, also one that shows its text at all levels, so a number is the
        // tag's place in the sentence.
        ++n;
        pos = end;
    }
    Markup.assign(Text);
    PlainText = std::move(plain);
    Level1Text = std::move(level1);
    Level2Text = std::move(level2);
    Level3Text = std::move(level3);
}

// The lower the percentage, the looser the text: 70 gives level 3, 71 to 80 level 2, 81 to 90
// level 1, and 91 or more the plain text.
void TTransSlownikZdanCustomTlumZdanie::GetTextForSimilarity(int Percent, std::string& Text) const {
    if (Percent < 71)
        Text = Level3Text;
    else if (Percent <= 80)
        Text = Level2Text;
    else if (Percent <= 90)
        Text = Level1Text;
    else
        Text = PlainText;
}

int TTransSlownikZdanTlumaczenia::Add() {
    // Each item is allocated on its own, so a pointer from GetItem stays valid while the list
    // grows, until that item is deleted or the list cleared.
    Items.push_back(std::make_unique<TTransSlownikZdanTlumaczenie>());
    return static_cast<int>(Items.size()) - 1;
}

TTransSlownikZdanTlumaczenie* TTransSlownikZdanTlumaczenia::GetItem(int i) {
    if (i < 0 || i >= Count()) return nullptr;
    return Items[static_cast<std::size_t>(i)].get();
}

bool TTransSlownikZdanTlumaczenia::Delete(int i) {
    if (i < 0 || i >= Count()) return false;
    // Later items move down by one index.
    Items.erase(Items.begin() + i);
    return true;
}

int TTransSlownikZdanTlumaczenia::Count() const { return static_cast<int>(Items.size()); }

void TTransSlownikZdanTlumaczenia::Clear() { Items.clear(); }

void TTransSlownikZdanZdanie::ParseSource(std::string_view Line,
                                          const TTransSlownik& Dictionary) {
    // The old translations belong to another line and would otherwise stand beside the new source.
    Translations.Clear();
    std::string source;
    KeyBeforeSeparator(Line, Dictionary.Separator, 1, CharSet(), CharSet(), source);
    ParseTags(source, false);
}

// Parses the source and then each translation. The source keeps kinds as placeholders, while
// translations get numbers that start at 1 in each of them. Empty pieces are skipped: a rest made
// of "a", two translation marks and "b" gives two translations.
void TTransSlownikZdanZdanie::Parse(std::string_view Line, const TTransSlownik& Dictionary) {
    ParseSource(Line, Dictionary);
    std::string rest;
    KeyAfterSeparator(Line, Dictionary.Separator, 1, rest, false);
    std::size_t from = 0;
    // The bound includes the size itself, which covers a mark at the very end; the empty piece
    // behind it is skipped, and end + 1 then ends the loop.
    while (from <= rest.size()) {
        std::size_t end = rest.find(Dictionary.ItemSeparator, from);
        if (end == std::string::npos) end = rest.size();
        const std::string piece = TrimmedLineText(std::string_view(rest).substr(from, end - from));
        if (!piece.empty()) Translations.GetItem(Translations.Add())->ParseTags(piece, true);
        from = end + 1;
    }
}

TTransSlownikZdan::TTransSlownikZdan(std::uint8_t SourceLanguage, std::uint8_t TargetLanguage)
    : TTransSlownik(dkSentences, skOtherDictionary, SourceLanguage, TargetLanguage,
                    kSentenceSeparator, kNoMark, kTranslationSeparator, kNoMark, kNoMark, "",
                    CharSet(), CharSet(), CharSet(), CharSet(), CharSet()) {}

void TTransSlownikZdan::GetKey(int Index, std::string& Key) {
    if (Index < 0 || Index >= Count()) {
        Key.clear();
        return;
    }
    // Every probe of a search cuts its row's key afresh (keys follow the
    // threshold): only the source is decoded and parsed, up to the
    // separator.
    ReadLineHead(Index, keyLine_);
    // Parsed into KeyRecord and not into Current, so a search leaves the sentence last given out
    // by GetSentence untouched.
    KeyRecord.ParseSource(keyLine_, *this);
    KeyRecord.GetTextForSimilarity(Threshold, Key);
}

// Searches with keys as loose as the threshold asks: at 85 the rows are compared by their level 1
// text. Text must have been made at the same level, or its placeholders will not match those of
// the keys.
bool TTransSlownikZdan::FindSentence(std::string_view Text, int Threshold, int& Index) {
    // Every comparison of the search reads the sources at this threshold;
    // plain searches afterwards must read them whole again, whatever
    // happens inside.
    struct Restore {
        int& threshold;
        // Goes back to 100, at which GetKey gives the plain text, and not to whatever value stood
        // before.
        ~Restore() { threshold = 100; }
    } restore{this->Threshold};
    this->Threshold = Threshold;
    return FindWord(Text, Index);
}

// The sentence returned is the one shared record, overwritten by the next call with a valid row. A
// row outside the list leaves it as it was.
TTransSlownikZdanZdanie& TTransSlownikZdan::GetSentence(int Row) {
    if (Row >= 0 && Row < Count()) Current.Parse(ReadLine(Row), *this);
    return Current;
}

// Takes the value of Name=value out of a tag, in quotes or up to the next blank; empty when the
// name is not found. In <info tekst="5 dni" typ=L x> the search for typ tries the words after each
// blank, passes over tekst and dni, and gives L.
void GetNamedValue(std::string_view Text, std::string_view Name, std::string& Value) {
    std::string value;
    const std::string attribute = std::string(Name) + "=";
    std::size_t p = 0;
    while (p < Text.size()) {
        p = Text.find(' ', p);
        if (p == std::string_view::npos) break;
        p = Text.find_first_not_of(' ', p);
        if (p == std::string_view::npos) break;
        // On a mismatch p stays at the start of this word, and the next round moves on to the
        // blank after it. Since a blank must come first, a name at the very start of Text is not
        // found.
        if (!SubstrAt(attribute, Text, static_cast<int>(p) + 1, false)) continue;
        p += attribute.size();
        if (p < Text.size() && Text[p] == '"') {
            // A quoted value may contain blanks; without a closing quote it runs to the end of the
            // text.
            const std::size_t close = Text.find('"', p + 1);
            value.assign(Text.substr(
                p + 1, close == std::string_view::npos ? std::string_view::npos : close - p - 1));
        } else {
            const std::size_t blank = Text.find(' ', p);
            value.assign(Text.substr(
                p, blank == std::string_view::npos ? std::string_view::npos : blank - p));
        }
        break;
    }
    Value = std::move(value);
}

// ---------------------------------------------------------------------------
// Plain lists

TTransSlownikNieTlum::TTransSlownikNieTlum(std::uint8_t SourceLanguage)
    : TTransSlownik(dkPlainLists, skOtherDictionary, SourceLanguage, SourceLanguage, '_', kNoMark,
                    kNoMark, kNoMark, kNoMark, "", CharSet(), CharSet(), CharSet(), CharSet(),
                    CharSet()) {}

void TTransSlownikNieTlum::GetKey(int Index, std::string& Key) {
    keyBeforeSeparator(*this, Index, Key);
}

// The list has a single language, which is passed as both source and target.
TTransSlownikDanych::TTransSlownikDanych(std::uint8_t SourceLanguage)
    : TTransSlownik(dkPlainLists, skOtherDictionary, SourceLanguage, SourceLanguage, '_', kNoMark,
                    kNoMark, kNoMark, kNoMark, "", CharSet(), CharSet(), CharSet(), CharSet(),
                    CharSet()) {}

void TTransSlownikDanych::GetKey(int Index, std::string& Key) {
    keyBeforeSeparator(*this, Index, Key);
}

// Takes a pair of languages, where the two plain lists above pass one language twice.
TTransSlownikKwal::TTransSlownikKwal(std::uint8_t SourceLanguage, std::uint8_t TargetLanguage)
    : TTransSlownik(dkPlainLists, skOtherDictionary, SourceLanguage, TargetLanguage, '_', kNoMark,
                    kNoMark, kNoMark, kNoMark, "", CharSet(), CharSet(), CharSet(), CharSet(),
                    CharSet()) {}
