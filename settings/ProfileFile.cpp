#include "settings/ProfileFile.h"

#include "settings/ConfigDataFolder.h"
#include "settings/Log.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kProfileCount = 5;

std::u16string Hex2(uint32_t value)
{
    return ToHex(value & 0xFF, 2);
}

void AppendHex2(std::u16string& out, uint8_t value)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    out.push_back(kDigits[value >> 4]);
    out.push_back(kDigits[value & 0xF]);
}

// Red, green, blue of a colour stored with red in the lowest byte.
std::u16string ColourText(uint32_t colour)
{
    std::u16string out;
    for (unsigned shift : {0u, 8u, 16u}) {
        AppendHex2(out, static_cast<uint8_t>(colour >> shift));
    }
    return out;
}

std::u16string BytesText(const std::array<uint8_t, 3>& bytes)
{
    std::u16string out;
    for (uint8_t b : bytes) {
        AppendHex2(out, b);
    }
    return out;
}

template <size_t N> std::u16string ListText(const std::array<uint8_t, N>& values)
{
    std::u16string out;
    for (size_t j = 0; j < N; ++j) {
        if (j != 0) {
            out.push_back(u'|');
        }
        AppendHex2(out, values[j]);
    }
    return out;
}

// Last guard: a line feed in a text would shift every later line.
std::u16string WithoutLineFeeds(std::u16string_view text)
{
    std::u16string out(text);
    std::erase(out, u'\n');
    return out;
}

class ProfileWriter
{
public:
    explicit ProfileWriter(const std::filesystem::path& path) : m_ok(m_file.Open(path, CStdioFileEx::kWriteFlags))
    {
        if (!m_ok) {
            LogWarning("settings: cannot write the profile file " + path.string());
        }
    }

    void Line(std::u16string_view key, std::u16string_view value)
    {
        if (m_ok) {
            m_ok = m_file.WriteString(std::u16string(CutToField(key)) + u"=" +
                                      std::u16string(CutToField(WithoutLineFeeds(value))) + u"\n");
        }
    }
    void Raw(std::u16string_view text)
    {
        if (m_ok) {
            m_ok = m_file.WriteString(text);
        }
    }
    bool Finish() { return m_file.Close() && m_ok; }

private:
    CStdioFileEx m_file;
    bool m_ok;
};

// Reads the lines of a profile file in the format's order, checking each line's '='.
class ProfileReader
{
public:
    explicit ProfileReader(const std::filesystem::path& path)
        : m_open(m_file.Open(path, CStdioFileEx::kReadFlags, kProfileFileLimit))
    {}

    bool IsOpen() const { return m_open; }
    int LineNumber() const { return m_line; }
    const std::string& Fault() const { return m_fault; }
    bool ReadFailed() const { return m_file.HasError(); }

    bool Header()
    {
        std::u16string line;
        if (!Next(line) || line != u"[Setting]") {
            return Fail("no \"[Setting]\" header");
        }
        return true;
    }

    /// The next line split at its first '=': key before it, value after it. The '=' must not
    /// come first unless `emptyKeyAllowed`.
    bool Pair(std::u16string& key, std::u16string& value, bool emptyKeyAllowed = false)
    {
        std::u16string line;
        if (!Next(line)) {
            return Fail("the file ends early");
        }
        const size_t d = FindEquals(line);
        if (d == std::u16string::npos || (d == 0 && !emptyKeyAllowed)) {
            return Fail("no key=value");
        }
        key = line.substr(0, d);
        value = line.substr(d + 1);
        return true;
    }
    bool Value(std::u16string& value, bool emptyKeyAllowed = false)
    {
        std::u16string key;
        return Pair(key, value, emptyKeyAllowed);
    }
    bool Fail(const char* what)
    {
        if (m_fault.empty()) {
            m_fault = what;
        }
        return false;
    }

private:
    bool Next(std::u16string& line)
    {
        ++m_line;
        if (m_file.ReadString(line)) {
            return true;
        }
        if (m_file.IsOversized()) {
            Fail("larger than any profile file");
        } else if (m_file.HasError()) {
            Fail("read error");
        }
        return false;
    }

    CStdioFileEx m_file;
    bool m_open;
    int m_line = 0;
    std::string m_fault;
};

// A piece of a value as hex, cut short by the end of the value as it is.
uint32_t HexAt(std::u16string_view value, size_t first, size_t count)
{
    const std::u16string_view piece = first < value.size() ? value.substr(first, count) : std::u16string_view();
    return static_cast<uint32_t>(ParseHex(piece));
}

uint8_t ByteAt(std::u16string_view value, size_t first)
{
    return static_cast<uint8_t>(HexAt(value, first, 2));
}

