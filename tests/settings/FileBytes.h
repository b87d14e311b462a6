#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// The raw bytes of settings files, for the tests that check what reaches the disk.

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

/// The UTF-16LE file bytes of `text`, the byte-order mark first unless `bom` is false.
inline std::string Utf16Bytes(std::u16string_view text, bool bom = true)
{
    std::string out = bom ? std::string("\xFF\xFE", 2) : std::string();
    for (char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

/// Equal bytes; on a difference, says where and shows a little around it instead of both files.
inline ::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    const size_t from = at > 40 ? at - 40 : 0;
    auto show = [&](const std::string& s) {
        std::string out;
        for (size_t i = from; i < s.size() && i < at + 40; ++i) {
            out += s[i] >= 0x20 && s[i] < 0x7F ? s[i] : '.';
        }
        return out;
    };
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at byte " << at << "\n  actual:   " << show(actual)
                                         << "\n  expected: " << show(expected);
}
