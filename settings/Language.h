#pragma once

#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"

#include <cstdint>
#include <string>

constexpr int kLanguageTextCount = 500;

/// The largest language file: its header and a line for each text, a number of up to 16 digits,
/// "=" and a text of up to a field. A larger file, or a longer line, is damaged.
inline constexpr CStdioFileEx::ReadLimit kLanguageFileLimit{
    2 + 2 * (10 + uintmax_t{kLanguageTextCount} * (16 + 1 + kMaxFieldUnits + 1)), 16 + 1 + kMaxFieldUnits};

/// The user-interface texts, by number.
extern std::u16string g_LanguageText[kLanguageTextCount];

/// Text `n`, or an empty text for a number outside the table.
const std::u16string& LanguageText(int n);

/// The face of the Chinese texts, from Debian's fonts-wqy-microhei.
inline constexpr char16_t kChineseUiFace[] = u"WenQuanYi Micro Hei";

/// Face of every user-interface font; initially the Chinese face.
extern std::u16string g_UiFontName;
/// Height in pixels given to every user-interface font, already scaled, as CFont takes it: the
/// cell height when positive, the em height when negative; initially -12.
extern int g_UiFontHeight;
/// Character set of every user-interface font; initially 134 (GB2312), 1 is the default set.
extern uint8_t g_UiFontCharset;

/// Fills g_LanguageText from g_DataFolder + "config/": LanSetting.ini picks the file (a choice
/// starting with "EN" reads Lan_En.txt, anything else Lan_Tu.txt), whose lines are "[Setting]"
/// then "n=text". The texts are emptied first. True when the file was read to its end; then the
/// fonts follow entry 0 ("中文": the Chinese face with a 12 × g_DpiScale em, 134; otherwise Tahoma,
/// 16 × g_DpiScale, 1). False for a missing file, a wrong header, a bad line, a read error or a
/// file too large: the texts read so far stay and the fonts are unchanged. Lines numbered outside
/// 0..499 are skipped. Without a data folder nothing is read: false, the texts empty.
bool LoadLanguage();
