#pragma once

#include "settings/ConfigTable.h"
#include "settings/DpiTables.h"
#include "settings/MacroKey.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The type byte of a button's function code; p1 and p2 follow it.
enum KeyFunctionType : uint8_t
{
    KEYFN_DISABLED = 0x00,
    KEYFN_MOUSE_BUTTON = 0x10, // p1: button bit
    KEYFN_FIRE = 0x30,         // p1, p2: the two fire values
    KEYFN_DPI = 0x40,          // p1: 2 up, 3 down, 1 cycle
    KEYFN_DPI_LOCK = 0x50,     // p1: the sensor's step code of the lock value
    KEYFN_SPECIAL = 0x60,      // p1: 4, or 5 = launch the program in the URL
    KEYFN_KEYBOARD = 0x70,     // p1: modifier bits, p2: HID keyboard usage
    KEYFN_CONSUMER = 0x80,     // p1, p2: HID consumer usage, low byte first
    KEYFN_MACRO = 0x90,        // p1: macro number | loop type << 4, p2: loop count
};

/// What one mouse button does, with the button's own copy of its bound macro.
struct KeyMapEntry
{
    std::u16string name;                      // shown for the button's function
    std::u16string url;                       // program of a launch function, else empty
    std::array<uint8_t, 3> KeyFunctionCode{}; // type, p1, p2; sent to the mouse unchanged
    int32_t MacroKeyIndex = 0;                // keyIndex of the bound library macro, 0 for none
    MacroKey macro;                           // a member: its identity never changes

    std::u16string GetUrl() const { return url; }
    /// Stores `text` without its control characters.
    void SetUrl(std::u16string_view text) { url = StripControlCharacters(text); }
    /// Stores `text` without its control characters.
    void SetName(std::u16string_view text) { name = StripControlCharacters(text); }

    /// Empties the copy's actions (count 0); with a source, copies its name, keyIndex,
    /// commandActionNum, loopNum, loopType and its actions 0 .. count - 1 (at most 250).
    /// Without one, the copy keeps its name and loop fields.
    void SetMacro(const MacroKey* source);

    friend bool operator==(const KeyMapEntry&, const KeyMapEntry&) = default;
};

/// The lighting of a profile. Arrays by mode have one entry per lighting mode 0..9.
/// Colours are stored as red | green << 8 | blue << 16.
struct LightingSettings
{
    static constexpr int kModeCount = 10;
    static constexpr int kSlotCount = 10;
    static constexpr uint8_t kDefaultMode = 1;

    uint8_t Lighting1OffOn = 0;
    std::u16string Lighting1Name;
    std::array<uint8_t, 3> Lighting1ModeValue{}; // byte 0: the lighting mode
    std::array<uint8_t, kModeCount> Lighting1Speed{};
    std::array<uint8_t, kModeCount> Lighting1Brightness{};
    std::array<std::array<uint8_t, kSlotCount>, kModeCount> Lighting1ColorSelected{};
    std::array<std::array<uint32_t, kSlotCount>, kModeCount> Lighting1FixedColor{};
    std::array<uint8_t, kModeCount> Lighting1Direction{};
    // A second group that is only kept and saved.
    uint8_t Lighting2OffOn = 0;
    std::u16string Lighting2Name;
    std::array<uint8_t, 3> Lighting2ModeValue{};
    uint8_t Lighting2Speed = 0;
    uint8_t Lighting2Brightness = 0;
    uint32_t Lighting2FixedColor = 0;

    std::u16string GetName() const { return Lighting1Name; }
    void SetName(std::u16string_view text) { Lighting1Name = StripControlCharacters(text); }
    std::u16string GetName2() const { return Lighting2Name; }
    void SetName2(std::u16string_view text) { Lighting2Name = StripControlCharacters(text); }

    /// The lighting mode (first `Lighting1ModeValue` byte) as an index 0..9; 1 when out of range.
    int LightingMode() const;

    friend bool operator==(const LightingSettings&, const LightingSettings&) = default;
};

/// One of the five profiles: every setting the mouse gets, and what the main window shows of it.
struct ProfileRecord
{
    static constexpr int kPairCount = 24;
    static constexpr int kKeyCount = 9;
    static constexpr int kDpiStages = 8;

    enum Pair : int
    {
        ProfileName = 0,
        GameFile0,
        GameFile1,
        GameFile2,
        DoubleClickSpeed,
        PointerSpeed,
        AccelerationEnable,
        ScrollWheelSpeed,
        ScrollWheelPageEnable,
        TiltSpeed,
        Sensitivity_X,
        Sensitivity_Y,
        XYSynchronous,
        X_DPI,
        Y_DPI,
        MoveLightingOnOffMode,
        PowerDownTime,
        LiftDetectionHeight,
        KeyDebounce,
        MotionWakeup,
        AngleSnap,
        MotionSync,
        RippleControl,
        RgbOffTime,
    };

