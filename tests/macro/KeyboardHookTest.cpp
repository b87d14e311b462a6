#include "macro/KeyboardHook.h"
#include "macro/KeyHookFilter.h"
#include "platform/Wnd.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/// A window that records the key events the hook posts it, and the keys it gets itself.
class KeyTarget : public CWnd
{
public:
    KeyTarget()
    {
        CreateEx(WindowKind::Dialog, nullptr, {10, 10, 110, 110});
        OnMessage(CKeyboardHook::kEventMessage, [this](WPARAM w, LPARAM l) {
            events.push_back({w, uint32_t(l)});
            return LRESULT(0);
        });
    }
    ~KeyTarget() override { DestroyWindow(); }

    struct Event
    {
        WPARAM code;
        uint32_t param;
    };
    std::vector<Event> events;
    int ownKeys = 0;

protected:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        ownKeys += msg->message == WM_KEYDOWN ? 1 : 0;
        return FALSE;
    }
};

void SendKey(CWnd& window, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(window.widget(), &event);
    QCoreApplication::sendPostedEvents();
    QTest::qWait(0);
}

class KeyboardHookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CKeyHookFilter::SetClockForTest([this] { return now; });
    }
    void TearDown() override { CKeyHookFilter::SetClockForTest(nullptr); }
    uint32_t now = 0;
};

} // namespace

TEST_F(KeyboardHookTest, PressesAndReleasesReachTheTargetWithFlagAndTime)
{
    KeyTarget target;
    CKeyboardHook hook;
    hook.StartHook(target.GetSafeHwnd());
    now = 0x80000005u; // only 31 bits are kept
    SendKey(target, QEvent::KeyPress, Qt::Key_K);
    SendKey(target, QEvent::KeyRelease, Qt::Key_K, true); // auto-repeat: no release
    SendKey(target, QEvent::KeyPress, Qt::Key_K, true);
    now = 9;
    SendKey(target, QEvent::KeyRelease, Qt::Key_K);
    ASSERT_EQ(target.events.size(), 3u);
    EXPECT_EQ(target.events[0].code, WPARAM('K'));
    EXPECT_EQ(target.events[0].param, 5u);
    EXPECT_EQ(target.events[1].param, 5u) << "a held key repeats its press";
    EXPECT_EQ(target.events[2].param, 0x80000009u) << "release flag in bit 31";
    EXPECT_EQ(target.ownKeys, 0) << "the hook takes the keys";

    hook.StopHook();
    hook.StopHook(); // harmless when stopped
    SendKey(target, QEvent::KeyPress, Qt::Key_K);
    EXPECT_EQ(target.events.size(), 3u);
    EXPECT_EQ(target.ownKeys, 1) << "stopped: keys go to the windows again";
}

TEST_F(KeyboardHookTest, TheLastStartedHookTakesTheKeysAndAnotherStopLeavesItRunning)
{
    KeyTarget first;
    KeyTarget second;
    CKeyboardHook a;
    CKeyboardHook b;
    a.StartHook(first.GetSafeHwnd());
    b.StartHook(second.GetSafeHwnd());
    a.StopHook();
    EXPECT_TRUE(b.IsRunning());
    EXPECT_FALSE(a.IsRunning());
    SendKey(first, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(first.events.empty());
    ASSERT_EQ(second.events.size(), 1u);
    EXPECT_EQ(second.events[0].code, WPARAM(VK_SPACE));
}

TEST_F(KeyboardHookTest, AHookWhoseWindowIsGoneTakesNoKeys)
{
    auto gone = std::make_unique<KeyTarget>();
    CKeyboardHook hook;
    hook.StartHook(gone->GetSafeHwnd());
    gone.reset();
    KeyTarget other;
    SendKey(other, QEvent::KeyPress, Qt::Key_A);
    EXPECT_EQ(other.ownKeys, 1);
}
