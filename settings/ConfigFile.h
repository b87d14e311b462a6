#pragma once

#include "settings/ConfigTable.h"
#include "settings/SaveResult.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"

#include <filesystem>
#include <string>

// config.ini in the data folder's config/ sub-folder, and the start-up load of the settings.
// UI thread only.

/// The largest config.ini the program writes: its header and 17 lines of a key and a value of up
/// to a field each. A larger file, or a longer line, is damaged.
inline constexpr CStdioFileEx::ReadLimit kConfigFileLimit{
    2 + 2 * (10 + ConfigTable::kPairCount * (2 * kMaxFieldUnits + 2)), 2 * kMaxFieldUnits + 1};

/// `g_DataFolder` + "config/config.ini"; empty (no file) while there is no data folder.
std::filesystem::path ConfigFilePath();

enum class ConfigReadStatus
{
    Ok,
    Missing,    // no such file, or read-only
    Unreadable, // a read error: the file may be intact, so it is never rewritten
    Damaged,    // empty, a wrong header, a bad line, more than 17 pairs, or too large
};

struct ConfigReadResult
{
    ConfigReadStatus status = ConfigReadStatus::Ok;
    int pairsRead = 0;  // pairs the file held (fewer than 17 is not a fault)
    int line = 0;       // 1-based line of the fault
    std::string detail; // for the log
    explicit operator bool() const { return status == ConfigReadStatus::Ok; }
};

/// Reads config.ini at `path` into `table`, positionally: line i + 2 fills pair i, key and value
/// as they stand. Pairs past the end of a short file keep what they held. On a fault `table` is
/// partly filled.
ConfigReadResult ParseConfigFile(const std::filesystem::path& path, ConfigTable& table);

/// Writes `table` to `path`. False when the file cannot be written; the old file is then kept.
/// Also false, with nothing written, when `path` is a config.ini LoadConfig could not read.
bool WriteConfigTable(const ConfigTable& table, const std::filesystem::path& path);

/// Writes `g_ConfigTable` to config.ini. False when it cannot be written (a read-only file) or
/// when a read error stopped the last LoadConfig (the file is left as it is).
bool WriteConfigFile();

/// The start-up load: config.ini into `g_ConfigTable` (a missing or damaged file is rebuilt from
/// the defaults and rewritten; an unreadable one gives the defaults and stays as it is; a short
/// one is completed from them and rewritten; a slot path that is not the slot file of its
/// profile in the data folder is replaced by it and rewritten), `g_SensorId`
/// from `Sensor`, the five profiles from their slot files (a bad one is reset and rewritten),
/// and, when `PreST` is not the complement of the sensor, AdaptProfilesToSensor. True when
/// config.ini was read, false when the defaults were rebuilt.
bool LoadConfig();

/// `CurrentProfile` = `g_CurrentProfile`, then WriteConfigFile: Written, Failed, or Kept when
/// config.ini is left as it is (a read error stopped the last LoadConfig, or no data folder).
SaveResult SaveCurrentProfileSetting();

/// The profiles were made for another sensor: the sensor's DPI defaults on all five profiles,
/// SaveAllProfiles, then `PreST` = the complement of `g_SensorId` and SaveCurrentProfileSetting.
void AdaptProfilesToSensor();

/// The mouse reported sensor `sensorId`: `g_SensorId` and `Sensor` take it, then
/// AdaptProfilesToSensor. The caller rebuilds the DPI tables afterwards.
void ChangeSensor(uint16_t sensorId);
