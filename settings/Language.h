#pragma once

#include <string>

constexpr int kLanguageTextCount = 500;

/// The user-interface texts, by number.
extern std::u16string g_LanguageText[kLanguageTextCount];

/// Text `n`, or an empty text for a number outside the table.
const std::u16string& LanguageText(int n);
