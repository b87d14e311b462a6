#include "settings/MacroLibraryFile.h"

#include "settings/Globals.h"
#include "settings/Log.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

namespace {

constexpr std::u16string_view kHeader = u"[MacroLibrary]";
constexpr size_t kFlushUnits = 1 << 16;

std::u16string LocationText(const MacroItemLocation& location)
{
    return u"stage=" + ToDecimal(location.stage) + u";stage0Index=" + ToDecimal(location.stage0Index) +
           u";stage1Index=" + ToDecimal(location.stage1Index) + u";stage2Index=" + ToDecimal(location.stage2Index) +
           u";";
}

std::u16string Unsigned(int32_t value)
{
    return ToDecimal(static_cast<uint32_t>(value));
}

// One block; `indent` is "", "\t" or "\t\t" by stage.
void AppendBlock(std::u16string& out, const MacroItem& item, const MacroItemLocation& location)
{
    const std::u16string indent(static_cast<size_t>(location.stage), u'\t');
    std::u16string name(CutToField(item.name));
    std::replace(name.begin(), name.end(), u'\n', u' ');
    out += indent + u"++++++++MacroItemName=" + name + u"\n";
    out += indent + u"MacroItemLocation:" + LocationText(location) + u"\n";
    out += indent + u"MacroItemIsFolder=" + ToDecimal(item.isFolder) + u"\n";
    out += indent + u"MacroItemFolderIsOpen=" + ToDecimal(item.isOpen) + u"\n";
    if (!item.macro) {
        return;
    }
    const MacroKey& macro = *item.macro;
    out += indent + u"MacroKeyIndex=" + Unsigned(macro.keyIndex) + u"\n";
    out += indent + u"MacroKeyLoopType=" + ToDecimal(macro.loopType) + u"\n";
    out += indent + u"MacroKeyLoopNum=" + ToDecimal(macro.loopNum) + u"\n";
    out += indent + u"MacroActionNum=" + Unsigned(macro.actionCount) + u"\n";
    out += indent + u"MacroCommandActionNum=" + ToDecimal(macro.commandActionNum) + u"\n";
    out += indent + u"AllAction=" + ActionsText(macro) + u"\n";
}

// Collects the text and hands it to the file in large pieces.
class BufferedWriter
{
public:
    explicit BufferedWriter(CStdioFileEx& file) : m_file(file) { m_buffer.reserve(kFlushUnits + 4096); }

    std::u16string& Buffer() { return m_buffer; }

    void FlushIfFull()
    {
        if (m_buffer.size() >= kFlushUnits) {
            Flush();
        }
    }

    bool Flush()
    {
        if (!m_buffer.empty()) {
            m_ok = m_file.WriteString(m_buffer) && m_ok;
            m_buffer.clear();
        }
        return m_ok;
    }

private:
    CStdioFileEx& m_file;
    std::u16string m_buffer;
    bool m_ok = true;
};

// The value after the first '=', which must stand at 0 <= d < length - 1 (a non-empty value).
bool ValueOf(std::u16string_view line, std::u16string_view& value)
{
    const size_t d = FindEquals(line);
    if (d == std::u16string_view::npos || d + 1 >= line.size()) {
        return false;
    }
    value = line.substr(d + 1);
    return true;
}

// Ends the macro before its 126th non-delay step: the mouse plays no more than 125.
void LimitToCommandCap(MacroKey& macro)
{
    int32_t commands = 0;
    for (int32_t i = 0; i < macro.ValidActionCount(); ++i) {
        if (!macro.actions[size_t(i)].IsDelay() && ++commands > MacroKey::kMaxCommandActions) {
            macro.actionCount = i;
            return;
        }
    }
}

class LibraryReader
{
public:
    LibraryReader(CStdioFileEx& file, MacroLibrary& library)
        : m_file(file), m_library(library), m_fileNextKeyIndex(library.nextMacroKeyIndex)
    {}

