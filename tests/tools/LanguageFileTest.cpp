// The language files the build writes beside the executable: format, every text the program
// uses, the font marker, and texts that fit the places their controls give them.
#include "platform/Gdi.h"
#include "settings/Globals.h"
#include "settings/Language.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"
#include "tests/settings/TempFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
// Every text number the program uses (107 and 108 are read into the lighting list, not shown).
// clang-format off
const int kUsedTexts[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 36, 39, 40, 41, 42,
    45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 60, 61, 62, 63, 64, 65, 66, 67, 68,
    75, 76, 77, 78, 79, 80, 85, 86, 87, 88, 89, 90, 91, 92, 93,
    100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 120, 121, 122, 123, 130, 131, 132, 133, 134, 135,
    140, 141, 142, 143, 144, 145, 146, 147, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162,
    163, 164, 170, 171, 172, 173, 174, 175, 176, 180,
    189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210,
    220, 221, 222, 223, 224, 225, 232, 233, 234, 235, 236, 237, 238, 239, 241, 242, 243,
    245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257,
    260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279,
    280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 293,
    295, 296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 306, 307, 308, 315,
    330, 331, 340};
// clang-format on

struct LanguageFile
{
    bool readToEnd = false;
    std::string fault;
    std::map<int, std::u16string> texts;
};

std::string BinPath(const char* name)
{
    return std::string(QUELLIX_BIN_DIR "/") + name;
}

// Reads a language file by the program's rules (header, then "n=text" lines with a number and a
// text), and stricter ones of our own: no carriage return, no number twice, numbers 0..499.
LanguageFile Read(const char* name)
{
    LanguageFile out;
    CStdioFileEx file;
    if (!file.Open(BinPath(name), CStdioFileEx::kReadFlags)) {
        out.fault = "cannot open";
        return out;
    }
    std::u16string line;
    if (!file.ReadString(line) || line != u"[Setting]") {
        out.fault = "first line is not [Setting]";
        return out;
    }
    while (file.ReadString(line)) {
        const size_t d = FindEquals(line);
        if (d == std::u16string::npos || d < 1 || d >= line.size() - 1) {
            out.fault = "bad line: " + ToUtf8(line);
            return out;
        }
        if (line.find(u'\r') != std::u16string::npos) {
            out.fault = "carriage return in: " + ToUtf8(line);
            return out;
        }
        const int n = ParseDecimal(Mid(line, 0, d));
        if (n < 0 || n >= 500 || ToDecimal(n) != Mid(line, 0, d) || out.texts.count(n) != 0) {
            out.fault = "bad or repeated number: " + ToUtf8(line);
            return out;
        }
        out.texts[n] = Mid(line, d + 1);
    }
    out.readToEnd = !file.HasError();
    return out;
}

// The source with comments and the insides of string and character literals blanked, line
// breaks kept: what is left is code, and positions still give line numbers.
QString CodeOnly(const QString& source)
{
    QString code = source;
    enum class State
    {
        Code,
        Line,
        Block,
        String,
        Char
    } state = State::Code;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = source[i];
        const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
        switch (state) {
        case State::Code:
            if (c == u'/' && (next == u'/' || next == u'*')) {
                state = next == u'/' ? State::Line : State::Block;
                code[i] = code[i + 1] = u' ';
                ++i;
            } else if (c == u'"' || c == u'\'') {
                state = c == u'"' ? State::String : State::Char;
            }
            break;
        case State::Line:
            if (c == u'\n') {
                state = State::Code;
            } else {
                code[i] = u' ';
            }
            break;
        case State::Block:
            if (c == u'*' && next == u'/') {
                state = State::Code;
                code[i + 1] = u' ';
            }
            if (c != u'\n') {
                code[i] = u' ';
            }
            if (state == State::Code) {
                ++i;
            }
            break;
        case State::String:
        case State::Char:
            if (c == u'\\') {
                code[i] = u' ';
                if (i + 1 < code.size()) {
                    code[++i] = u' ';
                }
            } else if (c == (state == State::String ? u'"' : u'\'')) {
                state = State::Code;
            } else {
                code[i] = u' ';
            }
            break;
        }
    }
    return code;
}

// The top-level arguments of the call whose "(" is at `open`.
QStringList CallArguments(const QString& code, qsizetype open)
{
    QStringList args;
    QString current;
    int depth = 0;
    for (qsizetype i = open + 1; i < code.size(); ++i) {
        const QChar c = code[i];
        if (depth == 0 && (c == u',' || c == u')')) {
            args.push_back(current.trimmed());
            current.clear();
            if (c == u')') {
                break;
            }
            continue;
        }
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            --depth;
        }
        current += c;
    }
    if (args.size() == 1 && args[0].isEmpty()) {
        args.clear();
    }
    return args;
}

