#include "untTransGeneratory.h"

#include "untGenTlumaczEs.h"
#include "untGenTlumaczPl.h"

namespace {

const TOutputGenerators kRealGenerators = {&GeneratePolishForm, &GenerateSpanishForm,
                                           &GetSpanishArticle};

// Per thread: a test's recording generator never reaches a worker of
// another test running at the same time.
thread_local const TOutputGenerators* current = &kRealGenerators;

}  // namespace

const TOutputGenerators& RealOutputGenerators() { return kRealGenerators; }

const TOutputGenerators& OutputGenerators() { return *current; }

TOutputGeneratorsScope::TOutputGeneratorsScope(const TOutputGenerators& generators)
    : previous_(current) {
    current = &generators;
}

TOutputGeneratorsScope::~TOutputGeneratorsScope() { current = previous_; }
