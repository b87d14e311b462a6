#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// The text file every settings file goes through: UTF-16LE with a byte-order mark, lines ending
/// in a bare line feed. Reads stream the file; writes collect in a new temporary file beside the
/// target, named kTemporaryPrefix and a random part, that replaces it only when Close() succeeds,
/// so a failed or interrupted save leaves the old file whole. No other file is ever removed. A
/// target that is a symbolic link the user owns stays a link (the file it points to is replaced);
/// a link of another user is replaced itself. Nothing here throws: failures are return values.
class CStdioFileEx
{
public:
    // Open flags, with the framework's values the callers pass.
    static constexpr unsigned modeRead = 0x0000;
    static constexpr unsigned modeWrite = 0x0001;
    static constexpr unsigned modeReadWrite = 0x0002;
    static constexpr unsigned modeCreate = 0x1000;
    static constexpr unsigned typeText = 0x4000;
    static constexpr unsigned typeBinary = 0x8000;
    static constexpr unsigned modeUnicode = 0x100000;

    static constexpr unsigned kReadFlags = modeUnicode | modeReadWrite;           // 0x100002
    static constexpr unsigned kWriteFlags = modeUnicode | modeCreate | modeWrite; // 0x101001

    /// The most a reader takes of a file of its kind, from the largest one the program writes:
    /// a file larger than `bytes`, or a line longer than `lineUnits` (without its line feed), is
    /// none of that kind.
    struct ReadLimit
    {
        uintmax_t bytes = UINTMAX_MAX;
        size_t lineUnits = SIZE_MAX;
    };

    CStdioFileEx() = default;
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;
    /// Closes the file; a pending write is committed as by Close(), unless an exception is leaving
    /// the scope: then the text is incomplete and the old file stays.
    ~CStdioFileEx();

    /// Opens `path`; an empty path fails. Reading (no modeCreate) needs an existing regular file; with write access
    /// asked for (the readers' flags) it must also be writable, so a read-only file fails like a
    /// missing one. Writing (modeCreate) fails when the folder is missing or not writable, or the
    /// target exists and is read-only or not a regular file.
    bool Open(const std::filesystem::path& path, unsigned flags);
    /// The same; a read refuses what is beyond `limit` (see IsOversized).
    bool Open(const std::filesystem::path& path, unsigned flags, ReadLimit limit);

    /// Reads the next line without its line feed; a line that is only a line feed comes back as
    /// "\n". The two bytes at offset 0 are skipped unchecked; a trailing odd byte is dropped.
    /// False, with `line` empty, at the end of the file or on a read error (see HasError()).
    bool ReadString(std::u16string& line);

    /// Writes `text` unchanged (callers add "\n"), the byte-order mark first. False on a write
    /// error; the target is then left as it was.
    bool WriteString(std::u16string_view text);

    /// Ends the file. For a write: flushes, syncs and renames the temporary file over the target;
    /// false when any write failed or the rename did, and then the old file is untouched.
    bool Close();

    bool IsOpen() const { return m_open; }
    /// True once a read or write failed for another reason than the end of the file. A reader
    /// treats this as an unreadable file, not a damaged one: what is on disk may be intact.
    bool HasError() const { return m_failed; }
    /// True when the file proved larger than the read limit allows: at the open, for its size,
    /// with nothing read, or at the line that is too long. ReadString then returns false as at
    /// the end of the file; a reader takes the file as damaged.
    bool IsOversized() const { return m_oversized; }
    const std::filesystem::path& Path() const { return m_path; }

    /// Names of the temporary files of saves: hidden, a marker only this program uses, and
    /// kTemporaryRandomLength ASCII letters or digits.
    static constexpr std::string_view kTemporaryPrefix = ".quellix-save-";
    static constexpr size_t kTemporaryRandomLength = 12;
    /// True for a file name of that form, and only for those.
    static bool IsTemporaryName(std::string_view name);

    /// True when the file's first two bytes are FF FE.
    static bool IsFileUnicode(const std::filesystem::path& path);

    /// Test seam: reads of `path` fail with EIO once `failAfter` bytes of it were read, as on a
    /// failing disk. An empty path ends it.
    static void FailReadsForTest(const std::filesystem::path& path, size_t failAfter = 0);

    /// Test seam: the process kills itself (SIGKILL) right after its `saves`-th completed save
    /// from now, as a kill between two files would. 0 ends it.
    static void KillAfterSavesForTest(int saves);

private:
    bool FillReadBuffer();
    bool FlushWriteBuffer();

    std::filesystem::path m_path;
    std::filesystem::path m_target;   // write: the file the rename replaces (a link's target)
    std::filesystem::path m_tempPath; // write: the temporary file Open created, empty once gone
    bool m_open = false;
    bool m_writing = false;
    bool m_failed = false;
    bool m_atEnd = false;
    bool m_oversized = false;
    ReadLimit m_limit;
    int m_fd = -1;
    std::vector<unsigned char> m_buffer; // read: bytes not yet returned; write: bytes not yet written
    size_t m_bufferPos = 0;
    size_t m_bytesRead = 0;
    bool m_bomWritten = false;
    int m_exceptionsAtOpen = 0; // exceptions in flight when the write began
};
