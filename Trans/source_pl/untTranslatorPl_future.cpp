// The compound future of Polish: a future form of "być" with an infinitive
// or a past form of the l-participle ("będę robić", "będę robił").

#include <initializer_list>

#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

TByteSet categorySet(std::initializer_list<int> members) { return SetOf<256>(members); }

// The singular forms combine with the infinitive (100) and the singular
// l-forms, the plural ones with the plural l-forms; "będzie" also with the
// neuter ("będzie padało").
const TBedeRec kFutureAuxiliaries[] = {
    {"będę"_e,      categorySet({100, 114, 115}),      136},
    {"będziesz"_e,  categorySet({100, 114, 115}),      137},
    {"będzie"_e,    categorySet({100, 114, 115, 116}), 138},
    {"będziemy"_e,  categorySet({100, 121, 122}),      139},
    {"będziecie"_e, categorySet({100, 121, 122}),      140},
    {"będą"_e,      categorySet({100, 121, 122}),      141},
};

}  // namespace

std::span<const TBedeRec> FutureAuxiliaryTable() { return kFutureAuxiliaries; }

bool IsFutureAuxiliaryFor(std::string_view text, int category) {
    for (const TBedeRec& row : kFutureAuxiliaries) {
        if (row.Form == text) return InByteSet(category, row.Combines);
    }
    return false;
}
