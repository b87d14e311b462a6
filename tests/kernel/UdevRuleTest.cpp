// The udev rule from packaging/, installed into the guest's /etc/udev/rules.d by guest.sh: the
// hidraw node of each kind carries the uaccess tag, as `udevadm info` shows it; another product's
// node does not.
#include "tests/kernel/KernelNodes.h"
#include "tools/uhid-mouse/UhidMouse.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <linux/input.h>

namespace {

/// The TAGS property of a node as `udevadm info` prints it ("" when the line is missing).
std::string UdevadmTags(const std::string& node)
{
    std::string command = "udevadm info --query=property --name=" + node;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return "";
    }
    std::string tags;
    char line[512];
    while (std::fgets(line, sizeof(line), pipe)) {
        std::string text(line);
        if (text.rfind("TAGS=", 0) == 0) {
            tags = text.substr(5);
        }
    }
    pclose(pipe);
    return tags;
}

TEST(UdevRuleTest, EachKindGetsUaccessAndAnotherProductDoesNot)
{
    SystemClock clock;
    auto firmware = std::make_shared<MouseFirmware>(clock);
    UhidMouse mouse(firmware);
    for (ConnectionKind kind : kAllConnectionKinds) {
        SCOPED_TRACE(KindName(kind));
        firmware->Plug(kind);
        ASSERT_TRUE(mouse.IsServed(kind)) << mouse.LastError();
        const std::string node = WaitForHidraw(MouseFirmware::Bus(kind), kMouseVendorId, ProductOf(kind));
        ASSERT_FALSE(node.empty());
        EXPECT_NE(UdevadmTags(node).find(":uaccess:"), std::string::npos) << node;
    }

    UhidIdentity other = UhidMouse::IdentityOf(*firmware, ConnectionKind::Wired);
    other.product = 0x6676;
    auto stall = [](auto&&...) { return EPIPE; };
    UhidDevice device(other, {stall, stall, {}});
    std::string error;
    ASSERT_TRUE(device.Plug(error)) << error;
    const std::string node = WaitForHidraw(BUS_USB, kMouseVendorId, 0x6676);
    ASSERT_FALSE(node.empty());
    EXPECT_EQ(UdevadmTags(node).find("uaccess"), std::string::npos) << node;
}

} // namespace