uint32_t ColourAt(std::u16string_view value, size_t first)
{
    return ByteAt(value, first) | ByteAt(value, first + 2) << 8 | ByteAt(value, first + 4) << 16;
}

std::array<uint8_t, 3> BytesAt(std::u16string_view value)
{
    return {ByteAt(value, 0), ByteAt(value, 2), ByteAt(value, 4)};
}

template <size_t N> void ListAt(std::u16string_view value, std::array<uint8_t, N>& out)
{
    for (size_t j = 0; j < N; ++j) {
        out[j] = ByteAt(value, 3 * j);
    }
}

bool ReadLighting(ProfileReader& in, LightingSettings& lighting)
{
    std::u16string v;
    if (!in.Value(lighting.Lighting1Name)) {
        return false;
    }
    if (!in.Value(v)) {
        return false;
    }
    lighting.Lighting1ModeValue = BytesAt(v);
    if (!in.Value(v)) {
        return false;
    }
    lighting.Lighting1OffOn = ByteAt(v, 0);
    if (!in.Value(v)) {
        return false;
    }
    ListAt(v, lighting.Lighting1Speed);
    if (!in.Value(v)) {
        return false;
    }
    ListAt(v, lighting.Lighting1Brightness);
    if (!in.Value(v)) {
        return false;
    }
    for (size_t j = 0; j < LightingSettings::kModeCount * LightingSettings::kSlotCount; ++j) {
        lighting.Lighting1ColorSelected[j / 10][j % 10] = ByteAt(v, 3 * j);
    }
    if (!in.Value(v)) {
        return false;
    }
    for (size_t j = 0; j < LightingSettings::kModeCount * LightingSettings::kSlotCount; ++j) {
        lighting.Lighting1FixedColor[j / 10][j % 10] = ColourAt(v, 7 * j);
    }
    if (!in.Value(v)) {
        return false;
    }
    ListAt(v, lighting.Lighting1Direction);

    if (!in.Value(lighting.Lighting2Name)) {
        return false;
    }
    if (!in.Value(v)) {
        return false;
    }
    lighting.Lighting2ModeValue = BytesAt(v);
    for (uint8_t* field : {&lighting.Lighting2OffOn, &lighting.Lighting2Speed, &lighting.Lighting2Brightness}) {
        if (!in.Value(v)) {
            return false;
        }
        *field = ByteAt(v, 0);
    }
    if (!in.Value(v)) {
        return false;
    }
    lighting.Lighting2FixedColor = ColourAt(v, 0);
    return true;
}

bool ReadKey(ProfileReader& in, KeyMapEntry& entry)
{
    std::u16string v;
    if (!in.Value(entry.name) || !in.Value(entry.url) || !in.Value(v)) {
        return false;
    }
    entry.KeyFunctionCode = BytesAt(v);
    // The last four lines of a block may begin with '='.
    if (!in.Value(v, true)) {
        return false;
    }
    if (v.empty()) {
        return in.Fail("empty MacroKeyIndex");
    }
    entry.MacroKeyIndex = ParseDecimal(v);
    if (!in.Value(entry.macro.name, true) || !in.Value(v, true)) {
        return false;
    }
    if (v.empty()) {
        return in.Fail("empty MacroActionNum");
    }
    // Kept as read so the file round-trips; MacroKey limits it wherever it is used.
    entry.macro.actionCount = ParseDecimal(v);
    if (!in.Value(v, true)) {
        return false;
    }
    if (!ReadActionsText(v, entry.macro)) {
        return in.Fail("AllAction is not 2000 digits");
    }
    return true;
}

bool ReadRecord(ProfileReader& in, ProfileRecord& record)
{
    if (!in.Header()) {
        return false;
    }
    for (SettingPair& pair : record.pairs) {
        if (!in.Pair(pair.key, pair.value)) {
            return false;
        }
    }
    std::u16string v;
    if (!in.Value(v)) {
        return false;
    }
    record.DPIOffOnFlagValue = ByteAt(v, 0);
    for (int stage = 0; stage < ProfileRecord::kDpiStages; ++stage) {
        if (!in.Value(v)) {
            return false;
        }
        record.XYSettingValueX[stage] = static_cast<uint16_t>(HexAt(v, 0, 4));
        if (!in.Value(v)) {
            return false;
        }
        record.XYSettingValueY[stage] = static_cast<uint16_t>(HexAt(v, 0, 4));
    }
    if (!in.Value(v)) {
        return false;
    }
    record.CurrentDPILevelValue = ByteAt(v, 0);
    for (uint32_t& colour : record.DPILevelIndication) {
        if (!in.Value(v)) {
            return false;
        }
        colour = ColourAt(v, 0);
    }
    for (uint8_t* field : {&record.AngleSnapValue, &record.LiftDetectionValue}) {
        if (!in.Value(v)) {
            return false;
        }
        *field = ByteAt(v, 0);
    }
    if (!in.Value(record.PollingRateName) || !in.Value(v)) {
        return false;
    }
    record.PollingRateValue = BytesAt(v);
    if (!ReadLighting(in, record.lighting)) {
        return false;
    }
    for (KeyMapEntry& entry : record.keys) {
        if (!ReadKey(in, entry)) {
            return false;
        }
    }
    return true; // lines after the ninth block are not read
}

