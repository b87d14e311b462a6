/*
 * Runs CStdioFileEx against real files, with a fresh TempFolder in each test that touches the
 * disk. Expected content is compared as raw bytes through ReadBytes, so the byte order mark and
 * the unit order are checked apart from the class's own reader, while ReadAllLines covers the
 * reading side. The save tests check three things together: the target holds either the whole old
 * text or the whole new text, the result of Close agrees with that, and the folder holds no extra
 * names. Read faults, file-size limits, signal handlers and the working folder belong to the whole
 * process, so tests that change them put them back for the tests that follow.
 */
#include "settings/StdioFileEx.h"

#include "tests/settings/FileBytes.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Collects lines until ReadString returns false. That result alone does not tell the end of the
// file from a read error, so a test about errors has to ask HasError or Close itself.
std::vector<std::u16string> ReadAllLines(const std::filesystem::path& path)
{
    CStdioFileEx file;
    EXPECT_TRUE(file.Open(path, CStdioFileEx::kReadFlags));
    std::vector<std::u16string> lines;
    std::u16string line;
    while (file.ReadString(line)) {
        lines.push_back(line);
    }
    // The failing call must also clear the string, or a caller that looks only at the text would
    // handle the last line twice.
    EXPECT_TRUE(line.empty());
    return lines;
}

} // namespace

// Pins the exact bytes on disk. The ten units of the first text take 20 bytes and the byte order
// mark 2, which gives the explicit length of 22; without that length the string would end at its
// first NUL.
TEST(StdioFileExTest, WritesBomAndUnitsUnchanged)
{
    TempFolder folder;
    const auto path = folder.Path() / "a.ini";
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::kWriteFlags));
    EXPECT_TRUE(file.WriteString(u"[Setting]\n"));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(path), std::string("\xFF\xFE[\0S\0e\0t\0t\0i\0n\0g\0]\0\n\0", 22));

    // Units go out as they are: non-ASCII, a lone surrogate, a pair, NUL; no CR is added.
    const std::u16string odd =
        u"\u4E2D=1\n" + std::u16string(1, u'\xDC00') + u"\U0001F600" + std::u16string(1, u'\0') + u"\n";
    ASSERT_TRUE(file.Open(path, CStdioFileEx::kWriteFlags));
    EXPECT_TRUE(file.WriteString(odd));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(odd));
    // The first line uses up units 0 to 3 with its line feed. The substring from unit 4 is the
    // lone surrogate, the two halves of the pair and the NUL; the final line feed is left out
    // because ReadString strips it.
    EXPECT_EQ(ReadAllLines(path), (std::vector<std::u16string>{u"\u4E2D=1", odd.substr(4, 4)}));
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"a.ini"});
}

// The byte order mark goes out with the first text and not on opening, so a file closed without a
// write has zero bytes. It still replaces the old content.
TEST(StdioFileExTest, NothingWrittenGivesEmptyFile)
{
    TempFolder folder;
    const auto path = folder.Path() / "a.ini";
    WriteBytes(path, Utf16Bytes(u"old\n"));
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::kWriteFlags));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(path), "");
}

TEST(StdioFileExTest, LargeFileRoundTrips)
{
    // Lines longer than the read buffer, and many of them, stream through whole.
    TempFolder folder;
    const auto path = folder.Path() / "big.mlf";
    std::vector<std::u16string> lines;
    for (int i = 0; i < 200; ++i) {
        // Lengths grow from 1 to 1 + 199 * 397 = 79004 units, so line ends fall at many different
        // buffer offsets. The length starts at 1 because an empty line would read back as a line
        // feed and not match. The changing letter makes swapped or merged neighbours visible.
        lines.push_back(std::u16string(static_cast<size_t>(1 + i * 397), static_cast<char16_t>(u'a' + i % 26)));
    }
    lines.push_back(std::u16string(70000, u'z'));
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::kWriteFlags));
    for (const auto& line : lines) {
        ASSERT_TRUE(file.WriteString(line + u"\n"));
    }
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadAllLines(path), lines);
}

// One raw file content and the lines it must give. The bytes include any byte order mark, so a
// case can leave it out or damage it.
struct ReadCase
{
    const char* name;
    std::string bytes;
    std::vector<std::u16string> expected;
};

// GoogleTest finds this overload by argument type and prints the name in place of a dump of the
// bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class StdioFileExReadTest : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(StdioFileExReadTest, ReadsLines)
{
    TempFolder folder;
    const auto path = folder.Path() / "r.txt";
    WriteBytes(path, GetParam().bytes);
    EXPECT_EQ(ReadAllLines(path), GetParam().expected);
}