// The text numbers an argument names directly: "157", or both sides of "cond ? 243 : 239".
std::vector<int> LiteralTexts(const QString& arg)
{
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    static const QRegularExpression choice(QStringLiteral("^[^?]+\\?\\s*(\\d+)\\s*:\\s*(\\d+)$"));
    if (number.match(arg).hasMatch()) {
        return {arg.toInt()};
    }
    if (const QRegularExpressionMatch m = choice.match(arg); m.hasMatch()) {
        return {m.captured(1).toInt(), m.captured(2).toInt()};
    }
    return {};
}

QString Text(const LanguageFile& file, int n)
{
    const auto it = file.texts.find(n);
    return it == file.texts.end() ? QString() : QString::fromStdU16String(it->second);
}

// The largest font of `family` whose cell height is at most `cell` pixels: the UI fonts are
// given by cell height.
QFont CellFont(const QString& family, int cell)
{
    QFont font(family);
    for (int px = cell; px > 4; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).height() <= cell) {
            break;
        }
    }
    return font;
}
} // namespace

class LanguageFileTest : public ::testing::TestWithParam<const char*>
{};

TEST_P(LanguageFileTest, ReadsToTheEndWithEveryUsedText)
{
    const LanguageFile file = Read(GetParam());
    ASSERT_TRUE(file.readToEnd) << file.fault;
    for (int n : kUsedTexts) {
        EXPECT_FALSE(Text(file, n).isEmpty()) << "text " << n;
    }
    EXPECT_EQ(file.texts.size(), std::size(kUsedTexts)) << "a text number the program does not use";
}

