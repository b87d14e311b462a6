// Loading and saving the configuration and the five profiles, as the start-up and the save
// timer do.
#include "settings/ConfigDataFolder.h"
#include "settings/ConfigFile.h"
#include "settings/Globals.h"
#include "settings/Language.h"
#include "settings/ProfileFile.h"
#include "settings/TextParse.h"
#include "tests/settings/TempFolder.h"

#include <benchmark/benchmark.h>

namespace {

// A data folder holding config.ini and five slot files with full macros.
class SettingsFolder
{
public:
    // The order matters: the global data folder is set before anything is created or loaded from
    // it, and the macros go in after LoadConfig, so that SaveAllProfiles writes them to the files
    // the benchmarks read.
    SettingsFolder()
    {
        g_DataFolder = FromUtf8(m_folder.Path().string()) + u"/";
        CreateDataFolders(g_DataFolder);
        for (int n : {20, 21, 22, 23, 24, 27, 33, 36, 42, 85, 86, 87, 88, 89, 100}) {
            g_LanguageText[n] = u"Text " + ToDecimal(n);
        }
        g_SensorId = 0;
        LoadConfig(); // a fresh folder: writes the defaults
        for (ProfileRecord& record : g_Profiles) {
            for (KeyMapEntry& entry : record.keys) {
                for (uint32_t i = 0; i < MacroKey::kMaxActions; ++i) {
                    // The value grows with the index, 0x00800041 and then 0x00800042, so no two
                    // steps of a macro are equal.
                    entry.macro.InsertAction(i, MacroAction(0x00800041u + i));
                }
            }
        }
        SaveAllProfiles();
    }
    // This body runs before m_folder is destroyed, so the global path is cleared first. The other
    // globals keep their contents.
    ~SettingsFolder() { g_DataFolder.clear(); }

private:
    TempFolder m_folder;
};

void BM_LoadConfigAndProfiles(benchmark::State& state)
{
    // Built outside the loop, so filling and saving the folder is not timed.
    SettingsFolder folder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadConfig());
    }
}
BENCHMARK(BM_LoadConfigAndProfiles);

void BM_SaveConfigAndProfiles(benchmark::State& state)
{
    SettingsFolder folder;
    // One round is both saves, so the reported time is their sum.
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveCurrentProfileSetting());
        benchmark::DoNotOptimize(SaveAllProfiles());
    }
}
BENCHMARK(BM_SaveConfigAndProfiles);

void BM_ParseOneProfile(benchmark::State& state)
{
    SettingsFolder folder;
    const auto path = ToFsPath(g_ConfigTable.GetProfileSlotUrl(0));
    for (auto _ : state) {
        // A new copy each round keeps one parse from starting on the result of the last; the
        // copying is part of the measured time.
        ProfileRecord record = g_Profiles[0];
        benchmark::DoNotOptimize(ParseProfileFile(path, record));
    }
}
BENCHMARK(BM_ParseOneProfile);

} // namespace
