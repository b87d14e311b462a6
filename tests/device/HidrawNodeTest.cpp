/*
 * Checks the helpers that turn what Linux tells about a hidraw node into the backend's own terms.
 * The HID_ID text is parsed by itself first, then as part of a fake sysfs device directory that
 * holds a uevent file and a report descriptor taken from the simulated mouse. The remaining tests
 * cover the read-write permission check, the version text and the errno mapping. The files live in
 * a TempFolder, so no HID device is needed.
 */
#include "device/hid/HidrawNode.h"
#include "../settings/TempFolder.h"
#include "device/hid/MouseFirmware.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <unistd.h>

namespace {

struct HidIdCase
{
    const char* name;
    const char* text;
    std::optional<HidId> expected;
};

class ParseHidIdTest : public ::testing::TestWithParam<HidIdCase>
{};

// The ASSERT makes both optionals agree before the fields are compared, so inside the if the
// expected value can be dereferenced too.
TEST_P(ParseHidIdTest, Parses)
{
    auto id = ParseHidId(GetParam().text);
    ASSERT_EQ(id.has_value(), GetParam().expected.has_value());
    if (id) {
        EXPECT_EQ(id->bus, GetParam().expected->bus);
        EXPECT_EQ(id->vendor, GetParam().expected->vendor);
        EXPECT_EQ(id->product, GetParam().expected->product);
    }
}

// The text is bus, vendor and product in hex of either case. The vendor is written with eight
// digits but must fit 16 bits: 0000248A gives 0x248A, while 0001248A is refused rather than cut to
// the same number. One bad digit refuses the whole text; no shorter prefix is taken.
INSTANTIATE_TEST_SUITE_P(All, ParseHidIdTest,
                         ::testing::Values(HidIdCase{"usbWired", "0003:0000248A:00006674", HidId{3, 0x248A, 0x6674}},
                                           HidIdCase{"bluetoothLowerCase", "0005:0000248a:00006673",
                                                     HidId{5, 0x248A, 0x6673}},
                                           HidIdCase{"missingProduct", "0003:0000248A", std::nullopt},
                                           HidIdCase{"notHex", "0003:0000248G:00006674", std::nullopt},
                                           HidIdCase{"vendorTooWide", "0003:0001248A:00006674", std::nullopt},
                                           HidIdCase{"empty", "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // code under test reads the complete file. Binary mode keeps descriptor bytes unchanged.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(HidrawNodeTest, ReadsFakeSysfsDevice)
{
    TempFolder sysfs;
    const auto hid = sysfs.Path() / "0005:248A:6673.0004";
    std::filesystem::create_directories(hid);
    WriteFile(hid / "uevent", "DRIVER=hid-generic\nHID_ID=0005:0000248A:00006673\nHID_NAME=Mouse\n");
    const auto descriptor = MouseFirmware::ReportDescriptor(ConnectionKind::Ble);
    WriteFile(hid / "report_descriptor", std::string(descriptor.begin(), descriptor.end()));

    auto node = ReadSysfsHidDevice(hid.string(), "/dev/hidraw3", 0);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->path, "/dev/hidraw3");
    EXPECT_EQ(node->bus, 5);
    EXPECT_EQ(node->vendor, 0x248A); // from the device, whatever the node is called
    EXPECT_EQ(node->product, 0x6673);
    ASSERT_EQ(node->collections.size(), 3u);
    EXPECT_EQ(node->collections[1].inputLength, 32);
    EXPECT_EQ(node->collections[2].featureLength, 32);
}

// The first call finds an empty directory. For the second both files exist, but the uevent text
// has no HID_ID line to take the vendor and product from.
TEST(HidrawNodeTest, MissingFilesOrIdGiveNoNode)
{
    TempFolder sysfs;
    const auto hid = sysfs.Path() / "dev";
    std::filesystem::create_directories(hid);
    EXPECT_FALSE(ReadSysfsHidDevice(hid.string(), "/dev/hidraw0", 0));
    WriteFile(hid / "report_descriptor", "\x05\x01");
    WriteFile(hid / "uevent", "DRIVER=hid-generic\n");
    EXPECT_FALSE(ReadSysfsHidDevice(hid.string(), "/dev/hidraw0", 0));
}

TEST(HidrawNodeTest, NodesThatCannotBeOpenedReadWriteAreNotTaken)
{
    TempFolder folder;
    const auto node = folder.Path() / "hidraw0";
    WriteFile(node, "");
    EXPECT_TRUE(MayOpenReadWrite(node.string()));
    EXPECT_FALSE(MayOpenReadWrite((folder.Path() / "hidraw1").string()));
    // Replaces the whole mode, so the owner is left with read alone and opening for writing is
    // refused.
    std::filesystem::permissions(node, std::filesystem::perms::owner_read);
    if (::geteuid() != 0) { // root may write anyway
        EXPECT_FALSE(MayOpenReadWrite(node.string()));
    }
}

TEST(HidrawNodeTest, VersionAndErrnoMapping)
{
    // The trailing newline of a sysfs file is accepted. Text that is not hex gives 0, and so does
    // 12345, whose five digits do not fit 16 bits.
    EXPECT_EQ(ParseBcdVersion("0201\n"), 0x0201);
    EXPECT_EQ(ParseBcdVersion("xyz"), 0);
    EXPECT_EQ(ParseBcdVersion("12345"), 0);
    EXPECT_EQ(HidStatusFromErrno(ENODEV), HidStatus::Gone);
    EXPECT_EQ(HidStatusFromErrno(EPIPE), HidStatus::Io);
    EXPECT_EQ(HidStatusFromErrno(EACCES), HidStatus::Invalid);
    EXPECT_EQ(HidStatusFromErrno(ETIMEDOUT), HidStatus::Timeout);
}

} // namespace
