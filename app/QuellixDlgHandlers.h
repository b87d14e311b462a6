#pragma once

// What the main window's control handlers share.

#include "settings/ConfigTable.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"

#include <QString>

namespace handlers {

/// The current profile, read afresh from the configuration (a damaged entry gives profile 0).
inline ProfileRecord& CurrentProfile()
{
    return g_Profiles[size_t(g_ConfigTable.CurrentProfileIndex())];
}

inline QString Text(int n)
{
    return QString::fromStdU16String(LanguageText(n));
}

/// trunc(value * g_DpiScale) added to `base`, in single precision as every design coordinate.
int Scaled(int base, float units);

} // namespace handlers

/// A program a quick-launch button may start: an absolute path to an existing executable file.
bool IsLaunchablePath(const QString& path);

/// Makes an imported profile safe to use: a quick-launch key whose program is no launchable file
/// is disabled, a profile without a left click gets it back on its first button, and a DPI step
/// this sensor lacks becomes the sensor's default step of that stage (no steps known: kept).
void SanitizeImportedProfile(ProfileRecord& profile);