    std::array<SettingPair, kPairCount> pairs; // values are decimal text
    std::array<KeyMapEntry, kKeyCount> keys;
    std::u16string PollingRateName;
    std::array<uint8_t, 3> PollingRateValue{}; // byte 0: rate index 0..6 (125 .. 8000 Hz)
    LightingSettings lighting;
    uint8_t DPIOffOnFlagValue = 0;                         // bit i: stage i in use
    std::array<uint16_t, kDpiStages> XYSettingValueX{};    // step index per stage
    std::array<uint16_t, kDpiStages> XYSettingValueY{};    //
    uint8_t CurrentDPILevelValue = 0;                      // the current stage
    std::array<uint32_t, kDpiStages> DPILevelIndication{}; // stage colours, red in the lowest byte
    uint8_t AngleSnapValue = 0;
    uint8_t LiftDetectionValue = 0;

    // Pairs as integers (base 10, no number gives 0).
    int32_t GetMoveLightingOnOffMode() const { return GetDecimal(MoveLightingOnOffMode); }
    int32_t GetPowerDownTime() const { return GetDecimal(PowerDownTime); }
    int32_t GetRgbOffTime() const { return GetDecimal(RgbOffTime); }

    // Stored as given.
    void SetDoubleClickSpeed(int32_t v) { SetDecimal(DoubleClickSpeed, v); }
    void SetPointerSpeed(int32_t v) { SetDecimal(PointerSpeed, v); }
    void SetScrollWheelSpeed(int32_t v) { SetDecimal(ScrollWheelSpeed, v); }
    void SetTiltSpeed(int32_t v) { SetDecimal(TiltSpeed, v); }
    void SetPowerDownTime(int32_t v) { SetDecimal(PowerDownTime, v); }
    void SetLiftDetectionHeight(int32_t v) { SetDecimal(LiftDetectionHeight, v); }
    void SetKeyDebounce(int32_t v) { SetDecimal(KeyDebounce, v); }
    void SetRgbOffTime(int32_t v) { SetDecimal(RgbOffTime, v); }
    // 1 when not 0.
    void SetAccelerationEnable(int32_t v) { SetDecimal(AccelerationEnable, v != 0); }
    void SetScrollWheelPageEnable(int32_t v) { SetDecimal(ScrollWheelPageEnable, v != 0); }
    // 1 when above 0.
    void SetMoveLightingOnOffMode(int32_t v) { SetDecimal(MoveLightingOnOffMode, v > 0); }
    void SetMotionWakeup(int32_t v) { SetDecimal(MotionWakeup, v > 0); }
    void SetAngleSnap(int32_t v) { SetDecimal(AngleSnap, v > 0); }
    void SetMotionSync(int32_t v) { SetDecimal(MotionSync, v > 0); }
    void SetRippleControl(int32_t v) { SetDecimal(RippleControl, v > 0); }

    // Checked forms of the values that index tables: out of range behaves as the default.
    /// The current stage 0..7; 0 for a stored level above 7, as the windows take it.
    int CurrentDpiLevel() const;
    /// The X / Y step index of `stage` (a stage above 7 is taken as 0), below `stepCount` (the
    /// built DPI tables' count by default): a stored index at or above it gives the sensor's
    /// default step of that stage, or 0.
    uint16_t DpiStepX(unsigned stage, int stepCount = DpiStepCount()) const;
    uint16_t DpiStepY(unsigned stage, int stepCount = DpiStepCount()) const;

    friend bool operator==(const ProfileRecord&, const ProfileRecord&) = default;

private:
    int32_t GetDecimal(int pair) const;
    void SetDecimal(int pair, int32_t value);
};

/// The five profiles of the run. LoadConfig fills them from their slot files before anything
/// reads them. UI thread only.
extern std::array<ProfileRecord, 5> g_Profiles;

/// The profile of `CurrentProfile` (ConfigTable::CurrentProfileIndex): never out of range.
ProfileRecord& CurrentProfileRecord();

/// Sets every field except the stage step indices to its default, the names from the language
/// table, then ApplySensorDpiDefaults.
void InitProfileDefaults(ProfileRecord& record, int index);

/// The DPI defaults of `g_SensorId`: mask 63, stage 1, the stage colours, angle snap 0, lift-off
/// 1, and for a known sensor its step indices in X and Y (an unknown one leaves them).
void ApplySensorDpiDefaults(ProfileRecord& record);

/// The default step indices of stages 0..7 for `sensorId`; none for an unknown sensor.
std::optional<std::array<uint16_t, ProfileRecord::kDpiStages>> SensorDefaultSteps(uint16_t sensorId);

/// Key (`which` 0) or value (`which` 1) of pair `index` 0..23; empty otherwise.
std::u16string GetProfileEntry(const ProfileRecord& record, int index, int which);

/// Button `k` (0..8), or null for any other k.
KeyMapEntry* GetKeyMapEntry(ProfileRecord& record, unsigned k);
const KeyMapEntry* GetKeyMapEntry(const ProfileRecord& record, unsigned k);
