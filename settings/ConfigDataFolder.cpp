#include "settings/ConfigDataFolder.h"

#include "settings/Log.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// `folder` without its trailing slashes ("" for the root).
std::string Trimmed(std::string folder)
{
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::u16string Join(const std::string& base)
{
    return FromUtf8(Trimmed(base)) + u"/" + std::u16string(kDataFolderName) + u"/";
}

std::string AccountHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        IsAbsolute(result->pw_dir)) {
        return result->pw_dir;
    }
    return {};
}

} // namespace

std::u16string ComputeDataFolder(const char* xdgConfigHome, const char* home)
{
    if (IsAbsolute(xdgConfigHome)) {
        return Join(xdgConfigHome);
    }
    if (IsAbsolute(home)) {
        return Join(Trimmed(home) + "/.config");
    }
    return {};
}

bool CreateDataFolders(std::u16string_view dataFolder)
{
    if (dataFolder.empty()) {
        return false;
    }
    const std::filesystem::path config = ToFsPath(std::u16string(dataFolder) + u"config");
    std::error_code ec;
    std::filesystem::create_directories(config, ec);
    if (ec || !std::filesystem::is_directory(config, ec)) {
        LogError("settings: cannot create the data folder " + config.string() +
                 (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    return true;
}

std::u16string PrepareDataFolder()
{
    const char* home = std::getenv("HOME");
    std::string accountHome;
    if (!IsAbsolute(home)) {
        accountHome = AccountHome();
        home = accountHome.empty() ? nullptr : accountHome.c_str();
    }
    std::u16string folder = ComputeDataFolder(std::getenv("XDG_CONFIG_HOME"), home);
    if (folder.empty()) {
        LogError("settings: no home folder to keep the settings in");
        return {};
    }
    if (!CreateDataFolders(folder)) {
        return {};
    }
    RemoveInterruptedSaves(folder);
    return folder;
}

void RemoveInterruptedSaves(std::u16string_view dataFolder)
{
    if (dataFolder.empty()) {
        return;
    }
    const std::filesystem::path config = ToFsPath(std::u16string(dataFolder) + u"config");
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(config, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::error_code entryError;
        if (it->is_symlink(entryError) || !it->is_regular_file(entryError) ||
            !CStdioFileEx::IsTemporaryName(it->path().filename().string())) {
            continue;
        }
        LogInfo("settings: removing " + it->path().string() + ", left by a save that was cut short");
        std::filesystem::remove(it->path(), entryError);
    }
}

std::filesystem::path ToFsPath(std::u16string_view path)
{
    return ToPath(path);
}
