// trtext: the translation road without windows.
//
//   trtext [--transpl] [--data DIR] [--stored-settings] [--html] < text > translation
//
// Reads UTF-8 text on standard input and writes its translation in UTF-8 on
// standard output: Spanish to Polish, or Polish to Spanish with --transpl.
// The dictionaries come from DIR (default: the program's folder, where the
// build puts the sample dictionaries).  The settings are the defaults; with
// --stored-settings the user's stored settings of that direction are read,
// as the program reads them (they are never written).  What the load of the
// dictionaries passed over is written to standard error; without a main
// dictionary nothing is translated and the exit status is 1.  With --html the
// input is an HTML fragment, translated by the program's translation worker
// as a page body is: tags and scripts stay, the text between them is
// translated.

#include <iostream>
#include <new>
#include <iterator>
#include <string>
#include <string_view>

#include "untCodePage.h"
#include "untEngineSettings.h"
#include "untTransSlowniki.h"
#include "untTranslateText.h"
#include "untTranslatorThreadIE.h"
#include "untUstawienia.h"

namespace {

int usage() {
    std::cerr << "usage: trtext [--transpl] [--data DIR] [--stored-settings] [--html] < text\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int mode = 3;
    std::string folder;
    bool storedSettings = false;
    bool html = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--transpl") {
            mode = 4;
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
    std::string output;
    int errorKind = 0;
    try {
        std::u16string translation;
        const std::string input{std::istreambuf_iterator<char>(std::cin),
                                std::istreambuf_iterator<char>()};
        if (html) {
            TAltLists alternatives;
            const THtmlTranslation result = TranslateHtmlWithWorker(Utf8ToWide(input), alternatives);
            errorKind = result.ErrorKind;
            translation = result.OutputHtml;
        } else {
            const TEngineSettingsScope scope(TakeEngineSettings(*Settings));
            TTextTranslation result = TranslateWideTextCaught(Utf8ToWide(input));
            errorKind = result.ErrorKind;
            translation = std::move(result.Text);
        }
        output = WideToUtf8(translation);
    } catch (const std::bad_alloc&) {
        // Reading or converting the text ran out of memory.
        errorKind = 1;
    }
    if (errorKind != 0) {
        std::cerr << "trtext: the translation failed" << (errorKind == 1 ? " (out of memory)" : "")
                  << '\n';
        StopEngine();
        return 1;
    }
    std::cout << output;
    StopEngine();
    return std::cout ? 0 : 1;
}
