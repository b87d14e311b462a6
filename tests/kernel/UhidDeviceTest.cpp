// The uhid side of the uhid mouse against the kernel's HID stack: what a device created through
// /dev/uhid looks like on its hidraw node, and how reports travel both ways.
#include "tools/uhid-mouse/UhidDevice.h"
#include "tests/kernel/KernelNodes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <linux/input.h>
#include <mutex>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Vendor collection: input report 7 and feature report 9, 31 data bytes each.
const std::vector<uint8_t> kDescriptor = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,                               //
                                          0x85, 0x07, 0x09, 0x02, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, //
                                          0x1F, 0x81, 0x02,                                                       //
                                          0x85, 0x09, 0x09, 0x03, 0x95, 0x1F, 0xB1, 0x02,                         //
                                          0xC0};

constexpr uint32_t kVendor = 0x1209;
constexpr uint32_t kProduct = 0x0001;

// Fixture with one uhid device whose feature handlers store the last set report and play it back
// on a get. The kernel holds the test's ioctl until a handler has answered, so the handlers run on
// another thread and share m_lastSet and the error values under m_mutex.
class UhidDeviceTest : public ::testing::Test
{
protected:
    UhidDeviceTest()
        : m_device({"uhid test device", BUS_USB, kVendor, kProduct, 0x0101, kDescriptor},
                   {[this](std::span<const uint8_t> report) {
                        std::lock_guard lock(m_mutex);
                        m_lastSet.assign(report.begin(), report.end());
                        return m_setError;
                    },
                    [this](uint8_t id, std::vector<uint8_t>& reply) {
                        std::lock_guard lock(m_mutex);
                        // Before the first set the answer is 32 zeros, the id byte and 31 data
                        // bytes, so writing reply[0] is valid in both cases.
                        reply = m_lastSet.empty() ? std::vector<uint8_t>(32, 0) : m_lastSet;
                        reply[0] = id;
                        return m_getError;
                    },
                    {}})
    {}
    ~UhidDeviceTest() override
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }

    /// Plugs the device in and opens its hidraw node.
    void PlugAndOpen()
    {
        std::string error;
        // A failed ASSERT leaves only this helper, so tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(m_device.Plug(error)) << error;
        m_node = WaitForHidraw(BUS_USB, kVendor, kProduct);
        ASSERT_FALSE(m_node.empty()) << "no hidraw node appeared";
        m_fd = open(m_node.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(m_fd, 0) << m_node;
    }

    std::vector<uint8_t> LastSet()
    {
        std::lock_guard lock(m_mutex);
        return m_lastSet;
    }

    std::mutex m_mutex;
    std::vector<uint8_t> m_lastSet;
    int m_setError = 0;
    int m_getError = 0;
    // Declared after the mutex, report and error values its handlers use, so it is built after
    // them and destroyed before them.
    UhidDevice m_device;
    std::string m_node;
    int m_fd = -1;
};

TEST_F(UhidDeviceTest, NodeShowsIdentityAndDescriptor)
{
    ASSERT_NO_FATAL_FAILURE(PlugAndOpen());
    hidraw_devinfo info{};
    ASSERT_EQ(ioctl(m_fd, HIDIOCGRAWINFO, &info), 0);
    EXPECT_EQ(info.bustype, BUS_USB);
    // The kernel's field is a signed 16-bit value; without the cast an id from 0x8000 up would
    // compare as negative.
    EXPECT_EQ(static_cast<uint16_t>(info.vendor), kVendor);
    EXPECT_EQ(static_cast<uint16_t>(info.product), kProduct);

    int size = 0;
    ASSERT_EQ(ioctl(m_fd, HIDIOCGRDESCSIZE, &size), 0);
    hidraw_report_descriptor descriptor{};
    // HIDIOCGRDESC copies as many bytes as this field says, so the size has to be asked for first.
    descriptor.size = static_cast<uint32_t>(size);
    ASSERT_EQ(ioctl(m_fd, HIDIOCGRDESC, &descriptor), 0);
    EXPECT_EQ(std::vector<uint8_t>(descriptor.value, descriptor.value + descriptor.size), kDescriptor);
}