    /// Header and blocks; false at the first bad line. `selection` gets the selection line.
    /// Whatever it read, the library's next key index ends above every key index read.
    bool Read(MacroItemLocation& selection)
    {
        const bool ok = ReadAll(selection) && !m_damagedMacro;
        // A new macro must never take a key index a macro already has: buttons bind by it.
        const int64_t next = std::max<int64_t>({m_fileNextKeyIndex, int64_t{m_highestKeyIndex} + 1, 1});
        m_library.nextMacroKeyIndex = static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
        return ok;
    }

private:
    bool ReadAll(MacroItemLocation& selection)
    {
        std::u16string_view value;
        if (!NextLine() || m_line != kHeader) {
            return Fault("header");
        }
        if (!NextValue(value)) {
            return Fault("next macro index");
        }
        m_fileNextKeyIndex = ParseDecimal(value);
        if (!NextLine() || ParseLocationLine(m_line, selection) != 0) {
            return Fault("selection line");
        }
        uintmax_t blocks = 0;
        while (NextLine()) {
            if (++blocks > kMacroLibrarySlots) {
                return Fault("block count: more than the library has slots");
            }
            if (!ReadBlock()) {
                return false;
            }
        }
        if (m_file.IsOversized()) {
            return Fault("size: larger than any library file");
        }
        // A read error is not the end of the file: the blocks after it are missing.
        return !m_file.HasError() || Fault("read");
    }

    bool NextLine()
    {
        ++m_lineNumber;
        return m_file.ReadString(m_line);
    }

    bool NextValue(std::u16string_view& value) { return NextLine() && ValueOf(m_line, value); }

    bool NextDecimal(int32_t& number)
    {
        std::u16string_view value;
        if (!NextValue(value)) {
            return false;
        }
        number = ParseDecimal(value);
        return true;
    }

    bool Fault(const char* what)
    {
        LogWarning("settings: " + m_file.Path().string() + " line " + std::to_string(m_lineNumber) + ": bad " + what +
                   "; the read stops there");
        return false;
    }

    // One block, starting at the name line already read.
    bool ReadBlock()
    {
        std::u16string_view value;
        if (!ValueOf(m_line, value)) {
            return Fault("item name");
        }
        std::u16string name(value);
        MacroItemLocation location;
        if (!NextValue(value) || ParseLocationLine(m_line, location) != 0) {
            return Fault("item location");
        }
        int32_t isFolder = 0;
        int32_t isOpen = 0;
        if (!NextDecimal(isFolder) || !NextDecimal(isOpen)) {
            return Fault("folder flags");
        }
        if (isFolder != 0) {
            Store(location, name, nullptr, isOpen);
            return true;
        }
        auto macro = std::make_unique<MacroKey>(name);
        bool countsAgree = true;
        if (!ReadMacro(*macro, countsAgree)) {
            return false;
        }
        if (!countsAgree) {
            // Kept, cut to what the mouse plays, so the list keeps no gap; the read says damaged.
            LogWarning("settings: " + m_file.Path().string() + " line " + std::to_string(m_lineNumber) +
                       ": macro counts disagree with its steps");
            m_damagedMacro = true;
        }
        Store(location, std::move(name), std::move(macro), 0);
        return true;
    }

    /// The six macro lines; `countsAgree` is false when the step count exceeds 250, the non-delay
    /// count exceeds 125, or that count is not the number of non-delay steps.
    bool ReadMacro(MacroKey& macro, bool& countsAgree)
    {
        int32_t keyIndex = 0;
        int32_t loopType = 0;
        int32_t loopNum = 0;
        int32_t actionCount = 0;
        int32_t commandActionNum = 0;
        if (!NextDecimal(keyIndex) || !NextDecimal(loopType) || !NextDecimal(loopNum) || !NextDecimal(actionCount) ||
            !NextDecimal(commandActionNum)) {
            return Fault("macro field");
        }
        std::u16string_view actions;
        if (!NextValue(actions) || !ReadActionsText(actions, macro)) {
            return Fault("action list");
        }
        macro.keyIndex = keyIndex;
        m_highestKeyIndex = std::max(m_highestKeyIndex, keyIndex);
        macro.loopType = static_cast<uint8_t>(loopType);
        macro.loopNum = static_cast<uint8_t>(loopNum);
        macro.actionCount = std::clamp(actionCount, 0, MacroKey::kMaxActions);
        LimitToCommandCap(macro);
        macro.commandActionNum = static_cast<uint8_t>(macro.CountCommandActions());
        countsAgree = actionCount == macro.actionCount && commandActionNum <= MacroKey::kMaxCommandActions &&
                      commandActionNum == macro.commandActionNum;
        return true;
    }