bool ValidIndex(int index)
{
    return index >= 0 && index < kProfileCount;
}

// The slot files a read error stopped in this run, by profile: their profiles hold the defaults,
// so writing them would replace files that may be intact.
std::array<std::filesystem::path, kProfileCount> g_unreadableSlots;

bool IsUnreadableSlot(const std::filesystem::path& path)
{
    for (const std::filesystem::path& slot : g_unreadableSlots) {
        std::error_code ec;
        if (!slot.empty() && (slot == path || std::filesystem::equivalent(slot, path, ec))) {
            return true;
        }
    }
    return false;
}

SaveStatus SaveProfileFile(int index, std::u16string_view path)
{
    if (!ValidIndex(index)) {
        return SaveStatus::Failed;
    }
    if (path.empty()) {
        return SaveStatus::Kept; // no data folder: the settings live for the run only
    }
    const std::filesystem::path file = ToFsPath(path);
    if (IsUnreadableSlot(file)) {
        LogWarning("settings: " + file.string() + " was not written: it could not be read in this run");
        return SaveStatus::Kept;
    }
    return WriteProfileRecord(g_Profiles[index], file) ? SaveStatus::Written : SaveStatus::Failed;
}

} // namespace

bool WriteProfileRecord(const ProfileRecord& record, const std::filesystem::path& path)
{
    ProfileWriter out(path);
    out.Raw(u"[Setting]\n");
    for (const SettingPair& pair : record.pairs) {
        out.Line(WithoutLineFeeds(pair.key), pair.value);
    }
    out.Line(u"DPIOffOnFlagValue", Hex2(record.DPIOffOnFlagValue));
    for (int d = 1; d <= ProfileRecord::kDpiStages; ++d) {
        const std::u16string stage = ToDecimal(d);
        out.Line(u"\tXYSetting" + stage + u"ValueX", ToHex(record.XYSettingValueX[d - 1], 4));
        out.Line(u"\tXYSetting" + stage + u"ValueY", ToHex(record.XYSettingValueY[d - 1], 4));
    }
    out.Line(u"\tCurrentDPILevelValue", Hex2(record.CurrentDPILevelValue));
    for (int d = 0; d < ProfileRecord::kDpiStages; ++d) {
        // "Valuer" is how the files have always spelled it.
        out.Line(u"\tDPILevelIndication" + ToDecimal(d) + u"Valuer", ColourText(record.DPILevelIndication[d]));
    }
    out.Line(u"\tAngleSnapValue", Hex2(record.AngleSnapValue));
    out.Line(u"\tLiftDetectionValue", Hex2(record.LiftDetectionValue));
    out.Line(u"PollingRateName", record.PollingRateName);
    out.Line(u"\tPollingRateValue", BytesText(record.PollingRateValue));

    const LightingSettings& lighting = record.lighting;
    out.Line(u"Lighting1Name", lighting.Lighting1Name);
    out.Line(u"\tLighting1ModeValue", BytesText(lighting.Lighting1ModeValue));
    out.Line(u"\tLighting1OffOn", Hex2(lighting.Lighting1OffOn));
    out.Line(u"\tLighting1Speed", ListText(lighting.Lighting1Speed));
    out.Line(u"\tLighting1Brightness", ListText(lighting.Lighting1Brightness));
    std::u16string selected;
    std::u16string fixed;
    for (int mode = 0; mode < LightingSettings::kModeCount; ++mode) {
        selected += ListText(lighting.Lighting1ColorSelected[mode]);
        selected.push_back(u';');
        for (int slot = 0; slot < LightingSettings::kSlotCount; ++slot) {
            if (slot != 0) {
                fixed.push_back(u'|');
            }
            fixed += ColourText(lighting.Lighting1FixedColor[mode][slot]);
        }
        fixed.push_back(u';');
    }
    out.Line(u"\tLighting1ColorSelected", selected);
    out.Line(u"\tLighting1FixedColor", fixed);
    out.Line(u"\tLighting1Direction", ListText(lighting.Lighting1Direction));
    out.Line(u"Lighting2Name", lighting.Lighting2Name);
    out.Line(u"\tLighting2ModeValue", BytesText(lighting.Lighting2ModeValue));
    out.Line(u"\tLighting2OffOn", Hex2(lighting.Lighting2OffOn));
    out.Line(u"\tLighting2Speed", Hex2(lighting.Lighting2Speed));
    out.Line(u"\tLighting2Brightness", Hex2(lighting.Lighting2Brightness));
    out.Line(u"\tLighting2FixedColor", ColourText(lighting.Lighting2FixedColor));

    for (int k = 0; k < ProfileRecord::kKeyCount; ++k) {
        const KeyMapEntry& entry = record.keys[k];
        const std::u16string n = ToDecimal(k);
        out.Line(u"Key" + n + u"Name", entry.name);
        out.Line(u"\tKey" + n + u"URL", entry.url);
        out.Line(u"\tKey" + n + u"Value", BytesText(entry.KeyFunctionCode));
        out.Line(u"\tMacroKeyIndex", ToDecimal(static_cast<uint32_t>(entry.MacroKeyIndex)));
        out.Line(u"\tMacroKey" + n + u"Name", entry.macro.name);
        out.Line(u"\t\tMacroActionNum", ToDecimal(static_cast<uint32_t>(entry.macro.actionCount)));
        out.Line(u"\t\tAllAction", ActionsText(entry.macro));
    }
    return out.Finish();
}

