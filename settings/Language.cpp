#include "settings/Language.h"

#include "settings/Globals.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"

std::u16string g_LanguageText[kLanguageTextCount];
std::u16string g_UiFontName = kChineseUiFace;
int g_UiFontHeight = -12;
uint8_t g_UiFontCharset = 134;

namespace {

// The text after the first '=' when it has a non-empty key and value; `line` itself otherwise.
std::u16string ChoiceOf(const std::u16string& line)
{
    const size_t d = FindEquals(line);
    if (d != std::u16string::npos && d >= 1 && d + 1 < line.size()) {
        return line.substr(d + 1);
    }
    return line;
}

// The largest LanSetting.ini: its header and a line of a key and a value of up to a field each.
constexpr CStdioFileEx::ReadLimit kChoiceFileLimit{2 + 2 * (17 + 2 * kMaxFieldUnits + 2), 2 * kMaxFieldUnits + 1};

std::u16string ReadLanguageChoice(const std::u16string& configFolder)
{
    CStdioFileEx file;
    if (!file.Open(ToPath(configFolder + u"LanSetting.ini"), CStdioFileEx::kReadFlags, kChoiceFileLimit)) {
        return {};
    }
    std::u16string line;
    file.ReadString(line);
    if (line != u"[ChangeLanguage]") {
        return line;
    }
    file.ReadString(line);
    return ChoiceOf(line);
}

void ChooseFont()
{
    if (g_LanguageText[0] == u"\u4E2D\u6587") {
        g_UiFontName = kChineseUiFace;
        // The texts were laid out for 12-pixel glyphs: the em, as this face's cell is 1.18 em.
        g_UiFontHeight = -static_cast<int>(12.0f * g_DpiScale);
        g_UiFontCharset = 134;
    } else {
        g_UiFontName = u"Tahoma";
        g_UiFontHeight = static_cast<int>(16.0f * g_DpiScale);
        g_UiFontCharset = 1;
    }
}

} // namespace

const std::u16string& LanguageText(int n)
{
    static const std::u16string empty;
    return n >= 0 && n < kLanguageTextCount ? g_LanguageText[n] : empty;
}

namespace {

// Texts the program shows that language files copied by an older version lack (the copies in the
// data folder are never replaced): their English stands in.
void FillMissingNewerTexts()
{
    static constexpr std::pair<int, std::u16string_view> kNewer[] = {
        {157, u"The file could not be written."},
        {158, u"The file could not be read."},
        {159, u"This file is not a program."},
        {160, u"This level holds up to 60 items."},
        {161, u"A macro holds up to 250 steps."},
        {162, u"The firmware file is damaged; nothing was written."},
        {163, u"The mouse could not be read; nothing was written."},
        {164, u"No folder can go inside this folder."},
        {315, u"Some settings did not reach the mouse."},
        {330, u"Documentation"},
        {331, u"The link could not be opened."},
        {340, u"Colour"},
    };
    for (const auto& [n, english] : kNewer) {
        if (g_LanguageText[n].empty()) {
            g_LanguageText[n] = english;
        }
    }
}

bool ReadLanguageFile(CStdioFileEx& file)
{
    std::u16string line;
    if (!file.ReadString(line) || line != u"[Setting]") {
        return false;
    }
    while (file.ReadString(line)) {
        const size_t d = FindEquals(line);
        if (d == std::u16string::npos || d < 1 || d + 1 >= line.size()) {
            return false;
        }
        const int32_t n = ParseDecimal(std::u16string_view(line).substr(0, d));
        if (n >= 0 && n < kLanguageTextCount) {
            g_LanguageText[n] = line.substr(d + 1);
        }
    }
    return !file.HasError() && !file.IsOversized();
}

} // namespace

bool LoadLanguage()
{
    for (auto& text : g_LanguageText) {
        text.clear();
    }
    if (g_DataFolder.empty()) {
        return false; // no data folder: never a config/ below the working folder
    }
    const std::u16string configFolder = g_DataFolder + u"config/";
    const std::u16string choice = ReadLanguageChoice(configFolder);
    const bool english = choice.size() >= 2 && choice[0] == u'E' && choice[1] == u'N';

    CStdioFileEx file;
    const std::u16string name = english ? u"Lan_En.txt" : u"Lan_Tu.txt";
    if (!file.Open(ToPath(configFolder + name), CStdioFileEx::kReadFlags, kLanguageFileLimit)) {
        return false;
    }
    const bool read = ReadLanguageFile(file);
    FillMissingNewerTexts();
    if (!read) {
        return false;
    }
    ChooseFont();
    return true;
}
