#include "settings/StdioFileEx.h"

#include "settings/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const char* data, size_t size)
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

bool IsReadOnly(const struct stat& st)
{
    // Mode bits, not access(): running as root must not make a read-only file writable here.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

CStdioFileEx::~CStdioFileEx()
{
    if (m_open) {
        Close();
    }
}

bool CStdioFileEx::Open(const std::filesystem::path& path, unsigned flags)
{
    if (m_open) {
        Close();
    }
    m_path = path;
    m_failed = false;
    m_bomWritten = false;
    m_readPos = 0;
    m_content.clear();

    struct stat st
    {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if ((flags & modeCreate) == 0) {
        if (!exists || !S_ISREG(st.st_mode) || ((flags & (modeWrite | modeReadWrite)) && IsReadOnly(st))) {
            return false;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return false;
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            LogWarning("settings: cannot read " + path.string());
            return false;
        }
        // The first two bytes are the byte-order mark and are skipped unchecked.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            m_content.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                      (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        }
        m_writing = false;
        m_open = true;
        return true;
    }

    if (exists && (!S_ISREG(st.st_mode) || IsReadOnly(st))) {
        return false;
    }
    m_tempPath = path;
    m_tempPath += ".tmp";
    m_fd = ::open(m_tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        LogWarning("settings: cannot create " + m_tempPath.string() + ": " + std::strerror(errno));
        return false;
    }
    if (exists) {
        ::fchmod(m_fd, st.st_mode & 07777); // the replacement keeps the old file's permissions
    }
    m_writing = true;
    m_open = true;
    return true;
}

bool CStdioFileEx::ReadString(std::u16string& line)
{
    line.clear();
    if (!m_open || m_writing || m_readPos >= m_content.size()) {
        return false;
    }
    size_t end = m_content.find(u'\n', m_readPos);
    end = end == std::u16string::npos ? m_content.size() : end + 1;
    line.assign(m_content, m_readPos, end - m_readPos);
    m_readPos = end;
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
    std::string bytes;
    bytes.reserve(text.size() * 2 + 2);
    if (!m_bomWritten) {
        bytes.push_back(static_cast<char>(0xFF));
        bytes.push_back(static_cast<char>(0xFE));
        m_bomWritten = true;
    }
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    if (!WriteAll(m_fd, bytes.data(), bytes.size())) {
        LogWarning("settings: cannot write " + m_tempPath.string() + ": " + std::strerror(errno));
        m_failed = true;
        return false;
    }
    return true;
}

bool CStdioFileEx::Close()
{
    if (!m_open) {
        return false;
    }
    m_open = false;
    if (!m_writing) {
        m_content.clear();
        return true;
    }
    bool ok = !m_failed && ::fsync(m_fd) == 0;
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    if (ok && ::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        LogWarning("settings: cannot replace " + m_path.string() + ": " + std::strerror(errno));
        ok = false;
    }
    if (!ok) {
        ::unlink(m_tempPath.c_str());
    }
    return ok;
}

bool CStdioFileEx::IsFileUnicode(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char bom[2] = {};
    return in.read(bom, 2) && static_cast<unsigned char>(bom[0]) == 0xFF && static_cast<unsigned char>(bom[1]) == 0xFE;
}
