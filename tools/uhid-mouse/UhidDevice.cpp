#include "tools/uhid-mouse/UhidDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/uhid.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

void CopyText(uint8_t* dest, size_t size, const std::string& text)
{
    std::memset(dest, 0, size);
    std::memcpy(dest, text.data(), std::min(text.size(), size - 1));
}

} // namespace

UhidDevice::UhidDevice(UhidIdentity identity, UhidHandlers handlers)
    : m_identity(std::move(identity)), m_handlers(std::move(handlers))
{}

UhidDevice::~UhidDevice()
{
    Unplug();
}

bool UhidDevice::Plug(std::string& error)
{
    if (m_vanished) {
        Unplug(); // the kernel device is gone already: drop the old descriptors first
    }
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0) {
        return true;
    }
    if (m_identity.descriptor.size() > HID_MAX_DESCRIPTOR_SIZE) {
        error = "report descriptor too long";
        return false;
    }
    int fd = open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot open /dev/uhid: ") + std::strerror(errno) + " (is the uhid module loaded?)";
        return false;
    }
    uhid_event event{};
    event.type = UHID_CREATE2;
    auto& create = event.u.create2;
    CopyText(create.name, sizeof(create.name), m_identity.name);
    CopyText(create.phys, sizeof(create.phys), "quellix-uhid-mouse");
    create.rd_size = static_cast<uint16_t>(m_identity.descriptor.size());
    create.bus = m_identity.bus;
    create.vendor = m_identity.vendor;
    create.product = m_identity.product;
    create.version = m_identity.version;
    std::copy(m_identity.descriptor.begin(), m_identity.descriptor.end(), create.rd_data);
    if (write(fd, &event, sizeof(event)) != static_cast<ssize_t>(sizeof(event))) {
        error = std::string("UHID_CREATE2 failed: ") + std::strerror(errno);
        close(fd);
        return false;
    }
    m_fd = fd;
    m_wakeFd = eventfd(0, EFD_CLOEXEC);
    m_vanished = false;
    m_vanishArmed = false;
    m_vanishPending = false;
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void UhidDevice::Unplug()
{
    std::thread thread;
    {
        std::lock_guard lock(m_mutex);
        if (m_fd < 0) {
            return;
        }
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(m_wakeFd, &one, sizeof(one));
        thread = std::move(m_thread);
    }
    thread.join();
    std::lock_guard lock(m_mutex);
    Destroy();
}

bool UhidDevice::IsPlugged() const
{
    std::lock_guard lock(m_mutex);
    return m_fd >= 0 && !m_vanished;
}

bool UhidDevice::SendInput(std::span<const uint8_t> report)
{
    uhid_event event{};
    event.type = UHID_INPUT2;
    if (report.size() > sizeof(event.u.input2.data)) {
        return false;
    }
    event.u.input2.size = static_cast<uint16_t>(report.size());
    std::copy(report.begin(), report.end(), event.u.input2.data);
    std::lock_guard lock(m_mutex);
    return !m_vanished && Write(&event);
}

void UhidDevice::VanishAfterNextSet()
{
    m_vanishArmed = true;
}

void UhidDevice::Serve()
{
    // The event is large (about 4 KiB of data): keep it off the stack of small threads.
    std::vector<uint8_t> buffer(sizeof(uhid_event));
    for (;;) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[1].revents != 0) {
            return; // unplug requested
        }
        if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            return;
        }
        ssize_t n = read(m_fd, buffer.data(), buffer.size());
        if (n < static_cast<ssize_t>(sizeof(uint32_t))) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            return;
        }
        HandleEvent(buffer.data());
    }
}

void UhidDevice::HandleEvent(const void* raw)
{
    const auto& event = *static_cast<const uhid_event*>(raw);
    switch (event.type) {
    case UHID_GET_REPORT: {
        const auto& request = event.u.get_report;
        if (m_vanishPending.exchange(false)) {
            // Destroyed with the request unanswered: the kernel fails the waiting read with EIO.
            uhid_event destroy{};
            destroy.type = UHID_DESTROY;
            std::lock_guard lock(m_mutex);
            Write(&destroy);
            m_vanished = true;
            break;
        }
        auto reply = std::make_unique<uhid_event>();
        reply->type = UHID_GET_REPORT_REPLY;
        reply->u.get_report_reply.id = request.id;
        std::vector<uint8_t> data;
        int err = EIO;
        if (request.rtype == UHID_FEATURE_REPORT && m_handlers.getFeature) {
            err = m_handlers.getFeature(request.rnum, data);
        }
        if (err == 0 && data.size() <= sizeof(reply->u.get_report_reply.data)) {
            reply->u.get_report_reply.size = static_cast<uint16_t>(data.size());
            std::copy(data.begin(), data.end(), reply->u.get_report_reply.data);
        } else {
            reply->u.get_report_reply.err = static_cast<uint16_t>(err == 0 ? EIO : err);
        }
        std::lock_guard lock(m_mutex);
        Write(reply.get());
        break;
    }
    case UHID_SET_REPORT: {
        const auto& request = event.u.set_report;
        size_t size = std::min<size_t>(request.size, sizeof(request.data));
        int err = EIO;
        if (request.rtype == UHID_FEATURE_REPORT && m_handlers.setFeature) {
            err = m_handlers.setFeature(std::span<const uint8_t>(request.data, size));
        }
        auto reply = std::make_unique<uhid_event>();
        reply->type = UHID_SET_REPORT_REPLY;
        reply->u.set_report_reply.id = request.id;
        reply->u.set_report_reply.err = static_cast<uint16_t>(err);
        if (m_vanishArmed.exchange(false)) {
            // Destroying right after the reply would race the kernel's waiter, which then fails the
            // send as well: vanish at the next request instead.
            m_vanishPending = true;
        }
        std::lock_guard lock(m_mutex);
        Write(reply.get());
        break;
    }
    case UHID_OUTPUT: {
        const auto& request = event.u.output;
        size_t size = std::min<size_t>(request.size, sizeof(request.data));
        if (request.rtype == UHID_OUTPUT_REPORT && m_handlers.output) {
            m_handlers.output(std::span<const uint8_t>(request.data, size));
        }
        break;
    }
    default:
        break; // START, STOP, OPEN, CLOSE need no answer
    }
}

bool UhidDevice::Write(const void* event)
{
    return m_fd >= 0 && write(m_fd, event, sizeof(uhid_event)) == static_cast<ssize_t>(sizeof(uhid_event));
}

void UhidDevice::Destroy()
{
    if (m_fd < 0) {
        return;
    }
    if (!m_vanished) {
        uhid_event destroy{};
        destroy.type = UHID_DESTROY;
        Write(&destroy);
    }
    close(m_fd);
    close(m_wakeFd);
    m_fd = -1;
    m_wakeFd = -1;
    m_vanished = false;
}
