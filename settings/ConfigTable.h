#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// `text` without control characters (U+0000..U+001F, U+007F). Every setter of a name, a value or
/// a path goes through it, so a line break can never reach a settings file.
std::u16string StripControlCharacters(std::u16string_view text);

/// A key text and a value text: a line "key=value" of a settings file.
struct SettingPair
{
    std::u16string key;
    std::u16string value;

    std::u16string GetValue() const { return value; }
    /// Stores `text` without its control characters.
    void SetValue(std::u16string_view text) { value = StripControlCharacters(text); }

    friend bool operator==(const SettingPair&, const SettingPair&) = default;
};

/// The program-wide settings of config.ini: 17 pairs in a fixed order. The keys are taken from the
/// file as they stand (the reader is positional), so the accessors address pairs by position.
/// UI thread only.
class ConfigTable
{
public:
    static constexpr int kPairCount = 17;
    static constexpr int kProfileCount = 5;
    static constexpr int kDefaultShowCount = 3;

    enum Entry : int
    {
        NeedPassword = 0,
        Sensor = 1,
        PreST = 2,
        Mac_ID = 3,
        DataChange = 4,
        CurrentProfile = 5,
        ProfileShowCount = 6,
        ProfileShowList0 = 7, // .. ProfileShowList4 = 11
        ProfileSlot0URL = 12, // .. ProfileSlot4URL = 16
    };

    /// Fills all 17 pairs, keys and values, with the defaults; the slot paths are
    /// `dataFolder` + "config/default0.psf" .. "config/default4.psf", empty for an empty folder.
    void InitConfigDefaults(std::u16string_view dataFolder);

    /// A copy of the key (`which` 0) or the value (`which` 1) of pair `index`; an empty text for
    /// any other index or `which`.
    std::u16string GetConfigEntry(int index, int which) const;

    // Decimal accessors. A get converts the value as the C runtime's atoi does (no number gives
    // 0) and returns it unchecked; the checked forms below are what indexes a table.
    int32_t GetCurrentProfile() const { return GetDecimal(CurrentProfile); }
    void SetCurrentProfile(int32_t value) { SetDecimal(CurrentProfile, value); }
    int32_t GetProfileShowCount() const { return GetDecimal(ProfileShowCount); }
    void SetProfileShowCount(int32_t value) { SetDecimal(ProfileShowCount, value); }
    /// Display entry `position` (0..4); 0 for any other position.
    int32_t GetProfileShowList(int position) const;
    /// Sets display entry `position` (0..4); any other position changes nothing.
    void SetProfileShowList(int position, int32_t value);
    int32_t GetProfileShowList0() const { return GetProfileShowList(0); }
    int32_t GetProfileShowList1() const { return GetProfileShowList(1); }
    int32_t GetProfileShowList2() const { return GetProfileShowList(2); }
    int32_t GetProfileShowList3() const { return GetProfileShowList(3); }
    int32_t GetProfileShowList4() const { return GetProfileShowList(4); }
    void SetProfileShowList0(int32_t value) { SetProfileShowList(0, value); }
    void SetProfileShowList1(int32_t value) { SetProfileShowList(1, value); }
    void SetProfileShowList2(int32_t value) { SetProfileShowList(2, value); }
    void SetProfileShowList3(int32_t value) { SetProfileShowList(3, value); }
    void SetProfileShowList4(int32_t value) { SetProfileShowList(4, value); }

    // Checked forms: a stored value outside its range behaves as its default.
    /// `CurrentProfile` as an index 0..4; 0 when out of range.
    int CurrentProfileIndex() const;
    /// `ProfileShowCount` 0..5; 3 when out of range.
    int ProfileShowCountChecked() const;
    /// The profile index 0..4 shown at `position` (0..4); the position itself when the entry is
    /// out of range, 0 for a position out of range.
    int ProfileShowListIndex(int position) const;

    // "0x" + upper-case hex with at least four digits. None of them writes the file.
    /// `Sensor` from `g_SensorId`.
    void SetSensorIdText();
    void SetPreSensorText(uint16_t value);
    void SetMacIdText(uint32_t value);
    /// `Sensor` / `PreST` converted from hex ("0x" accepted), truncated to 16 bits; no number gives 0.
    uint16_t GetSensorId() const;
    uint16_t GetPreSensor() const;

    /// The slot file path of profile `profile` (0..4); empty for any other index.
    std::u16string GetProfileSlotUrl(int profile) const;
    /// The slot file of profile `profile` in `dataFolder`: "config/default<profile>.psf" there;
    /// empty for an empty folder.
    static std::u16string DefaultSlotUrl(std::u16string_view dataFolder, int profile);
    /// Replaces every slot path that is not the slot file of its profile in `dataFolder` by that
    /// file, so the settings are only ever read from and written to the data folder. True when a
    /// path changed.
    bool MendSlotPaths(std::u16string_view dataFolder);

    /// The pairs in file order; the reader fills them positionally.
    std::array<SettingPair, kPairCount> pairs;

    friend bool operator==(const ConfigTable&, const ConfigTable&) = default;

private:
    int32_t GetDecimal(int index) const;
    void SetDecimal(int index, int32_t value);
};

/// The one configuration of the run, filled by LoadConfig at start-up.
extern ConfigTable g_ConfigTable;

/// Index of the current profile, as the main window last took it from `CurrentProfile`; 0 at
/// start-up. SaveCurrentProfileSetting stores it. Use ConfigTable::CurrentProfileIndex to index.
extern int32_t g_CurrentProfile;
