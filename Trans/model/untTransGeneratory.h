#pragma once

// The word-form generators the output step calls.  They are reached through
// one table so that a test can stand in a generator that records what each
// word asks for; the table of the calling thread is the real generators
// unless a scope says otherwise.

#include <string>
#include <string_view>

struct TOutputGenerators {
    void (*Polish)(std::string_view entry, int caseNo, int number, int gender, int verbGender,
                   int verbNumber, int verbForm, int person, int degree, bool afterPreposition,
                   bool wantAdverb, bool normalisePronoun, std::string& result);
    std::string (*Spanish)(std::string_view lemma, std::string_view code, int gender, int number,
                           int grammaticalCase, int verbPerson, int verbTense, int verbGender,
                           int verbNumber, bool negated, bool afterPreposition,
                           int transitivityCode);
    std::string (*SpanishArticle)(int kind, int number, int gender);
};

// GeneratePolishForm, GenerateSpanishForm and GetSpanishArticle.
const TOutputGenerators& RealOutputGenerators();

// The generators of the calling thread.
const TOutputGenerators& OutputGenerators();

// Makes Generators those of the calling thread for the scope's life (scopes
// nest).  The table must outlive the scope.
class TOutputGeneratorsScope {
public:
    explicit TOutputGeneratorsScope(const TOutputGenerators& generators);
    ~TOutputGeneratorsScope();
    TOutputGeneratorsScope(const TOutputGeneratorsScope&) = delete;
    TOutputGeneratorsScope& operator=(const TOutputGeneratorsScope&) = delete;

private:
    const TOutputGenerators* previous_;
};
