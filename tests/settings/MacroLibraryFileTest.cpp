/*
 * Checks that a macro library survives the trip to its UTF-16 text file and back, and that damaged
 * files, failed writes and exhausted key indices are handled. Most tests fill one library, write
 * it into a temporary folder, read it into a second one and compare the two through Contents,
 * which flattens a library into a list of strings. Golden fixtures pin the format itself, so a
 * mistake that writer and reader share still shows. The selection comes back through the global
 * g_ImportedSelectLocation, which SetUp presets before each test.
 */
#include "settings/MacroLibraryFile.h"

#include "settings/Globals.h"
#include "settings/TextParse.h"
#include "tests/settings/FileBytes.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Loc = MacroItemLocation;

// Fixtures are kept as UTF-8 text so they can be read and diffed; the program's files are UTF-16.
std::string FixtureAsUtf16(const std::string& name)
{
    return Utf16Bytes(FromUtf8(ReadBytes(std::filesystem::path(QUELLIX_TEST_DATA) / name)));
}

// The library's file functions take UTF-16 paths, while the tests build theirs with
// std::filesystem.
std::u16string PathText(const std::filesystem::path& path)
{
    return FromUtf8(path.string());
}

// Calls `visit(item, where)` for every used slot, `where` being "stage/i/j/k".
template <typename Visit> void ForEachUsed(const MacroLibrary& lib, Visit visit)
{
    // Joins the stage and its indices with slashes, so at({2, 0, 1, 4}) gives "2/0/1/4"; the first
    // part gets no slash because the string is still empty then.
    const auto at = [](std::initializer_list<int> parts) {
        std::string where;
        for (int part : parts) {
            where += (where.empty() ? "" : "/") + std::to_string(part);
        }
        return where;
    };
    // The walk is depth first: a slot comes before its children, and those before the next
    // sibling. It goes into every list even when the parent slot is free, so a macro stored
    // without parent folders is visited too. ExpectSameLibrary relies on this order being the same
    // for two libraries with the same used slots.
    for (int i = 0; i < MacroLibrary::kSlots; ++i) {
        if (lib.stage0[i].IsUsed()) {
            visit(lib.stage0[i], at({0, i}));
        }
        for (int j = 0; j < MacroLibrary::kSlots; ++j) {
            if (lib.stage1[i][j].IsUsed()) {
                visit(lib.stage1[i][j], at({1, i, j}));
            }
            for (int k = 0; k < MacroLibrary::kSlots; ++k) {
                if (lib.stage2[i][j][k].IsUsed()) {
                    visit(lib.stage2[i][j][k], at({2, i, j, k}));
                }
            }
        }
    }
}

// "stage/i/j/k name" for every used slot, folders marked with a trailing '/'.
std::vector<std::string> Contents(const MacroLibrary& lib)
{
    std::vector<std::string> out;
    // A folder "Games" in the first root slot becomes "0/0 Games/", and a macro "Reload" inside it
    // becomes "1/0/0 Reload".
    ForEachUsed(lib, [&out](const MacroItem& item, const std::string& where) {
        out.push_back(where + " " + ToUtf8(item.name) + (item.isFolder ? "/" : ""));
    });
    return out;
}

// Builds a key step: a press by default, a release when asked for. The last two bytes stay zero.
MacroAction Key(uint8_t vk, bool release = false)
{
    return MacroAction::FromBytes(vk, release ? MacroAction::kRelease : 0x00, 0x00, 0x00);
}

// Gives each test its own folder and two new libraries. By habit m_library is the one written and
// m_read the one read into, though some tests swap them to read a rewritten file.
class MacroLibraryFileTest : public ::testing::Test
{
protected:
    // No test here writes slot 33 as its selection. If it is still there afterwards, the call left
    // the global alone; if it is Loc::None(), the call reset it.
    void SetUp() override { g_ImportedSelectLocation = Loc::AtStage0(33); }

    // Copies a fixture into the test's folder as UTF-16 and returns the path of the copy. Tests
    // may then overwrite it or change its permissions without touching the test data.
    std::filesystem::path Place(const std::string& fixture)
    {
        const auto path = m_folder.Path() / fixture;
        WriteBytes(path, FixtureAsUtf16(fixture));
        return path;
    }

