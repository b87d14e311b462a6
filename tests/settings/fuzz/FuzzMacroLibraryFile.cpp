// libFuzzer entry for the macro library reader: any bytes as a library file. Whatever reads in
// must write out, read back cleanly and, written again, come out the same.

#include "settings/MacroLibraryFile.h"

#include "settings/Log.h"
#include "settings/TextParse.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct FuzzFiles
{
    FuzzFiles()
    {
        folder = std::filesystem::temp_directory_path() / ("quellix-fuzz-mlf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        SetLogSink([](LogLevel, const std::string&) {});
    }
    ~FuzzFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::u16string Path(const char* name) const { return FromUtf8((folder / name).string()); }
    std::string Bytes(const char* name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder;
    std::unique_ptr<MacroLibrary> library = std::make_unique<MacroLibrary>();
    std::unique_ptr<MacroLibrary> again = std::make_unique<MacroLibrary>();
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFiles files;
    {
        std::ofstream out(files.folder / "input.mbf", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ReadMacroLibraryFile(files.Path("input.mbf"), *files.library);
    const MacroItemLocation selection = g_ImportedSelectLocation;

    // Two passes: the first may still normalise values the format cannot carry back
    // (a negative key index is written unsigned and read back saturated).
    if (!WriteMacroLibraryFile(files.Path("first.mbf"), *files.library, selection) ||
        !ReadMacroLibraryFile(files.Path("first.mbf"), *files.again) ||
        !WriteMacroLibraryFile(files.Path("second.mbf"), *files.again, selection) ||
        !ReadMacroLibraryFile(files.Path("second.mbf"), *files.library) ||
        !WriteMacroLibraryFile(files.Path("third.mbf"), *files.library, selection) ||
        files.Bytes("second.mbf") != files.Bytes("third.mbf")) {
        std::abort();
    }
    return 0;
}