// The reader drops the first unit whatever it is: "[Setting]" without a mark loses its bracket,
// and the bytes FE FF 00 41 give the single unit 0x4100, as no byte swap takes place. An empty
// line comes back as a lone line feed, so "a\n\nb\n" reads as "a", "\n", "b", and callers can tell
// it from the cleared string at the end. Only the line feed ends a line, a carriage return stays
// in the text, and half a unit at the end is ignored. Lengths 127 to 129 and 256 probe the edges
// of power-of-two buffers.
INSTANTIATE_TEST_SUITE_P(
    All, StdioFileExReadTest,
    ::testing::Values(
        ReadCase{"plain", Utf16Bytes(u"a=1\nb=2\n"), {u"a=1", u"b=2"}},
        ReadCase{"noFinalLineFeed", Utf16Bytes(u"a\nlast"), {u"a", u"last"}},
        ReadCase{"emptyLineIsLineFeed", Utf16Bytes(u"a\n\nb\n"), {u"a", u"\n", u"b"}},
        ReadCase{"leadingEmptyLine", Utf16Bytes(u"\nb\n"), {u"\n", u"b"}},
        ReadCase{"carriageReturnKept", Utf16Bytes(u"\r\nx\r\n"), {u"\r", u"x\r"}},
        ReadCase{"line127", Utf16Bytes(std::u16string(127, u'x') + u"\ny\n"), {std::u16string(127, u'x'), u"y"}},
        ReadCase{"line128", Utf16Bytes(std::u16string(128, u'x') + u"\ny\n"), {std::u16string(128, u'x'), u"y"}},
        ReadCase{"line129", Utf16Bytes(std::u16string(129, u'x') + u"\ny\n"), {std::u16string(129, u'x'), u"y"}},
        ReadCase{
            "line256NoLineFeed", Utf16Bytes(u"a\n" + std::u16string(256, u'y')), {u"a", std::u16string(256, u'y')}},
        ReadCase{"noBomLosesFirstUnit", Utf16Bytes(u"[Setting]\n", false), {u"Setting]"}},
        ReadCase{"bomNotChecked", std::string("\x00\x00", 2) + Utf16Bytes(u"x\n", false), {u"x"}},
        ReadCase{"bigEndianUnitsAsTheyAre", std::string("\xFE\xFF\x00\x41", 4), {u"\u4100"}},
        ReadCase{"oddTrailingByteDropped", Utf16Bytes(u"ab") + "c", {u"ab"}},
        ReadCase{"nulKept", Utf16Bytes(std::u16string(u"a\0b\n", 4)), {std::u16string(u"a\0b", 3)}},
        ReadCase{"bomOnly", Utf16Bytes(u""), {}}, ReadCase{"oneByte", std::string("\xFF"), {}},
        ReadCase{"empty", std::string(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed read makes ReadString return false with an empty string, just as the end of the file
// does. A caller that must not take a cut file for a complete one has to check HasError or the
// result of Close.
TEST(StdioFileExTest, ReadErrorIsNotTheEnd)
{
    TempFolder folder;
    const auto path = folder.Path() / "r.txt";
    WriteBytes(path, Utf16Bytes(u"a\nb\n"));
    CStdioFileEx::FailReadsForTest(path, 6); // the BOM and "a\n"
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::kReadFlags));
    std::u16string line;
    EXPECT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, u"a");
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.empty());
    EXPECT_TRUE(file.HasError());
    EXPECT_FALSE(file.Close());
    // The fault is static state of the class and outlives the file object, so it has to be cleared
    // before the same path can be read whole.
    CStdioFileEx::FailReadsForTest({});
    EXPECT_EQ(ReadAllLines(path), (std::vector<std::u16string>{u"a", u"b"}));
}

