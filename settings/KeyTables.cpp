#include "settings/KeyTables.h"

#include <initializer_list>

namespace {

std::array<std::u16string, 256> MakeVirtualKeyNames()
{
    std::array<std::u16string, 256> names;
    names.fill(u"Undefined");
    auto run = [&names](int first, std::initializer_list<const char16_t*> list) {
        for (const char16_t* name : list) {
            names[static_cast<size_t>(first++)] = name;
        }
    };
    run(0x01, {u"LBUTTON", u"RBUTTON", u"CANCEL", u"MBUTTON", u"XBUTTON1", u"XBUTTON2"});
    run(0x08, {u"Backspace", u"Tab"});
    run(0x0C, {u"Clear", u"Enter"});
    run(0x10, {u"Shift", u"Ctrl", u"Alt", u"Pause", u"CapsLock", u"Kana"});
    run(0x17, {u"junja", u"Final", u"Hanja"});
    run(0x1B, {u"Esc", u"Convert", u"Nonconvert", u"Accept", u"ModeChange"});
    run(0x20, {u"Space", u"Page Up", u"Page Down", u"End", u"Home", u"Left Arrow", u"Up Arrow", u"Right Arrow",
               u"Down Arrow", u"Select", u"Print", u"Execute", u"Print Screen", u"Ins", u"Del", u"Help"});
    for (int i = 0; i < 10; ++i) {
        names[static_cast<size_t>(0x30 + i)] = std::u16string(1, static_cast<char16_t>(u'0' + i));
        names[static_cast<size_t>(0x60 + i)] = u"Num" + std::u16string(1, static_cast<char16_t>(u'0' + i));
    }
    for (int i = 0; i < 26; ++i) {
        names[static_cast<size_t>(0x41 + i)] = std::u16string(1, static_cast<char16_t>(u'A' + i));
    }
    run(0x5B, {u"Win_L", u"Win_R", u"App"});
    run(0x5F, {u"Sleep"});
    run(0x6A, {u"Multiply", u"Add", u"Separator", u"Subtract", u"Decimal", u"Divide"});
    for (int i = 0; i < 24; ++i) {
        std::u16string name = u"F";
        if (i + 1 >= 10) {
            name.push_back(static_cast<char16_t>(u'0' + (i + 1) / 10));
        }
        name.push_back(static_cast<char16_t>(u'0' + (i + 1) % 10));
        names[static_cast<size_t>(0x70 + i)] = name;
    }
    run(0x90, {u"Num Lock", u"Scroll Lock"});
    run(0xA0, {u"Shift_L", u"Shift_R", u"Ctrl_L", u"Ctrl_R", u"Alt_L", u"Alt_R"});
    run(0xBA, {u";", u"=", u",", u"-", u".", u"/", u"~"});
    run(0xDB, {u"[", u"\\", u"]", u"'"});
    run(0xE0, {u"L Key", u"R Key", u"M Key", u"K4", u"K5", u"Mouse X", u"Mouse Y", u"Mouse Wheel"});
    return names;
}

constexpr std::array<uint8_t, 256> MakeVkToHidUsage()
{
    std::array<uint8_t, 256> usage{};
    auto run = [&usage](int first, std::initializer_list<int> list) {
        for (int u : list) {
            usage[static_cast<size_t>(first++)] = static_cast<uint8_t>(u);
        }
    };
    auto range = [&usage](int first, int last, int firstUsage) {
        for (int code = first; code <= last; ++code) {
            usage[static_cast<size_t>(code)] = static_cast<uint8_t>(firstUsage + code - first);
        }
    };
    run(0x08, {0x2A, 0x2B});
    run(0x0D, {0x28, 0x58}); // Note: 0x0E (no key name) sends keypad Enter, as the mouse expects
    run(0x13, {0x48, 0x39});
    run(0x1B, {0x29});
    run(0x20, {0x2C, 0x4B, 0x4E, 0x4D, 0x4A, 0x50, 0x52, 0x4F, 0x51});
    run(0x2C, {0x46, 0x49, 0x4C});
    run(0x30, {0x27});
    range(0x31, 0x39, 0x1E);
    run(0x3B, {0x29}); // Note: Escape, as 0x1B; kept as the program has always sent it
    range(0x41, 0x5A, 0x04);
    run(0x5B, {0xE3, 0xE7, 0x65});
    run(0x5F, {0x82});
    run(0x60, {0x62});
    range(0x61, 0x69, 0x59);
    run(0x6A, {0x55, 0x57});
    run(0x6D, {0x56, 0x63, 0x54});
    range(0x70, 0x7B, 0x3A); // F1-F12; F13-F24 have no usage
    run(0x90, {0x53, 0x47});
    run(0xA0, {0xE1, 0xE5, 0xE0, 0xE4, 0xE2, 0xE6});
    run(0xBA, {0x33, 0x2E, 0x36, 0x2D, 0x37, 0x38, 0x35});
    run(0xDB, {0x2F, 0x31, 0x30, 0x34});
    range(0xE0, 0xE7, 0xF0);
    run(0xF0, {0x81, 0x83, 0x32, 0x64, 0x85, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x90, 0x91});
    return usage;
}

} // namespace

const std::array<std::u16string, 256> g_VirtualKeyNames = MakeVirtualKeyNames();

const std::array<uint8_t, 256> VkToHidUsage = MakeVkToHidUsage();

const std::array<std::u16string, 7> g_PollingRateNames = {u"125Hz",  u"250Hz",  u"500Hz", u"1000Hz",
                                                          u"2000Hz", u"4000Hz", u"8000Hz"};

const std::array<std::u16string, 11> g_DpiLockValueNames = {u"200", u"300", u"400",  u"500",  u"600", u"700",
                                                            u"800", u"900", u"1000", u"1100", u"1200"};

const std::array<std::u16string, 4> g_PercentNames = {u"25%", u"50%", u"75%", u"100%"};
