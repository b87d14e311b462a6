#include "settings/ProfileRecord.h"

#include "settings/Globals.h"
#include "settings/Language.h"
#include "settings/TextParse.h"

std::array<ProfileRecord, 5> g_Profiles;

namespace {

constexpr uint32_t Rgb(uint32_t rrggbb)
{
    // Written as RRGGBB, stored with red in the lowest byte.
    return (rrggbb >> 16 & 0xFF) | (rrggbb & 0xFF00) | (rrggbb & 0xFF) << 16;
}

struct SensorSteps
{
    uint16_t sensorId;
    std::array<uint16_t, ProfileRecord::kDpiStages> steps;
};

// clang-format off
constexpr SensorSteps kSensorSteps[] = {
    {0x3205, {0, 4, 8, 16, 24, 28, 28, 28}},
    {0x3212, {2, 6, 10, 18, 26, 30, 30, 30}},
    {0x3325, {7, 11, 15, 23, 31, 49, 58, 50}},
    {0x3311, {7, 15, 23, 31, 59, 219, 239, 239}},
    {0x3315, {7, 15, 23, 31, 59, 219, 259, 259}},
    {0x0205, {7, 15, 23, 31, 59, 99, 99, 99}},
    {0x0301, {7, 11, 23, 35, 63, 199, 239, 239}},
    {0x3335, {3, 7, 15, 31, 63, 159, 159, 159}},
    {0x3395, {15, 31, 63, 159, 239, 519, 519, 519}},
    {0x3950, {7, 15, 31, 63, 127, 599, 599, 599}},
};

constexpr const char* kPairKeys[ProfileRecord::kPairCount] = {
    "ProfileName", "GameFile0", "GameFile1", "GameFile2", "DoubleClickSpeed", "PointerSpeed",
    "AccelerationEnable", "ScrollWheelSpeed", "ScrollWheelPageEnable", "TiltSpeed", "Sensitivity_X",
    "Sensitivity_Y", "XYSynchronous", "X_DPI", "Y_DPI", "MoveLightingOnOffMode", "PowerDownTime",
    "LiftDetectionHeight", "KeyDebounce", "MotionWakeup", "AngleSnap", "MotionSync", "RippleControl",
    "RgbOffTime"};
constexpr const char* kPairDefaults[ProfileRecord::kPairCount] = {
    "", "", "", "", "6", "5", "1", "2", "0", "2", "4", "4", "1", "1", "1", "1", "5", "2", "2", "1", "0", "1", "0",
    "1"};

struct DefaultKey
{
    int text;
    uint8_t type, p1, p2;
};
constexpr DefaultKey kDefaultKeys[ProfileRecord::kKeyCount] = {
    {20, KEYFN_MOUSE_BUTTON, 0x01, 0x00}, {21, KEYFN_MOUSE_BUTTON, 0x02, 0x00}, {22, KEYFN_MOUSE_BUTTON, 0x04, 0x00},
    {23, KEYFN_MOUSE_BUTTON, 0x10, 0x00}, {24, KEYFN_MOUSE_BUTTON, 0x08, 0x00}, {42, KEYFN_DPI, 0x01, 0x00},
    {33, KEYFN_SPECIAL, 0x04, 0x00},      {27, KEYFN_FIRE, 0x32, 0x03},         {36, KEYFN_DPI_LOCK, 0x01, 0x00},
};

constexpr uint32_t kStageColours[ProfileRecord::kDpiStages] = {
    Rgb(0xFF0000), Rgb(0x00FF00), Rgb(0x0000FF), Rgb(0xFF7F27),
    Rgb(0xFF00FF), Rgb(0xFFFF00), Rgb(0xFFFFFF), Rgb(0xFFFFFF)};

struct ModeColours
{
    int mode;
    std::array<uint32_t, 8> colours;
    int count;
};
constexpr ModeColours kModeColours[] = {
    {3, {Rgb(0xFF0000), Rgb(0x00FF00), Rgb(0x0000FF), Rgb(0x00FFFF), Rgb(0xFFFF00), Rgb(0xFF00FF), Rgb(0xFFFFFF)}, 7},
    {5, {Rgb(0xFF0000), Rgb(0x00FF00), Rgb(0x0000FF), Rgb(0xFFFF00), Rgb(0x00FFFF), Rgb(0xFA00FA), Rgb(0xFFFFFF),
         Rgb(0xFA46FF)}, 8},
    {6, {Rgb(0xFF0000)}, 1},
    {8, {Rgb(0x00FF00), Rgb(0xFA006A)}, 2},
};
// clang-format on

void InitLightingDefaults(LightingSettings& lighting)
{
    lighting.Lighting1OffOn = 1;
    lighting.Lighting1Name = LanguageText(100);
    lighting.Lighting1ModeValue = {LightingSettings::kDefaultMode, 0, 0};
    lighting.Lighting1Speed.fill(1);
    lighting.Lighting1Brightness.fill(3);
    lighting.Lighting1Direction.fill(0);
    lighting.Lighting1Direction[1] = 1;
    for (auto& mode : lighting.Lighting1ColorSelected) {
        mode.fill(0);
    }
    for (auto& mode : lighting.Lighting1FixedColor) {
        mode.fill(0);
    }
    for (const ModeColours& set : kModeColours) {
        for (int slot = 0; slot < set.count; ++slot) {
            lighting.Lighting1ColorSelected[set.mode][slot] = 1;
            lighting.Lighting1FixedColor[set.mode][slot] = set.colours[slot];
        }
    }
    lighting.Lighting2OffOn = 0;
    lighting.Lighting2Name = LanguageText(100);
    lighting.Lighting2ModeValue = {1, 0, 0};
    lighting.Lighting2Speed = 0;
    lighting.Lighting2Brightness = 0;
    lighting.Lighting2FixedColor = 0;
}

uint16_t CheckedStep(const std::array<uint16_t, ProfileRecord::kDpiStages>& steps, unsigned stage, int stepCount)
{
    if (stage >= steps.size()) {
        stage = 0;
    }
    if (steps[stage] < stepCount) {
        return steps[stage];
    }
    const auto defaults = SensorDefaultSteps(g_SensorId);
    if (defaults && (*defaults)[stage] < stepCount) {
        return (*defaults)[stage];
    }
    return 0;
}

} // namespace