    TempFolder m_folder;
    std::unique_ptr<MacroLibrary> m_library = std::make_unique<MacroLibrary>();
    std::unique_ptr<MacroLibrary> m_read = std::make_unique<MacroLibrary>();
};

// A library with folders and macros on all three levels, odd fields and gaps.
void BuildFullLibrary(MacroLibrary& lib)
{
    lib.AddFolderAtRoot(u"Games");
    lib.ItemAt(Loc::AtStage0(0))->isOpen = 1;
    lib.AddFolderInFolder(u"Shooter", 0);
    // The name holds a character of one UTF-16 unit and one that needs a surrogate pair, so both
    // kinds pass through the file. The macro lands in stage2[0][0][0], which the round trip test
    // later uses as its selection.
    const Loc deep = lib.AddMacroInSubfolder(u"Reload \u4E2D\U0001F600", 0, 0);
    MacroKey& macro = *lib.ItemAt(deep)->macro;
    macro.InsertAction(0, Key(0x52));
    macro.InsertAction(1, MacroAction::FromBytes(MacroAction::kDelay, 0x00, 0x0F, 0xFF));
    macro.InsertAction(2, Key(0x52, true));
    // 0xF6 is 246, and as a signed byte that is 246 - 256 = -10.
    macro.InsertAction(3, MacroAction::FromBytes(MacroAction::kMoveX, 0, 0, 0xF6)); // -10
    // Slot 249 is the last of the 250 a macro has, so the writer has to cover the whole array and
    // not stop at the step count.
    macro.SetAction(249, MacroAction(0xDEADBEEF));                                  // beyond the count, kept as it is
    macro.loopType = 4;
    macro.loopNum = 255;
    // Three of the four steps are no delays: press, release and move. The read fails when the
    // stated number disagrees with the steps, so this must be changed together with the steps
    // above.
    macro.commandActionNum = 3;
    // '=' and ';' also separate the numbers in a location line, so a name that holds them must not
    // be cut there.
    lib.AddMacroInFolder(u"Spray=fast;", 0);
    // This lands in stage0[1], the slot whose open flag the round trip test sets. The leading tab
    // belongs to the name and must come back.
    lib.AddMacroAtRoot(u"\tTabbed");
    lib.AddFolderAtRoot(u"Empty");
    // The very last slot of the tree, set directly with no folders above it. Its inner name
    // differs from the slot's name on purpose, to show which of the two the file keeps.
    lib.SetMacroItem(Loc::AtStage2(59, 59, 59), u"corner", std::make_unique<MacroKey>(u"other name inside"));
    lib.ItemAt(Loc::AtStage2(59, 59, 59))->macro->keyIndex = 4000;
    // One above the highest index in use, 4000, so the read has no reason to raise it and the
    // number must come back unchanged.
    lib.nextMacroKeyIndex = 4001;
}

// Every used slot of `written` came back in `read` with all its fields; the macro's own name is
// not in the file, so it comes back as the slot's name, and a macro slot's open flag as 0.
void ExpectSameLibrary(const MacroLibrary& written, const MacroLibrary& read)
{
    // The pairing below goes by position, so it needs equal lists of used slots. ASSERT leaves
    // only this helper when they differ; the calling test goes on.
    ASSERT_EQ(Contents(written), Contents(read));
    EXPECT_EQ(written.nextMacroKeyIndex, read.nextMacroKeyIndex);
    std::vector<const MacroItem*> readItems;
    // The pointers refer to slots inside `read`, which must not change while they are in use.
    ForEachUsed(read, [&readItems](const MacroItem& item, const std::string&) { readItems.push_back(&item); });
    size_t n = 0;
    ForEachUsed(written, [&](const MacroItem& x, const std::string& where) {
        SCOPED_TRACE(where);
        // The n-th used slot of one library is matched with the n-th of the other, which is sound
        // because both walks follow the same order and the contents were found equal.
        const MacroItem& y = *readItems[n++];
        EXPECT_EQ(x.isFolder, y.isFolder);
        EXPECT_EQ(x.macro ? 0 : x.isOpen, y.isOpen);
        // Has to be an ASSERT: it leaves the lambda before y.macro is dereferenced when only one
        // side has a macro.
        ASSERT_EQ(x.macro == nullptr, y.macro == nullptr);
        if (x.macro) {
            // Works on a copy, so that only the name is exchanged and all else that MacroKey's
            // comparison covers is still checked.
            MacroKey expected = *x.macro;
            expected.name = x.name;
            EXPECT_TRUE(expected == *y.macro);
        }
    });
}

} // namespace

