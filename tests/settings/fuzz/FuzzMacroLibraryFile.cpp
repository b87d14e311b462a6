// libFuzzer entry for the macro library reader: any bytes as a library file. Whatever reads in
// must write out and read back cleanly to the same items, selection and next key index.
// Each read or write walks all ~220,000 slots, so an input gets one of each and one re-read.

#include "settings/MacroLibraryFile.h"

#include "settings/Log.h"
#include "settings/TextParse.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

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
    // Reused: a read empties the library anyway, and a new one costs a walk more to destroy.
    std::unique_ptr<MacroLibrary> library = std::make_unique<MacroLibrary>();
    std::unique_ptr<MacroLibrary> again = std::make_unique<MacroLibrary>();
};

// The location line of every block of a written file (UTF-16LE after a byte-order mark), so the
// check visits the slots in use without walking the whole tree.
std::vector<MacroItemLocation> BlockLocations(const std::string& bytes)
{
    constexpr std::u16string_view kKey = u"MacroItemLocation:";
    std::vector<MacroItemLocation> locations;
    std::u16string line;
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        const auto unit =
            static_cast<char16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
        if (unit != u'\n') {
            line.push_back(unit);
            continue;
        }
        const size_t text = line.find_first_not_of(u'\t');
        if (text != std::u16string::npos && std::u16string_view(line).substr(text).starts_with(kKey)) {
            MacroItemLocation location;
            if (ParseLocationLine(line, location) != 0 || !location.IsValid()) {
                std::abort();
            }
            locations.push_back(location);
        }
        line.clear();
    }
    return locations;
}

// The macro as it reads back: a negative key index is written unsigned and read back saturated.
MacroKey ReadBack(const MacroKey& macro)
{
    MacroKey expected = macro;
    if (expected.keyIndex < 0) {
        expected.keyIndex = INT32_MAX;
    }
    return expected;
}

bool SameItem(const MacroItem& written, const MacroItem& read)
{
    if (written.name != read.name || written.isFolder != read.isFolder || written.isOpen != read.isOpen ||
        !written.macro != !read.macro) {
        return false;
    }
    return !written.macro || ReadBack(*written.macro) == *read.macro;
}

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

    if (!WriteMacroLibraryFile(files.Path("written.mbf"), *files.library, selection) ||
        !ReadMacroLibraryFile(files.Path("written.mbf"), *files.again) || g_ImportedSelectLocation != selection) {
        std::abort();
    }
    int32_t highestKeyIndex = 0;
    for (const MacroItemLocation& location : BlockLocations(files.Bytes("written.mbf"))) {
        const MacroItem* written = files.library->ItemAt(location);
        const MacroItem* read = files.again->ItemAt(location);
        if (!written->IsUsed() || !SameItem(*written, *read)) {
            std::abort();
        }
        if (read->macro) {
            highestKeyIndex = std::max(highestKeyIndex, read->macro->keyIndex);
        }
    }
    // The next key index only rises, and only above a key index that read back saturated.
    const int64_t next = std::max<int64_t>(files.library->nextMacroKeyIndex, int64_t{highestKeyIndex} + 1);
    if (files.again->nextMacroKeyIndex != std::min<int64_t>(next, INT32_MAX)) {
        std::abort();
    }
    return 0;
}
