/*
 * Builds the list of rows that describes the main window's controls: id, class, box, pictures,
 * caption and starting state. Small helpers each fill one ControlSpec for a control class, and the
 * Add functions push rows for the frame and then for the panels into one vector. Panel rows also
 * get the group they belong to and the origin their box is measured from. MainControlTable builds
 * the list on its first call and hands out the same one afterwards. Some rows share an id and some
 * share a box, so neither is enough to identify a row.
 */
#include "app/MainControlTable.h"

#include "app/ControlIds.h"
#include "skin/ComboButton.h"

namespace {

using C = ControlClass;
using O = PanelOrigin;

// Picture order is normal, hover, down. The check and radio helpers fill their slots in this
// order, so a swapped pair would show the wrong state.
constexpr const char* kCheck[] = {"check_nr.png", "check_ov.png", "check_dn.png"};
constexpr const char* kRadio[] = {"radio_nr.png", "radio_ov.png", "radio_dn.png"};

ControlSpec Image(int id, DesignBox box, const char* image, unsigned flags = 0)
{
    return {.id = id, .cls = C::StaticImage, .box = box, .images = {image}, .flags = flags};
}

// Takes the caption as a number, while Literal takes the characters themselves. Use Literal for
// captions such as "125Hz" that need no number.
ControlSpec Text(int id, DesignBox box, int text, unsigned flags = 0, int tahoma = 0)
{
    return {.id = id, .cls = C::StaticText, .box = box, .text = text, .flags = flags, .tahoma = tahoma};
}

ControlSpec Literal(int id, DesignBox box, const char16_t* literal, unsigned flags = 0, int tahoma = 0)
{
    return {.id = id, .cls = C::StaticText, .box = box, .literal = literal, .flags = flags, .tahoma = tahoma};
}

ControlSpec Check(int id, DesignBox box, unsigned flags = 0)
{
    return {.id = id, .cls = C::CheckButton, .box = box, .images = {kCheck[0], kCheck[1], kCheck[2]}, .flags = flags};
}

ControlSpec Radio(int id, DesignBox box, const char* normal, const char* hover, const char* down, unsigned flags = 0)
{
    return {.id = id, .cls = C::RadioButton, .box = box, .images = {normal, hover, down}, .flags = flags};
}

ControlSpec Button(int id, DesignBox box, int text, const char* normal, const char* hover, unsigned flags = 0)
{
    return {.id = id, .cls = C::ImageButton, .box = box, .text = text, .images = {normal, hover}, .flags = flags};
}

// The knob picture is the same for each horizontal slider. The groove is a separate Image row, so
// moving a slider means moving its bar row too.
ControlSpec Slider(int id, DesignBox box, int steps, int position, unsigned flags = 0)
{
    return {.id = id,
            .cls = C::SliderControl,
            .box = box,
            .images = {"Slider_Circle.png"},
            .flags = flags,
            .steps = steps,
            .position = position};
}

// Starts with the caption "Disable" whatever the combo is for, and adds kCentred to the caller's
// flags. The notify message is stored in the row because combos report under it and not under
// their own id.
ControlSpec Combo(int id, DesignBox box, const char* normal, const char* hover, unsigned notify, unsigned flags = 0)
{
    return {.id = id,
            .cls = C::ComboButton,
            .box = box,
            .literal = u"Disable",
            .images = {normal, hover},
            .flags = flags | kCentred,
            .notify = notify};
}

// A header is a check button whose second slot repeats the normal picture, so hovering changes
// nothing. The "hover" picture goes into the third slot, the one Check fills with its down
// picture, and so marks a header that is down.
ControlSpec Header(int id, DesignBox box, int text, const char* normal, const char* hover, unsigned flags)
{
    return {.id = id,
            .cls = C::CheckButton,
            .box = box,
            .text = text,
            .images = {normal, normal, hover},
            .flags = flags | kHeader,
            .margin = 10};
}

// Tabs start hidden without the caller asking for it. They carry four pictures where the other
// buttons here have two or three.
ControlSpec Tab(int id, DesignBox box)
{
    return {.id = id,
            .cls = C::TabControl,
            .box = box,
            .images = {"profile_slot_nr.png", "profile_slot_ov.png", "profile_slot_nr2.png", "profile_slot_ov2.png"},
            .flags = kHidden | kCentred};
}

void AddFrame(std::vector<ControlSpec>& t)
{
    // Both mouse pictures fill the same box and carry opposite flags, kOnly3395 and kExcept3395.
    // Keep the two boxes equal when moving the picture. These rows share IDC_STATIC_IMAGE with the
    // nine key numbers below, so a lookup by that id cannot single one out.
    t.push_back(Image(IDC_STATIC_IMAGE, {457, 171, 672, 569}, "mouse\\mouse_nr.png", kOnly3395));
    t.push_back(Image(IDC_STATIC_IMAGE, {457, 171, 672, 569}, "mouse\\mouse_nr2.png", kExcept3395));
    t.push_back(Image(IDC_STATIC_IMAGE, {552, 570, 582, 590}, "device name.png", kHidden));
    t.push_back(Image(IDC_STATIC_IMAGE, {454, 10, 684, 60}, "Logo pic.png", kHidden));
    // The three connection pictures lie on one another in the same box and all start hidden.
    // Showing one requires hiding the other two.
    t.push_back(Image(IDC_STATUS_WIRED, {642, 171, 692, 221}, "Status_Wired.png", kHidden));
    t.push_back(Image(IDC_STATUS_RECEIVER, {642, 171, 692, 221}, "Status_Wireless.png", kHidden));
    t.push_back(Image(IDC_STATUS_BLE, {642, 171, 692, 221}, "Status_BLE.png", kHidden));
    ControlSpec status = Text(IDC_STATUS_TEXT, {470, 600, 670, 618}, 284, kHidden | kCentred);
    // The red part is the lowest byte and blue the third, the reverse of the usual web notation:
    // 0x00FFFF has red 255, green 255 and blue 0, which is yellow and not cyan.
    status.colour = 0x00FFFF; // RGB(255, 255, 0)
    t.push_back(status);
    t.push_back({.id = IDC_BATTERY,
                 .cls = C::Battery,
                 .box = {80, 445, 110, 506},
                 .images = {"battery_full.png", "battery_empty.png", "battery_charging.png", "battery_lighting.png"}});
    t.push_back(Literal(IDC_BATTERY_TEXT, {115, 492, 155, 510}, u"100%", 0, 16));
    t.push_back(Image(IDC_BATTERY_DOT, {165, 453, 173, 461}, "battery_green.png"));
    t.push_back(Text(IDC_STATIC_LABEL, {180, 451, 320, 469}, 16));
    t.push_back(Image(IDC_BATTERY_DOT, {165, 474, 173, 482}, "battery_orange.png"));
    t.push_back(Text(IDC_STATIC_LABEL, {180, 472, 320, 490}, 17));
    t.push_back(Image(IDC_BATTERY_DOT, {165, 496, 173, 504}, "battery_red.png"));
    t.push_back(Text(IDC_STATIC_LABEL, {180, 494, 320, 512}, 18));
    // The hidden dial covers the area of the two sliders that follow: its box runs from 550 to
    // 634, theirs from 565 to 578 and from 615 to 628. Showing both would stack them.
    t.push_back({.id = IDC_POWER_DIAL, .cls = C::PowerManageButton, .box = {81, 550, 221, 634}, .flags = kHidden});
    // Bar and slider share their left and right edges and their middle line. The bar spans 570 to
    // 573 and the slider 565 to 578, so both centre on 571.5; the pair for IDC_RGB_OFF_SLIDER
    // centres on 621.5 in the same way.
    t.push_back(Image(IDC_POWER_DOWN_BAR, {81, 570, 226, 573}, "Slider_bar.png"));
    t.push_back(Slider(IDC_POWER_DOWN_SLIDER, {81, 565, 226, 578}, 30, 1));
    t.push_back(Text(IDC_POWER_DOWN_TEXT, {36, 580, 266, 598}, 0, kCentred));
    t.push_back(Image(IDC_RGB_OFF_BAR, {81, 620, 226, 623}, "Slider_bar.png"));
    t.push_back(Slider(IDC_RGB_OFF_SLIDER, {81, 615, 226, 628}, 30, 1));
    t.push_back(Text(IDC_RGB_OFF_TEXT, {36, 630, 266, 648}, 0, kCentred));
    t.push_back(Check(IDC_MOVE_LIGHTING_CHECK, {61, 658, 76, 673}, kChecked));
    t.push_back(Text(IDC_MOVE_LIGHTING_TEXT, {81, 658, 281, 676}, 268));
    t.push_back(Check(IDC_MOTION_WAKEUP_CHECK, {50, 678, 65, 693}, kHidden | kChecked));
    t.push_back(Text(IDC_STATIC_LABEL, {70, 678, 270, 696}, 274, kHidden));
    t.push_back(Button(IDC_EXIT, {1092, 12, 1107, 27}, 0, "exit_nr.png", "exit_ov.png"));
    t.push_back(Button(IDC_HIDE, {1072, 12, 1087, 27}, 0, "min_nr.png", "min_ov.png"));
    static constexpr const char* kSerial[] = {
        "mouse\\serial_number1.png", "mouse\\serial_number2.png", "mouse\\serial_number3.png",
        "mouse\\serial_number4.png", "mouse\\serial_number5.png", "mouse\\serial_number6.png",
        "mouse\\serial_number7.png", "mouse\\serial_number8.png", "mouse\\serial_number9.png"};
    // The tops are listed and not computed because the steps are uneven: 30 from the first row to
    // the second, then 29. Each is one more than the matching kComboTop, as a 19 high picture
    // beside a 21 high combo then shares its centre: 82 + 9.5 and 81 + 10.5 are both 91.5.
    static constexpr float kSerialTop[] = {82, 112, 141, 170, 199, 228, 257, 286, 315};
    for (int k = 0; k < 9; ++k) {
        t.push_back(Image(IDC_STATIC_IMAGE, {52, kSerialTop[k], 73, kSerialTop[k] + 19}, kSerial[k]));
    }
    static constexpr float kComboTop[] = {81, 111, 140, 169, 198, 227, 256, 285, 314};
    for (int k = 0; k < 9; ++k) {
        // The id encodes the key: k = 0 gives 2013 and k = 8 gives 2021, which is
        // IDC_KEY_COMBO_LAST. All nine send the same notify message, so the id is what tells the
        // keys apart.
        t.push_back(Combo(IDC_KEY_COMBO_FIRST + k, {82, kComboTop[k], 244, kComboTop[k] + 21}, "combo2_nr.png",
                          "combo2_ov.png", WM_KEY_COMBO_NOTIFY));
    }
    t.push_back(Button(IDC_MACRO_MANAGER, {36, 370, 266, 395}, 8, "button1_nr.png", "button1_ov.png", kCentred));
    t.push_back(Combo(IDC_PROFILE_COMBO, {42, 450, 204, 471}, "combo2_nr.png", "combo2_ov.png", WM_PROFILE_COMBO_NOTIFY,
                      kHidden));
    for (int i = 0; i < 5; ++i) {
        // Tabs are 21 high with a gap of 4, so the tops run 480, 505, 530, 555, 580 for ids 2049
        // to 2053.
        const float top = 480.0f + 25.0f * float(i);
        t.push_back(Tab(IDC_PROFILE_TAB_FIRST + i, {50, top, 212, top + 21}));
    }
    t.push_back(Button(IDC_ADD_PROFILE, {50, 600, 96, 620}, 0, "add_nr.png", "add_ov.png", kHidden));
    t.push_back(Button(IDC_EDIT_PROFILE, {182, 634, 228, 654}, 0, "add_nr.png", "add_ov.png", kHidden));
    t.push_back(Button(IDC_EXPORT_PROFILE, {112, 634, 158, 654}, 0, "add_nr.png", "add_ov.png", kHidden));
    t.push_back(Button(IDC_IMPORT_PROFILE, {42, 634, 88, 654}, 0, "add_nr.png", "add_ov.png", kHidden));
    constexpr const char* kH2n = "header2_nr.png";
    constexpr const char* kH2o = "header2_ov.png";
    // The section titles borrow the header look but are disabled. Their ids are not in
    // kPanelHeaderIds, so PanelGroupOfHeader returns -1 for them and they open no panel.
    t.push_back(Header(IDC_SECTION_KEYS, {36, 37, 266, 62}, 9, kH2n, kH2o, kDisabled));
    t.push_back(Header(IDC_SECTION_BATTERY, {36, 410, 266, 435}, 15, kH2n, kH2o, kDisabled));
    t.push_back(Header(IDC_SECTION_POWER, {36, 525, 266, 550}, 265, kH2n, kH2o, kDisabled));
    t.push_back(Header(IDC_SECTION_PROFILE, {36, 448, 266, 473}, 10, kH2n, kH2o, kDisabled | kHidden));
    constexpr const char* kHn = "header_nr.png";
    constexpr const char* kHo = "header_ov.png";
    // The DPI header stands apart at the top right. The other eight form a column with tops 30
    // apart: lighting 67, polling 97, lift-off 127, debounce 157, pointer 187, sensor 217, pairing
    // 247, firmware 277. Hidden headers keep their place in that count, and the rows here are not
    // in screen order.
    t.push_back(Header(IDC_HEADER_DPI, {846, 37, 1108, 62}, 11, kHn, kHo, kChecked));
    t.push_back(Header(IDC_HEADER_LIGHTING, {719, 67, 981, 92}, 12, kHn, kHo, kChecked));
    t.push_back(Header(IDC_HEADER_POINTER, {719, 187, 981, 212}, 14, kHn, kHo, 0));
    t.push_back(Header(IDC_HEADER_LIFT_OFF, {719, 127, 981, 152}, 19, kHn, kHo, kNeedsLiftOff));
    t.push_back(Header(IDC_HEADER_DEBOUNCE, {719, 157, 981, 182}, 272, kHn, kHo, kHidden));
    t.push_back(Header(IDC_HEADER_SENSOR, {719, 217, 981, 242}, 285, kHn, kHo, 0));
    t.push_back(Header(IDC_HEADER_PAIRING, {719, 247, 981, 272}, 275, kHn, kHo, kHidden));
    t.push_back(Header(IDC_HEADER_FIRMWARE, {719, 277, 981, 302}, 290, kHn, kHo, kHidden));
    t.push_back(Header(IDC_HEADER_POLLING, {719, 97, 981, 122}, 13, kHn, kHo, 0));
    t.push_back(Button(IDC_APPLY, {913, 611, 982, 631}, 6, "button2_nr.png", "button2_ov.png", kHidden | kCentred));
    t.push_back(Button(IDC_FACTORY_RESET, {1040, 700, 1109, 720}, 7, "button2_nr.png", "button2_ov.png", kCentred));
    t.push_back(Button(IDC_PROFILE_BUTTON, {36, 700, 105, 720}, 1, "button2_nr.png", "button2_ov.png", kCentred));
    t.push_back(Text(IDC_VERSION_TEXT, {150, 702, 360, 720}, 3, kVersionText));
    // The row holds no caption of its own, neither number nor literal; the kWebLinkText flag marks
    // it instead.
    t.push_back({.id = IDC_WEB_LINK,
                 .cls = C::LinkButton,
                 .box = {463, 660, 663, 678},
                 .flags = kCentred | kWebLinkText,
                 .tahoma = 18});
}

// Adds the rows by kind, eight at a time, and not column by column. Within each kind the id is the
// first id plus k, so the check, colour, slider, bar and value of one column are found from the
// same k.
void AddDpiPanel(std::vector<ControlSpec>& t)
{
    // Takes the box of column 0 and shifts it right by 36 per column. For k = 5 a colour box from
    // 874 to 900 moves by 180 to 1054 to 1080.
    const auto column = [](int k, float left, float top, float right, float bottom) {
        const float dx = 36.0f * float(k);
        return DesignBox{left + dx, top, right + dx, bottom};
    };
    // Columns 6 and 7 get rows but start hidden. Column 7 would begin at 874 + 252 = 1126, one
    // unit short of the design width of 1127, so it needs another layout before it can be shown.
    const auto columnFlags = [](int k) { return k >= 6 ? unsigned(kHidden) : 0u; };
    for (int k = 0; k < 8; ++k) {
        t.push_back({.id = IDC_DPI_CHECK_FIRST + k,
                     .cls = C::CheckButton,
                     .group = kGroupDpi,
                     .box = column(k, 881, 226, 892, 237),
                     .images = {"check_button_dpi_nr.png", "check_button_dpi_ov.png", "check_button_dpi_dn.png"},
                     .flags = columnFlags(k)});
    }
    for (int k = 0; k < 8; ++k) {
        t.push_back({.id = IDC_DPI_COLOUR_FIRST + k,
                     .cls = C::ColorSelectButton,
                     .group = kGroupDpi,
                     .box = column(k, 874, 240, 900, 252),
                     .flags = columnFlags(k)});
    }
    for (int k = 0; k < 8; ++k) {
        // All eight sliders start hidden, whatever their column. The DpiValueShowControl rows
        // below use the same boxes, pictures and step count and are what shows in the first six
        // columns.
        t.push_back({.id = IDC_DPI_SLIDER_FIRST + k,
                     .cls = C::VerticalSliderControl,
                     .group = kGroupDpi,
                     .box = column(k, 883, 75, 890, 207),
                     .images = {"mouse\\dpi_bar_1.png", "mouse\\dpi_bar_2.png"},
                     .flags = kHidden,
                     .steps = kSensorStepCount,
                     .position = 4});
    }
    for (int k = 0; k < 8; ++k) {
        t.push_back({.id = IDC_DPI_BAR_FIRST + k,
                     .cls = C::DpiValueShowControl,
                     .group = kGroupDpi,
                     .box = column(k, 883, 75, 890, 207),
                     .images = {"mouse\\dpi_bar_1.png", "mouse\\dpi_bar_2.png"},
                     .flags = columnFlags(k),
                     .steps = kSensorStepCount});
    }
    for (int k = 0; k < 8; ++k) {
        // The same picture fills all three slots, so the picture alone does not show which value
        // is selected.
        t.push_back({.id = IDC_DPI_VALUE_FIRST + k,
                     .cls = C::DpiRadioButton,
                     .group = kGroupDpi,
                     .box = column(k, 874, 212, 900, 223),
                     .images = {"dpi_value.png", "dpi_value.png", "dpi_value.png"},
                     .flags = columnFlags(k),
                     .tahoma = 11});
    }
}

// Panel rows: relative to their panel's origin, in one group.
void Into(std::vector<ControlSpec>& t, int group, PanelOrigin origin, std::initializer_list<ControlSpec> rows)
{
    // Each row is copied because the elements of an initializer_list are const. The group and
    // origin given here overwrite whatever the row had, so setting them on a row beforehand has no
    // effect.
    for (ControlSpec row : rows) {
        row.group = group;
        row.origin = origin;
        t.push_back(row);
    }
}

void AddLightingPanel(std::vector<ControlSpec>& t)
{
    // Brightness and speed use the same boxes for label, bar and slider, and their value texts
    // start at the same point. Only one of the two sets can be shown at a time without overlap,
    // and none of these rows is hidden by its flags.
    std::vector<ControlSpec> rows = {
        Combo(IDC_LIGHTING_COMBO, {40, 11, 229, 36}, "combo3_nr.png", "combo3_ov.png", WM_LIGHTING_COMBO_NOTIFY),
        Text(IDC_BRIGHTNESS_LABEL, {42, 42, 132, 60}, 120),
        Image(IDC_BRIGHTNESS_BAR, {42, 72, 187, 75}, "Slider_bar.png"),
        Slider(IDC_BRIGHTNESS_SLIDER, {42, 67, 187, 80}, 4, 1),
        Literal(IDC_BRIGHTNESS_TEXT, {195, 64, 235, 82}, u"6", 0, 16),
        Text(IDC_SPEED_LABEL, {42, 42, 132, 60}, 121),
        Image(IDC_SPEED_BAR, {42, 72, 187, 75}, "Slider_bar.png"),
        Slider(IDC_SPEED_SLIDER, {42, 67, 187, 80}, 3, 1),
        Literal(IDC_SPEED_TEXT, {195, 64, 226, 82}, u"6", 0, 16),
        Text(IDC_LIGHTING_COLOUR_LABEL, {42, 107, 252, 125}, 122),
    };
    for (int i = 0; i < 8; ++i) {
        // Swatches are 21 wide with a gap of 5: i = 0 spans 42 to 63 and i = 7 spans 224 to 245.
        const float left = 42.0f + 26.0f * float(i);
        rows.push_back({.id = IDC_LIGHTING_COLOUR_FIRST + i,
                        .cls = C::ColorSelectCheckButton,
                        .box = {left, 134, left + 21, 154},
                        .images = {"color_select_nr.png", "color_select_check.png"}});
    }
    rows.push_back(Text(IDC_DIRECTION_LABEL, {42, 87, 132, 105}, 123));
    // The arrows span 114 to 132 and so cross the colour label at 107 to 125. Direction and colour
    // are alternatives in this layout, like brightness and speed.
    rows.push_back(Radio(IDC_DIRECTION_UP, {42, 114, 71, 132}, "up_nr.png", "up_ov.png", "up_check.png"));
    rows.push_back(Radio(IDC_DIRECTION_DOWN, {81, 114, 110, 132}, "down_nr.png", "down_ov.png", "down_check.png"));
    // Does the work of Into by hand, since that function takes an initializer_list and a vector
    // does not convert to one. A change to how Into marks rows has to be repeated here.
    for (ControlSpec row : rows) {
        row.group = kGroupLighting;
        row.origin = PanelOrigin::Lighting;
        t.push_back(row);
    }
}

void AddPointerPanel(std::vector<ControlSpec>& t)
{
    // Built outside the list because Button has no parameter for the margin. It is the one row of
    // this panel that starts visible; the hidden ones below lie partly in the same area.
    ControlSpec settings =
        Button(IDC_SYSTEM_MOUSE_SETTINGS, {20, 30, 235, 75}, 260, "button4_nr.png", "button4_nr.png", kCentred);
    settings.margin = 50;
    // The starting texts are the slider position plus one: position 5 goes with "6" and position 4
    // with "5". Change both together.
    Into(t, kGroupPointer, O::Pointer,
         {
             settings,
             Text(3133, {20, 7, 220, 25}, 130, kHidden),
             Image(3139, {20, 36, 205, 39}, "Slider_bar2.png", kHidden),
             Slider(IDC_POINTER_SPEED_SLIDER, {20, 31, 205, 44}, 11, 5, kHidden),
             Literal(IDC_POINTER_SPEED_TEXT, {215, 29, 246, 46}, u"6", kHidden, 16),
             Text(3134, {36, 54, 236, 72}, 131, kHidden),
             Check(IDC_ACCELERATION_CHECK, {20, 57, 31, 68}, kHidden),
             Text(3135, {20, 90, 220, 108}, 132, kHidden),
             Text(3137, {40, 119, 240, 137}, 133, kHidden),
             Radio(IDC_SCROLL_LINES, {18, 121, 33, 136}, kRadio[0], kRadio[1], kRadio[2], kHidden),
             Text(3136, {40, 166, 240, 184}, 134, kHidden),
             Radio(IDC_SCROLL_PAGE, {18, 168, 33, 183}, kRadio[0], kRadio[1], kRadio[2], kHidden),
             Literal(IDC_SCROLL_SPEED_TEXT, {215, 143, 246, 160}, u"5", kHidden, 16),
             Image(3140, {20, 150, 205, 153}, "Slider_bar2.png", kHidden),
             Slider(IDC_SCROLL_SPEED_SLIDER, {20, 145, 205, 158}, 10, 4, kHidden),
             Text(3138, {20, 200, 220, 218}, 135, kHidden),
             Image(3141, {20, 234, 205, 237}, "Slider_bar2.png", kHidden),
             Slider(IDC_DOUBLE_CLICK_SLIDER, {20, 229, 205, 242}, 11, 5, kHidden),
             Literal(IDC_DOUBLE_CLICK_TEXT, {215, 225, 246, 242}, u"6", kHidden, 16),
         });
}

void AddPollingPanel(std::vector<ControlSpec>& t)
{
    // Added without Into, which would replace its origin and so shift the box by the panel's
    // position.
    ControlSpec combo = Combo(IDC_POLLING_COMBO, {749, 182, 938, 207}, "combo2_nr.png", "combo2_ov.png",
                              WM_POLLING_COMBO_NOTIFY, kHidden);
    combo.group = kGroupPolling; // keeps its client rectangle
    t.push_back(combo);
    // The panel holds two sets of rate buttons, and only the first starts visible. Its four 72
    // unit squares form one block from (59, 20) to (203, 164), running counter-clockwise from the
    // top left: 125, 250, 500, 1000 Hz. Their captions share one box at the centre of the block,
    // so at most one can be shown. In both sets the caption id is the button id plus 112: 3030
    // goes with 3142 and 3034 with 3146.
    Into(t, kGroupPolling, O::Polling,
         {
             Radio(3030, {59, 20, 131, 92}, "125hz_nr.png", "125hz_dn.png", "125hz_dn.png"),
             Radio(3031, {59, 92, 131, 164}, "250hz_nr.png", "250hz_dn.png", "250hz_dn.png"),
             Radio(3032, {131, 92, 203, 164}, "500hz_nr.png", "500hz_dn.png", "500hz_dn.png"),
             Radio(3033, {131, 20, 203, 92}, "1000hz_nr.png", "1000hz_dn.png", "1000hz_dn.png"),
             Text(3142, {88, 83, 173, 101}, 261, kHidden | kCentred),
             Text(3143, {88, 83, 173, 101}, 262, kHidden | kCentred),
             Text(3144, {88, 83, 173, 101}, 263, kHidden | kCentred),
             Text(3145, {88, 83, 173, 101}, 264, kHidden | kCentred),
             Radio(3034, {55, 30, 70, 45}, kRadio[0], kRadio[1], kRadio[2], kHidden),
             Radio(3035, {185, 30, 200, 45}, kRadio[0], kRadio[1], kRadio[2], kHidden),
             Radio(3036, {55, 80, 70, 95}, kRadio[0], kRadio[1], kRadio[2], kHidden),
             Radio(3037, {185, 80, 200, 95}, kRadio[0], kRadio[1], kRadio[2], kHidden),
             Radio(3038, {55, 130, 70, 145}, kRadio[0], kRadio[1], kRadio[2], kHidden),
             Radio(3039, {120, 130, 135, 145}, kRadio[0], kRadio[1], kRadio[2], kHidden),
             Radio(3040, {185, 130, 200, 145}, kRadio[0], kRadio[1], kRadio[2], kHidden),
             Literal(3146, {0, 50, 130, 68}, u"125Hz", kHidden | kCentred),
             Literal(3147, {130, 50, 260, 68}, u"250Hz", kHidden | kCentred),
             Literal(3148, {0, 100, 130, 118}, u"500Hz", kHidden | kCentred),
             Literal(3149, {130, 100, 260, 118}, u"1000Hz", kHidden | kCentred),
             Literal(3150, {0, 150, 130, 168}, u"2000Hz", kHidden | kCentred),
             Literal(3151, {65, 150, 195, 168}, u"4000Hz", kHidden | kCentred),
             Literal(3152, {130, 150, 260, 168}, u"8000Hz", kHidden | kCentred),
         });
}

void AddSmallPanels(std::vector<ControlSpec>& t)
{
    // Each caption is centred under its button: 80 to 95 and 64 to 111 both have their middle at
    // 87.5, and the second pair at 167.5.
    Into(t, kGroupLiftOff, O::LiftOff,
         {
             Radio(IDC_LIFT_OFF_1, {80, 27, 95, 42}, kRadio[0], kRadio[1], kRadio[2]),
             Radio(IDC_LIFT_OFF_2, {160, 27, 175, 42}, kRadio[0], kRadio[1], kRadio[2]),
             Text(3520, {64, 47, 111, 65}, 270, kCentred),
             Text(3521, {144, 47, 191, 65}, 271, kCentred),
         });
    Into(t, kGroupDebounce, O::Client,
         {
             Image(IDC_DEBOUNCE_BAR, {761, 224, 906, 227}, "Slider_bar.png"),
             Slider(IDC_DEBOUNCE_SLIDER, {888, 219, 1033, 232}, 31, 1),
             Literal(IDC_DEBOUNCE_TEXT, {914, 216, 945, 234}, u"12ms", 0, 16),
         });
    Into(t, kGroupSensor, O::Sensor,
         {
             Check(IDC_ANGLE_SNAP_CHECK, {20, 10, 35, 25}, kChecked),
             Text(3543, {40, 12, 140, 30}, 286),
             Check(IDC_MOTION_SYNC_CHECK, {20, 35, 35, 50}, kChecked),
             Text(3544, {40, 37, 140, 55}, 287),
             Check(IDC_RIPPLE_CHECK, {20, 60, 35, 75}, kChecked),
             Text(3545, {40, 62, 140, 80}, 288),
         });
    // Measured from the window and not from a panel origin. Both this button and the firmware one
    // sit 7 below the design box of their header: 272 + 7 = 279 and 302 + 7 = 309. Moving a header
    // in AddFrame does not move its button.
    Into(t, kGroupPairing, O::Client,
         {Button(IDC_PAIRING, {789, 279, 858, 299}, 276, "button2_nr.png", "button2_nr.png", kCentred)});
    Into(t, kGroupFirmware, O::Client,
         {Button(IDC_FIRMWARE_UPDATE, {789, 309, 858, 329}, 290, "button2_nr.png", "button2_nr.png", kCentred)});
}

std::vector<ControlSpec> BuildTable()
{
    std::vector<ControlSpec> t;
    // The exact number of rows: 76 for the frame, 40 DPI, 21 lighting, 19 pointer, 23 polling and
    // 15 in the small panels. A stale number does no harm beyond a reallocation or some spare
    // room.
    t.reserve(194);
    AddFrame(t);
    AddDpiPanel(t);
    AddLightingPanel(t);
    AddPointerPanel(t);
    AddPollingPanel(t);
    AddSmallPanels(t);
    return t;
}

} // namespace

// Going by the file names, index i stands for i + 3 minutes: index 0 is 3 minutes and index 7 is
// 10.
const std::array<const char*, 8> kPowerDialImages = {
    "power_manage_3min.png", "power_manage_4min.png", "power_manage_5min.png", "power_manage_6min.png",
    "power_manage_7min.png", "power_manage_8min.png", "power_manage_9min.png", "power_manage_10min.png"};

const std::vector<ControlSpec>& MainControlTable()
{
    // A function-local static is initialised once, even when threads race to the first call, and
    // the returned reference stays valid until the program's statics are destroyed. The list is
    // const, so changes at run time have to be kept outside it.
    static const std::vector<ControlSpec> table = BuildTable();
    return table;
}
