#pragma once

#include "settings/ProfileRecord.h"
#include "settings/SaveResult.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Profile files (.psf): the five slot files config/default0..4.psf, and exported or imported
// profiles. UTF-16LE text of 132 lines; saves are atomic (a failed save keeps the old file).

/// The largest profile file the program writes, in UTF-16 units with the line feeds: 24 lines of
/// a key and a value of up to a field each, 30 lines of one text (names and paths), 9 action
/// lines, the two colour-slot lines and 67 short lines of a key and a few digits. A larger file,
/// or a longer line, is damaged.
inline constexpr uintmax_t kMaxProfileUnits =
    24 * (2 * kMaxFieldUnits + 2) + 30 * (kMaxFieldUnits + 32) + 9 * (2000 + 32) + 2 * (700 + 32) + 67 * 64;
inline constexpr CStdioFileEx::ReadLimit kProfileFileLimit{2 + 2 * kMaxProfileUnits, 2 * kMaxFieldUnits + 1};

/// Why a profile file was not taken.
enum class ProfileReadStatus
{
    Ok,
    Missing,    // no such file, or read-only
    Unreadable, // a read error: the file may be intact, so it is never rewritten
    Damaged,    // a wrong header, a missing or malformed line, or too large
};

struct ProfileReadResult
{
    ProfileReadStatus status = ProfileReadStatus::Ok;
    int line = 0;       // 1-based line of the fault, 0 when none or the file is missing
    std::string detail; // for the log
    explicit operator bool() const { return status == ProfileReadStatus::Ok; }
};

/// What a read is for: the profile's own slot file, or a file the user chose to import.
enum class ProfileReadMode
{
    Slot,   // a damaged file resets the profile and rewrites the slot file
    Import, // a damaged file leaves the profile and its slot file untouched
};

/// Writes `record` to `path` in the profile file format. False when the file cannot be written;
/// the old file is then left as it was. Line feeds in texts are left out.
bool WriteProfileRecord(const ProfileRecord& record, const std::filesystem::path& path);

/// Reads `path` into `record`, field by field: on a fault `record` is partly filled, so callers
/// read into a copy. Fields the format does not hold (the macro copies' loop fields and
/// command-action counts) keep what `record` had.
ProfileReadResult ParseProfileFile(const std::filesystem::path& path, ProfileRecord& record);

/// Writes profile `index` (0..4) of `g_Profiles` to `path`. False for another index, when the
/// file cannot be written, or when `path` is a slot file a read error stopped in this run (it is
/// then left as it is until a later read of it succeeds).
bool WriteProfileFile(int index, std::u16string_view path);

/// Reads `path` into profile `index` (0..4) of `g_Profiles`, which changes only when the whole
/// file was read. On a fault it returns false; in slot mode it also resets the profile to its
/// defaults and, unless a read error stopped it, rewrites the slot file of that profile (the
/// `ProfileSlot<index>URL` entry). After a read error no write reaches that slot file until it is
/// read again without one. An import whose buttons carry a macro of more than 250 steps or more
/// than 125 non-delay steps is damaged too.
bool ReadProfileFile(int index, std::u16string_view path, ProfileReadMode mode);

/// Writes every profile to its slot file: the worst of the five. Kept is a slot file left as it
/// is because it could not be read in this run (or no data folder), Failed one not written.
SaveResult SaveAllProfiles();
