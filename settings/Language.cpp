#include "settings/Language.h"

std::u16string g_LanguageText[kLanguageTextCount];

const std::u16string& LanguageText(int n)
{
    static const std::u16string empty;
    return n >= 0 && n < kLanguageTextCount ? g_LanguageText[n] : empty;
}