TEST_P(LanguageFileTest, IsUtf16WithBareLineFeeds)
{
    QFile file(QString::fromStdString(BinPath(GetParam())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 4);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    ASSERT_EQ(bytes.size() % 2, 0);
    EXPECT_EQ(bytes.right(2), QByteArray("\n\0", 2)) << "the last line must end with a line feed";
    for (qsizetype i = 2; i < bytes.size(); i += 2) {
        ASSERT_FALSE(bytes[i] == '\r' && bytes[i + 1] == 0) << "carriage return at byte " << i;
        ASSERT_FALSE(bytes[i] == '\n' && bytes[i + 1] == 0 && i + 2 < bytes.size() && bytes[i + 2] == '\n' &&
                     bytes[i + 3] == 0)
            << "empty line at byte " << i;
    }
}

TEST_P(LanguageFileTest, JoinedTextsKeepTheirBlanks)
{
    // "Sleep after " + "5" + " min": the prefixes end and the unit starts with its separator.
    const LanguageFile file = Read(GetParam());
    EXPECT_TRUE(Text(file, 267).startsWith(u' '));
    if (Text(file, 0) != QStringLiteral("中文")) {
        EXPECT_TRUE(Text(file, 266).endsWith(u' '));
        EXPECT_TRUE(Text(file, 269).endsWith(u' '));
        EXPECT_TRUE(Text(file, 190).endsWith(u' '));
    }
    EXPECT_FALSE(Text(file, 26).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Both, LanguageFileTest, ::testing::Values("Lan_En.txt", "Lan_Tu.txt"),
                         [](const auto& info) { return std::string(info.param).substr(0, 6); });

TEST(LanguageFiles, EntryZeroMarksTheChineseFile)
{
    // Exactly "中文" selects the Chinese font; anything else the Latin one.
    EXPECT_EQ(Text(Read("Lan_Tu.txt"), 0), QStringLiteral("中文"));
    EXPECT_NE(Text(Read("Lan_En.txt"), 0), QStringLiteral("中文"));
}

TEST(LanguageFiles, EveryTextNumberInTheCodeIsAUsedText)
{
    // Text numbers written in the program's sources, in calls that take a text number and in
    // "kSomethingText" constants, must be in kUsedTexts and so in both files: a text used in the
    // code without its line in the files fails here. Numbers worked out at run time (a first
    // text plus a row, a table of controls) are not followed.
    struct Call
    {
        const char* name;
        int arguments; // how many the call has
        int text;      // which of them is the text number
    };
    const Call calls[] = {{"LanguageText", 1, 0},
                          {"Text", 1, 0},
                          {"DialogText", 1, 0},
                          {"Status", 1, 0},
                          {"StatusCount", 3, 0},
                          {"ShowAttention", 1, 0},
                          {"Warn", 1, 0},
                          {"SetButtonText", 1, 0},
                          {"Message", 1, 0},
                          {"ShowMessageBox", 2, 0},
                          {"ShowMessageBox", 2, 1},
                          {"MacroMessageBox", 2, 1},
                          {"ChooseProfileFile", 2, 1},
                          {"FileRequest", 4, 3},
                          {"MakeTextButton", 4, 3},
                          // The main window's control table: Text(id, box, text, ...), Button(...), Header(...).
                          {"Text", 3, 2},
                          {"Text", 4, 2},
                          {"Text", 5, 2},
                          {"Button", 5, 2},
                          {"Button", 6, 2},
                          {"Header", 6, 2}};
    const QRegularExpression callStart(QStringLiteral("\\b([A-Za-z]+)\\s*\\("));
    const QRegularExpression constant(QStringLiteral("\\bconstexpr\\s+int\\s+k\\w*Text\\s*=\\s*(\\d+)\\s*;"));
    const QRegularExpression constantList(
        QStringLiteral("\\bconstexpr\\s+std::array<int,\\s*\\d+>\\s+k\\w*Text\\s*=\\s*\\{([\\d\\s,]*)\\}"));
    const std::set<int> used(std::begin(kUsedTexts), std::end(kUsedTexts));
    std::map<int, std::string> found; // text -> first place it is used
    for (const char* folder : {"app", "dialogs", "macro", "firmware", "skin", "settings", "device", "platform"}) {
        const QString root = QStringLiteral(QUELLIX_SOURCE_DIR "/") + QString::fromLatin1(folder);
        ASSERT_TRUE(QFileInfo(root).isDir()) << root.toStdString();
        QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString code = CodeOnly(QString::fromUtf8(file.readAll()));
            const std::string where =
                QDir(QStringLiteral(QUELLIX_SOURCE_DIR)).relativeFilePath(it.filePath()).toStdString();
            auto note = [&](int n, qsizetype at) {
                found.emplace(n, where + ":" + std::to_string(code.left(at).count(u'\n') + 1));
            };
            for (const QRegularExpressionMatch& m : callStart.globalMatch(code)) {
                const QString name = m.captured(1);
                QStringList args;
                bool parsed = false;
                for (const Call& call : calls) {
                    if (name != QLatin1String(call.name)) {
                        continue;
                    }
                    if (!parsed) {
                        args = CallArguments(code, m.capturedEnd() - 1);
                        parsed = true;
                    }
                    if (args.size() == call.arguments) {
                        for (int n : LiteralTexts(args[call.text])) {
                            note(n, m.capturedStart());
                        }
                    }
                }
            }
            for (const QRegularExpressionMatch& m : constant.globalMatch(code)) {
                if (const int n = m.captured(1).toInt(); n < kLanguageTextCount) { // not a control id
                    note(n, m.capturedStart());
                }
            }
            for (const QRegularExpressionMatch& m : constantList.globalMatch(code)) {
                for (const QString& item : m.captured(1).split(u',', Qt::SkipEmptyParts)) {
                    note(item.trimmed().toInt(), m.capturedStart());
                }
            }
        }
    }
    for (const auto& [n, where] : found) {
        EXPECT_TRUE(used.count(n) != 0) << where << ": text " << n << " is used but not in the language files";
    }
    // A scan that finds next to nothing has lost its way, not proved the files complete.
    EXPECT_GT(found.size(), 100u);
    RecordProperty("texts", int(found.size()));
}

TEST(LanguageFiles, DefaultChoiceSelectsEnglish)
{
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(BinPath("LanSetting.ini"), CStdioFileEx::kReadFlags));
    std::u16string header, choice;
    ASSERT_TRUE(file.ReadString(header));
    ASSERT_TRUE(file.ReadString(choice));
    EXPECT_EQ(header, u"[ChangeLanguage]");
    const size_t d = FindEquals(choice);
    ASSERT_NE(d, std::u16string::npos);
    ASSERT_GE(d, 1u);
    EXPECT_EQ(Mid(choice, d + 1, 2), u"EN");
}