    void Store(const MacroItemLocation& location, std::u16string name, std::unique_ptr<MacroKey> macro, int32_t isOpen)
    {
        if (!location.IsValid()) {
            LogWarning("settings: " + m_file.Path().string() + " line " + std::to_string(m_lineNumber) +
                       ": item outside the library dropped");
            return;
        }
        if (macro) {
            m_library.SetMacroItem(location, std::move(name), std::move(macro));
        } else {
            m_library.SetFolderItem(location, std::move(name), isOpen);
        }
    }

    CStdioFileEx& m_file;
    MacroLibrary& m_library;
    std::u16string m_line;
    int m_lineNumber = 0;
    int32_t m_fileNextKeyIndex; // the library's own until the header gives one
    int32_t m_highestKeyIndex = 0;
    bool m_damagedMacro = false;
};

bool ReadLibrary(const std::u16string& path, MacroLibrary& library, MacroItemLocation& selection)
{
    CStdioFileEx file;
    if (!file.Open(ToPath(path), CStdioFileEx::kReadFlags, kMacroLibraryFileLimit)) {
        return false;
    }
    library.DeleteAll();
    MacroItemLocation read;
    const bool ok = LibraryReader(file, library).Read(read);
    // An out-of-range selection names nothing.
    selection = read.IsValid() ? read : MacroItemLocation::None();
    file.Close();
    return ok;
}

} // namespace

std::u16string MacroLibraryFilePath()
{
    return g_DataFolder.empty() ? std::u16string() : g_DataFolder + u"config/MacroLibraryFile.mlf";
}

bool WriteMacroLibraryFile(const std::u16string& path, const MacroLibrary& library, const MacroItemLocation& selection)
{
    CStdioFileEx file;
    if (!file.Open(ToPath(path), CStdioFileEx::kWriteFlags)) {
        return false;
    }
    BufferedWriter writer(file);
    std::u16string& out = writer.Buffer();
    out += std::u16string(kHeader) + u"\n";
    out += u"MacroKeyIndex=" + ToDecimal(library.nextMacroKeyIndex) + u"\n";
    out += u"Select Locaton:" + LocationText(selection) + u"\n";

    const auto block = [&](const MacroItem& item, const MacroItemLocation& location) {
        if (item.IsUsed()) {
            AppendBlock(out, item, location);
            writer.FlushIfFull();
        }
    };
    constexpr int32_t n = MacroLibrary::kSlots;
    for (int32_t i = 0; i < n; ++i) {
        block(library.stage0[i], MacroItemLocation::AtStage0(i));
    }
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            block(library.stage1[i][j], MacroItemLocation::AtStage1(i, j));
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            for (int32_t k = 0; k < n; ++k) {
                block(library.stage2[i][j][k], MacroItemLocation::AtStage2(i, j, k));
            }
        }
    }
    const bool written = writer.Flush();
    return file.Close() && written;
}

bool WriteMacroLibraryFile(const std::u16string& path, const MacroItemLocation& selection)
{
    return WriteMacroLibraryFile(path, g_MacroLibrary, selection);
}

bool ReadMacroLibraryFile(const std::u16string& path, MacroLibrary& library)
{
    // Reset first, so a failed read never leaves the selection of an earlier file behind.
    g_ImportedSelectLocation = MacroItemLocation::None();
    return ReadLibrary(path, library, g_ImportedSelectLocation);
}

bool LoadMacroLibrary()
{
    MacroItemLocation ignored;
    return ReadLibrary(MacroLibraryFilePath(), g_MacroLibrary, ignored);
}

int ParseLocationLine(std::u16string_view line, MacroItemLocation& location)
{
    if (line.empty() || line.back() == u'=') {
        return 1;
    }
    std::array<int32_t, 4> values{};
    size_t equals = 0;
    size_t semicolon = 0;
    for (int32_t& value : values) {
        equals = line.find(u'=', equals);
        if (equals == std::u16string_view::npos) {
            return 1;
        }
        ++equals;
        // The (k+1)-th ';' ends the number; one that stands before the '=' leaves it empty.
        const size_t end = line.find(u';', semicolon);
        semicolon = end == std::u16string_view::npos ? line.size() : end + 1;
        const size_t stop = end == std::u16string_view::npos ? line.size() : end;
        value = stop > equals ? ParseDecimal(line.substr(equals, stop - equals)) : 0;
    }
    location = {values[0], values[1], values[2], values[3]};
    return 0;
}
