// libFuzzer entry for the profile file reader. Input starting FF FE is the file as it stands;
// other input is UTF-8 text that is written as UTF-16, with an empty "AllAction=" value filled
// with 2000 zeros, so whole profiles fit the fuzzer's input size. Whatever reads in must write
// out, read back and, written again, come out the same; a failed import changes nothing.

#include "settings/ConfigTable.h"
#include "settings/Log.h"
#include "settings/ProfileFile.h"
#include "settings/TextParse.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct FuzzFiles
{
    FuzzFiles()
    {
        folder = std::filesystem::temp_directory_path() / ("quellix-fuzz-psf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        SetLogSink([](LogLevel, const std::string&) {});
        g_ConfigTable.InitConfigDefaults(FromUtf8(folder.string()) + u"/");
    }
    ~FuzzFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string Bytes(const char* name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFiles files;
    const auto input = files.folder / "input.psf";
    {
        std::string bytes(reinterpret_cast<const char*>(data), size);
        if (bytes.rfind("\xFF\xFE", 0) != 0) {
            std::u16string text = FromUtf8(bytes);
            const std::u16string empty = u"AllAction=\n";
            for (size_t at = text.find(empty); at != std::u16string::npos; at = text.find(empty, at + 2010)) {
                text.insert(at + empty.size() - 1, std::u16string(2000, u'0'));
            }
            bytes = "\xFF\xFE";
            for (char16_t c : text) {
                bytes.push_back(static_cast<char>(c & 0xFF));
                bytes.push_back(static_cast<char>(c >> 8));
            }
        }
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    InitProfileDefaults(g_Profiles[0], 0);
    const ProfileRecord before = g_Profiles[0];
    if (!ReadProfileFile(0, FromUtf8(input.string()), ProfileReadMode::Import)) {
        if (!(g_Profiles[0] == before)) {
            std::abort(); // a damaged import must leave the profile as it was
        }
        return 0;
    }
    // Two passes: the first may still normalise values the format cannot carry back
    // (a negative count is written unsigned and read back saturated).
    ProfileRecord again = before;
    ProfileRecord third = before;
    if (!WriteProfileRecord(g_Profiles[0], files.folder / "first.psf") ||
        !ParseProfileFile(files.folder / "first.psf", again) ||
        !WriteProfileRecord(again, files.folder / "second.psf") ||
        !ParseProfileFile(files.folder / "second.psf", third) || !(third == again) ||
        files.Bytes("first.psf").size() == 0 || !WriteProfileRecord(third, files.folder / "third.psf") ||
        files.Bytes("second.psf") != files.Bytes("third.psf")) {
        std::abort();
    }
    return 0;
}
