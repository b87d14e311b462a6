#include "settings/ConfigTable.h"

#include "settings/Globals.h"
#include "settings/TextParse.h"

ConfigTable g_ConfigTable;
int32_t g_CurrentProfile = 0;

std::u16string StripControlCharacters(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c >= 0x20 && c != 0x7F) {
            out.push_back(c);
        }
    }
    return out;
}

void ConfigTable::InitConfigDefaults(std::u16string_view dataFolder)
{
    static constexpr const char* kKeys[kPairCount] = {"NeedPassword",     "Sensor",           "PreST",
                                                      "Mac_ID",           "DataChange",       "CurrentProfile",
                                                      "ProfileShowCount", "ProfileShowList0", "ProfileShowList1",
                                                      "ProfileShowList2", "ProfileShowList3", "ProfileShowList4",
                                                      "ProfileSlot0URL",  "ProfileSlot1URL",  "ProfileSlot2URL",
                                                      "ProfileSlot3URL",  "ProfileSlot4URL"};
    static constexpr const char* kValues[ProfileShowList0] = {"0",      "0x3311", "0xCCEE", "0xFFFFFFFF",
                                                              "0x1234", "0",      "3"};
    for (int i = 0; i < kPairCount; ++i) {
        pairs[i].key = FromAscii(kKeys[i]);
    }
    for (int i = 0; i < ProfileShowList0; ++i) {
        pairs[i].value = FromAscii(kValues[i]);
    }
    for (int p = 0; p < kProfileCount; ++p) {
        pairs[ProfileShowList0 + p].value = ToDecimal(p);
        pairs[ProfileSlot0URL + p].SetValue(DefaultSlotUrl(dataFolder, p));
    }
}

std::u16string ConfigTable::GetConfigEntry(int index, int which) const
{
    if (index < 0 || index >= kPairCount) {
        return {};
    }
    if (which == 0) {
        return pairs[index].key;
    }
    return which == 1 ? pairs[index].value : std::u16string();
}

int32_t ConfigTable::GetProfileShowList(int position) const
{
    if (position < 0 || position >= kProfileCount) {
        return 0;
    }
    return GetDecimal(ProfileShowList0 + position);
}

void ConfigTable::SetProfileShowList(int position, int32_t value)
{
    if (position >= 0 && position < kProfileCount) {
        SetDecimal(ProfileShowList0 + position, value);
    }
}

int ConfigTable::CurrentProfileIndex() const
{
    const int32_t value = GetCurrentProfile();
    return value >= 0 && value < kProfileCount ? value : 0;
}

int ConfigTable::ProfileShowCountChecked() const
{
    const int32_t value = GetProfileShowCount();
    return value >= 0 && value <= kProfileCount ? value : kDefaultShowCount;
}

int ConfigTable::ProfileShowListIndex(int position) const
{
    if (position < 0 || position >= kProfileCount) {
        return 0;
    }
    const int32_t value = GetProfileShowList(position);
    return value >= 0 && value < kProfileCount ? value : position;
}

void ConfigTable::SetSensorIdText()
{
    pairs[Sensor].value = u"0x" + ToHex(g_SensorId, 4);
}

void ConfigTable::SetPreSensorText(uint16_t value)
{
    pairs[PreST].value = u"0x" + ToHex(value, 4);
}

void ConfigTable::SetMacIdText(uint32_t value)
{
    pairs[Mac_ID].value = u"0x" + ToHex(value, 4);
}

uint16_t ConfigTable::GetSensorId() const
{
    return static_cast<uint16_t>(ParseHex(pairs[Sensor].value));
}

uint16_t ConfigTable::GetPreSensor() const
{
    return static_cast<uint16_t>(ParseHex(pairs[PreST].value));
}

std::u16string ConfigTable::GetProfileSlotUrl(int profile) const
{
    if (profile < 0 || profile >= kProfileCount) {
        return {};
    }
    return pairs[ProfileSlot0URL + profile].value;
}

std::u16string ConfigTable::DefaultSlotUrl(std::u16string_view dataFolder, int profile)
{
    // No data folder, no slot files: a path relative to the working folder would write there.
    return dataFolder.empty() ? u"" : std::u16string(dataFolder) + u"config/default" + ToDecimal(profile) + u".psf";
}

bool ConfigTable::MendSlotPaths(std::u16string_view dataFolder)
{
    bool changed = false;
    for (int p = 0; p < kProfileCount; ++p) {
        SettingPair& slot = pairs[ProfileSlot0URL + p];
        const std::u16string expected = DefaultSlotUrl(dataFolder, p);
        if (slot.value != expected) {
            slot.value = expected;
            changed = true;
        }
    }
    return changed;
}

int32_t ConfigTable::GetDecimal(int index) const
{
    return ParseDecimal(pairs[index].value);
}

void ConfigTable::SetDecimal(int index, int32_t value)
{
    pairs[index].value = ToDecimal(value);
}
