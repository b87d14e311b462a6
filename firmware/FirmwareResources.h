#pragma once

#include <cstdint>
#include <vector>

/// The bytes of the program's firmware image resource ":/res/BIN/<id>.bin" (366 application,
/// 367 base); empty when the program carries none. Real firmware images are not shipped: the
/// program has none, and the tests link the stand-in images (firmware/images/StandInImages.h).
std::vector<uint8_t> ReadFirmwareResource(int resource);
