// Started by the program under test as a launch key would start a program: writes the
// descriptors it inherited, one "number target" a line, to the file named by QUELLIX_FD_LIST.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

int main()
{
    const char* out = std::getenv("QUELLIX_FD_LIST");
    if (out == nullptr) {
        return 2;
    }
    std::vector<std::string> lines;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) {
        return 3;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || std::stoi(name) == dirfd(dir)) {
            continue;
        }
        char target[4096] = {};
        const ssize_t length = readlink(("/proc/self/fd/" + name).c_str(), target, sizeof target - 1);
        lines.push_back(name + " " + (length > 0 ? std::string(target, size_t(length)) : std::string("?")));
    }
    closedir(dir);
    // Written to a temporary name and renamed, so the test never reads half a list.
    const std::string temp = std::string(out) + ".part";
    std::FILE* file = std::fopen(temp.c_str(), "we");
    if (file == nullptr) {
        return 4;
    }
    for (const std::string& line : lines) {
        std::fprintf(file, "%s\n", line.c_str());
    }
    std::fclose(file);
    return std::rename(temp.c_str(), out) == 0 ? 0 : 5;
}