// Compares the written bytes with the fixture, so a change in line order, spelling or encoding
// fails here even if the reader would accept it.
TEST_F(MacroLibraryFileTest, WritesTheGoldenFile)
{
    m_library->AddFolderAtRoot(u"Games");
    m_library->ItemAt(Loc::AtStage0(0))->isOpen = 1;
    MacroKey& macro = *m_library->ItemAt(m_library->AddMacroInFolder(u"Reload", 0))->macro;
    macro.InsertAction(0, Key(0x52));
    macro.InsertAction(1, MacroAction::FromBytes(MacroAction::kDelay, 0x00, 0x00, 0x32));
    macro.InsertAction(2, Key(0x52, true));
    macro.loopNum = 3;
    // The press and the release count, the delay between them does not.
    macro.commandActionNum = 2;

    const auto path = m_folder.Path() / "MacroLibraryFile.mlf";
    ASSERT_TRUE(WriteMacroLibraryFile(PathText(path), *m_library, Loc::None()));
    EXPECT_TRUE(SameBytes(ReadBytes(path), FixtureAsUtf16("MacroGoldenFolderWithMacro.txt")));
}

// Reads the same fixture without the writer taking part, and checks the values it should hold one
// by one.
TEST_F(MacroLibraryFileTest, ReadsTheGoldenFile)
{
    ASSERT_TRUE(ReadMacroLibraryFile(PathText(Place("MacroGoldenFolderWithMacro.txt")), *m_read));
    EXPECT_EQ(Contents(*m_read), (std::vector<std::string>{"0/0 Games/", "1/0/0 Reload"}));
    // The only macro has index 1, so the next free one is 2.
    EXPECT_EQ(m_read->nextMacroKeyIndex, 2);
    EXPECT_EQ(m_read->stage0[0].isOpen, 1);
    const MacroKey& macro = *m_read->stage1[0][0].macro;
    EXPECT_EQ(macro.keyIndex, 1);
    EXPECT_EQ(macro.loopNum, 3);
    EXPECT_EQ(macro.actionCount, 3);
    EXPECT_EQ(macro.commandActionNum, 2);
    // The literal 3 stands where the writing test uses kDelay, so the value stored in files is
    // pinned apart from the constant.
    EXPECT_EQ(macro.GetAction(1), MacroAction::FromBytes(3, 0, 0, 0x32));
    EXPECT_EQ(macro.GetAction(2), Key(0x52, true));
    // The fixture holds no selection, and that has to replace the value from SetUp.
    EXPECT_EQ(g_ImportedSelectLocation, Loc::None());
}

TEST_F(MacroLibraryFileTest, RoundTripKeepsEverythingButOpenFlagsOfMacros)
{
    BuildFullLibrary(*m_library);
    m_library->stage0[1].isOpen = 1; // a macro slot's flag is not kept
    const auto path = m_folder.Path() / "lib.mlf";
    const Loc selection = Loc::AtStage2(0, 0, 0);
    ASSERT_TRUE(WriteMacroLibraryFile(PathText(path), *m_library, selection));
    ASSERT_TRUE(ReadMacroLibraryFile(PathText(path), *m_read));
    ExpectSameLibrary(*m_library, *m_read);
    EXPECT_EQ(m_read->stage0[1].isOpen, 0);
    EXPECT_EQ(m_read->stage2[59][59][59].macro->name, u"corner"); // the slot's name names the macro
    EXPECT_EQ(g_ImportedSelectLocation, selection);

    // Written again, the file is the same but for that flag.
    m_library->stage0[1].isOpen = 0;
    ASSERT_TRUE(WriteMacroLibraryFile(PathText(path), *m_library, selection));
    const auto again = m_folder.Path() / "again.mlf";
    // Writing what was read must give the same bytes as writing the source library. This also
    // covers what ExpectSameLibrary does not compare, such as the order of the lines.
    ASSERT_TRUE(WriteMacroLibraryFile(PathText(again), *m_read, selection));
    EXPECT_TRUE(SameBytes(ReadBytes(again), ReadBytes(path)));
}

