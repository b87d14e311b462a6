#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// For each command, the payload the mouse is taken to hold: as last acknowledged, or as last
/// taken from the profile. A writer compares its new payload with its part, stores it there and
/// sends only when a byte differed; a send the mouse does not acknowledge puts the old part back.
struct DeviceImage
{
    static constexpr size_t kMacroCacheCount = 11;  // one per device macro number
    static constexpr size_t kMacroCacheSize = 1024; // compared over the first 512 bytes

    std::array<uint8_t, 27> keyMap{};   // nine (type, p1, p2) in the device's key order
    std::array<uint8_t, 34> dpiTable{}; // level, mask, 8 X registers, 8 Y registers (low byte first)
    std::array<uint8_t, 24> dpiColors{};
    /// DEVCMD_DPI_COLORS, which follows every new DPI table, was given up: the next performance
    /// write sends it even when the colours equal their part.
    bool dpiColorsOwed = false;
    uint8_t pollingRate = 0;
    uint8_t liftOff = 0;
    uint8_t debounce = 0;
    std::array<uint8_t, 7> lighting{}; // 0xFF, mode, brightness | speed, direction, R, G, B
    std::array<uint8_t, 3> power{};
    std::array<uint8_t, 3> sensorOptions{};
    std::array<std::array<uint8_t, kMacroCacheSize>, kMacroCacheCount> macroCaches{};
    /// The last macro upload was not acknowledged whole (or was cut short): the caches hold what
    /// was sent, not what the mouse took, and the next upload sends every macro again. A retake
    /// leaves it as it is: the mouse never reports its macros.
    bool macroUploadIncomplete = false;

    void EmptyMacroCaches()
    {
        for (auto& cache : macroCaches) {
            cache.fill(0);
        }
    }

    friend bool operator==(const DeviceImage&, const DeviceImage&) = default;
};

/// Stores `next` into `part`; true when a byte differed.
template <typename Part> bool StoreIfChanged(Part& part, const Part& next)
{
    const bool changed = part != next;
    part = next;
    return changed;
}
