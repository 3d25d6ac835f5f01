// trtext: the translation road without windows.
//
//   trtext [--transpl] [--data DIR] [--stored-settings] [--html] < text > translation
//
// Reads UTF-8 text on standard input and writes its translation in UTF-8 on
// standard output: Spanish to Polish, or Polish to Spanish with --transpl.
// Plain text is read, translated and written as it goes, so a text of any
// length is translated in the memory of a few pages.
// The dictionaries come from DIR (default: the program's folder, where the
// build puts the sample dictionaries).  The settings are the defaults; with
// --stored-settings the user's stored settings of that direction are read,
// as the program reads them (they are never written).  What the load of the
// dictionaries passed over is written to standard error; without a main
// dictionary nothing is translated and the exit status is 1.  With --html the
// input is an HTML fragment, translated by the program's translation worker
// as a page body is: tags and scripts stay, the text between them is
// translated.

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "untCodePage.h"
#include "untEngineSettings.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTranslateText.h"
#include "untTranslatorThreadIE.h"
#include "untUstawienia.h"

namespace {

int usage() {
    std::cerr << "usage: trtext [--transpl] [--data DIR] [--stored-settings] [--html] < text\n";
    return 2;
}

// The next piece of standard input, appended to Text as UTF-16; false at
// its end.  Bytes of a UTF-8 sequence that the piece cuts wait in Pending.
bool readPiece(std::string& pending, std::u16string& text) {
    char buffer[1 << 16];
    std::cin.read(buffer, sizeof buffer);
    pending.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
    const bool more = static_cast<bool>(std::cin);
    pending.erase(0, Utf8ToWideAppend(pending, !more, text));
    return more;
}

// Writes a piece of the translation as UTF-8.  A high surrogate that ends a
// piece waits for the low one in the next.
void writePiece(std::u16string& held, std::u16string_view piece) {
    held += piece;
    std::size_t cut = held.size();
    if (cut > 0 && held[cut - 1] >= 0xD800 && held[cut - 1] <= 0xDBFF) --cut;
    std::cout << WideToUtf8(std::u16string_view(held).substr(0, cut));
    held.erase(0, cut);
}

}  // namespace

int main(int argc, char** argv) {
    int mode = AppMode::SpanishToPolish;
    std::string folder;
    bool storedSettings = false;
    bool html = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--transpl") {
            mode = AppMode::PolishToSpanish;
        } else if (arg == "--data" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg == "--stored-settings") {
            storedSettings = true;
        } else if (arg == "--html") {
            html = true;
        } else {
            return usage();
        }
    }

    StartEngine();
    std::string error;
    if (!LoadDirection(mode, folder, storedSettings, error)) {
        std::cerr << "trtext: " << error << '\n';
        StopEngine();
        return 1;
    }
    // The program's own load (stored settings) shows these itself.
    if (!storedSettings)
        for (const std::string& note : DictionaryLoadNotes()) std::cerr << "trtext: " << note << '\n';
    if (!MainDictionaryLoaded()) {
        std::cerr << "trtext: no main dictionary to translate with\n";
        StopEngine();
        return 1;
    }
    // Both roads tell a failure alike; what came out before it stays written.
    auto failed = [](const char* reason) {
        std::cout.flush();
        std::cerr << "trtext: the translation failed" << reason << '\n';
        StopEngine();
        return 1;
    };
    constexpr const char* kOutOfMemory = " (out of memory)";
    if (!html) {
        const TEngineSettingsScope scope(TakeEngineSettings(*Settings));
        std::string pending;
        std::u16string held;
        const int errorKind = TranslateWideStreamCaught(
            [&](std::u16string& text) { return readPiece(pending, text); },
            [&](std::u16string_view piece) { writePiece(held, piece); });
        if (errorKind != 0) return failed(errorKind == 1 ? kOutOfMemory : "");
        std::cout << WideToUtf8(held);
        StopEngine();
        return std::cout ? 0 : 1;
    }
    std::string output;
    try {
        // Read in large pieces: a character at a time, through the stream
        // kept in step with C's input, costs some 150 instructions a byte.
        std::string input;
        char buffer[1 << 16];
        while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0)
            input.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
        TAltLists alternatives;
        const THtmlTranslation result = TranslateHtmlWithWorker(Utf8ToWide(input), alternatives);
        if (result.ErrorKind != 0) return failed(result.ErrorKind == 1 ? kOutOfMemory : "");
        output = WideToUtf8(result.OutputHtml);
    } catch (const std::bad_alloc&) {
        // Reading or converting the page ran out of memory.
        return failed(kOutOfMemory);
    }
    std::cout << output;
    StopEngine();
    return std::cout ? 0 : 1;
}