TEST(StdioFileExTest, FailedOpenLeavesOldFile)
{
    TempFolder folder;
    CStdioFileEx file;
    EXPECT_FALSE(file.Open(folder.Path() / "missing" / "a.ini", CStdioFileEx::kWriteFlags));
    // Opening for writing must not create missing parent folders.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
    EXPECT_FALSE(file.Open(folder.Path() / "none.ini", CStdioFileEx::kReadFlags));
    EXPECT_FALSE(file.Open(folder.Path(), CStdioFileEx::kReadFlags)); // a folder is no file
    EXPECT_FALSE(file.Open(folder.Path(), CStdioFileEx::kWriteFlags));
    // One object goes through all the failed opens above, so this also shows that none of them
    // leaves it half open.
    EXPECT_FALSE(file.IsOpen());

    // Read-only counts as missing for readers and is not replaced by writers, also for root.
    const auto path = folder.Path() / "locked.ini";
    WriteBytes(path, Utf16Bytes(u"old\n"));
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(file.Open(path, CStdioFileEx::kWriteFlags));
    EXPECT_FALSE(file.Open(path, CStdioFileEx::kReadFlags)); // readers ask for write access too
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(u"old\n"));
    // The refused write must not leave a temporary file behind either.
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"locked.ini"});
    EXPECT_TRUE(file.Open(path, CStdioFileEx::modeUnicode | CStdioFileEx::modeRead)); // plain read access
    std::u16string line;
    EXPECT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, u"old");
}

// Drives a save into a write failure part way through, then checks that the failure is reported
// and the old file is untouched.
TEST(StdioFileExTest, WriteErrorLeavesOldFile)
{
    TempFolder folder;
    const auto path = folder.Path() / "a.mlf";
    WriteBytes(path, Utf16Bytes(u"old\n"));

    // A file-size limit makes the writes fail as a full disk would.
    struct rlimit saved
    {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call fails with an error instead.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards without extra
    // rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // These start at the values the checks below reject, so a failed open cannot pass for a failed
    // write.
    bool written = true;
    bool closed = true;
    bool failed = false;
    {
        CStdioFileEx file;
        if (file.Open(path, CStdioFileEx::kWriteFlags)) {
            for (int i = 0; i < 1000 && written; ++i) {
                // Each line takes 201 units or 402 bytes, so the eleventh passes the limit: 2 + 11
                // * 402 = 4424. The loop runs much further because buffering may delay the error
                // to a later call.
                written = file.WriteString(std::u16string(200, u'x') + u"\n");
            }
            closed = file.Close();
            failed = file.HasError();
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are back in place before the checks, since the limit would also apply to a
    // test log written to a file.
    std::signal(SIGXFSZ, savedSignal);

    EXPECT_FALSE(written);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(u"old\n"));
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"a.mlf"});
}

// A save puts a new file in place of the old one, so the mode has to be carried over; otherwise a
// private file could become readable by others.
TEST(StdioFileExTest, ReplacementKeepsPermissions)
{
    TempFolder folder;
    const auto path = folder.Path() / "a.ini";
    WriteBytes(path, Utf16Bytes(u"old\n"));
    ::chmod(path.c_str(), 0600);
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::kWriteFlags));
    file.WriteString(u"new\n");
    ASSERT_TRUE(file.Close());
    struct stat st
    {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask removes the file type bits and keeps the permissions along with the set-id and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(StdioFileExTest, LeftoverTemporaryFileIsNotFollowed)
{
    // A stale or planted "<name>.tmp" symlink must not redirect the save.
    TempFolder folder;
    const auto path = folder.Path() / "a.ini";
    const auto victim = folder.Path() / "victim";
    WriteBytes(victim, "keep");
    std::filesystem::create_symlink(victim, path.string() + ".tmp");
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::kWriteFlags));
    file.WriteString(u"new\n");
    ASSERT_TRUE(file.Close());
    // The bytes behind the link show where the text went; checking the target alone would miss a
    // write that reached both.
    EXPECT_EQ(ReadBytes(victim), "keep");
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(u"new\n"));
}

// A save only ever removes the temporary file it made itself: files beside an exported target
// that look like temporary files belong to the user.
enum class SaveEnd
{
    Saved,
    WriteFailed,
    // The exception leaves while the file is still open, so its destructor has to settle what
    // becomes of the save.
    CutByException,
};

struct SaveEndCase
{
    const char* name;
    SaveEnd end;
};

void PrintTo(const SaveEndCase& c, std::ostream* os)
{
    *os << c.name;
}

