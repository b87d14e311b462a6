#include "settings/StdioFileEx.h"

#include "settings/Log.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kChunk = 64 * 1024;
// The random part of a temporary file's name: ASCII only, whatever the locale.
constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::filesystem::path g_failReadPath; // see FailReadsForTest
size_t g_failReadAfter = 0;
int g_killAfterSaves = 0; // see KillAfterSavesForTest

bool WriteAll(int fd, const unsigned char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Mode bits as well as access(): running as root must not make a read-only file writable here.
bool IsWritable(const std::filesystem::path& path, const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// The text of the link at `path` when the user owns it; empty for anything else. The owner and
// the text come from one handle of the link, so nobody can swap in a link of theirs between.
std::filesystem::path OwnLinkText(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::filesystem::path text;
    struct stat st
    {};
    if (::fstat(fd, &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid == ::geteuid()) {
        char buffer[PATH_MAX];
        const ssize_t n = ::readlinkat(fd, "", buffer, sizeof(buffer));
        if (n > 0 && static_cast<size_t>(n) < sizeof(buffer)) {
            text = std::string(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return text;
}

// The file a save replaces. A link the user owns is followed, hop by hop, so a linked settings
// file stays a link; a link of anyone else is itself replaced, never the file it points to.
std::filesystem::path SaveTarget(const std::filesystem::path& path)
{
    std::filesystem::path current = path;
    for (int hops = 0; hops < 40; ++hops) { // the kernel's own limit on links in a row
        const std::filesystem::path next = OwnLinkText(current);
        if (next.empty()) {
            return current;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current;
}

// Creates a new temporary file beside `target` (O_EXCL), so no existing file, the user's or a
// link, is ever opened or removed by a save. -1 with errno on failure.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temp)
{
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, kTemporaryLetters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(CStdioFileEx::kTemporaryPrefix);
        for (size_t i = 0; i < CStdioFileEx::kTemporaryRandomLength; ++i) {
            name.push_back(kTemporaryLetters[pick(random)]);
        }
        temp = target.parent_path() / name;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1; // errno is still EEXIST
}

// Makes the rename itself durable; a failure here only costs durability, not the old file.
void SyncFolder(const std::filesystem::path& file)
{
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

CStdioFileEx::~CStdioFileEx()
{
    if (!m_open) {
        return;
    }
    if (m_writing && std::uncaught_exceptions() > m_exceptionsAtOpen) {
        // Left by an exception, the text is incomplete: keep the old file.
        ::close(m_fd);
        m_fd = -1;
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        m_open = false;
        return;
    }
    Close();
}

bool CStdioFileEx::Open(const std::filesystem::path& path, unsigned flags)
{
    return Open(path, flags, ReadLimit{});
}

bool CStdioFileEx::Open(const std::filesystem::path& path, unsigned flags, ReadLimit limit)
{
    if (m_open) {
        Close();
    }
    m_path = path;
    m_failed = false;
    m_atEnd = false;
    m_oversized = false;
    m_limit = limit;
    m_bomWritten = false;
    m_buffer.clear();
    m_bufferPos = 0;
    m_bytesRead = 0;
    if (path.empty()) {
        return false; // no file; its temporary file would land in the working folder
    }

    if ((flags & modeCreate) == 0) {
        // O_NONBLOCK keeps a FIFO in the settings folder from hanging the open.
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (m_fd < 0) {
            return false;
        }
        struct stat st
        {};
        const bool wantsWrite = (flags & (modeWrite | modeReadWrite)) != 0;
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || (wantsWrite && !IsWritable(path, st))) {
            ::close(m_fd);
            m_fd = -1;
            return false;
        }
        m_writing = false;
        m_open = true;
        if (static_cast<uintmax_t>(st.st_size) > m_limit.bytes) {
            LogWarning("settings: " + path.string() + " is larger than any file of its kind; it is not read");
            m_oversized = true;
            return true;
        }
        // The first two bytes are the byte-order mark and are skipped unchecked.
        while (m_buffer.size() < 2 && FillReadBuffer()) {
        }
        m_bufferPos = std::min<size_t>(2, m_buffer.size());
        return true;
    }

    m_target = SaveTarget(path);
    // A link left as the target is someone else's: it is replaced, whatever it points to.
    struct stat st
    {};
    const bool exists = ::lstat(m_target.c_str(), &st) == 0 && !S_ISLNK(st.st_mode);
    if (exists && (!S_ISREG(st.st_mode) || !IsWritable(m_target, st))) {
        return false;
    }
    std::filesystem::path temp;
    m_fd = CreateTemporary(m_target, temp);
    if (m_fd < 0) {
        LogWarning("settings: cannot create a temporary file beside " + m_target.string() + ": " +
                   std::strerror(errno));
        return false;
    }
    m_tempPath = std::move(temp);
    if (exists) {
        ::fchmod(m_fd, st.st_mode & 07777); // the replacement keeps the old file's permissions
    }
    m_writing = true;
    m_open = true;
    m_exceptionsAtOpen = std::uncaught_exceptions();
    return true;
}

bool CStdioFileEx::FillReadBuffer()
{
    if (m_atEnd || m_failed || m_oversized) {
        return false;
    }
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_bufferPos));
    m_bufferPos = 0;
    const size_t old = m_buffer.size();
    size_t wanted = kChunk;
    const bool faulty = !g_failReadPath.empty() && m_path == g_failReadPath;
    if (faulty) {
        wanted = std::min(wanted, g_failReadAfter > m_bytesRead ? g_failReadAfter - m_bytesRead : 0);
    }
    m_buffer.resize(old + kChunk);
    ssize_t n;
    if (faulty && wanted == 0) {
        n = -1;
        errno = EIO;
    } else {
        do {
            n = ::read(m_fd, m_buffer.data() + old, wanted);
        } while (n < 0 && errno == EINTR);
    }
    m_buffer.resize(old + static_cast<size_t>(n > 0 ? n : 0));
    m_bytesRead += static_cast<size_t>(n > 0 ? n : 0);
    if (m_bytesRead > m_limit.bytes) {
        LogWarning("settings: " + m_path.string() + " grew beyond any file of its kind while it was read");
        m_oversized = true;
        return false;
    }
    if (n < 0) {
        LogWarning("settings: cannot read " + m_path.string() + ": " + std::strerror(errno));
        m_failed = true;
        return false;
    }
    if (n == 0) {
        m_atEnd = true;
        return false;
    }
    return true;
}

bool CStdioFileEx::ReadString(std::u16string& line)
{
    line.clear();
    if (!m_open || m_writing || m_failed || m_oversized) {
        return false;
    }
    for (;;) {
        if (m_buffer.size() - m_bufferPos < 2 && !FillReadBuffer()) {
            break; // end of file (a lone last byte is dropped) or a read error
        }
        if (m_buffer.size() - m_bufferPos < 2) {
            continue;
        }
        const char16_t unit = static_cast<char16_t>(m_buffer[m_bufferPos] | (m_buffer[m_bufferPos + 1] << 8));
        m_bufferPos += 2;
        if (unit == u'\n') {
            line.push_back(unit);
            break;
        }
        if (line.size() == m_limit.lineUnits) {
            LogWarning("settings: " + m_path.string() + " has a line longer than any file of its kind");
            m_oversized = true;
            break;
        }
        line.push_back(unit);
    }
    if (m_failed || m_oversized) {
        line.clear();
        return false;
    }
    if (line.size() >= 2 && line.back() == u'\n') {
        line.pop_back();
    }
    return !line.empty();
}

bool CStdioFileEx::WriteString(std::u16string_view text)
{
    if (!m_open || !m_writing || m_failed) {
        return false;
    }
    if (!m_bomWritten) {
        m_buffer.push_back(0xFF);
        m_buffer.push_back(0xFE);
        m_bomWritten = true;
    }
    for (char16_t unit : text) {
        m_buffer.push_back(static_cast<unsigned char>(unit & 0xFF));
        m_buffer.push_back(static_cast<unsigned char>(unit >> 8));
    }
    return m_buffer.size() < kChunk || FlushWriteBuffer();
}

bool CStdioFileEx::FlushWriteBuffer()
{
    if (!m_failed && !WriteAll(m_fd, m_buffer.data(), m_buffer.size())) {
        LogWarning("settings: cannot write " + m_tempPath.string() + ": " + std::strerror(errno));
        m_failed = true;
    }
    m_buffer.clear();
    return !m_failed;
}

bool CStdioFileEx::Close()
{
    if (!m_open) {
        return false;
    }
    m_open = false;
    if (!m_writing) {
        ::close(m_fd);
        m_fd = -1;
        m_buffer.clear();
        return !m_failed;
    }
    bool ok = FlushWriteBuffer() && ::fsync(m_fd) == 0;
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    if (ok && ::rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
        LogWarning("settings: cannot replace " + m_target.string() + ": " + std::strerror(errno));
        ok = false;
    }
    if (ok) {
        SyncFolder(m_target);
        if (g_killAfterSaves > 0 && --g_killAfterSaves == 0) {
            ::raise(SIGKILL);
        }
    } else {
        m_failed = true;
        ::unlink(m_tempPath.c_str()); // ours: created by Open
    }
    m_tempPath.clear();
    return ok;
}

bool CStdioFileEx::IsTemporaryName(std::string_view name)
{
    return name.size() == kTemporaryPrefix.size() + kTemporaryRandomLength && name.starts_with(kTemporaryPrefix) &&
           name.find_first_not_of(kTemporaryLetters, kTemporaryPrefix.size()) == std::string_view::npos;
}

bool CStdioFileEx::IsFileUnicode(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    unsigned char bom[2] = {};
    ssize_t n;
    do {
        n = ::read(fd, bom, 2);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    return n == 2 && bom[0] == 0xFF && bom[1] == 0xFE;
}

void CStdioFileEx::KillAfterSavesForTest(int saves)
{
    g_killAfterSaves = saves;
}

void CStdioFileEx::FailReadsForTest(const std::filesystem::path& path, size_t failAfter)
{
    g_failReadPath = path;
    g_failReadAfter = failAfter;
}