ProfileReadResult ParseProfileFile(const std::filesystem::path& path, ProfileRecord& record)
{
    ProfileReader in(path);
    if (!in.IsOpen()) {
        return {ProfileReadStatus::Missing, 0, "cannot open " + path.string()};
    }
    if (ReadRecord(in, record)) {
        return {};
    }
    return {in.ReadFailed() ? ProfileReadStatus::Unreadable : ProfileReadStatus::Damaged, in.LineNumber(),
            path.string() + " line " + std::to_string(in.LineNumber()) + ": " + in.Fault()};
}

bool WriteProfileFile(int index, std::u16string_view path)
{
    return SaveProfileFile(index, path) == SaveStatus::Written;
}

namespace {

// An imported button's macro copy is played as it stands: its counts must fit the macro's caps.
bool MacroCopiesFit(const ProfileRecord& record)
{
    return std::all_of(record.keys.begin(), record.keys.end(), [](const KeyMapEntry& key) {
        return key.macro.actionCount >= 0 && key.macro.actionCount <= MacroKey::kMaxActions &&
               key.macro.CountCommandActions() <= MacroKey::kMaxCommandActions;
    });
}

} // namespace

bool ReadProfileFile(int index, std::u16string_view path, ProfileReadMode mode)
{
    if (!ValidIndex(index)) {
        return false;
    }
    // A copy, so a file that proves damaged part-way changes nothing; it also carries the
    // macro copies' loop fields, which the format does not hold.
    ProfileRecord scratch = g_Profiles[index];
    const std::filesystem::path file = ToFsPath(path);
    ProfileReadResult result = ParseProfileFile(file, scratch);
    if (result && mode == ProfileReadMode::Import && !MacroCopiesFit(scratch)) {
        result = {ProfileReadStatus::Damaged, 0,
                  file.string() + ": a button's macro holds more steps than a macro can"};
    }
    if (result) {
        g_Profiles[index] = std::move(scratch);
        if (mode == ProfileReadMode::Slot || g_unreadableSlots[index] == file) {
            g_unreadableSlots[index].clear(); // the profile holds the file again
        }
        return true;
    }
    // A slot file that does not exist yet (the first start) is no fault: its defaults are written.
    std::error_code ec;
    const bool absent = result.status == ProfileReadStatus::Missing && !std::filesystem::exists(file, ec) && !ec;
    Log(absent && mode == ProfileReadMode::Slot ? LogLevel::Info : LogLevel::Warning,
        "settings: profile " + std::to_string(index) + ": " + result.detail);
    if (mode == ProfileReadMode::Slot) {
        InitProfileDefaults(g_Profiles[index], index);
        g_unreadableSlots[index] = result.status == ProfileReadStatus::Unreadable ? file : std::filesystem::path();
        if (result.status == ProfileReadStatus::Unreadable) {
            LogWarning("settings: profile " + std::to_string(index) + " uses its defaults; its file is left as it is");
        } else {
            WriteProfileFile(index, g_ConfigTable.GetProfileSlotUrl(index));
        }
    }
    return false;
}

SaveResult SaveAllProfiles()
{
    SaveResult result;
    for (int p = 0; p < kProfileCount; ++p) {
        result.status = std::max(result.status, SaveProfileFile(p, g_ConfigTable.GetProfileSlotUrl(p)));
    }
    return result;
}
