#pragma once

// The program's own texts: one built-in table of captions, messages and
// names, addressed by a numeric text id, with one column per interface
// language (Polish in code page 1250, Spanish in code page 1252).

#include <cstdint>
#include <string>

// Ids of the table's rows; any other id has no text.
inline constexpr int kFirstTextId = 1;
inline constexpr int kLastTextId = 2051;

// Res := the cell of row Id in the Spanish column when Lang is Spanish (5,
// the high bit ignored), else in the Polish column; empty when Id lies outside the table.  An empty
// cell stays empty: there is no fall-back to the other column.  Texts keep
// their "&" accelerator markers and their framing blanks.
void GetText(std::uint8_t lang, int id, std::string& res);
std::string GetText(std::uint8_t lang, int id);

// The cell that GetText finds, widened with AnsiToWide in the code page of
// Lang; UseGiven is passed on.  The cells "Państwo" and "państwo" and text
// 769 are Polish in both columns and are always widened as Polish.
void GetTextW(std::uint8_t lang, int id, bool useGiven, std::u16string& res);
std::u16string GetTextW(std::uint8_t lang, int id, bool useGiven = false);