// Every test on this fixture runs once for each way a save can end, and compares the result of
// Save with the files on disk.
class StdioFileExSaveTest : public ::testing::TestWithParam<SaveEndCase>
{
protected:
    // Saves `text` to `path` and ends as the case says; true when the save went through.
    static bool Save(const std::filesystem::path& path, SaveEnd end)
    {
        // Declared ahead of the file object so that the limit still holds while the file is closed
        // or destroyed, and ends when the function returns.
        std::optional<FileSizeLimit> full;
        if (end == SaveEnd::WriteFailed) {
            full.emplace(16);
        }
        try {
            CStdioFileEx file;
            if (!file.Open(path, CStdioFileEx::kWriteFlags)) {
                return false;
            }
            // The result is ignored because Close reports an earlier write error too. The text
            // takes 2 + 36 * 2 = 74 bytes, well over the limit of 16.
            file.WriteString(u"new text, longer than sixteen bytes\n");
            if (end == SaveEnd::CutByException) {
                throw std::bad_alloc();
            }
            return file.Close();
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
};

TEST_P(StdioFileExSaveTest, OtherFilesBesideTheTargetStay)
{
    TempFolder folder;
    const auto path = folder.Path() / "export.mkf";
    WriteBytes(path, Utf16Bytes(u"old\n"));
    // Each neighbour holds its own name as content, so one that was overwritten, swapped or
    // recreated shows up in the second loop.
    for (const char* name : {"export.mkf.tmp", "export.mkf.XXXXXX", "export.mkf.abc123"}) {
        WriteBytes(folder.Path() / name, name);
    }
    const bool saved = Save(path, GetParam().end);
    EXPECT_EQ(saved, GetParam().end == SaveEnd::Saved);
    EXPECT_EQ(ReadBytes(path), saved ? Utf16Bytes(u"new text, longer than sixteen bytes\n") : Utf16Bytes(u"old\n"));
    for (const char* name : {"export.mkf.tmp", "export.mkf.XXXXXX", "export.mkf.abc123"}) {
        EXPECT_EQ(ReadBytes(folder.Path() / name), name);
    }
    EXPECT_EQ(FolderNames(folder.Path()),
              (std::vector<std::string>{"export.mkf", "export.mkf.XXXXXX", "export.mkf.abc123", "export.mkf.tmp"}));
}

// A linked settings file stays a link; the file it points to takes the save, or keeps its text.
TEST_P(StdioFileExSaveTest, LinkedFileStaysALink)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "real");
    std::filesystem::create_directory(folder.Path() / "links");
    const auto real = folder.Path() / "real" / "config.ini";
    WriteBytes(real, Utf16Bytes(u"old\n"));
    const auto relative = folder.Path() / "links" / "relative.ini";
    const auto chained = folder.Path() / "links" / "chained.ini";
    // A relative target counts from the folder of the link, not from the working folder, so the
    // save has to resolve it from links/.
    std::filesystem::create_symlink("../real/config.ini", relative);
    // Two steps lead to the real file, and neither link may be replaced on the way.
    std::filesystem::create_symlink(relative, chained);
    for (const auto& link : {relative, chained}) {
        SCOPED_TRACE(link.filename().string());
        const bool saved = Save(link, GetParam().end);
        EXPECT_EQ(saved, GetParam().end == SaveEnd::Saved);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(ReadBytes(real), saved ? Utf16Bytes(u"new text, longer than sixteen bytes\n") : Utf16Bytes(u"old\n"));
        // Both folders are listed because a temporary file could be left beside the link or beside
        // the real file.
        EXPECT_EQ(FolderNames(folder.Path() / "real"), std::vector<std::string>{"config.ini"});
        EXPECT_EQ(FolderNames(folder.Path() / "links"), (std::vector<std::string>{"chained.ini", "relative.ini"}));
    }
    EXPECT_EQ(std::filesystem::read_symlink(relative), "../real/config.ini");
}

