#pragma once

// The program's dictionaries: one global object per dictionary over global
// line lists, and the loading of a direction's data files into them.
//
// The lines of a file are kept as read, each still scrambled: loading is a
// read and a split at line ends, nothing more, because it runs behind the
// splash window at every start.  Lists that are only read while empty (the
// main dictionaries and word-form references of both directions, the
// ".str" list) keep their content across direction switches, so a direction
// loaded once is never read again.
//
// The worker uses MainDictionary, UserDictionary, PriorityDictionary,
// FormReferences and the other engine objects; the user-interface thread
// uses only the Popup objects.  A twin pair shares one line list but has its
// own cursor and parsed entry, so the two threads never share either.
// LoadDictionaries runs on the user-interface thread while no worker exists.
//
// No dictionary file is ever written.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "untTransSlownikGlowny.h"
#include "untTransSlownikKolokacji.h"
#include "untTransSlownikOdwolan.h"
#include "untTransSlownikiInne.h"
#include "untTransSlownikiTypy.h"

// ---- Line lists (owned here; nullptr outside CreateDictionaries ..
// FreeDictionaries) --------------------------------------------------------

extern TLineList* ForeignSourceMainLines;      // "esppol.sg"
extern TLineList* PolishSourceMainLines;       // "polesp.sg"
extern TLineList* ForeignFormLines;            // "esp.so"
extern TLineList* PolishFormLines;             // "pol.so"
extern TLineList* ForeignSourcePriorityLines;  // "esppol.sp"
extern TLineList* PolishSourcePriorityLines;   // "polesp.sp"
extern TLineList* CollocationLines;            // the mode's ".skl"
extern TLineList* SecondCollocationLines;      // the mode's ".skp"
extern TLineList* CategoryLines;               // "esp.skt"
extern TLineList* SentenceLines;               // the mode's ".szd"
extern TLineList* DoNotTranslateLines;         // the mode's ".snt"
extern TLineList* StrDataLines;                // ".str" of the first source language loaded
extern TLineList* SourceQualifierLines;        // ".sk" of the source language
extern TLineList* TargetQualifierLines;        // ".sk" of the target language
extern TLineList* UserDictionaryLines;         // the user dictionary

// ---- Dictionary objects (owned here; nullptr outside CreateDictionaries ..
// FreeDictionaries) --------------------------------------------------------

extern TTransSlownikGlowny* MainDictionary;
extern TTransSlownikGlowny* PopupMainDictionary;  // the only one that parses phrases
extern TTransSlownikGlowny* UserDictionary;
extern TTransSlownikGlowny* PopupUserDictionary;
extern TTransSlownikGlowny* PriorityDictionary;
extern TTransSlownikOdwolan* FormReferences;
extern TTransSlownikOdwolan* PopupFormReferences;
extern TTransSlownikKolokacji* Collocations;
extern TTransSlownikKolokacji* SecondCollocations;
extern TTransSlownikKategorii* Categories;
extern TTransSlownikZdan* SentenceDictionary;
extern TTransSlownikNieTlum* DoNotTranslateList;
extern TTransSlownikDanych* StrDataList;
extern TTransSlownikKwal* SourceQualifiers;
extern TTransSlownikKwal* TargetQualifiers;

// The ".str" list is compared in plain byte order, whatever its language.
inline constexpr std::uint8_t kStrDataCollationCode = 0;

// ---- Life cycle -------------------------------------------------------------

// Creates the line lists and then the objects, all empty, with placeholder
// languages (the program's identity is not set yet).  Called after the
// scrambler is created; a second call keeps what exists.
void CreateDictionaries();
// Frees the objects and then the lists; nothing happens when they do not
// exist.
void FreeDictionaries();

// ---- Where the files are ----------------------------------------------------

// The folder the data files are read from, with a trailing '/': the one
// set by SetDictionaryFolder, else the program folder.  Empty when neither
// is known; every file then counts as missing.
std::string DictionaryFolder();
// Reads the data files from Folder instead of the program folder (tests,
// and the text translator's choice of data); an empty Folder goes back to
// the program folder.
void SetDictionaryFolder(const std::string& Folder);
// File joined to DictionaryFolder when it is a relative name; '' when the
// folder is unknown or File is empty.
std::string DictionaryFilePath(const std::string& File);

// ---- Loading ----------------------------------------------------------------

// An existing data file that cannot be read.
class TDictionaryLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Languages, marker text and char sets of every object for the current
// Mode.  Called by LoadDictionaries.
void ConfigureDictionaryLanguages();

// Loads the data files of the current direction (LoadBoth: also the other
// direction's main dictionary and word-form references) and then the user
// dictionary UserDictionaryFile.  A missing main dictionary or word-form
// file of the direction, or one that is not a stored file of its kind (its
// list is then left empty), also leaves the sentence, do-not-translate and
// ".str" lists unloaded; it is not thrown but noted (DictionaryLoadNotes).
// Any other failure (a data file that exists but cannot be read:
// TDictionaryLoadError; exhausted memory: std::bad_alloc) is thrown once
// the load is over: every object is still bound to the current direction's
// lists and forgets its cached entry, and the user dictionary is loaded, so
// the engine never searches one direction's words in the other's lists.
// Called before CreateDictionaries: TDictionaryLoadError, nothing loaded.
void LoadDictionaries(bool LoadBoth, const std::string& UserDictionaryFile);

// Loads the user dictionary File (a relative name is taken in the data
// folder) into UserDictionaryLines for both user objects.  A missing or
// unreadable file leaves the list empty; nothing is thrown for it.  Does
// nothing before CreateDictionaries.
void LoadUserDictionary(const std::string& File);

// What the loads since the last LoadDictionaries passed over without
// throwing ("/opt/velquor/esppol.sg: cannot be opened", ...), for the
// caller to show.
const std::vector<std::string>& DictionaryLoadNotes();
// Whether the running direction has main-dictionary entries to translate
// with; false before the first load.
bool MainDictionaryLoaded();

// The stored lines of a data file, as they are in it (split at LF, a CR
// before it dropped, empty lines left out).  Throws TDictionaryLoadError
// when the file cannot be opened or read.
TLineList ReadDictionaryFile(const std::string& Path);
