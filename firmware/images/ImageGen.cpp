// Writes the stand-in firmware images 366.bin and 367.bin into the folder given: no real firmware
// is shipped, and these must never reach a real mouse.
#include "firmware/FirmwareImage.h"

#include <cstdio>
#include <string>

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // 793 full packets and a 64-byte tail; the base image covers the base area exactly.
    const bool ok = WriteFile(folder + "/366.bin", MakeStandInImage(kAppImageResource, 101568, 1)) &&
                    WriteFile(folder + "/367.bin", MakeStandInImage(kBaseImageResource, kBaseAreaEnd));
    if (!ok) {
        std::perror("fwimagegen");
        return 1;
    }
    return 0;
}
