#include "untTransSlowniki.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>

#include "untCollation.h"
#include "untDictBuild.h"
#include "untEngineText.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untUtils.h"

TLineList* ForeignSourceMainLines = nullptr;
TLineList* PolishSourceMainLines = nullptr;
TLineList* ForeignFormLines = nullptr;
TLineList* PolishFormLines = nullptr;
TLineList* ForeignSourcePriorityLines = nullptr;
TLineList* PolishSourcePriorityLines = nullptr;
TLineList* CollocationLines = nullptr;
TLineList* SecondCollocationLines = nullptr;
TLineList* CategoryLines = nullptr;
TLineList* SentenceLines = nullptr;
TLineList* DoNotTranslateLines = nullptr;
TLineList* StrDataLines = nullptr;
TLineList* SourceQualifierLines = nullptr;
TLineList* TargetQualifierLines = nullptr;
TLineList* UserDictionaryLines = nullptr;

TTransSlownikGlowny* MainDictionary = nullptr;
TTransSlownikGlowny* PopupMainDictionary = nullptr;
TTransSlownikGlowny* UserDictionary = nullptr;
TTransSlownikGlowny* PopupUserDictionary = nullptr;
TTransSlownikGlowny* PriorityDictionary = nullptr;
TTransSlownikOdwolan* FormReferences = nullptr;
TTransSlownikOdwolan* PopupFormReferences = nullptr;
TTransSlownikKolokacji* Collocations = nullptr;
TTransSlownikKolokacji* SecondCollocations = nullptr;
TTransSlownikKategorii* Categories = nullptr;
TTransSlownikZdan* SentenceDictionary = nullptr;
TTransSlownikNieTlum* DoNotTranslateList = nullptr;
TTransSlownikDanych* StrDataList = nullptr;
TTransSlownikKwal* SourceQualifiers = nullptr;
TTransSlownikKwal* TargetQualifiers = nullptr;

