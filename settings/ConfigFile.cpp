#include "settings/ConfigFile.h"

#include "settings/ConfigDataFolder.h"
#include "settings/Globals.h"
#include "settings/Log.h"
#include "settings/ProfileFile.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"

namespace {

// config.ini when a read error stopped LoadConfig: the table holds the defaults, so writing it
// would replace a file that may be intact.
std::filesystem::path g_unreadableConfig;

} // namespace

std::filesystem::path ConfigFilePath()
{
    // Without a data folder there is no file, never one below the working folder.
    return g_DataFolder.empty() ? std::filesystem::path() : ToFsPath(g_DataFolder + u"config/config.ini");
}

ConfigReadResult ParseConfigFile(const std::filesystem::path& path, ConfigTable& table)
{
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::kReadFlags, kConfigFileLimit)) {
        return {ConfigReadStatus::Missing, 0, 0, "cannot open " + path.string()};
    }
    // Pair i stands on line i + 2.
    auto damaged = [&](int pairs, int line, const char* what) {
        return ConfigReadResult{ConfigReadStatus::Damaged, pairs, line,
                                path.string() + " line " + std::to_string(line) + ": " + what};
    };
    auto unreadable = [&](int pairs, int line) {
        return ConfigReadResult{ConfigReadStatus::Unreadable, pairs, line,
                                path.string() + " line " + std::to_string(line) + ": read error"};
    };
    std::u16string line;
    if (!file.ReadString(line) || line != u"[Setting]") {
        if (file.IsOversized()) {
            return damaged(0, 1, "larger than any config.ini");
        }
        return file.HasError() ? unreadable(0, 1) : damaged(0, 1, "no \"[Setting]\" header");
    }
    int count = 0;
    while (file.ReadString(line)) {
        if (count == ConfigTable::kPairCount) {
            return damaged(count, count + 2, "more than 17 pairs");
        }
        // Both the key and the value must be non-empty.
        const size_t d = FindEquals(line);
        if (d == std::u16string::npos || d < 1 || d + 1 >= line.size()) {
            return damaged(count, count + 2, "no key=value");
        }
        table.pairs[count].key = line.substr(0, d);
        table.pairs[count].value = line.substr(d + 1);
        ++count;
    }
    if (file.IsOversized()) {
        return damaged(count, count + 2, "a line longer than any config.ini holds");
    }
    if (file.HasError()) {
        return unreadable(count, count + 2);
    }
    return {ConfigReadStatus::Ok, count, 0, {}};
}

namespace {

SaveStatus SaveConfigTable(const ConfigTable& table, const std::filesystem::path& path)
{
    if (path.empty()) {
        return SaveStatus::Kept; // no data folder: the settings live for the run only
    }
    std::error_code ec;
    if (!g_unreadableConfig.empty() &&
        (g_unreadableConfig == path || std::filesystem::equivalent(g_unreadableConfig, path, ec))) {
        LogWarning("settings: " + path.string() + " was not written: it could not be read in this run");
        return SaveStatus::Kept;
    }
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::kWriteFlags)) {
        LogWarning("settings: cannot write " + path.string());
        return SaveStatus::Failed;
    }
    bool ok = file.WriteString(u"[Setting]\n");
    for (const SettingPair& pair : table.pairs) {
        std::u16string line = std::u16string(CutToField(pair.key)) + u"=" + std::u16string(CutToField(pair.value));
        std::erase(line, u'\n'); // a line feed would shift every later pair
        ok = ok && file.WriteString(line + u"\n");
    }
    return file.Close() && ok ? SaveStatus::Written : SaveStatus::Failed;
}

} // namespace

bool WriteConfigTable(const ConfigTable& table, const std::filesystem::path& path)
{
    return SaveConfigTable(table, path) == SaveStatus::Written;
}

bool WriteConfigFile()
{
    return WriteConfigTable(g_ConfigTable, ConfigFilePath());
}

bool LoadConfig()
{
    // Defaults first: a short file then leaves no pair empty (an empty slot path would lose
    // that profile's saves).
    g_ConfigTable.InitConfigDefaults(g_DataFolder);
    const ConfigReadResult result = ParseConfigFile(ConfigFilePath(), g_ConfigTable);
    g_unreadableConfig = result.status == ConfigReadStatus::Unreadable ? ConfigFilePath() : std::filesystem::path();
    bool rewrite = false;
    if (result.status == ConfigReadStatus::Unreadable) {
        // The file may be intact: defaults for this run, and config.ini stays as it is.
        LogWarning("settings: configuration from defaults, config.ini left as it is: " + result.detail);
        g_ConfigTable.InitConfigDefaults(g_DataFolder);
    } else if (!result) {
        // No config.ini yet (the first start) is no fault: the defaults are written.
        std::error_code ec;
        const bool absent =
            result.status == ConfigReadStatus::Missing && !std::filesystem::exists(ConfigFilePath(), ec) && !ec;
        Log(absent ? LogLevel::Info : LogLevel::Warning,
            "settings: configuration rebuilt from defaults: " + result.detail);
        g_ConfigTable.InitConfigDefaults(g_DataFolder);
        rewrite = true;
    } else if (result.pairsRead < ConfigTable::kPairCount) {
        LogWarning("settings: configuration completed from defaults after " + std::to_string(result.pairsRead) +
                   " pairs");
        rewrite = true;
    }
    // A slot path naming another file, or the folder of a former home, would have the saves
    // land there and the profiles of this folder ignored.
    if (g_ConfigTable.MendSlotPaths(g_DataFolder)) {
        LogWarning("settings: slot paths outside " + ToUtf8(g_DataFolder) + "config/ replaced by its slot files");
        rewrite = true;
    }
    if (rewrite) {
        WriteConfigFile();
    }
    // Before the profiles: a profile reset to its defaults takes the sensor's DPI stages.
    g_SensorId = g_ConfigTable.GetSensorId();
    for (int p = 0; p < ConfigTable::kProfileCount; ++p) {
        ReadProfileFile(p, g_ConfigTable.GetProfileSlotUrl(p), ProfileReadMode::Slot);
    }
    if (static_cast<uint16_t>(~g_ConfigTable.GetPreSensor()) != g_SensorId) {
        LogInfo("settings: profiles made for another sensor; DPI stages reset for " + ToUtf8(ToHex(g_SensorId, 4)));
        AdaptProfilesToSensor();
    }
    return static_cast<bool>(result);
}

SaveResult SaveCurrentProfileSetting()
{
    g_ConfigTable.SetCurrentProfile(g_CurrentProfile);
    return {SaveConfigTable(g_ConfigTable, ConfigFilePath())};
}

void AdaptProfilesToSensor()
{
    for (ProfileRecord& record : g_Profiles) {
        ApplySensorDpiDefaults(record);
    }
    // config.ini's PreST is what marks the profiles adapted, so it is written last: a start cut
    // short before it adapts them again.
    SaveAllProfiles();
    g_ConfigTable.SetPreSensorText(static_cast<uint16_t>(~g_SensorId));
    SaveCurrentProfileSetting();
}

void ChangeSensor(uint16_t sensorId)
{
    g_SensorId = sensorId;
    g_ConfigTable.SetSensorIdText();
    AdaptProfilesToSensor();
}