void KeyMapEntry::SetMacro(const MacroKey* source)
{
    macro.actionCount = 0;
    if (source == nullptr) {
        return;
    }
    macro.name = StripControlCharacters(source->name);
    macro.keyIndex = source->keyIndex;
    macro.commandActionNum = source->commandActionNum;
    macro.loopNum = source->loopNum;
    macro.loopType = source->loopType;
    const int32_t count = source->ValidActionCount();
    for (int32_t i = 0; i < count; ++i) {
        macro.InsertAction(static_cast<uint32_t>(i), source->GetAction(static_cast<uint32_t>(i)));
    }
}

int LightingSettings::LightingMode() const
{
    return Lighting1ModeValue[0] < kModeCount ? Lighting1ModeValue[0] : kDefaultMode;
}

int ProfileRecord::CurrentDpiLevel() const
{
    return CurrentDPILevelValue < kDpiStages ? CurrentDPILevelValue : 0;
}

uint16_t ProfileRecord::DpiStepX(unsigned stage, int stepCount) const
{
    return CheckedStep(XYSettingValueX, stage, stepCount);
}

uint16_t ProfileRecord::DpiStepY(unsigned stage, int stepCount) const
{
    return CheckedStep(XYSettingValueY, stage, stepCount);
}

int32_t ProfileRecord::GetDecimal(int pair) const
{
    return ParseDecimal(pairs[pair].value);
}

void ProfileRecord::SetDecimal(int pair, int32_t value)
{
    pairs[pair].value = ToDecimal(value);
}

ProfileRecord& CurrentProfileRecord()
{
    return g_Profiles[g_ConfigTable.CurrentProfileIndex()];
}

void InitProfileDefaults(ProfileRecord& record, int index)
{
    for (int i = 0; i < ProfileRecord::kPairCount; ++i) {
        record.pairs[i].key = FromAscii(kPairKeys[i]);
        record.pairs[i].value = FromAscii(kPairDefaults[i]);
    }
    record.pairs[ProfileRecord::ProfileName].SetValue(
        index >= 0 && index < 5 ? LanguageText(85 + index) : u"Profile" + ToDecimal(static_cast<uint32_t>(index + 1)));

    const MacroKey empty;
    for (int k = 0; k < ProfileRecord::kKeyCount; ++k) {
        KeyMapEntry& entry = record.keys[k];
        entry.SetName(LanguageText(kDefaultKeys[k].text));
        entry.url.clear();
        entry.KeyFunctionCode = {kDefaultKeys[k].type, kDefaultKeys[k].p1, kDefaultKeys[k].p2};
        entry.MacroKeyIndex = 0;
        entry.SetMacro(&empty);
    }
    record.keys[8].SetName(LanguageText(36) + u"-200");

    record.PollingRateName = u"1000HZ";
    record.PollingRateValue = {3, 0, 0};
    InitLightingDefaults(record.lighting);
    ApplySensorDpiDefaults(record);
}

void ApplySensorDpiDefaults(ProfileRecord& record)
{
    record.DPIOffOnFlagValue = 63;
    if (const auto steps = SensorDefaultSteps(g_SensorId)) {
        record.XYSettingValueX = *steps;
        record.XYSettingValueY = *steps;
    }
    record.CurrentDPILevelValue = 1;
    for (int stage = 0; stage < ProfileRecord::kDpiStages; ++stage) {
        record.DPILevelIndication[stage] = kStageColours[stage];
    }
    record.AngleSnapValue = 0;
    record.LiftDetectionValue = 1;
}

std::optional<std::array<uint16_t, ProfileRecord::kDpiStages>> SensorDefaultSteps(uint16_t sensorId)
{
    for (const SensorSteps& entry : kSensorSteps) {
        if (entry.sensorId == sensorId) {
            return entry.steps;
        }
    }
    return std::nullopt;
}

std::u16string GetProfileEntry(const ProfileRecord& record, int index, int which)
{
    if (index < 0 || index >= ProfileRecord::kPairCount) {
        return {};
    }
    if (which == 0) {
        return record.pairs[index].key;
    }
    return which == 1 ? record.pairs[index].value : std::u16string();
}

KeyMapEntry* GetKeyMapEntry(ProfileRecord& record, unsigned k)
{
    return k < record.keys.size() ? &record.keys[k] : nullptr;
}

const KeyMapEntry* GetKeyMapEntry(const ProfileRecord& record, unsigned k)
{
    return k < record.keys.size() ? &record.keys[k] : nullptr;
}
