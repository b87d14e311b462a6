#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The mouse's three personalities. All share the vendor id; the product id tells them apart.

enum class ConnectionKind
{
    Wired,
    Receiver,
    Ble
};

inline constexpr uint16_t kMouseVendorId = 0x248A;
inline constexpr uint16_t kWiredProductId = 0x6674;
inline constexpr uint16_t kReceiverProductId = 0x6675;
inline constexpr uint16_t kBleProductId = 0x6673;

inline constexpr std::array<ConnectionKind, 3> kAllConnectionKinds{ConnectionKind::Wired, ConnectionKind::Receiver,
                                                                   ConnectionKind::Ble};

inline constexpr int KindIndex(ConnectionKind kind)
{
    return static_cast<int>(kind);
}

inline constexpr uint16_t ProductOf(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::Wired:
        return kWiredProductId;
    case ConnectionKind::Receiver:
        return kReceiverProductId;
    case ConnectionKind::Ble:
        return kBleProductId;
    }
    return 0;
}

inline constexpr std::optional<ConnectionKind> KindFromProduct(uint16_t product)
{
    for (ConnectionKind kind : kAllConnectionKinds) {
        if (ProductOf(kind) == product) {
            return kind;
        }
    }
    return std::nullopt;
}

/// "wired", "receiver" or "ble": the names of QUELLIX_SIMULATED_KINDS and of the trace.
inline constexpr std::string_view KindName(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::Wired:
        return "wired";
    case ConnectionKind::Receiver:
        return "receiver";
    case ConnectionKind::Ble:
        return "ble";
    }
    return "";
}

inline constexpr std::optional<ConnectionKind> KindFromName(std::string_view name)
{
    for (ConnectionKind kind : kAllConnectionKinds) {
        if (KindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}
