#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The name of the per-user data folder below the configuration base folder.
inline constexpr std::u16string_view kDataFolderName = u"GamingMouseData20251106C";

/// The data folder for the given environment values, ending in '/':
/// `xdgConfigHome` + "/GamingMouseData20251106C/" when it is an absolute path, else
/// `home` + "/.config/GamingMouseData20251106C/". Empty when neither gives an absolute folder.
/// Either argument may be null (unset).
std::u16string ComputeDataFolder(const char* xdgConfigHome, const char* home);

/// Creates `dataFolder` and its "config/" sub-folder where they are missing. False when either
/// cannot be created or exists as something else than a folder.
bool CreateDataFolders(std::u16string_view dataFolder);

/// The data folder of this user from $XDG_CONFIG_HOME and $HOME (the account's home folder when
/// $HOME is unset), created with its "config/" sub-folder. Empty when it cannot be found or made.
/// The caller stores it in `g_DataFolder`.
std::u16string PrepareDataFolder();

/// Removes from the data folder's "config/" what saves cut short by a crash left: the regular
/// files whose name has the form of a save's temporary file (CStdioFileEx::IsTemporaryName), and
/// nothing else. Run at start, by the one running copy of the program.
void RemoveInterruptedSaves(std::u16string_view dataFolder);

/// A settings text path as a file-system path (UTF-8 on disk); the same as ToPath.
std::filesystem::path ToFsPath(std::u16string_view path);
