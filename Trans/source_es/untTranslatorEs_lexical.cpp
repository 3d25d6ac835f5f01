// Words whose Polish rendering their neighbours fix: set phrases of
// technical and commercial texts ("importar imágenes", "disco duro",
// "recursos deseados") and prepositions whose Polish counterpart depends
// on the noun after them ("en la mesa" -> "na stole", not "w stole").

#include "untTranslatorEs.h"

#include "untCharSets.h"
#include "untStaleApp.h"
#include "untUtils.h"

void TWypowiedzenieEs::LexicalSpecialCases() {
    if (TargetLang != kPolishLangIndex) return;
    static const TByteSet kNouns = CategoryRanges({{1, 19}});
    for (int a = 0; a < Words.Count(); ++a) {
        TCustomWypSlowo& word = wordAt(a);
        // The word's own texts are asked of the word itself: the pass runs
        // over every word, and nearly all of them match none of the cases.
        // Its Text is read as a view, which compares the lengths first
        // (a string against a C literal compares bytes for every word); no
        // case changes it before the last test.
        const std::string_view text = word.Text;
        auto sourceIs = [&](std::string_view s) {
            return SameWordFolded(word.SourceText, s, SourceLang, false, false);
        };
        // The head of the phrase after the word, for the cases that look at it.
        auto nextHead = [&] { return GroupHead(a + 1); };
        if (sourceIs("único"_e)) {
            if (GroupKindIs(a, PhraseRole::A)) word.ForceTranslation("unikalny *7");
        } else if (sourceIs("importar")) {
            // Of data it is "importować"; of plural things it may also be
            // "mieć znaczenie" ("importan los detalles").
            TCustomWypGrupa* nextGroup = groupOf(a + 1);
            if (TextIs(nextHead(), "imágenes"_e)) {
                word.ForceTranslation("importować *5"_e);
            } else if (nextGroup && nextGroup->Number == 2) {
                word.ForceTranslation("importować *5 / mieć *5 znaczenie"_e);
            }
        } else if (text == "recursos" && WordsEqual(a, {"recursos", "deseados"})) {
            word.ForceTranslation("zasoby *48");
            wordAt(a + 1).IsOutput = false;
        } else if (text == "en") {
            // Polish puts things on a surface ("na"), not in it.
            if (TextInList(nextHead(), "<disco duro><caballo><mesa>"_wl)) word.ForceTranslation("na *91 $6");
        } else if (text == "gustos") {
            if (TextIs(GroupFirst(a) - 1, "para")) word.ForceTranslation("gust *11");
        } else if (IsInWordList(text, "<todo><toda>"_wl)) {
            // "todo el día" -> "cały dzień"; before a name, the whole of it.
            TCustomWypGrupa* group = groupOf(a);
            const bool beforeName = StartsUpper(wordAt(GroupHead(a)).Text) && !(group && group->Number == 2);
            const bool beforeNoun = PhraseInList(a, 2, "<todo el><toda la>") && CategoryIn(a + 2, kNouns);
            if (beforeName || beforeNoun) word.ForceTranslation("cały *7"_e);
        } else if (text == "como") {
            if (TextInListExact(a - 1, "<consolidar><consolidarse>"_wl) || TextEquals(nextHead(), "objetivo")) {
                word.ForceTranslation("jako $1");
            }
        } else if (text == "desde") {
            if (TextEquals(nextHead(), "aparato")) word.ForceTranslation("z $2");
        } else if (sourceIs("producto")) {
            if (TextInListExact(a - 1, "<fabricar><producir>"_wl)) word.ForceTranslation("wyrób *118"_e);
        }
    }
}
