#pragma once

// The sentence model the analysers and the output step share: meanings and
// translation candidates, the word of an utterance, and the word list with
// its groups and spacing.

#include "untTransWypSlowa.h"
#include "untTransWypSlowo.h"
#include "untTransZnaczenie.h"