TEST(LanguageFiles, ProgramLoadsBothWithTheirFonts)
{
    // The shipped files as the program reads them from its data folder.
    struct Case
    {
        const char16_t* choice;
        const char16_t* face;
        int height;
        uint8_t charset;
    };
    const Case cases[] = {{u"Language=EN", u"Tahoma", 24, 1}, {u"Language=CN", kChineseUiFace, -18, 134}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.choice));
        TempFolder data;
        const std::filesystem::path config = data.Path() / "config";
        ASSERT_TRUE(std::filesystem::create_directory(config));
        for (const char* name : {"Lan_En.txt", "Lan_Tu.txt"}) {
            std::filesystem::copy_file(BinPath(name), config / name);
        }
        CStdioFileEx ini;
        ASSERT_TRUE(ini.Open(config / "LanSetting.ini", CStdioFileEx::kWriteFlags));
        ASSERT_TRUE(ini.WriteString(u"[ChangeLanguage]\n") && ini.WriteString(c.choice) && ini.WriteString(u"\n"));
        ASSERT_TRUE(ini.Close());
        g_DataFolder = FromUtf8(data.Path().string() + "/");
        g_DpiScale = 1.5f;
        EXPECT_TRUE(LoadLanguage());
        EXPECT_EQ(g_UiFontName, c.face);
        EXPECT_EQ(g_UiFontHeight, c.height);
        EXPECT_EQ(g_UiFontCharset, c.charset);
        for (int n : kUsedTexts) {
            EXPECT_FALSE(LanguageText(n).empty()) << "text " << n;
        }
    }
    g_DpiScale = 1.0f;
}

TEST(LanguageFiles, ChineseDrawnInAnInstalledFaceAtTwelvePixelsTimesTheScale)
{
    // The glyph size the Chinese texts were laid out for; a CJK glyph is one em wide.
    const QString sample = QString::fromUtf16(u"\u6309\u952E\u8BBE\u7F6E"); // text 9
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        TempFolder data;
        const std::filesystem::path config = data.Path() / "config";
        ASSERT_TRUE(std::filesystem::create_directory(config));
        std::filesystem::copy_file(BinPath("Lan_Tu.txt"), config / "Lan_Tu.txt");
        g_DataFolder = FromUtf8(data.Path().string() + "/");
        g_DpiScale = scale;
        ASSERT_TRUE(LoadLanguage());
        CFont font;
        font.CreateFont(g_UiFontHeight, QString::fromStdU16String(g_UiFontName), FW_DONTCARE, g_UiFontCharset);
        EXPECT_EQ(QFontInfo(font.Font()).family().toStdString(), "WenQuanYi Micro Hei");
        const int em = int(12.0f * scale);
        EXPECT_NEAR(QFontMetrics(font.Font()).horizontalAdvance(sample), 4 * em, 2);
    }
    g_DpiScale = 1.0f;
}

TEST(LanguageFiles, DefaultChoiceLoadsEnglish)
{
    TempFolder data;
    const std::filesystem::path config = data.Path() / "config";
    ASSERT_TRUE(std::filesystem::create_directory(config));
    for (const char* name : {"Lan_En.txt", "Lan_Tu.txt", "LanSetting.ini"}) {
        std::filesystem::copy_file(BinPath(name), config / name);
    }
    g_DataFolder = FromUtf8(data.Path().string() + "/");
    ASSERT_TRUE(LoadLanguage());
    EXPECT_EQ(LanguageText(0), u"English");
    EXPECT_EQ(g_UiFontName, u"Tahoma");
}

TEST(LanguageFiles, TextsAnOlderCopyLacksAreTheShippedEnglish)
{
    // A language file copied into the data folder by an older version is never replaced.
    TempFolder data;
    const std::filesystem::path config = data.Path() / "config";
    ASSERT_TRUE(std::filesystem::create_directory(config));
    CStdioFileEx old;
    ASSERT_TRUE(old.Open(config / "Lan_Tu.txt", CStdioFileEx::kWriteFlags));
    ASSERT_TRUE(old.WriteString(u"[Setting]\n0=\u4E2D\u6587\n"));
    ASSERT_TRUE(old.Close());
    g_DataFolder = FromUtf8(data.Path().string() + "/");
    ASSERT_TRUE(LoadLanguage());
    const LanguageFile english = Read("Lan_En.txt");
    int standIns = 0;
    for (int n = 1; n < kLanguageTextCount; ++n) {
        if (!LanguageText(n).empty()) {
            ++standIns;
            EXPECT_EQ(QString::fromStdU16String(LanguageText(n)), Text(english, n)) << "text " << n;
        }
    }
    EXPECT_GT(standIns, 0);
}

