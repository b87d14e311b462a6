// libFuzzer entry for the config.ini reader: any bytes as a configuration file. A table that
// reads in must write out and read back the same.

#include "settings/ConfigFile.h"
#include "settings/Log.h"
#include "settings/TextParse.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct FuzzFolder
{
    FuzzFolder()
    {
        folder = std::filesystem::temp_directory_path() / ("quellix-fuzz-ini-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        SetLogSink([](LogLevel, const std::string&) {});
    }
    ~FuzzFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFolder files;
    const auto input = files.folder / "config.ini";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // As the start-up does: the defaults first, so a short file leaves no pair empty.
    ConfigTable table;
    table.InitConfigDefaults(u"/data/");
    if (!ParseConfigFile(input, table)) {
        return 0;
    }
    (void)table.CurrentProfileIndex();
    (void)table.ProfileShowListIndex(table.ProfileShowCountChecked() % 5);
    ConfigTable again;
    if (!WriteConfigTable(table, files.folder / "again.ini") || !ParseConfigFile(files.folder / "again.ini", again) ||
        !(again == table)) {
        std::abort();
    }
    return 0;
}
