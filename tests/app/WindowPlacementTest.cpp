/*
 * Checks where the main window lands for a given screen, which folder serves as the program
 * folder, and which language files are copied into the user's configuration. The placement cases
 * feed the scale from UiScaleForScreen into MainWindowRect, so an error in the scale shows up in
 * the rectangle too. The folder and copy tests build small trees in temporary folders and compare
 * the results with paths and file contents.
 */
#include "app/WindowPlacement.h"

#include "../settings/TempFolder.h"
#include "RectPrinter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

struct ScreenCase
{
    const char* name;
    int width;
    int height;
    float scale;
    CRect window;
};

// googletest finds this overload by argument lookup and prints the case name on a failure, instead
// of a dump of the struct's bytes.
void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlacementTest : public ::testing::TestWithParam<ScreenCase>
{};

TEST_P(PlacementTest, ScaleAndRectangle)
{
    const ScreenCase& c = GetParam();
    const float scale = UiScaleForScreen(c.width, c.height);
    EXPECT_FLOAT_EQ(scale, c.scale);
    EXPECT_EQ(MainWindowRect(0, 0, c.width, c.height, scale), c.window);
}

INSTANTIATE_TEST_SUITE_P(
    All, PlacementTest,
    ::testing::Values(ScreenCase{"wideButLow", 2560, 1400, 1.5f, {434, 145, 434 + 1690, 145 + 1110}},
                      ScreenCase{"fullHd", 1920, 1050, 1.0f, {396, 155, 396 + 1127, 155 + 740}},
                      ScreenCase{"justAboveDouble", 2401, 1601, 2.0f, {73, 60, 73 + 2254, 60 + 1480}},
                      ScreenCase{"exactlyDoubleLimit", 2400, 1601, 1.5f, {354, 245, 354 + 1690, 245 + 1110}},
                      ScreenCase{"smallerThanTheWindow", 1024, 600, 1.0f, {0, 0, 1127, 740}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementTest, AreaOffsetMovesTheWindow)
{
    // The area's origin is added to the centred position of the fullHd case: 396 + 100 = 496 and
    // 155 + 30 = 185, with the size unchanged.
    EXPECT_EQ(MainWindowRect(100, 30, 1920, 1050, 1.0f), CRect(496, 185, 496 + 1127, 185 + 740));
}

void Touch(const std::filesystem::path& path, const std::string& text)
{
    // An ofstream creates a file but no folders, so the parent must exist first.
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on file
    // before the next call reads it.
    std::ofstream(path) << text;
}

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path);
    // The empty braces make the end iterator. Stream buffer iterators keep whitespace, and a file
    // that cannot be opened reads as an empty string, which fails the comparisons here.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QString Q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

TEST(ProgramFolderTest, BuildTreeOrInstalledShare)
{
    TempFolder root;
    std::filesystem::create_directories(root.Path() / "build" / "skins");
    EXPECT_EQ(ProgramFolder(Q(root.Path() / "build")), Q(root.Path() / "build") + '/');
    std::filesystem::create_directories(root.Path() / "usr" / "bin");
    std::filesystem::create_directories(root.Path() / "usr" / "share" / "quellix" / "skins");
    // There is no skins folder beside usr/bin, so the share folder next to it is taken; the
    // expected path has no ".." left in it.
    EXPECT_EQ(ProgramFolder(Q(root.Path() / "usr" / "bin")), Q(root.Path() / "usr" / "share" / "quellix") + '/');
    // Neither: the executable's folder.
    EXPECT_EQ(ProgramFolder(Q(root.Path())), Q(root.Path()) + '/');
}

TEST(LanguageCopyTest, CopiesOnlyWhatIsMissing)
{
    TempFolder program;
    TempFolder data;
    Touch(program.Path() / "Lan_En.txt", "english");
    Touch(program.Path() / "Lan_Tu.txt", "other");
    Touch(program.Path() / "LanSetting.ini", "choice");
    Touch(data.Path() / "config" / "LanSetting.ini", "mine");

    // Three sources exist but LanSetting.ini is already in the target, so two are copied. The
    // differing texts "choice" and "mine" would reveal an overwrite.
    EXPECT_EQ(CopyDefaultLanguageFiles(Q(program.Path()), Q(data.Path())), 2);
    EXPECT_EQ(Read(data.Path() / "config" / "Lan_En.txt"), "english");
    EXPECT_EQ(Read(data.Path() / "config" / "Lan_Tu.txt"), "other");
    EXPECT_EQ(Read(data.Path() / "config" / "LanSetting.ini"), "mine");
    EXPECT_EQ(CopyDefaultLanguageFiles(Q(program.Path()), Q(data.Path())), 0);
}

TEST(LanguageCopyTest, MissingSourcesCopyNothing)
{
    TempFolder program;
    TempFolder data;
    // Made beforehand because is_empty throws when the folder does not exist.
    std::filesystem::create_directories(data.Path() / "config");
    EXPECT_EQ(CopyDefaultLanguageFiles(Q(program.Path()), Q(data.Path())), 0);
    EXPECT_TRUE(std::filesystem::is_empty(data.Path() / "config"));
}

} // namespace
