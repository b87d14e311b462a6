#include "macro/HookKeyCode.h"

#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <string>

struct KeyCase
{
    const char* name;
    int qtKey;
    bool keypad;
    KeySide side;
    UINT expected;
};

class HookKeyCodeTest : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(HookKeyCodeTest, MapsToVirtualKey)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(HookKeyCode(c.qtKey, c.keypad, c.side), c.expected);
}

INSTANTIATE_TEST_SUITE_P(All, HookKeyCodeTest,
                         ::testing::Values(KeyCase{"letter", Qt::Key_Q, false, KeySide::Unknown, 'Q'},
                                           KeyCase{"digit", Qt::Key_7, false, KeySide::Unknown, '7'},
                                           KeyCase{"shiftedDigit", Qt::Key_Exclam, false, KeySide::Unknown, '1'},
                                           KeyCase{"keypadDigit", Qt::Key_7, true, KeySide::Unknown, 0x67},
                                           KeyCase{"keypadEnter", Qt::Key_Enter, true, KeySide::Unknown, VK_RETURN},
                                           KeyCase{"f12", Qt::Key_F12, false, KeySide::Unknown, 0x7B},
                                           KeyCase{"leftShift", Qt::Key_Shift, false, KeySide::Left, VK_LSHIFT},
                                           KeyCase{"rightShift", Qt::Key_Shift, false, KeySide::Right, VK_RSHIFT},
                                           KeyCase{"unknownSideControl", Qt::Key_Control, false, KeySide::Unknown,
                                                   VK_LCONTROL},
                                           KeyCase{"rightControl", Qt::Key_Control, false, KeySide::Right, VK_RCONTROL},
                                           KeyCase{"rightAlt", Qt::Key_Alt, false, KeySide::Right, VK_RMENU},
                                           KeyCase{"altGr", Qt::Key_AltGr, false, KeySide::Unknown, VK_RMENU},
                                           KeyCase{"leftLogo", Qt::Key_Meta, false, KeySide::Left, VK_LWIN},
                                           KeyCase{"semicolon", Qt::Key_Semicolon, false, KeySide::Unknown, 0xBA},
                                           KeyCase{"space", Qt::Key_Space, false, KeySide::Unknown, VK_SPACE},
                                           KeyCase{"none", Qt::Key_unknown, false, KeySide::Unknown, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
