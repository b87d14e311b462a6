#include "device/hid/AbortingBackend.h"

#include <cstdio>
#include <cstdlib>

std::unique_ptr<HidHandle> AbortingBackend::Open(const std::string& path, HidStatus*)
{
    std::fprintf(stderr, "bug: a test tried to open the HID device %s\n", path.c_str());
    std::abort();
}