TEST(LanguageFiles, TextsFitTheirPlaces)
{
    // Widths in design units at scale 1, for the fonts Linux has in place of the program's faces:
    // DejaVu Sans for "Tahoma" (cell 16), WenQuanYi Micro Hei for the Chinese face (em 12).
    struct Place
    {
        const char* what;
        std::vector<int> texts;
        int width;
        int cell; // cell height of the English font; the Chinese em is three quarters of it
    };
    const std::vector<Place> places = {
        {"panel header, margin 10, chevron", {11, 12, 13, 14, 19, 272, 275, 285, 290}, 222, 16},
        {"section title, margin 10", {9, 10, 15, 265}, 220, 16},
        {"button 69 x 20", {1, 4, 5, 6, 7, 276}, 65, 16},
        {"macro button 65 x 23", {200, 201, 202, 203, 204}, 61, 16},
        {"wide button", {8}, 220, 16},
        {"list row 160",
         {20, 21, 22, 23, 24, 26, 27, 28, 29,  33,  34,  39,  40,  41,  42,  45, 46, 47,
          48, 49, 50, 51, 52, 53, 54, 60, 61,  62,  63,  64,  65,  66,  67,  68, 75, 76,
          77, 78, 79, 80, 90, 91, 92, 93, 245, 246, 247, 248, 249, 250, 251, 252},
         150,
         16},
        {"list row with sub-list arrow", {25, 30, 31, 32, 36}, 136, 16},
        {"lighting row 187", {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, 177, 16},
        {"insert row 116", {20, 21, 22, 205, 206, 207, 208, 209, 210}, 108, 16},
        {"button combo, drop-down part", {20, 21, 22, 23, 24, 27, 33, 34, 42}, 132, 16},
        {"profile name", {85, 86, 87, 88, 89}, 220, 16},
        {"battery legend", {16, 17, 18}, 140, 16},
        {"lighting label 90", {120, 121, 123}, 90, 16},
        {"label 200-210", {122, 130, 131, 132, 133, 134, 135, 268, 274, 284, 171}, 200, 16},
        {"second value label", {172}, 179, 16},
        {"fixed delay caption", {189}, 95, 16},
        {"macro pane titles, insert", {191, 192, 197}, 100, 16},
        {"macro manager captions", {193, 194, 195, 196}, 138, 16},
        {"record button beside its dot", {198, 199}, 66, 16},
        {"lift-off captions", {270, 271}, 47, 16},
        {"sensor captions", {286, 287, 288}, 100, 16},
        {"rate caption", {261, 262, 263, 264}, 85, 16},
        {"pointer settings button, margin 50", {260}, 160, 16},
        {"dialog title 210, font 18", {144, 170, 180, 220, 221, 273}, 210, 18},
        {"dialog title 290", {222, 223, 224, 225, 238, 239, 243}, 290, 16},
        {"dialog title 410", {141}, 410, 16},
        {"progress caption, font 18", {146}, 154, 18},
        {"message box line",
         {145, 147, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 164,
          174, 175, 176, 232, 233, 234, 235, 236, 237, 241, 242, 257, 291, 315},
         309,
         16},
        {"pairing button, font 20", {277, 278, 279, 280, 281, 282}, 100, 20},
        {"prompt, font 18", {289}, 350, 18}};
    const QString latin = QStringLiteral("DejaVu Sans");
    const QString chinese = QStringLiteral("WenQuanYi Micro Hei");
    const QStringList families = QFontDatabase::families();
    if (!families.contains(latin) || !families.contains(chinese)) {
        GTEST_SKIP() << "the program's fonts (fonts-dejavu-core, fonts-wqy-microhei) are not installed";
    }
    const LanguageFile english = Read("Lan_En.txt");
    const LanguageFile simplified = Read("Lan_Tu.txt");
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        const QFontMetrics latinMetrics(CellFont(latin, place.cell));
        QFont chineseFont(chinese);
        chineseFont.setPixelSize(place.cell * 3 / 4); // the Chinese face is sized by its em
        const QFontMetrics chineseMetrics(chineseFont);
        for (int n : place.texts) {
            const QString en = Text(english, n);
            const QString zh = Text(simplified, n);
            EXPECT_LE(latinMetrics.horizontalAdvance(en), place.width) << n << " \"" << en.toStdString() << "\"";
            EXPECT_LE(chineseMetrics.horizontalAdvance(zh), place.width) << n << " \"" << zh.toStdString() << "\"";
        }
    }
    // Texts joined with numbers.
    const QFontMetrics metrics(CellFont(latin, 16));
    EXPECT_LE(metrics.horizontalAdvance(Text(english, 266) + QStringLiteral("30") + Text(english, 267)), 230);
    EXPECT_LE(metrics.horizontalAdvance(Text(english, 269) + QStringLiteral("30") + Text(english, 267)), 230);
    EXPECT_LE(metrics.horizontalAdvance(Text(english, 36) + QStringLiteral("-1200")), 132);
    EXPECT_LE(metrics.horizontalAdvance(Text(english, 3) + QStringLiteral(":1.1")), 210);
}