TEST_F(MacroLibraryFileTest, ReadReplacesWhatTheLibraryHeld)
{
    BuildFullLibrary(*m_read);
    // Root slots 3 to 39 are free here, so clearing must not stop at the first free slot.
    m_read->SetFolderItem(Loc::AtStage0(40), u"after a gap", 0);
    ASSERT_TRUE(ReadMacroLibraryFile(PathText(Place("MacroHeaderOnly.txt")), *m_read));
    EXPECT_TRUE(Contents(*m_read).empty());
    // The 17 comes from the file and replaces 4001 although it is smaller; with no macros in the
    // file there is nothing to raise it above.
    EXPECT_EQ(m_read->nextMacroKeyIndex, 17);
}

// The next key index a file gives is raised above every macro's in it, so a new macro never
// shares an index (buttons bind macros by it); that raised value is what is written back.
struct NextKeyIndexCase
{
    const char* name;
    int32_t fileNext;
    // One macro is made for each entry, in root slots 0, 1, 2 and so on.
    std::vector<int32_t> keyIndices;
    int32_t expected; // INT32_MAX: none left, adds fail
};

// gtest finds this function by its name and signature and uses it to show the parameter in its
// messages.
void PrintTo(const NextKeyIndexCase& c, std::ostream* os)
{
    *os << c.name;
}

class NextKeyIndexTest : public MacroLibraryFileTest, public ::testing::WithParamInterface<NextKeyIndexCase>
{};

// Takes the index through a write, a read, a second write and an add. For belowTheHighest the
// stated number is 2 and the macros use 1, 9 and 4, so the read gives 9 + 1 = 10 and the added
// macro must get an unused index.
TEST_P(NextKeyIndexTest, NeverReusesAKeyIndex)
{
    const NextKeyIndexCase& c = GetParam();
    for (size_t n = 0; n < c.keyIndices.size(); ++n) {
        const Loc at = Loc::AtStage0(static_cast<int32_t>(n));
        m_library->SetMacroItem(at, u"m" + ToDecimal(static_cast<int32_t>(n)), std::make_unique<MacroKey>(u"m"));
        m_library->ItemAt(at)->macro->keyIndex = c.keyIndices[n];
    }
    m_library->nextMacroKeyIndex = c.fileNext;
    const auto path = m_folder.Path() / "lib.mlf";
    ASSERT_TRUE(WriteMacroLibraryFile(PathText(path), *m_library, Loc::None()));
    // The zeroEmpty case expects 1, so a read that let this old value take part would fail there.
    m_read->nextMacroKeyIndex = 5; // left from an earlier file
    ASSERT_TRUE(ReadMacroLibraryFile(PathText(path), *m_read));
    EXPECT_EQ(m_read->nextMacroKeyIndex, c.expected);
    const auto again = m_folder.Path() / "again.mlf";
    ASSERT_TRUE(WriteMacroLibraryFile(PathText(again), *m_read, Loc::None()));
    // Position 0 means that the file begins with these bytes: the header and the raised index come
    // before all else.
    EXPECT_EQ(ReadBytes(again).find(Utf16Bytes(u"[MacroLibrary]\nMacroKeyIndex=" + ToDecimal(c.expected) + u"\n")), 0u);

    const Loc added = m_read->AddMacroAtRoot(u"new");
    // INT32_MAX is a stop mark and is not handed out itself, so the add has to be refused.
    if (c.expected == INT32_MAX) {
        EXPECT_EQ(added, Loc::None());
    } else {
        ASSERT_NE(added, Loc::None());
        const int32_t key = m_read->ItemAt(added)->macro->keyIndex;
        EXPECT_GT(key, 0);
        EXPECT_EQ(std::count(c.keyIndices.begin(), c.keyIndices.end(), key), 0);
    }
}

