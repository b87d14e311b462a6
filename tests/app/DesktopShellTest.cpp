/*
 * Checks which mouse settings command FindMouseSettingsCommand picks for a desktop name and a set
 * of installed programs. Each case hands it a lookup that returns "/usr/bin/" plus the name for a
 * program in its set and an empty string for the rest, so the tools on the test machine play no
 * part. The answer is a whole argument list, program path first, or no value when no known tool is
 * found.
 */
#include "app/DesktopShell.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct MouseSettingsCase
{
    const char* name;
    const char* desktop;
    std::set<QString> installed;
    QStringList expected; // empty: none
};

void PrintTo(const MouseSettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

class MouseSettingsTest : public ::testing::TestWithParam<MouseSettingsCase>
{};

TEST_P(MouseSettingsTest, PicksTheDesktopsOwnToolFirst)
{
    const MouseSettingsCase& c = GetParam();
    const auto command = FindMouseSettingsCommand(c.desktop, [&](const QString& name) {
        return c.installed.count(name) != 0 ? QStringLiteral("/usr/bin/") + name : QString();
    });
    if (c.expected.isEmpty()) {
        EXPECT_FALSE(command.has_value());
    } else {
        // Stops the case here on a missing value, since the next line dereferences the optional.
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(*command, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, MouseSettingsTest,
    ::testing::Values(
        MouseSettingsCase{
            "gnome", "ubuntu:GNOME", {"gnome-control-center"}, {"/usr/bin/gnome-control-center", "mouse"}},
        MouseSettingsCase{"kdeBeforeGnome",
                          "KDE",
                          {"gnome-control-center", "systemsettings"},
                          {"/usr/bin/systemsettings", "kcm_mouse"}},
        MouseSettingsCase{"olderKde", "KDE", {"kcmshell5"}, {"/usr/bin/kcmshell5", "mouse"}},
        MouseSettingsCase{"xfce", "XFCE", {"xfce4-mouse-settings"}, {"/usr/bin/xfce4-mouse-settings"}},
        MouseSettingsCase{
            "unknownDesktopTakesAnyKnown", "", {"mate-mouse-properties"}, {"/usr/bin/mate-mouse-properties"}},
        MouseSettingsCase{"noneInstalled", "GNOME", {}, {}},
        MouseSettingsCase{"unknownProgramsIgnored", "GNOME", {"sh", "mouse"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
