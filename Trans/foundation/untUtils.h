#pragma once

// The foundation's system layer and its one include for callers: character
// sets, code pages, engine literals and the product identity come with it.
// Here: the platform facts, the program folder, access to settings keys and
// the base of the worker threads.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Registry.h"
#include "Thread.h"

#include "untCharSets.h"
#include "untCodePage.h"
#include "untEngineText.h"
#include "untStaleApp.h"

// Whether the platform is of the NT family.  This platform behaves as NT
// does: interface texts use the code page of the interface language.
extern bool IsWindowsNT;

// The code-page kind (a Lang value) of the process's locale, recorded at
// start-up.
extern std::uint8_t LocaleLang;

// Lang of a locale identifier: Spanish 5, German 3, French 2, Italian 4,
// Russian 6, anything else 0.
std::uint8_t LangOfLocaleId(int localeId);

// Lang of the process's locale, read from LC_ALL, LC_MESSAGES or LANG.
std::uint8_t LangOfThreadLocale();

// The folder of the running program, with a trailing '/': where its data
// files are.  Empty when the system does not tell (no /proc).
std::string AppFolder();

// The folder part of a file path, with a trailing '/' ("/velquor" -> "/");
// empty for a bare file name.
std::string FolderOfFile(std::string_view file);

// Whether the platform offers what the NT family from version 5 on offers.
bool IsWin2000OrLater();

// An open settings key between RegOpen and RegClose: the session of its hive
// and the key's path.  Read and write through Session with Key.
struct TRegHandle {
    registry::RegistrySession Session;
    std::string Key;
};

// Opens Key of the hive RootKey, read-only or for writing; for writing a
// missing key is created.  Any failure gives false and leaves Reg empty.  A
// handle Reg already held is closed first.
bool RegOpen(std::unique_ptr<TRegHandle>& Reg, registry::RegistryRoot RootKey,
             std::string_view Key, bool ReadOnly);

// Writes what was changed through Reg as one replacement of the hive's file
// and clears Reg.  False when that failed (the file is left as it was and
// the reason goes to standard error); true for an empty Reg.
bool RegClose(std::unique_ptr<TRegHandle>& Reg);

// Value := the integer Name of Key and true, when it exists and is an
// integer; otherwise false and Value untouched.  Never creates anything.
bool RegReadInteger(registry::RegistryRoot RootKey, std::string_view Key, std::string_view Name,
                    std::int32_t& Value);

// The base of the translation workers.
class TBaseThread : public threads::Thread {
public:
    using threads::Thread::Thread;
};

// Whether Thread was told to stop; false without a thread.
bool ThreadTerminated(const TBaseThread* Thread);

// Start-up of the foundation, single-threaded, before anything that uses it:
// platform facts, character sets, then the product identity (the program
// chooses the mode afterwards).
void InitFoundation();