// The last two cases are the edge. With INT32_MAX - 1 in use the next index becomes INT32_MAX;
// with INT32_MAX in use adding one would overflow, so it stays at INT32_MAX.
INSTANTIATE_TEST_SUITE_P(All, NextKeyIndexTest,
                         ::testing::Values(NextKeyIndexCase{"kept", 20, {3, 7}, 20},
                                           NextKeyIndexCase{"zeroEmpty", 0, {}, 1}, NextKeyIndexCase{"zero", 0, {4}, 5},
                                           NextKeyIndexCase{"negative", -5, {3}, 4},
                                           NextKeyIndexCase{"equalToOneInUse", 7, {7}, 8},
                                           NextKeyIndexCase{"belowTheHighest", 2, {1, 9, 4}, 10},
                                           NextKeyIndexCase{"highestIsTheLastIndex", 1, {INT32_MAX - 1}, INT32_MAX},
                                           NextKeyIndexCase{"highestIsMax", 1, {INT32_MAX}, INT32_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed open must be noticed before the library is cleared, since a full library has to come
// through unchanged. The selection is reset all the same.
TEST_F(MacroLibraryFileTest, MissingFileLeavesTheLibraryAlone)
{
    BuildFullLibrary(*m_read);
    const std::vector<std::string> before = Contents(*m_read);
    EXPECT_FALSE(ReadMacroLibraryFile(PathText(m_folder.Path() / "none.mbf"), *m_read));
    EXPECT_EQ(Contents(*m_read), before);
    EXPECT_EQ(g_ImportedSelectLocation, Loc::None()); // no stale selection of an earlier import
}

TEST_F(MacroLibraryFileTest, LoadAndSaveUseTheDataFolder)
{
    // The write does not create missing folders, as FailedWriteKeepsTheOldFile shows, so config
    // has to exist first.
    std::filesystem::create_directories(m_folder.Path() / "config");
    const std::u16string saved = g_DataFolder;
    // The file path is made by plain joining, so the data folder must end in a slash.
    g_DataFolder = PathText(m_folder.Path()) + u"/";
    EXPECT_EQ(MacroLibraryFilePath(), g_DataFolder + u"config/MacroLibraryFile.mlf");

    g_MacroLibrary.DeleteAll();
    BuildFullLibrary(g_MacroLibrary);
    ASSERT_TRUE(WriteMacroLibraryFile(MacroLibraryFilePath(), Loc::AtStage0(1)));
    // Emptied between save and load, so that what is compared below can only come from the file.
    g_MacroLibrary.DeleteAll();
    ASSERT_TRUE(LoadMacroLibrary());
    BuildFullLibrary(*m_library);
    ExpectSameLibrary(*m_library, g_MacroLibrary);
    // The file was written with root slot 1 as its selection, yet the value from SetUp must still
    // stand.
    EXPECT_EQ(g_ImportedSelectLocation, Loc::AtStage0(33)); // the load keeps no selection

    g_MacroLibrary.DeleteAll();
    g_DataFolder = saved;
}

// Makes the write fail in three ways: a missing folder, no room for the data and a read-only
// target. Each must return false, and in the last two the earlier content has to stay byte for
// byte.
TEST_F(MacroLibraryFileTest, FailedWriteKeepsTheOldFile)
{
    BuildFullLibrary(*m_library);
    EXPECT_FALSE(WriteMacroLibraryFile(PathText(m_folder.Path() / "no folder" / "lib.mlf"), *m_library, Loc::None()));

    const auto path = Place("MacroGoldenFolderWithMacro.txt");
    {
        // The limit object is destroyed at the closing brace, before the checks and the next write
        // run.
        FileSizeLimit full(64); // fails even for root
        EXPECT_FALSE(WriteMacroLibraryFile(PathText(path), *m_library, Loc::None()));
    }
    EXPECT_TRUE(SameBytes(ReadBytes(path), FixtureAsUtf16("MacroGoldenFolderWithMacro.txt")));
    // The old file must be the only entry, so a failed write may not leave a partial or temporary
    // file beside it.
    EXPECT_EQ(FolderNames(m_folder.Path()), std::vector<std::string>{path.filename().string()});

    // A read-only file is kept, as root too: the save looks at the mode bits.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteMacroLibraryFile(PathText(path), *m_library, Loc::None()));
    EXPECT_TRUE(SameBytes(ReadBytes(path), FixtureAsUtf16("MacroGoldenFolderWithMacro.txt")));
}

// The format is made of lines, so a line feed inside a name would end the name early. It comes
// back as a space, and the macro after it keeps its slot.
TEST_F(MacroLibraryFileTest, LineFeedInANameCannotSplitTheFile)
{
    m_library->AddMacroAtRoot(u"two\nlines");
    m_library->AddMacroAtRoot(u"after");
    const auto path = m_folder.Path() / "lib.mlf";
    ASSERT_TRUE(WriteMacroLibraryFile(PathText(path), *m_library, Loc::None()));
    ASSERT_TRUE(ReadMacroLibraryFile(PathText(path), *m_read));
    EXPECT_EQ(Contents(*m_read), (std::vector<std::string>{"0/0 two lines", "0/1 after"}));
}

struct DamagedCase
{
    const char* name;
    const char* fixture;
    // The expected return value. It says nothing on its own about how much was kept: a false read
    // can leave macros behind, and a true one can have skipped some.
    bool ok;
    std::vector<std::string> survivors;
};

class MacroLibraryDamagedFileTest : public MacroLibraryFileTest, public ::testing::WithParamInterface<DamagedCase>
{};

// The first read may fail, but the rewritten file must read without complaint in every case. The
// libraries swap roles for that second read, so m_library is the target.
TEST_P(MacroLibraryDamagedFileTest, KeepsWhatCanBeRead)
{
    const DamagedCase& c = GetParam();
    EXPECT_EQ(ReadMacroLibraryFile(PathText(Place(c.fixture)), *m_read), c.ok);
    EXPECT_EQ(Contents(*m_read), c.survivors);
    // Whatever survived writes out and reads back the same.
    const auto path = m_folder.Path() / "rewritten.mlf";
    ASSERT_TRUE(WriteMacroLibraryFile(PathText(path), *m_read, Loc::None()));
    EXPECT_TRUE(ReadMacroLibraryFile(PathText(path), *m_library));
    EXPECT_EQ(Contents(*m_library), c.survivors);
}

// Index 60 is one past the last slot, 59; such an item is dropped and the read still returns true.
// In sameSlotTwice the later entry wins, and in locationLineDecides the slot comes from the
// location line, so the macro ends up in slot 3 with nothing before it.
INSTANTIATE_TEST_SUITE_P(
    All, MacroLibraryDamagedFileTest,
    ::testing::Values(DamagedCase{"headerOnly", "MacroHeaderOnly.txt", true, {}},
                      DamagedCase{"slotIndex60", "MacroSlotIndex60.txt", true, {"0/0 A", "0/1 F/", "1/1/0 B"}},
                      DamagedCase{"negativeIndex", "MacroNegativeIndex.txt", true, {"0/0 A", "0/1 B"}},
                      DamagedCase{"stage7", "MacroStage7.txt", true, {"0/0 A"}},
                      DamagedCase{"actionCount300", "MacroActionCount300.txt", false, {"0/0 A"}},
                      DamagedCase{"cutActionLine", "MacroCutActionLine.txt", false, {"0/0 A"}},
                      DamagedCase{"cutInsideBlock", "MacroCutInsideBlock.txt", false, {"0/0 A"}},
                      DamagedCase{"emptyName", "MacroEmptyName.txt", false, {"0/0 A"}},
                      DamagedCase{"selectionThreeEquals", "MacroSelectionThreeEquals.txt", false, {}},
                      DamagedCase{"selectionOutOfRange", "MacroSelectionOutOfRange.txt", true, {"0/0 A"}},
                      DamagedCase{"locationLineDecides", "MacroLocationLineDecides.txt", true, {"0/3 Moved"}},
                      DamagedCase{"sameSlotTwice", "MacroSameSlotTwice.txt", true, {"0/0 Second/"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MacroLibraryFileTest, ActionCountsAreLimitedAndCommandCountsRecomputed)
{
    EXPECT_FALSE(ReadMacroLibraryFile(PathText(Place("MacroActionCount300.txt")), *m_read));
    const MacroKey& full = *m_read->stage0[0].macro;
    // The file's 300 is cut to the 250 slots a macro has. With a delay at every other step, 250 /
    // 2 = 125 steps are left to count.
    EXPECT_EQ(full.actionCount, 250);
    EXPECT_EQ(full.commandActionNum, 125); // every other step is a delay; the file said 200
    EXPECT_TRUE(full.GetAction(249).IsDelay());

    // This read replaces what m_read holds, so `full` must not be used from here on.
    EXPECT_FALSE(ReadMacroLibraryFile(PathText(Place("MacroActionCountNegative.txt")), *m_read));
    const MacroKey& none = *m_read->stage0[0].macro;
    EXPECT_EQ(none.actionCount, 0);
    EXPECT_EQ(none.commandActionNum, 0);
    EXPECT_EQ(none.GetAction(0), Key(0x41)); // the slots are kept as the file holds them
}

// One edit to a written file. Where `from` and `to` are equal, the file stays as written and the
// steps themselves decide the result.
struct CountCase
{
    const char* name;
    int keySteps;     // the middle macro: key steps, each followed by a 1 ms delay while there is room
    const char* from; // and one line of its block changed from this ...
    const char* to;   // ... to this
    bool ok;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class MacroCountTest : public MacroLibraryFileTest, public ::testing::WithParamInterface<CountCase>
{};

// Writes macros A, B and C, changes one line in B's block and reads the file again. B must be kept
// with counts that match its steps, and C must still be reached.
TEST_P(MacroCountTest, CountsThatDisagreeWithTheStepsMakeTheReadFail)
{
    const CountCase& c = GetParam();
    m_library->AddMacroAtRoot(u"A");
    MacroKey& middle = *m_library->ItemAt(m_library->AddMacroAtRoot(u"B"))->macro;
    for (int i = 0; i < c.keySteps; ++i) {
        // Index 250 lies past the last slot, and the loop relies on it to append. Presses and
        // releases alternate with i.
        middle.InsertAction(250, Key(0x41, i % 2 != 0));
        // A delay goes in only if the keys still to come fit after it. With 3 keys that gives 6
        // steps; with 125 keys each gets its delay, 250 in all; with 126 keys the last two go
        // without, so 126 + 124 = 250.
        if (middle.actionCount + c.keySteps - i <= MacroKey::kMaxActions) { // room left for the other keys
            middle.InsertAction(250, MacroAction::FromBytes(MacroAction::kDelay, 0, 0, 1));
        }
    }
    // Set by hand so that the written count is right and the edit below is the only thing that can
    // disagree.
    middle.commandActionNum = uint8_t(middle.CountCommandActions());
    m_library->AddMacroAtRoot(u"C");
    const auto path = m_folder.Path() / "counts.mkf";
    ASSERT_TRUE(WriteMacroLibraryFile(PathText(path), *m_library, Loc::AtStage0(1)));
    const std::string bytes = ReadBytes(path); // UTF-16LE after a 2-byte mark
    std::u16string text;
    // Starts behind the mark and joins two bytes at a time, low byte first: 0x41 0x00 becomes 'A'.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text.push_back(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    }
    const std::u16string from = FromUtf8(c.from);
    const size_t block = text.find(u"MacroItemName=B");
    // The search begins at B's block, so a matching line in A's block is not changed instead. If
    // the block is missing, the search from npos finds nothing either and the ASSERT catches both.
    const size_t at = text.find(from, block);
    ASSERT_NE(at, std::u16string::npos) << c.name;
    text.replace(at, from.size(), FromUtf8(c.to));
    WriteBytes(path, Utf16Bytes(text));

    EXPECT_EQ(ReadMacroLibraryFile(PathText(path), *m_read), c.ok) << c.name;
    EXPECT_EQ(Contents(*m_read), (std::vector<std::string>{"0/0 A", "0/1 B", "0/2 C"})) << "the read goes on";
    const MacroKey& read = *m_read->stage0[1].macro;
    EXPECT_EQ(read.commandActionNum, read.CountCommandActions()) << "kept with counts that fit its steps";
    // The limit matters for keysOver125: its 126 key steps exceed what may be kept, though its
    // step count of 250 is within range.
    EXPECT_LE(read.commandActionNum, 125);
    // What was kept writes out and reads back without a fault.
    ASSERT_TRUE(WriteMacroLibraryFile(PathText(path), *m_read, Loc::None()));
    EXPECT_TRUE(ReadMacroLibraryFile(PathText(path), *m_library));
}

INSTANTIATE_TEST_SUITE_P(
    All, MacroCountTest,
    ::testing::Values(CountCase{"countsAgree", 3, "MacroActionNum=6\n", "MacroActionNum=6\n", true},
                      CountCase{"commandCountTooHigh", 3, "MacroCommandActionNum=3", "MacroCommandActionNum=4", false},
                      CountCase{"commandCountTooLow", 3, "MacroCommandActionNum=3", "MacroCommandActionNum=2", false},
                      CountCase{"stepCountPastTheSteps", 3, "MacroActionNum=6", "MacroActionNum=7", false},
                      CountCase{"stepCountOver250", 125, "MacroActionNum=250", "MacroActionNum=300", false},
                      CountCase{"negativeStepCount", 3, "MacroActionNum=6", "MacroActionNum=-1", false},
                      CountCase{"keysOver125", 126, "MacroActionNum=250", "MacroActionNum=250", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A selection outside the tree does not fail the read; it counts as no selection.
TEST_F(MacroLibraryFileTest, SelectionLineIsRangeChecked)
{
    ASSERT_TRUE(ReadMacroLibraryFile(PathText(Place("MacroSelectionOutOfRange.txt")), *m_read));
    EXPECT_EQ(g_ImportedSelectLocation, Loc::None());
}

struct LocationLineCase
{
    const char* name;
    std::u16string line;
    // 0 when the line was parsed, 1 when it was not; the location below is compared only for 0.
    int result;
    MacroItemLocation location;
};

class ParseLocationLineTest : public ::testing::TestWithParam<LocationLineCase>
{};

TEST_P(ParseLocationLineTest, Parses)
{
    const LocationLineCase& c = GetParam();
    // Nines differ from every expected location, so a failed parse that stores some of its numbers
    // would be noticed.
    const MacroItemLocation untouched{9, 9, 9, 9};
    MacroItemLocation location = untouched;
    EXPECT_EQ(ParseLocationLine(c.line, location), c.result);
    EXPECT_EQ(location, c.result == 0 ? c.location : untouched);
}

// The words before the equals signs do not matter, only the first four numbers do. Text that is no
// number gives 0, and one too large gives INT32_MAX. An empty value before a semicolon is 0, but a
// fourth equals sign at the very end of the line, with nothing behind it, fails the parse.
INSTANTIATE_TEST_SUITE_P(
    All, ParseLocationLineTest,
    ::testing::Values(
        LocationLineCase{
            "written", u"MacroItemLocation:stage=2;stage0Index=1;stage1Index=59;stage2Index=7;", 0, {2, 1, 59, 7}},
        LocationLineCase{
            "selection", u"Select Locaton:stage=-1;stage0Index=0;stage1Index=0;stage2Index=0;", 0, {-1, 0, 0, 0}},
        LocationLineCase{"tabsInKey", u"\t\tMacroItemLocation:stage=1;a=2;b=3;c=4;", 0, {1, 2, 3, 4}},
        LocationLineCase{"noLastSemicolon", u"k:stage=1;a=2;b=3;c=4", 0, {1, 2, 3, 4}},
        LocationLineCase{"extraEquals", u"k:stage=1;a=2;b=3;c=4;d=5;", 0, {1, 2, 3, 4}},
        LocationLineCase{"semicolonBeforeEquals", u"a;stage=5;x=1;y=2;z=3;", 0, {0, 0, 0, 0}},
        LocationLineCase{"notANumber", u"k:stage=x;a=;b=3;c=99999999999;", 0, {0, 0, 3, INT32_MAX}},
        LocationLineCase{"threeEquals", u"k:stage=1;a=2;b=3;", 1, {}},
        LocationLineCase{"equalsLast", u"k:stage=1;a=2;b=3;c=", 1, {}}, LocationLineCase{"empty", u"", 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });
