#pragma once

#include <array>
#include <cstdint>
#include <vector>

// What the main window creates: one row per control, in creation (and paint) order, with its
// rectangle in design units. CQuellixDlg::CreateControls turns each row into a skin control.

enum class ControlClass : uint8_t
{
    StaticImage,
    StaticText,
    Battery,
    PowerManageButton,
    SliderControl,
    VerticalSliderControl,
    DpiValueShowControl,
    CheckButton,
    ImageButton,
    ComboButton,
    TabControl,
    LinkButton,
    RadioButton,
    ColorSelectButton,
    ColorSelectCheckButton,
    DpiRadioButton,
};

/// What a row's rectangle is relative to. Client rows are relative to the client area's top-left;
/// panel rows to the bottom-left corner of their header, which the layout pass moves.
enum class PanelOrigin : uint8_t
{
    Client,
    Lighting,
    Pointer,
    Polling,
    LiftOff,
    Sensor,
};

enum ControlFlag : unsigned
{
    kHidden = 1u << 0,       // item-level show flag cleared right after creation
    kChecked = 1u << 1,      // check buttons: checked at creation
    kDisabled = 1u << 2,     // created disabled (the left column's section titles)
    kCentred = 1u << 3,      // text centred
    kHeader = 1u << 4,       // header look: left text margin 10, white text when checked
    kOnly3395 = 1u << 5,     // page-level visible only for sensor 0x3395
    kExcept3395 = 1u << 6,   // page-level visible for every sensor but 0x3395
    kNeedsLiftOff = 1u << 7, // hidden when the sensor has no lift-off option
    kVersionText = 1u << 8,  // text: language text + ":1.1"
    kWebLinkText = 1u << 9,  // text: the web link's caption (WebLinkCaption)
};

/// A rectangle in design units, right and bottom exclusive.
struct DesignBox
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// Slider steps that follow the sensor's DPI table.
constexpr int kSensorStepCount = -1;

struct ControlSpec
{
    int id = 0;
    ControlClass cls = ControlClass::StaticImage;
    int group = 0;
    PanelOrigin origin = PanelOrigin::Client;
    DesignBox box;
    int text = 0;                        // language text number; 0: none
    const char16_t* literal = nullptr;   // a fixed caption instead
    std::array<const char*, 4> images{}; // skin names in the class's loader order
    unsigned flags = 0;
    int tahoma = 0;             // font "Tahoma" at this design height; 0: the UI font
    uint32_t colour = 0xB4B4B4; // static texts
    unsigned notify = 0;        // combo buttons
    int steps = 0;              // sliders and bars: positions (kSensorStepCount: the DPI steps)
    int position = 0;           // sliders: initial position
    int margin = 0;             // left text margin in design units
};

/// Every control of the main window in creation order: the 76 of the frame (group 0), then the
/// panels in the order 1, 2, 3, 4, 5, 6, 8, 7, 9.
const std::vector<ControlSpec>& MainControlTable();

/// The eight power dial pictures, positions 1 to 8.
extern const std::array<const char*, 8> kPowerDialImages;