// A link of another user is never followed: in a shared folder it could aim the save at anyone's
// file. The save replaces that link, or leaves everything as it was.
TEST_P(StdioFileExSaveTest, ForeignLinkIsReplacedNotFollowed)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a link another owner needs root";
    }
    constexpr uid_t kOther = 65534;
    TempFolder folder;
    const auto victim = folder.Path() / "victim.ini";
    WriteBytes(victim, "theirs");
    ::chmod(victim.c_str(), 0600);
    const auto foreign = folder.Path() / "foreign.ini";   // another user's link to the victim
    const auto dangling = folder.Path() / "dangling.ini"; // another user's link to a file not there
    const auto own = folder.Path() / "own.ini";           // the user's own link to the foreign one
    std::filesystem::create_symlink(victim, foreign);
    std::filesystem::create_symlink(folder.Path() / "planted.ini", dangling);
    // This link belongs to the user and is followed, but only one step: the link it leads to has
    // another owner.
    std::filesystem::create_symlink(foreign, own);
    // lchown changes the link itself; chown would follow it and give away the victim.
    ASSERT_EQ(::lchown(foreign.c_str(), kOther, kOther), 0);
    ASSERT_EQ(::lchown(dangling.c_str(), kOther, kOther), 0);

    const bool saved = GetParam().end == SaveEnd::Saved;
    const std::string text = Utf16Bytes(u"new text, longer than sixteen bytes\n");
    EXPECT_EQ(Save(own, GetParam().end), saved);
    EXPECT_TRUE(std::filesystem::is_symlink(own));
    // A completed save turns the foreign link into a regular file, and a failed one leaves the
    // link, so being a link and being saved must differ.
    EXPECT_NE(std::filesystem::is_symlink(foreign), saved);
    // After a failed save this read still goes through the link and finds the victim's text.
    EXPECT_EQ(ReadBytes(foreign), saved ? text : "theirs");
    EXPECT_EQ(Save(dangling, GetParam().end), saved);
    EXPECT_NE(std::filesystem::is_symlink(dangling), saved);

    EXPECT_EQ(ReadBytes(victim), "theirs");
    // Following the dangling link would have created this file.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "planted.ini"));
    if (saved) {
        struct stat st
        {};
        ASSERT_EQ(::stat(foreign.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ::geteuid());
        // The new file must not take its mode from the file behind the link it replaced.
        EXPECT_NE(st.st_mode & 0777, 0600u); // not the victim's mode either
    }
    EXPECT_EQ(FolderNames(folder.Path()),
              (std::vector<std::string>{"dangling.ini", "foreign.ini", "own.ini", "victim.ini"}));
}

INSTANTIATE_TEST_SUITE_P(All, StdioFileExSaveTest,
                         ::testing::Values(SaveEndCase{"saved", SaveEnd::Saved},
                                           SaveEndCase{"writeFailed", SaveEnd::WriteFailed},
                                           SaveEndCase{"cutByException", SaveEnd::CutByException}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StdioFileExTest, EmptyPathOpensNothing)
{
    // An empty settings path (a slot entry without a value) names no file; its temporary file
    // would be ".tmp" in the working folder, which must be left alone.
    TempFolder folder;
    const auto saved = std::filesystem::current_path();
    // The test moves into its own folder so that a stray ".tmp" would land where it can be seen.
    std::filesystem::current_path(folder.Path());
    WriteBytes(".tmp", "keep");
    CStdioFileEx file;
    const bool writeOpened = file.Open("", CStdioFileEx::kWriteFlags);
    file.Close();
    const bool readOpened = file.Open("", CStdioFileEx::kReadFlags);
    // Read while the working folder is still the test's own, as the name is relative. The old
    // folder is restored before the checks and before TempFolder removes this one.
    const std::string left = ReadBytes(".tmp");
    std::filesystem::current_path(saved);
    EXPECT_FALSE(writeOpened);
    EXPECT_FALSE(readOpened);
    EXPECT_EQ(left, "keep");
}

// The destructor completes a save that was never closed, as long as the scope is left normally.
// Until then readers of the path see the old text.
TEST(StdioFileExTest, UnclosedWriteReplacesOnlyWhenComplete)
{
    TempFolder folder;
    const auto path = folder.Path() / "a.ini";
    WriteBytes(path, Utf16Bytes(u"old\n"));
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(path, CStdioFileEx::kWriteFlags));
        file.WriteString(u"new\n");
        EXPECT_EQ(ReadBytes(path), Utf16Bytes(u"old\n")); // still the old file while writing
    }
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(u"new\n"));
}

// The counterpart of the test above: when the scope is left by an exception, the destructor must
// drop the partial text instead of putting it in place.
TEST(StdioFileExTest, WriteCutShortByAnExceptionKeepsOldFile)
{
    TempFolder folder;
    const auto path = folder.Path() / "a.mlf";
    WriteBytes(path, Utf16Bytes(u"old\n"));
    try {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(path, CStdioFileEx::kWriteFlags));
        file.WriteString(u"half of it\n");
        throw std::bad_alloc(); // as when building the rest of the text runs out of memory
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(u"old\n"));
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"a.mlf"});
}

// Two bytes are enough even with no text after them; a single byte or two other bytes are not.
TEST(StdioFileExTest, IsFileUnicodeNeedsBothBomBytes)
{
    TempFolder folder;
    const auto path = folder.Path() / "u.txt";
    WriteBytes(path, "\xFF\xFE");
    EXPECT_TRUE(CStdioFileEx::IsFileUnicode(path));
    WriteBytes(path, "\xFF");
    EXPECT_FALSE(CStdioFileEx::IsFileUnicode(path));
    WriteBytes(path, "ab");
    EXPECT_FALSE(CStdioFileEx::IsFileUnicode(path));
}
