#pragma once

// The Spanish grammar frame of the options dialog: how the Spanish forms of
// address come out in Polish (Usted, Ustedes), whether the speaker and the
// addressee are men or women, and whether the Polish second-person pronouns
// are written with a capital.  Its controls, and how they map onto the
// settings.

#include <vector>

#include "untFormControls.h"

class TTransUstawienia;

// The frame's design size; its controls stretch with its width and the last
// group with its height.
inline constexpr int kGrammarFrameWidth = 495, kGrammarFrameHeight = 298;

// The frame's controls in the interface language, in a frame Width x Height
// wide; Parent names the frame itself.
std::vector<ControlLook> SpanishGrammarControls(const std::string& parent, int width, int height);

// The controls' values from the settings, and back.
void LoadSpanishGrammar(const TTransUstawienia& settings, ControlValues& values);
void StoreSpanishGrammar(const ControlValues& values, TTransUstawienia& settings);