TEST_F(UhidDeviceTest, FeatureReportsReachTheHandlersAndComeBack)
{
    ASSERT_NO_FATAL_FAILURE(PlugAndOpen());
    std::vector<uint8_t> report(32);
    report[0] = 9;
    for (size_t i = 1; i < report.size(); ++i) {
        // Gives 7, 14, up to 217 for byte 31: all different and none wrapped, so a shifted or
        // swapped byte shows.
        report[i] = static_cast<uint8_t>(i * 7);
    }
    ASSERT_EQ(ioctl(m_fd, HIDIOCSFEATURE(report.size()), report.data()), static_cast<int>(report.size()));
    // No wait is needed: the ioctl returned only once the set handler had stored the report.
    EXPECT_EQ(LastSet(), report);

    std::vector<uint8_t> reply(32, 0);
    // The first byte tells the kernel which report to fetch.
    reply[0] = 9;
    ASSERT_EQ(ioctl(m_fd, HIDIOCGFEATURE(reply.size()), reply.data()), static_cast<int>(reply.size()));
    EXPECT_EQ(reply, report);
}

TEST_F(UhidDeviceTest, HandlerErrorsFailTheIoctl)
{
    ASSERT_NO_FATAL_FAILURE(PlugAndOpen());
    std::vector<uint8_t> report(32, 0);
    report[0] = 9;
    {
        // The lock must end with this block, because the handlers need it to answer the ioctls
        // below.
        std::lock_guard lock(m_mutex);
        m_setError = EPIPE;
        m_getError = EPIPE;
    }
    EXPECT_LT(ioctl(m_fd, HIDIOCSFEATURE(report.size()), report.data()), 0);
    EXPECT_LT(ioctl(m_fd, HIDIOCGFEATURE(report.size()), report.data()), 0);
}

TEST_F(UhidDeviceTest, InputReportsArriveThroughPollAndRead)
{
    ASSERT_NO_FATAL_FAILURE(PlugAndOpen());
    std::vector<uint8_t> event(32, 0);
    event[0] = 7;
    event[2] = 3;
    ASSERT_TRUE(m_device.SendInput(event));
    pollfd fd{m_fd, POLLIN, 0};
    ASSERT_EQ(poll(&fd, 1, 5000), 1);
    // Twice the report's size, so that reading 32 bytes shows the true length and not the buffer's
    // limit.
    std::vector<uint8_t> got(64);
    ssize_t n = read(m_fd, got.data(), got.size());
    ASSERT_EQ(n, 32);
    got.resize(32);
    EXPECT_EQ(got, event);
}

TEST_F(UhidDeviceTest, UnplugRemovesTheNodeAndReplugMakesANewOne)
{
    ASSERT_NO_FATAL_FAILURE(PlugAndOpen());
    m_device.Unplug();
    // Waiting here also keeps the second PlugAndOpen from finding the old node, which has the same
    // bus, vendor and product.
    EXPECT_TRUE(WaitForRemoval(m_node));
    hidraw_devinfo info{};
    EXPECT_LT(ioctl(m_fd, HIDIOCGRAWINFO, &info), 0) << "the old handle still answers";
    close(m_fd);
    // If the next PlugAndOpen fails before its open, the destructor must not close the old number
    // again.
    m_fd = -1;
    ASSERT_NO_FATAL_FAILURE(PlugAndOpen());
    EXPECT_EQ(ioctl(m_fd, HIDIOCGRAWINFO, &info), 0);
}

TEST_F(UhidDeviceTest, VanishAfterSetFailsTheNextGet)
{
    ASSERT_NO_FATAL_FAILURE(PlugAndOpen());
    std::vector<uint8_t> report(32, 0);
    report[0] = 9;
    // Only arms the device: the next set still succeeds and leaves it plugged, and the get after
    // it finds it gone.
    m_device.VanishAfterNextSet();
    EXPECT_EQ(ioctl(m_fd, HIDIOCSFEATURE(report.size()), report.data()), static_cast<int>(report.size()));
    EXPECT_TRUE(m_device.IsPlugged());
    errno = 0;
    EXPECT_LT(ioctl(m_fd, HIDIOCGFEATURE(report.size()), report.data()), 0);
    // Either error may come while the device is going; once its removal has been announced, the
    // old handle must give ENODEV.
    EXPECT_TRUE(errno == ENODEV || errno == EIO) << errno;
    EXPECT_FALSE(m_device.IsPlugged());
    EXPECT_TRUE(WaitForRemoval(m_node));
    errno = 0;
    EXPECT_LT(ioctl(m_fd, HIDIOCSFEATURE(report.size()), report.data()), 0);
    EXPECT_EQ(errno, ENODEV);

    // It comes back on the next plug.
    close(m_fd);
    m_fd = -1;
    ASSERT_NO_FATAL_FAILURE(PlugAndOpen());
}

} // namespace
