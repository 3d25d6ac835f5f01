// The hook through which the splitter hands each finished utterance to the
// sentence memory.

#include "untTransWypowiedzenie.h"

// Limitation: the sentence memory is not part of this unit; until it is
// built, an utterance is never matched by similarity, only by the sentence
// dictionary's exact keys.
void TCustomWypowiedzenie::MatchSentenceMemory() {}
