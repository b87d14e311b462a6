#pragma once

#include "settings/MacroLibrary.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"

#include <cstdint>
#include <string>
#include <string_view>

// The macro library file (config/MacroLibraryFile.mlf in the data folder) and the exported macro
// (.mkf) and bundle (.mbf) files, which share its format: UTF-16LE lines of "key=value", a header
// of three lines, then one block per used slot.

/// The largest library file the program writes, in UTF-16 units with the line feeds: the three
/// header lines, then every slot of the tree as a macro block of ten lines at the deepest indent:
/// its name line with a name of up to a field, the action line, and eight lines of a key and a
/// number. A larger file, a longer line, or more blocks than the tree has slots, is damaged.
inline constexpr uintmax_t kMacroLibrarySlots =
    MacroLibrary::kSlots + MacroLibrary::kSlots * MacroLibrary::kSlots +
    uintmax_t{MacroLibrary::kSlots} * MacroLibrary::kSlots * MacroLibrary::kSlots;
inline constexpr uintmax_t kMaxMacroBlockUnits = (2 + 22 + kMaxFieldUnits + 1) + (2 + 10 + 2000 + 1) + 8 * 131;
inline constexpr CStdioFileEx::ReadLimit kMacroLibraryFileLimit{
    2 + 2 * (3 * 131 + kMacroLibrarySlots * kMaxMacroBlockUnits), 2 + 22 + kMaxFieldUnits};

/// The library file's path in the data folder; empty (no file) while there is no data folder.
std::u16string MacroLibraryFilePath();

/// Writes `library` with `selection` in its selection line (the library file itself carries
/// stage -1). Saves atomically: false when the file cannot be written, and the old file stays.
/// Line feeds in names are written as spaces, so a name can never split its line.
bool WriteMacroLibraryFile(const std::u16string& path, const MacroLibrary& library, const MacroItemLocation& selection);
/// The same for g_MacroLibrary.
bool WriteMacroLibraryFile(const std::u16string& path, const MacroItemLocation& selection);

/// Reads the file at `path` into `library`, and its selection line into g_ImportedSelectLocation
/// (stage -1 when the file gives no valid one). A file that cannot be opened returns false and
/// leaves the library as it was. Otherwise the library is emptied first; a bad line ends the read
/// with false and keeps the items read before it. Items whose location lies outside the tree are
/// dropped and the read goes on. A macro whose counts disagree with its steps (more than 250
/// steps, more than 125 non-delay steps, or a non-delay count that is not that of its steps) makes
/// the read return false; it is kept with its step count limited to 0..250 and to the steps
/// before its 126th non-delay one, its non-delay count taken from those steps, and the read goes
/// on. The next key index is the file's, raised to at least 1 and above every key index read, so
/// a new macro never takes one a macro already has.
bool ReadMacroLibraryFile(const std::u16string& path, MacroLibrary& library);

/// Reads the library file into g_MacroLibrary as ReadMacroLibraryFile does, without keeping its
/// selection.
bool LoadMacroLibrary();

/// Parses "key=stage;…=stage0Index;…=stage1Index;…=stage2Index;": value k is the decimal number
/// after the (k+1)-th '=', up to the (k+1)-th ';'. Returns 0 and fills `location`, or 1 (and leaves
/// it alone) when the line has fewer than four '=' or ends in '='. The values are not range-checked.
int ParseLocationLine(std::u16string_view line, MacroItemLocation& location);