namespace {

// The languages objects carry until the first load sets the direction's.
constexpr std::uint8_t kPlaceholderLang = kPolishLangIndex;
// The ".str" list is collated as plain bytes, under a language of its own.
constexpr std::uint8_t kStrDataLang = 6;

// Markers of the main format.
constexpr char kMainSeparator = '_';
constexpr char kMainLabelMark = '#';
constexpr char kMainItemSeparator = ';';
constexpr char kMainPhraseMark = "×"_e[0];
constexpr char kMainGovernmentMark = '$';
// A Polish-source value opens its marker text with this.
constexpr std::string_view kPolishMarkerText = "``";

// Chars removed from meanings when cross references are expanded, by the
// product and the mode that reads the dictionary.
struct StripRow {
    int AppId;
    int Mode;
    std::string_view Chars;
};
constexpr StripRow kExpansionStripRows[] = {
    {9, 3, "*±Đđ"_e},
    {9, 4, "‰¤§±µşĐđ"_e},
};

using main_format::charSetOf;

CharSet expansionStripChars(int appId, int mode) {
    for (const StripRow& row : kExpansionStripRows)
        if (row.AppId == appId && row.Mode == mode) return charSetOf(row.Chars);
    return {};
}

std::string dictionaryFolderOverride;
std::vector<std::string> loadNotes;

template <class T>
void freeGlobal(T*& object) {
    delete object;
    object = nullptr;
}

bool isPolish(std::uint8_t lang) { return lang == PolishLang; }

// The list of a language among a pair of lists, one per source language.
TLineList* listOf(std::uint8_t lang, TLineList* foreign, TLineList* polish) {
    return isPolish(lang) ? polish : foreign;
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::string pathOf(std::string_view name) { return DictionaryFilePath(std::string(name)); }

// Replaces List with the lines of the file Name.
void readInto(TLineList& list, std::string_view name) {
    TLineList lines = ReadDictionaryFile(pathOf(name));
    list.swap(lines);
}

// A main dictionary or word-form file is checked on a sample of its lines
// before it is used: another file in its place, one scrambled for another
// kind of file or one sorted for the other language would otherwise load
// without a word and leave every text untranslated.  A sample keeps the
// cost of the check the same whatever the size of the file.
constexpr std::size_t kCheckedLines = 64;

// Throws TDictionaryLoadError, naming Path, when Lines cannot be the stored
// lines of the file Dictionary reads: no lines, a sampled line with bytes a
// scrambled line never holds, one without the separator after its key, or
// (when CheckOrder) two sampled keys out of the dictionary's order.
void checkStoredLines(TLineList& lines, TTransSlownik& dictionary, const std::string& path,
                      bool checkOrder) {
    if (lines.empty()) throw TDictionaryLoadError(path + ": holds no entries");
    auto refuse = [&](std::size_t row, const std::string& what) {
        throw TDictionaryLoadError(path + ": entry " + std::to_string(row + 1) + " " + what);
    };
    const TBorrowedLines borrowed(dictionary, lines);
    const std::size_t count = lines.size();
    const std::size_t samples = std::min(count, kCheckedLines);
    std::string previousKey;
    std::size_t previousRow = 0;
    for (std::size_t k = 0; k < samples; ++k) {
        const std::size_t row = samples == 1 ? 0 : k * (count - 1) / (samples - 1);
        const std::string& stored = lines[row];
        if (std::any_of(stored.begin(), stored.end(),
                        [](char ch) { return static_cast<unsigned char>(ch) <= ' '; }))
            refuse(row, "holds blanks or control bytes, which a stored line never does: "
                        "not a file made by dictbuild");
        std::string text;
        UnscrambleLine(stored, dictionary, text);
        if (text.find(dictionary.Separator) == std::string::npos)
            refuse(row, std::string("has no '") + dictionary.Separator +
                            "' after its key: scrambled for another kind of file, or not a "
                            "dictionary");
        if (!checkOrder) continue;
        std::string key;
        dictionary.GetKey(static_cast<int>(row), key);
        if (k > 0 && CompareWords(previousKey, key, dictionary.CollationCode, kBaseCompareFlags) > 0)
            refuse(row, "sorts before entry " + std::to_string(previousRow + 1) +
                            ": sorted for another language, or not a dictionary");
        previousKey = std::move(key);
        previousRow = row;
    }
}

// Replaces List with the checked lines of the file Name; a file that fails
// the check leaves List empty.
void readChecked(TLineList& list, std::string_view name, TTransSlownik& dictionary,
                 bool checkOrder) {
    list.clear();
    TLineList lines = ReadDictionaryFile(pathOf(name));
    checkStoredLines(lines, dictionary, pathOf(name), checkOrder);
    list.swap(lines);
}

// As readInto, when the file exists; a missing file leaves List as it is.
void readIfExists(TLineList& list, std::string_view name) {
    if (fileExists(pathOf(name))) readInto(list, name);
}

void bindLines(TTransSlownik& dictionary, TLineList* lines) {
    dictionary.Lines = lines;
    dictionary.CachedRow = -1;
    ForgetDictionaryKeys();
}

// The char sets of a main-format object for a source language.
struct SourceSets {
    std::string_view MarkerText;
    CharSet SkippedBrackets;
    CharSet ContextBrackets;
};
SourceSets sourceSetsOf(std::uint8_t sourceLang) {
    SourceSets sets;
    sets.MarkerText = isPolish(sourceLang) ? kPolishMarkerText : std::string_view();
    // A Spanish-source meaning drops its {...} spans; a Polish one keeps
    // them around the word.
    if (sourceLang == kSpanishLangIndex) sets.SkippedBrackets = charSetOf("{");
    sets.ContextBrackets = charSetOf("([{") & ~sets.SkippedBrackets;
    return sets;
}

void setLanguages(TTransSlownik& dictionary, std::uint8_t source, std::uint8_t target) {
    dictionary.SetSourceLanguage(source);
    dictionary.SetTargetLanguage(target);
}

std::unique_ptr<TTransSlownikGlowny> newMainFormat(std::uint8_t kind, int scrambleKind) {
    const CharSet none;
    return std::make_unique<TTransSlownikGlowny>(
        kind, scrambleKind, kPlaceholderLang, kPlaceholderLang, kMainSeparator, kMainLabelMark,
        kMainItemSeparator, kMainPhraseMark, kMainGovernmentMark, "", none, none, none,
        charSetOf("("), none);
}

// Runs one step of the load; the first failure is kept for the caller and
// the step is reported as failed.
template <class Step>
bool runStep(std::exception_ptr& failure, Step&& step) {
    try {
        step();
        return true;
    } catch (...) {
        if (!failure) failure = std::current_exception();
        return false;
    }
}

std::string messageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Block A: the direction's main dictionary and word-form references, and
// the lists that are only worth loading with them.  A failure ends the
// block without reaching the caller: a missing main dictionary is not an
// error of the load.
void loadMainBlock(bool loadBoth) {
    const TModeFiles& files = ModeFiles(AppId, Mode);
    const TModeFiles& pairedFiles = ModeFiles(AppId, PairedMode);
    TLineList* sourceMain = listOf(SourceLang, ForeignSourceMainLines, PolishSourceMainLines);
    TLineList* sourceForms = listOf(SourceLang, ForeignFormLines, PolishFormLines);
    TLineList* targetMain = listOf(TargetLang, ForeignSourceMainLines, PolishSourceMainLines);
    TLineList* targetForms = listOf(TargetLang, ForeignFormLines, PolishFormLines);

    if (sourceMain->empty()) {
        readChecked(*sourceMain, files.MainDictionary, *MainDictionary, true);
        readChecked(*sourceForms, files.FormReferences, *FormReferences, true);
    }
    // The objects are set up for this direction's collation and key
    // characters, so the other direction's order is not checked here.
    if (loadBoth && targetMain->empty()) {
        readChecked(*targetMain, pairedFiles.MainDictionary, *MainDictionary, false);
        readChecked(*targetForms, pairedFiles.FormReferences, *FormReferences, false);
    }
    SentenceLines->clear();
    readIfExists(*SentenceLines, files.SentenceDictionary);
    DoNotTranslateLines->clear();
    readIfExists(*DoNotTranslateLines, files.DoNotTranslateList);
    if (StrDataLines->empty()) readIfExists(*StrDataLines, DataListDictionaries(SourceLang));
}

}  // namespace

void CreateDictionaries() {
    if (MainDictionary != nullptr) return;
    for (TLineList** list :
         {&ForeignSourceMainLines, &PolishSourceMainLines, &ForeignFormLines, &PolishFormLines,
          &ForeignSourcePriorityLines, &PolishSourcePriorityLines, &CollocationLines,
          &SecondCollocationLines, &CategoryLines, &SentenceLines, &DoNotTranslateLines,
          &StrDataLines, &SourceQualifierLines, &TargetQualifierLines, &UserDictionaryLines})
        if (*list == nullptr) *list = new TLineList;

    PopupMainDictionary = newMainFormat(dkMain, skMainDictionary).release();
    MainDictionary = newMainFormat(dkMain, skMainDictionary).release();
    UserDictionary = newMainFormat(dkUser, skUserDictionary).release();
    PopupUserDictionary = newMainFormat(dkUser, skUserDictionary).release();
    PriorityDictionary = newMainFormat(dkPriority, skOtherDictionary).release();
    FormReferences = new TTransSlownikOdwolan(kPlaceholderLang, kPlaceholderLang);
    PopupFormReferences = new TTransSlownikOdwolan(kPlaceholderLang, kPlaceholderLang);
    Collocations = new TTransSlownikKolokacji(kPlaceholderLang, kPlaceholderLang);
    SecondCollocations = new TTransSlownikKolokacji(kPlaceholderLang, kPlaceholderLang);
    Categories = new TTransSlownikKategorii(kPlaceholderLang, kPlaceholderLang);
    SentenceDictionary = new TTransSlownikZdan(kPlaceholderLang, kPlaceholderLang);
    DoNotTranslateList = new TTransSlownikNieTlum(kPlaceholderLang);
    StrDataList = new TTransSlownikDanych(kPlaceholderLang);
    SourceQualifiers = new TTransSlownikKwal(kPlaceholderLang, kPlaceholderLang);
    TargetQualifiers = new TTransSlownikKwal(kPlaceholderLang, kPlaceholderLang);
}

void FreeDictionaries() {
    freeGlobal(TargetQualifiers);
    freeGlobal(SourceQualifiers);
    freeGlobal(StrDataList);
    freeGlobal(DoNotTranslateList);
    freeGlobal(SentenceDictionary);
    freeGlobal(Categories);
    freeGlobal(SecondCollocations);
    freeGlobal(Collocations);
    freeGlobal(PopupFormReferences);
    freeGlobal(FormReferences);
    freeGlobal(PriorityDictionary);
    freeGlobal(PopupUserDictionary);
    freeGlobal(UserDictionary);
    freeGlobal(MainDictionary);
    freeGlobal(PopupMainDictionary);

    for (TLineList** list :
         {&UserDictionaryLines, &TargetQualifierLines, &SourceQualifierLines, &StrDataLines,
          &DoNotTranslateLines, &SentenceLines, &CategoryLines, &SecondCollocationLines,
          &CollocationLines, &PolishSourcePriorityLines, &ForeignSourcePriorityLines,
          &PolishFormLines, &ForeignFormLines, &PolishSourceMainLines, &ForeignSourceMainLines})
        freeGlobal(*list);
}

std::string DictionaryFolder() {
    std::string folder = dictionaryFolderOverride.empty() ? AppFolder() : dictionaryFolderOverride;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

void SetDictionaryFolder(const std::string& Folder) { dictionaryFolderOverride = Folder; }

std::string DictionaryFilePath(const std::string& File) {
    if (File.empty()) return {};
    if (File.front() == '/') return File;
    // A bare name is never looked for in the current folder: what was found
    // would depend on where the program was started from.
    const std::string folder = DictionaryFolder();
    return folder.empty() ? std::string() : folder + File;
}

void ConfigureDictionaryLanguages() {
    if (MainDictionary == nullptr) return;
    ForgetDictionaryKeys();
    const SourceSets sets = sourceSetsOf(SourceLang);

    for (TTransSlownikGlowny* dictionary : {PopupMainDictionary, MainDictionary}) {
        setLanguages(*dictionary, SourceLang, TargetLang);
        dictionary->MarkerText = sets.MarkerText;
        dictionary->TailMarks.reset();
        dictionary->SkippedBrackets = sets.SkippedBrackets;
        dictionary->ContextBrackets = sets.ContextBrackets;
        dictionary->ExtraBrackets.reset();
        dictionary->ExpansionStripChars = expansionStripChars(AppId, Mode);
    }
    PopupMainDictionary->ParsePhrases = true;

    // The priority dictionary keeps the context brackets it was created
    // with and no skipped or stripped chars.
    setLanguages(*PriorityDictionary, SourceLang, TargetLang);
    PriorityDictionary->MarkerText = sets.MarkerText;
    PriorityDictionary->TailMarks.reset();
    PriorityDictionary->ExtraBrackets.reset();

    for (TTransSlownik* dictionary : std::initializer_list<TTransSlownik*>{
             FormReferences, PopupFormReferences, Collocations, SecondCollocations,
             SentenceDictionary, SourceQualifiers})
        setLanguages(*dictionary, SourceLang, TargetLang);
    setLanguages(*TargetQualifiers, TargetLang, SourceLang);
    // The categories name Spanish words whatever the direction.
    setLanguages(*Categories, ForeignLang, ForeignLang);
    DoNotTranslateList->SetSourceLanguage(SourceLang);
    StrDataList->SetSourceLanguage(kStrDataLang);
    StrDataList->CollationCode = kStrDataCollationCode;
}

void LoadDictionaries(bool LoadBoth, const std::string& UserDictionaryFile) {
    loadNotes.clear();
    if (MainDictionary == nullptr)
        throw TDictionaryLoadError("the dictionaries are loaded before they are created");
    std::exception_ptr failure;
    const TModeFiles& files = ModeFiles(AppId, Mode);
    const std::string folder = DictionaryFolder();
    struct stat info {};
    if (folder.empty())
        loadNotes.push_back("the data folder is unknown");
    else if (::stat(folder.c_str(), &info) != 0)
        loadNotes.push_back(folder + ": the data folder cannot be read: " + std::strerror(errno));
    else if (!S_ISDIR(info.st_mode))
        loadNotes.push_back(folder + ": the data folder is not a folder");

    // Reading: the first failure ends the reading, and the lists read so far
    // are bound below.
    bool reading = runStep(failure, [&] {
        CollocationLines->clear();
        SecondCollocationLines->clear();
        CategoryLines->clear();
        SourceQualifierLines->clear();
        TargetQualifierLines->clear();
        ConfigureDictionaryLanguages();
        readIfExists(*SourceQualifierLines, QualifierDictionaries(SourceLang));
        readIfExists(*TargetQualifierLines, QualifierDictionaries(TargetLang));
    });
    bindLines(*SourceQualifiers, SourceQualifierLines);
    bindLines(*TargetQualifiers, TargetQualifierLines);

    if (reading) {
        try {
            loadMainBlock(LoadBoth);
        } catch (...) {
            loadNotes.push_back(messageOf(std::current_exception()));
        }
    }
    reading = reading && runStep(failure, [&] {
        for (int mode : {Mode, PairedMode}) {
            const std::uint8_t source = mode == Mode ? SourceLang : TargetLang;
            readIfExists(*listOf(source, ForeignSourcePriorityLines, PolishSourcePriorityLines),
                         ModeFiles(AppId, mode).PriorityDictionary);
        }
    });
    reading = reading && runStep(failure, [&] {
        readIfExists(*CollocationLines, files.CollocationDictionaries[0]);
        readIfExists(*SecondCollocationLines, files.CollocationDictionaries[1]);
        readIfExists(*CategoryLines, files.CategoryDictionary);
    });

    // Binding always follows the direction now set, whatever failed above.
    TLineList* sourceMain = listOf(SourceLang, ForeignSourceMainLines, PolishSourceMainLines);
    bindLines(*PopupMainDictionary, sourceMain);
    bindLines(*MainDictionary, sourceMain);
    bindLines(*PriorityDictionary,
         listOf(SourceLang, ForeignSourcePriorityLines, PolishSourcePriorityLines));
    TLineList* sourceForms = listOf(SourceLang, ForeignFormLines, PolishFormLines);
    bindLines(*PopupFormReferences, sourceForms);
    bindLines(*FormReferences, sourceForms);

    bindLines(*Categories, CategoryLines);
    bindLines(*Collocations, CollocationLines);
    bindLines(*SecondCollocations, SecondCollocationLines);
    runStep(failure, [] {
        ExpandCategories(*Categories);
        BuildCollocationIndex(*Collocations);
        BuildCollocationIndex(*SecondCollocations);
        LinkCollocationsToCategories(*Collocations, *Categories);
        LinkCollocationsToCategories(*SecondCollocations, *Categories);
    });

    bindLines(*SentenceDictionary, SentenceLines);
    bindLines(*DoNotTranslateList, DoNotTranslateLines);
    bindLines(*StrDataList, StrDataLines);

    LoadUserDictionary(UserDictionaryFile);
    if (failure) std::rethrow_exception(failure);
}

void LoadUserDictionary(const std::string& File) {
    if (UserDictionary == nullptr) return;
    for (TTransSlownikGlowny* dictionary : {UserDictionary, PopupUserDictionary})
        setLanguages(*dictionary, SourceLang, TargetLang);
    UserDictionaryLines->clear();
    const std::string path = DictionaryFilePath(File);
    if (fileExists(path)) {
        try {
            TLineList lines = ReadDictionaryFile(path);
            UserDictionaryLines->swap(lines);
        } catch (...) {
            // The user's own file: the program runs on without it.
            loadNotes.push_back(messageOf(std::current_exception()));
        }
    }
    bindLines(*UserDictionary, UserDictionaryLines);
    bindLines(*PopupUserDictionary, UserDictionaryLines);
}

const std::vector<std::string>& DictionaryLoadNotes() { return loadNotes; }

bool MainDictionaryLoaded() {
    return MainDictionary && MainDictionary->Lines && !MainDictionary->Lines->empty();
}

TLineList ReadDictionaryFile(const std::string& Path) {
    std::FILE* file = Path.empty() ? nullptr : std::fopen(Path.c_str(), "rb");
    if (file == nullptr)
        throw TDictionaryLoadError(Path + ": cannot be opened: " + std::strerror(errno));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);

    // One read of the whole file, straight into a block left unfilled
    // before, then one split: no per-line work beyond it.
    std::size_t size = 0;
    struct stat info {};
    if (::fstat(::fileno(file), &info) == 0 && info.st_size > 0) size = static_cast<std::size_t>(info.st_size);
    const std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(size);
    const std::size_t got = size > 0 ? std::fread(block.get(), 1, size, file) : 0;
    // Whatever the file holds beyond the size it had when it was opened.
    std::string more;
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) more.append(buffer, n);
    if (std::ferror(file))
        throw TDictionaryLoadError(Path + ": cannot be read: " + std::strerror(errno));
    if (more.empty()) return StoredFileLines(std::string_view(block.get(), got));
    return StoredFileLines(std::string(block.get(), got) + more);
}
