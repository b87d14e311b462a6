#pragma once

#include "app/MainControlTable.h"

#include <array>
#include <optional>
#include <vector>

// The right column's accordion, as pure functions of the headers' states: where the headers and
// panels go on a paint, and which headers a click leaves open. All values in design units.

struct DesignPoint
{
    float x = 0;
    float y = 0;
    friend bool operator==(const DesignPoint&, const DesignPoint&) = default;
};

/// A frame picture's place: x, y, width, height.
struct DesignFrame
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const DesignFrame&, const DesignFrame&) = default;
};

/// The state of the nine headers, by group 1 .. 9 at index group - 1.
struct HeaderStates
{
    std::array<bool, 9> exists{};
    std::array<bool, 9> checked{};

    bool Checked(int group) const { return exists[group - 1] && checked[group - 1]; }
    bool Exists(int group) const { return exists[group - 1]; }
};

struct PanelLayoutInput
{
    float originX = 0; // the client rectangle's top-left (A, B)
    float originY = 0;
    HeaderStates headers;
    bool liftOffOption = false;
    bool variant3205 = false;
    int showCount = 0;             // profile tabs shown, clamped to 0 .. 5
    std::array<int, 5> showList{}; // profile index per display position, each 0 .. 4
};

/// A header the layout placed: its top-left; the panel's origin is 25 units below it.
struct HeaderPlacement
{
    bool placed = false;
    DesignPoint header;
    DesignPoint Origin() const { return {header.x, header.y + 25}; }
};

struct PanelLayout
{
    HeaderPlacement lighting; // header 3002
    HeaderPlacement polling;  // 3004
    HeaderPlacement liftOff;  // 3011
    HeaderPlacement pointer;  // 3003
    HeaderPlacement sensor;   // 3014
    bool hideLiftOffHeader = false;
    /// Frame pictures in paint order.
    std::vector<DesignFrame> frames;
    /// The rectangle of profile tab 2049 + n, for the tabs the display order places.
    std::array<std::optional<DesignBox>, 5> tabs;
    DesignBox addButton; // 2071
};

constexpr float kHeaderWidth = 262;
constexpr float kHeaderHeight = 25;
constexpr float kColumnLeft = 846;

/// The body height of the panel of group g, as it pushes the headers below it down.
float PanelBodyHeight(int group);

/// The layout pass of a paint.
PanelLayout ComputePanelLayout(const PanelLayoutInput& in);

/// The header states after a click on `clickedHeader` (an id of kPanelHeaderIds), given the
/// states after the header toggled itself. Only when all nine exist and the clicked one is now
/// checked can other headers close.
HeaderStates ApplyAccordion(int clickedHeader, HeaderStates states);
