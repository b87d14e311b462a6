/*
 * Drives a window-message layer that runs on Qt and checks its sends, posts, timers, mouse and
 * activation messages, modal dialogs and window lifetimes. Test windows derive from CWnd and
 * append the messages that pass a filter to one shared log, which the fixture clears before a test
 * and the assertions read back. Input comes in as QTest events or as direct sends and posts. Sends
 * finish before they return, while posts and timers need the Qt event loop, so tests pump it, wait
 * on a condition with a time limit, or act from inside a modal loop. Handlers mostly capture test
 * locals by reference, so those locals have to outlive the dispatches that use them.
 */
#include "platform/Dialog.h"
#include "platform/Edit.h"
#include "platform/Wnd.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// One message as a window received it. The raw lParam is kept so that a test can unpack the
// pointer position from it.
struct Logged
{
    std::string who;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Shared by the recording windows, so the order of entries also shows the order between windows.
// It outlives a test, and several tests clear it midway to drop what their setup logged.
std::vector<Logged> g_log;

// Wider than its name: activation, cancel, timer and user messages pass too. WM_MOUSEMOVE,
// WM_DESTROY and WM_COMMAND are not listed, so a test that needs those has to watch them through
// onMessage or a handler.
bool IsMouse(UINT msg)
{
    return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK || msg == WM_MOUSELEAVE ||
           msg == WM_MOUSEHOVER || msg == WM_NCACTIVATE || msg == WM_CANCELMODE || msg == WM_TIMER || msg >= WM_USER;
}

// A window that logs the messages the tests look at.
class RecordingWnd : public CWnd
{
public:
    // Creates the window at once, so the handle is valid as soon as the constructor returns. The
    // members are initialised before the body runs, so a message sent during creation would
    // already find a name to log under. The default rectangle is 200 wide and 100 high, with its
    // corner at (100, 100); the tests' coordinates build on that.
    explicit RecordingWnd(std::string name, WindowKind kind = WindowKind::Main, CWnd* parent = nullptr,
                          CRect rect = CRect(100, 100, 300, 200))
        : m_name(std::move(name))
    {
        CreateEx(kind, parent, rect);
    }
    // Watches messages before the base class gets them, unfiltered by IsMouse. It returns nothing,
    // so it can observe a message or act on it but cannot replace the normal handling or its
    // result.
    std::function<void(UINT, WPARAM, LPARAM)> onMessage;
    // Set to true by the destructor, so a test can see the deletion without touching the object.
    // The flag must outlive the window; null means no report.
    bool* deleted = nullptr;
    // Turn on just for windows made with new and owned by nobody else. On a stack window or one
    // held by a smart pointer it would lead to a second deletion.
    bool selfDelete = false;
    ~RecordingWnd() override
    {
        if (deleted != nullptr) {
            *deleted = true;
        }
    }
    // Mouse events are aimed at the QWindow rather than the widget, so they take Qt's route for
    // window input. The native window has to exist first, which is why tests call ShowWindow
    // before they use this.
    QWindow* Window() const { return widget()->windowHandle(); }

protected:
    // Logging comes first, so a message that a handler sends from inside is logged after the one
    // that caused it. The base call comes last and no member is touched after it, because a
    // handler run by it may destroy the window.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (IsMouse(msg)) {
            g_log.push_back({m_name, msg, wParam, lParam});
        }
        if (onMessage) {
            onMessage(msg, wParam, lParam);
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    // Asks the layer for the deletion instead of deleting here, since a handler of this same
    // object may still be on the stack.
    void PostNcDestroy() override
    {
        if (selfDelete) {
            DeleteWhenUnwound();
        }
    }

private:
    std::string m_name;
};

// Renders the log as "name:message:wParam" strings that can be compared in one step. lParam is
// left out, so expected traces need no coordinates.
std::vector<std::string> Trace()
{
    std::vector<std::string> out;
    for (const Logged& l : g_log) {
        out.push_back(l.who + ":" + std::to_string(l.msg) + ":" + std::to_string(l.wParam));
    }
    return out;
}

class LayerTest : public ::testing::Test
{
protected:
    // The log and the active window are global and would carry over from the test before.
    void SetUp() override
    {
        g_log.clear();
        ActivateWindow(nullptr);
    }
    // Runs what is pending and returns without waiting for timers to fall due; tests that depend
    // on time use QTest::qWaitFor instead.
    static void Pump() { QCoreApplication::processEvents(); }
};

} // namespace

TEST_F(LayerTest, SendIsSynchronousAndNests)
{
    RecordingWnd a("a");
    RecordingWnd b("b");
    std::vector<int> order;
    a.OnMessage(WM_USER + 1, [&](WPARAM, LPARAM) {
        order.push_back(1);
        // The inner send runs b's handler to its end, so 2 is logged between 1 and 3. Its 41 comes
        // back here, and 41 + 1 gives the 42 that the outer send returns.
        LRESULT inner = SendMessage(b.GetSafeHwnd(), WM_USER + 2);
        order.push_back(3);
        return inner + 1;
    });
    b.OnMessage(WM_USER + 2, [&](WPARAM, LPARAM) {
        order.push_back(2);
        return LRESULT(41);
    });
    EXPECT_EQ(SendMessage(a.GetSafeHwnd(), WM_USER + 1), 42);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SendMessage(a.GetSafeHwnd(), WM_USER + 99), 0) << "unmapped numbers give 0";
}

TEST_F(LayerTest, PostIsOneFifoAcrossWindowsAndDropsDestroyedWindows)
{
    RecordingWnd a("a");
    RecordingWnd b("b");
    RecordingWnd c("c");
    PostMessage(a.GetSafeHwnd(), WM_USER + 1, 1);
    PostMessage(b.GetSafeHwnd(), WM_USER + 1, 2);
    PostMessage(c.GetSafeHwnd(), WM_USER + 1, 3);
    PostMessage(a.GetSafeHwnd(), WM_USER + 1, 4);
    HWND gone = c.GetSafeHwnd();
    // The post with wParam 3 is still queued for c at this point. It has to vanish with the
    // window, while 1, 2 and 4 keep the order in which they were posted to a and b.
    c.DestroyWindow();
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_TRUE(g_log.empty()) << "nothing runs before the queue is pumped";
    Pump();
    std::string u = std::to_string(WM_USER + 1);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a:" + u + ":1", "b:" + u + ":2", "a:" + u + ":4"}));
}

TEST_F(LayerTest, WindowDestroyedInItsOwnHandlerIsDeletedWhenTheDispatchUnwinds)
{
    bool deleted = false;
    auto* w = new RecordingWnd("w");
    w->deleted = &deleted;
    w->selfDelete = true;
    HWND h = w->GetSafeHwnd();
    bool aliveAfterDestroy = false;
    w->OnMessage(WM_USER + 5, [&](WPARAM, LPARAM) {
        w->DestroyWindow();
        // This still runs in a handler registered on w, after the window is gone. Deleting w
        // directly from PostNcDestroy would take the object away under this code.
        aliveAfterDestroy = !deleted && !IsWindow(h);
        return LRESULT(0);
    });
    // No pumping follows: the deletion has to be done by the time the outermost dispatch returns.
    SendMessage(h, WM_USER + 5);
    EXPECT_TRUE(aliveAfterDestroy) << "handle gone at once, object still there inside the handler";
    EXPECT_TRUE(deleted);
}

TEST_F(LayerTest, TimerWithTheSameIdRestartsAndKillStopsIt)
{
    RecordingWnd w("w");
    int fired = 0;
    int slowTicks = 0;
    w.OnMessage(WM_TIMER, [&](WPARAM id, LPARAM) {
        if (id == 7) {
            ++fired;
            // Killing the timer in its first tick means that fired stays at 1 unless the kill
            // fails or the second SetTimer left an extra timer running.
            w.KillTimer(7);
        } else if (id == 8) {
            ++slowTicks;
        }
        return LRESULT(0);
    });
    w.SetTimer(7, 5);
    w.SetTimer(7, 20); // replaces, does not add
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 2000));
    // 60 ms covers three periods of the 20 ms timer, so a surviving timer 7 would push fired past
    // 1 before the first slow tick.
    w.SetTimer(8, 60); // a killed timer would have run again meanwhile
    EXPECT_TRUE(QTest::qWaitFor([&] { return slowTicks > 0; }, 2000));
    EXPECT_EQ(fired, 1);
}

TEST_F(LayerTest, DoubleClickArrivesAsDownUpDblclkUp)
{
    RecordingWnd w("w");
    w.ShowWindow(SW_SHOW);
    QTest::mouseDClick(w.Window(), Qt::LeftButton, {}, QPoint(20, 20));
    // mouseDClick sends press, release, press+dblclick, release; the layer drops Qt's second press.
    std::vector<UINT> msgs;
    // Showing the window can log activation messages as well, so only the three button messages
    // are compared.
    for (const Logged& l : g_log) {
        if (l.msg == WM_LBUTTONDOWN || l.msg == WM_LBUTTONUP || l.msg == WM_LBUTTONDBLCLK) {
            msgs.push_back(l.msg);
        }
    }
    EXPECT_EQ(msgs, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    ASSERT_FALSE(g_log.empty());
    // The last logged entry is the final release, and its x is in window coordinates: the 20 that
    // was clicked.
    EXPECT_EQ(GET_X_LPARAM(g_log.back().lParam), 20);
}

TEST_F(LayerTest, PopupLosesActivationBeforeTheClickReachesItsOpener)
{
    RecordingWnd opener("opener");
    opener.ShowWindow(SW_SHOW);
    RecordingWnd popup("popup", WindowKind::Popup, &opener, CRect(120, 120, 200, 180));
    popup.ShowWindow(SW_SHOW);
    EXPECT_EQ(CWnd::GetActiveWindow(), &popup);
    g_log.clear();
    // The opener starts at (100, 100), so its point (150, 80) is (250, 180) on the screen. The
    // popup spans 120 to 200 across, so the click lands beside it and on the opener.
    QTest::mousePress(opener.Window(), Qt::LeftButton, {}, QPoint(150, 80));
    QTest::mouseRelease(opener.Window(), Qt::LeftButton, {}, QPoint(150, 80));
    std::vector<std::string> trace = Trace();
    // Gives the index of the first match, or the trace size when there is none. Both entries are
    // therefore asserted to exist before their positions are compared; a missing one would
    // otherwise just look late.
    auto at = [&](const std::string& s) { return std::find(trace.begin(), trace.end(), s) - trace.begin(); };
    // wParam 0 in WM_NCACTIVATE means the window loses the activation.
    std::string lost = "popup:" + std::to_string(WM_NCACTIVATE) + ":0";
    // wParam 1 is the key state of a mouse message with just the left button down.
    std::string click = "opener:" + std::to_string(WM_LBUTTONDOWN) + ":1";
    ASSERT_LT(at(lost), long(trace.size()));
    ASSERT_LT(at(click), long(trace.size()));
    EXPECT_LT(at(lost), at(click));
    EXPECT_EQ(CWnd::GetActiveWindow(), &opener);
}

TEST_F(LayerTest, MouseLeaveComesOnceUntilTrackingIsArmedAgain)
{
    RecordingWnd a("a");
    RecordingWnd b("b", WindowKind::Main, nullptr, CRect(400, 100, 500, 200));
    a.ShowWindow(SW_SHOW);
    b.ShowWindow(SW_SHOW);
    QTest::mouseMove(a.Window(), QPoint(10, 10));
    // Arms one leave message. Delivering it ends the tracking, so another leave needs another
    // call.
    a.TrackMouseEvent(TME_LEAVE, 0);
    QTest::mouseMove(b.Window(), QPoint(10, 10)); // the pointer is over another window now
    QTest::mouseMove(b.Window(), QPoint(12, 10));
    Pump();
    // A second occasion for a leave, but a already got its message when the pointer went to b and
    // was not armed again, so the count has to stay at 1.
    platform_test::PointerLeftApp();
    Pump();
    auto leaves = [&] {
        return std::count_if(g_log.begin(), g_log.end(),
                             [](const Logged& l) { return l.who == "a" && l.msg == WM_MOUSELEAVE; });
    };
    EXPECT_EQ(leaves(), 1);
    QTest::mouseMove(a.Window(), QPoint(10, 10));
    // Armed anew after the pointer came back, so the same call that gave nothing before now raises
    // the count to 2.
    a.TrackMouseEvent(TME_LEAVE, 0);
    platform_test::PointerLeftApp();
    Pump();
    EXPECT_EQ(leaves(), 2);
}

TEST_F(LayerTest, LeaveWaitsForTheReleaseWhileTheButtonIsHeld)
{
    RecordingWnd a("a");
    a.ShowWindow(SW_SHOW);
    QTest::mousePress(a.Window(), Qt::LeftButton, {}, QPoint(10, 10));
    a.TrackMouseEvent(TME_LEAVE, 0);
    // The window is 200 wide, so x = 500 is well outside. The held button keeps the mouse events
    // coming to this window, and the armed leave has to stay pending.
    QTest::mouseMove(a.Window(), QPoint(500, 10)); // outside, but still pressed
    Pump();
    auto leaves = [&] {
        return std::count_if(g_log.begin(), g_log.end(), [](const Logged& l) { return l.msg == WM_MOUSELEAVE; });
    };
    EXPECT_EQ(leaves(), 0);
    // The release happens outside the window, so the leave that was held back is now due.
    QTest::mouseRelease(a.Window(), Qt::LeftButton, {}, QPoint(500, 10));
    Pump();
    EXPECT_EQ(leaves(), 1);
}

TEST_F(LayerTest, HoverArrivesOnceAfterItsTime)
{
    RecordingWnd a("a");
    a.ShowWindow(SW_SHOW);
    QTest::mouseMove(a.Window(), QPoint(30, 30));
    // The hover time is 1 ms, which keeps the wait short.
    a.TrackMouseEvent(TME_LEAVE | TME_HOVER, 1);
    auto hovers = [&] {
        return std::count_if(g_log.begin(), g_log.end(), [](const Logged& l) { return l.msg == WM_MOUSEHOVER; });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return hovers() == 1; }, 2000));
    // The pointer moves, but the tracking is not armed again. A hover that restarted on movement
    // would show up as a second message during the 20 ms wait.
    QTest::mouseMove(a.Window(), QPoint(60, 30));
    bool ticked = false;
    // The assignment sets the flag and also supplies the result, 1.
    a.OnMessage(WM_TIMER, [&](WPARAM, LPARAM) { return LRESULT(ticked = true); });
    a.SetTimer(1, 20); // well past another hover time
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticked; }, 2000));
    EXPECT_EQ(hovers(), 1) << "hover tracking ends with its message";
}

TEST_F(LayerTest, EndDialogInsideAHandlerReturnsAfterTheHandlerWithItsCode)
{
    CDialog dialog(152);
    std::vector<std::string> steps;
    dialog.OnMessage(WM_USER + 3, [&](WPARAM, LPARAM) {
        // Only requests the end. The handler still runs to its last line, and DoModal returns
        // after the dispatch has unwound, which the order of the steps shows.
        dialog.EndDialog(IDOK);
        steps.push_back("handler end");
        return LRESULT(0);
    });
    // DoModal blocks, so the work is queued beforehand. A zero-delay timer fires once an event
    // loop runs, and here that is the dialog's own loop, when its handle already exists.
    QTimer::singleShot(0, [&] {
        steps.push_back("in loop");
        SendMessage(dialog.GetSafeHwnd(), WM_USER + 3);
    });
    INT_PTR result = dialog.DoModal();
    steps.push_back("returned");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(steps, (std::vector<std::string>{"in loop", "handler end", "returned"}));
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "destroyed before DoModal returns";
}

TEST_F(LayerTest, TimersAndPostsKeepRunningDuringAModalLoop)
{
    RecordingWnd main("main");
    main.ShowWindow(SW_SHOW);
    CDialog dialog(152, &main);
    int ticks = 0;
    main.OnMessage(WM_TIMER, [&](WPARAM, LPARAM) {
        // Equality posts the close once although the timer goes on ticking. More ticks may arrive
        // before the loop ends, hence the "at least 3" check below.
        if (++ticks == 3) {
            PostMessage(dialog.GetSafeHwnd(), WM_CLOSE);
        }
        return LRESULT(0);
    });
    main.SetTimer(1, 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "WM_CLOSE cancels";
    EXPECT_GE(ticks, 3);
}

TEST_F(LayerTest, EnterAndEscapeEndADialogWithoutAKeyFilter)
{
    // The int conversions give both pairs the same type, which the braced list needs to be
    // deduced. A fresh dialog is made for each key, so no result carries over.
    for (auto [key, code] : {std::pair{Qt::Key_Return, int(IDOK)}, std::pair{Qt::Key_Escape, int(IDCANCEL)}}) {
        CDialog dialog(152);
        QTimer::singleShot(0, [&] { QTest::keyClick(dialog.widget(), key); });
        EXPECT_EQ(dialog.DoModal(), code);
    }
}

TEST_F(LayerTest, CaptureHolderGetsCancelModeWhenAModalDialogOpens)
{
    RecordingWnd main("main");
    main.ShowWindow(SW_SHOW);
    // The press gets no release yet, so the capture is live when the dialog opens. Opening it has
    // to clear the holder and tell it so exactly once.
    QTest::mousePress(main.Window(), Qt::LeftButton, {}, QPoint(10, 10));
    main.SetCapture();
    CDialog dialog(152, &main);
    QTimer::singleShot(0, [&] { dialog.EndDialog(IDOK); });
    dialog.DoModal();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(std::count_if(g_log.begin(), g_log.end(), [](const Logged& l) { return l.msg == WM_CANCELMODE; }), 1);
    QTest::mouseRelease(main.Window(), Qt::LeftButton, {}, QPoint(10, 10)); // Qt still holds the button
}

TEST_F(LayerTest, CaptionPressMovesTheWindowAndSwallowsItsRelease)
{
    RecordingWnd w("w", WindowKind::Main, nullptr, CRect(100, 100, 300, 200));
    w.ShowWindow(SW_SHOW);
    w.OnMessage(WM_LBUTTONDOWN, [&](WPARAM, LPARAM l) {
        // Posted rather than sent, so the move starts after the handling of the press has
        // finished. The press point travels along in lParam.
        PostMessage(w.GetSafeHwnd(), WM_NCLBUTTONDOWN, HTCAPTION, l);
        return LRESULT(0);
    });
    QTest::mousePress(w.Window(), Qt::LeftButton, {}, QPoint(10, 10));
    Pump();
    QTest::mouseMove(w.Window(), QPoint(40, 30));
    g_log.clear();
    // The pointer went from (10, 10) to (40, 30), so the window moved by (30, 20), from (100, 100)
    // to (130, 120). The pointer is at (140, 130) on the screen, which is (10, 10) in the moved
    // window again.
    QTest::mouseRelease(w.Window(), Qt::LeftButton, {}, QPoint(10, 10)); // the pointer went with the window
    CRect rect;
    w.GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(130, 120));
    EXPECT_TRUE(std::none_of(g_log.begin(), g_log.end(), [](const Logged& l) { return l.msg == WM_LBUTTONUP; }));
}

TEST_F(LayerTest, PostsFromAnotherThreadArriveInOrderOnTheUiThread)
{
    RecordingWnd w("w");
    std::vector<WPARAM> seen;
    bool onUiThread = true;
    w.OnMessage(WM_USER + 7, [&](WPARAM v, LPARAM) {
        seen.push_back(v);
        // Once one message arrives on another thread the flag stays false, whatever follows.
        onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
        return LRESULT(0);
    });
    HWND h = w.GetSafeHwnd();
    // The thread gets a copy of the handle and does not touch the window object itself.
    std::thread reader([h] {
        for (WPARAM i = 0; i < 50; ++i) {
            PostMessage(h, WM_USER + 7, i);
        }
    });
    // Joining first means that the 50 posts were made before this thread pumps any of them. They
    // carry 0 to 49 in rising order, so a sorted result shows that the order was kept.
    reader.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 50; }, 2000));
    EXPECT_TRUE(onUiThread);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(LayerTest, DeletingALiveWindowRunsNoHandlerOfTheGoneObject)
{
    // Stands for data that a handler points into and that its owner frees earlier than the window.
    struct Owner
    {
        std::vector<int> data{1, 2, 3};
    };
    auto owner = std::make_unique<Owner>();
    auto w = std::make_unique<RecordingWnd>("w");
    w->ShowWindow(SW_SHOW);
    int destroyHandled = 0;
    Owner* raw = owner.get();
    w->OnMessage(WM_DESTROY, [&destroyHandled, raw](WPARAM, LPARAM) {
        destroyHandled += int(raw->data.size()); // would read freed memory
        return LRESULT(0);
    });
    // The order matters: the data goes first, so a WM_DESTROY handler run by the window's
    // destructor would follow a dangling pointer. The count has to stay 0 instead of reaching 3.
    owner.reset();
    w.reset(); // a window object deleted while its window exists
    EXPECT_EQ(destroyHandled, 0);
}

TEST_F(LayerTest, WindowDestroyedAgainWhileItLosesTheActivationIsDestroyedOnce)
{
    // A self-deleting window that destroys itself when it loses the activation, destroyed from outside
    // while it is the active one: the inner destroy must neither delete it under the outer one nor
    // run its destroy twice.
    bool deleted = false;
    auto* w = new RecordingWnd("w");
    w->deleted = &deleted;
    w->selfDelete = true;
    w->ShowWindow(SW_SHOW);
    // Without the activation there would be no WM_NCACTIVATE to lose, the nested destroy would not
    // happen, and the test would prove nothing.
    ASSERT_EQ(CWnd::GetActiveWindow(), w);
    int destroys = 0;
    // Uses the observer instead of a registered handler, so the base class still processes both
    // messages in the normal way.
    w->onMessage = [w, &destroys](UINT msg, WPARAM wParam, LPARAM) {
        if (msg == WM_NCACTIVATE && wParam == FALSE) {
            w->DestroyWindow();
        } else if (msg == WM_DESTROY) {
            ++destroys;
        }
    };
    // The outer destroy takes the activation away, the observer calls DestroyWindow again from
    // inside it, and both calls work on the same object until this one returns.
    w->DestroyWindow();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(destroys, 1);
}

TEST_F(LayerTest, OwnedPopupsGoingWithTheirOwnerSendItNothing)
{
    // A list and its sub-list, which tell their opener when they lose the activation, as the popup
    // lists do. The owner goes while the sub-list is the active window: neither list may reach it,
    // nor hand it the activation, whichever of them goes first.
    auto* owner = new RecordingWnd("owner");
    owner->selfDelete = true;
    owner->ShowWindow(SW_SHOW);
    std::vector<UINT> ownerGot;
    // Records without the log's filter, because WM_DESTROY and any other message that reaches the
    // owner matter here.
    owner->onMessage = [&](UINT msg, WPARAM, LPARAM) { ownerGot.push_back(msg); };
    std::vector<HWND> lists;
    for (const char* name : {"list", "sub-list"}) {
        auto* list = new RecordingWnd(name, WindowKind::Popup, owner, CRect(120, 120, 200, 180));
        list->selfDelete = true;
        list->onMessage = [list](UINT msg, WPARAM wParam, LPARAM) {
            // The parent can be gone or detached by the time a list loses the activation, so it is
            // checked before use.
            if (msg == WM_NCACTIVATE && wParam == FALSE && list->GetParent() != nullptr) {
                SendMessage(list->GetParent()->GetSafeHwnd(), WM_USER + 3);
            }
        };
        list->ShowWindow(SW_SHOW);
        lists.push_back(list->GetSafeHwnd());
    }
    ASSERT_EQ(CWnd::GetActiveWindow(), CWnd::FromHandle(lists.back()));
    // Showing the lists took the activation from the owner and from the first list, which left
    // messages here. From now on WM_DESTROY has to be the sole entry.
    ownerGot.clear();

    owner->DestroyWindow();
    EXPECT_EQ(ownerGot, std::vector<UINT>{WM_DESTROY});
    EXPECT_FALSE(IsWindow(lists[0]));
    EXPECT_FALSE(IsWindow(lists[1]));
    EXPECT_EQ(CWnd::GetActiveWindow(), nullptr);
}

TEST_F(LayerTest, ModalDialogWhoseOwnerIsDestroyedReturnsAsCancelled)
{
    // The owner's window goes while the dialog's loop runs inside the owner's own handler: the loop
    // ends, the handler finishes on a live object, and the owner is deleted after it.
    bool deleted = false;
    auto* owner = new RecordingWnd("owner");
    owner->deleted = &deleted;
    owner->selfDelete = true;
    owner->ShowWindow(SW_SHOW);
    HWND ownerHandle = owner->GetSafeHwnd();
    INT_PTR result = 0;
    bool ownerAliveAfterModal = false;
    owner->OnMessage(WM_USER + 9, [&](WPARAM, LPARAM) {
        // The dialog lives on the handler's stack and is owned by the window that will be
        // destroyed during its loop.
        CDialog dialog(152, owner);
        // Posted from inside the modal loop, so that same loop delivers the close to the owner.
        QTimer::singleShot(0, [&] { PostMessage(ownerHandle, WM_CLOSE); });
        QTimer safety;
        // Ends a stuck loop after 3 seconds with IDOK, so a failure shows as a wrong result
        // instead of a hang.
        QObject::connect(&safety, &QTimer::timeout, [&] { dialog.EndDialog(IDOK); });
        safety.start(3000);
        result = dialog.DoModal();
        ownerAliveAfterModal = !deleted;
        return LRESULT(0);
    });
    SendMessage(ownerHandle, WM_USER + 9);
    EXPECT_EQ(result, IDCANCEL) << "the loop ended with its window, not by the safety timer";
    EXPECT_TRUE(ownerAliveAfterModal);
    EXPECT_FALSE(IsWindow(ownerHandle));
    EXPECT_TRUE(deleted);
}

TEST_F(LayerTest, ModelessDialogEndedInsideAModalLoopOfItsOwnHandlerIsDestroyedAfterTheHandler)
{
    // The main window ends (a signal, the last mouse gone) while one of its handlers shows a
    // modal box: the handler goes on once the box returns, so the window must still be there.
    CDialog modeless(152);
    ASSERT_TRUE(modeless.Create(152));
    const HWND handle = modeless.GetSafeHwnd();
    bool aliveAfterModal = false;
    modeless.OnMessage(WM_USER + 4, [&](WPARAM, LPARAM) {
        CDialog box(152, &modeless);
        QTimer::singleShot(0, [&] {
            // The modeless dialog is asked to end while its handler is still waiting in the box's
            // loop. Ending the loops next lets DoModal return into that handler, where the window
            // has to exist still.
            modeless.EndDialog(IDOK);
            EndModalLoops();
        });
        box.DoModal();
        QCoreApplication::sendPostedEvents(); // a destroy queued meanwhile must still wait
        aliveAfterModal = IsWindow(handle) != FALSE;
        return LRESULT(0);
    });
    QTimer safety;
    // Keeps the test from hanging if the zero-delay callback does not end the box.
    QObject::connect(&safety, &QTimer::timeout, [] { EndModalLoops(); });
    safety.start(3000);
    SendMessage(handle, WM_USER + 4);
    EXPECT_TRUE(aliveAfterModal);
    // The window goes once the handler has returned, possibly on a later turn of the event loop,
    // so this waits instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsWindow(handle) == FALSE; }, 5000)) << "destroyed once unwound";
}

TEST_F(LayerTest, PostsQueuedBeforeAModalLoopArriveInsideIt)
{
    RecordingWnd w("w");
    CDialog dialog(152);
    // Zero means that DoModal has not returned yet; both codes the dialog can end with here differ
    // from it.
    INT_PTR result = 0;
    w.OnMessage(WM_USER + 1, [&](WPARAM, LPARAM) {
        result = dialog.DoModal();
        return LRESULT(0);
    });
    // The second post was queued before the loop started; the loop must run it.
    w.OnMessage(WM_USER + 2, [&](WPARAM, LPARAM) {
        dialog.EndDialog(IDOK);
        return LRESULT(0);
    });
    QTimer safety;
    // If the second post stays stuck behind the first, the dialog ends with IDCANCEL and the final
    // check fails, instead of the test hanging.
    QObject::connect(&safety, &QTimer::timeout, [&] { dialog.EndDialog(IDCANCEL); });
    safety.start(3000);
    PostMessage(w.GetSafeHwnd(), WM_USER + 1);
    PostMessage(w.GetSafeHwnd(), WM_USER + 2);
    // Pumping delivers the first post, whose handler then sits in DoModal. The nested loop has to
    // take the second post, which ends the dialog with IDOK.
    EXPECT_TRUE(QTest::qWaitFor([&] { return result != 0; }, 5000));
    EXPECT_EQ(result, IDOK);
}

TEST_F(LayerTest, TimersStopWithTheWindowEvenWhenTheirHandlerDestroysIt)
{
    bool deleted = false;
    auto* w = new RecordingWnd("w");
    w->deleted = &deleted;
    w->selfDelete = true;
    int ticks = 0;
    w->OnMessage(WM_TIMER, [w, &ticks](WPARAM, LPARAM) {
        ++ticks;
        w->DestroyWindow(); // deleted when this dispatch unwinds, inside the timer's own signal
        return LRESULT(0);
    });
    w->SetTimer(1, 1);
    // Both timers have a 1 ms period, so the second can already be due when the first tick
    // destroys the window. Its tick must not arrive, and ticks stays at 1.
    w->SetTimer(2, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return deleted; }, 2000));
    RecordingWnd later("later"); // a window made after it, with a period of its own
    int laterTicks = 0;
    later.OnMessage(WM_TIMER, [&](WPARAM, LPARAM) { return LRESULT(++laterTicks); });
    // Three ticks of 5 ms also leave time for a stray tick of the gone window to show itself.
    later.SetTimer(1, 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return laterTicks >= 3; }, 2000));
    EXPECT_EQ(ticks, 1) << "no tick of the gone window after its destroy";
    HWND gone = later.GetSafeHwnd();
    later.DestroyWindow();
    EXPECT_EQ(later.SetTimer(3, 1), 0u) << "no timer without a window";
    // The handler would return its raised count, at least 4, so 0 shows that it did not run for
    // the dead handle.
    EXPECT_EQ(SendMessage(gone, WM_TIMER, 1), 0);
}

TEST_F(LayerTest, EditBoxDeletedByItsOwnChangeNoticeIsGoneSafely)
{
    RecordingWnd owner("owner");
    owner.ShowWindow(SW_SHOW);
    auto edit = std::make_unique<CEdit>();
    ASSERT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 100, 25), &owner, 2017));
    // QPointer turns null when the line edit is destroyed, so its end can be watched without
    // touching freed memory.
    QPointer<QLineEdit> line = edit->lineEdit();
    int changes = 0;
    owner.OnMessage(WM_COMMAND, [&](WPARAM, LPARAM) {
        ++changes;
        edit.reset(); // the owner drops the box while the box reports its change
        return LRESULT(0);
    });
    // The key press runs through the line edit, the change notice and the owner's handler, all
    // within this call. The line edit is still on the stack when its box is deleted, so its own
    // deletion has to wait.
    QTest::keyClick(line.data(), Qt::Key_A);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.isNull(); }, 2000)) << "the line edit goes when it is safe";
}

namespace {

// The moves, presses and leaves a window gets, with their points; it arms the leave on each move as
// the skin windows do.
class PointerLog
{
public:
    // Takes over the window's onMessage slot and replaces an observer set before. The observer
    // keeps references to this log and to the window, so the log must stay alive while messages
    // arrive.
    explicit PointerLog(RecordingWnd& wnd)
    {
        wnd.onMessage = [this, &wnd](UINT msg, WPARAM, LPARAM l) {
            // Releases are not recorded, so a full click at (20, 20) shows up as just "down
            // 20,20".
            const std::string at = " " + std::to_string(GET_X_LPARAM(l)) + "," + std::to_string(GET_Y_LPARAM(l));
            if (msg == WM_MOUSEMOVE) {
                seen.push_back("move" + at);
                // A leave message uses up the tracking, so it is armed again with each move;
                // otherwise a later leave would go missing.
                wnd.TrackMouseEvent(TME_LEAVE, 0);
            } else if (msg == WM_LBUTTONDOWN) {
                seen.push_back("down" + at);
            } else if (msg == WM_LBUTTONDBLCLK) {
                seen.push_back("dblclk" + at);
            } else if (msg == WM_MOUSELEAVE) {
                seen.push_back("leave");
            }
        };
    }
    std::vector<std::string> seen;
};

// What the window system does to the window under the pointer when a modal window blocks it.
void TakePointerFrom(RecordingWnd& wnd)
{
    // Sent directly, so it is handled before the call returns. No mouse move goes with it: the
    // pointer stays where it was.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(wnd.widget(), &leave);
}

} // namespace

TEST_F(LayerTest, AModalLoopBetweenTwoPressesAtOnePointGivesThePointerBack)
{
    RecordingWnd main("main");
    main.ShowWindow(SW_SHOW);
    PointerLog log(main);
    QTest::mouseMove(main.Window(), QPoint(21, 20));
    // The two moves differ by one pixel, so both are real moves, and the pointer then rests at
    // (20, 20).
    QTest::mouseMove(main.Window(), QPoint(20, 20));
    QTest::mouseClick(main.Window(), Qt::LeftButton, {}, QPoint(20, 20));
    CDialog box(152, &main); // a box the click started, away from the pointer
    QTimer::singleShot(0, [&] {
        TakePointerFrom(main);
        // The close comes 10 ms later, so the leave is handled while the modal loop is still
        // running.
        QTimer::singleShot(10, [&] { box.EndDialog(IDOK); });
    });
    box.DoModal();
    Pump();
    // The test sends no mouse event after the click. The last move has to come from the layer once
    // the loop has ended.
    EXPECT_EQ(log.seen, (std::vector<std::string>{"move 21,20", "move 20,20", "down 20,20", "leave", "move 20,20"}))
        << "when the loop ends, the window under the pointer learns where it is";
    log.seen.clear();
    QTest::mouseClick(main.Window(), Qt::LeftButton, {}, QPoint(20, 20)); // the pointer has not moved
    // The pointer's position was already given back, so the press must bring no second move.
    EXPECT_EQ(log.seen, (std::vector<std::string>{"down 20,20"}));
}

TEST_F(LayerTest, AModalWindowNotOursGivesThePointerBackToo)
{
    RecordingWnd main("main");
    main.ShowWindow(SW_SHOW);
    PointerLog log(main);
    QTest::mouseMove(main.Window(), QPoint(21, 20));
    QTest::mouseMove(main.Window(), QPoint(20, 20));
    // A plain QDialog does not go through CDialog::DoModal, so the layer has to notice the end of
    // a modal loop that it did not start.
    QDialog fileDialog; // modal as the file dialogs are, run by exec()
    QTimer::singleShot(0, [&] {
        TakePointerFrom(main);
        QTimer::singleShot(10, &fileDialog, &QDialog::reject);
    });
    fileDialog.exec();
    Pump();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"move 21,20", "move 20,20", "leave", "move 20,20"}));
}

TEST_F(LayerTest, APressWhereThePointerLeftTheWindowComesAfterAMoveThere)
{
    RecordingWnd main("main");
    main.ShowWindow(SW_SHOW);
    PointerLog log(main);
    QTest::mouseMove(main.Window(), QPoint(21, 20));
    QTest::mouseMove(main.Window(), QPoint(20, 20));
    // No modal loop is involved, so nothing hands the pointer back afterwards. The next press has
    // to be preceded by the move that the window missed.
    TakePointerFrom(main);
    Pump();
    QTest::mouseClick(main.Window(), Qt::LeftButton, {}, QPoint(20, 20)); // the pointer has not moved
    // By now the window knows where the pointer is, so this click adds a press and no further
    // move.
    QTest::mouseClick(main.Window(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(log.seen, (std::vector<std::string>{"move 21,20", "move 20,20", "leave", "move 20,20", "down 20,20",
                                                  "down 20,20"}));
}

TEST_F(LayerTest, ADoubleClickWhoseFirstClickClosedABoxIsAPressOnTheWindowBelow)
{
    RecordingWnd main("main");
    main.ShowWindow(SW_SHOW);
    PointerLog log(main);
    QTest::mouseMove(main.Window(), QPoint(20, 20));
    // The ordinary case for comparison: both presses hit the same window, so the second arrives as
    // a double click.
    QTest::mouseDClick(main.Window(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(log.seen, (std::vector<std::string>{"move 20,20", "down 20,20", "dblclk 20,20"}));

    log.seen.clear();
    RecordingWnd box("box", WindowKind::Main, nullptr, CRect(110, 110, 200, 150)); // over the main window's (20, 20)
    box.ShowWindow(SW_SHOW);
    // The box starts at (110, 110), so its point (10, 10) is (120, 120) on the screen, the same
    // spot as (20, 20) in the main window.
    QTest::mouseClick(box.Window(), Qt::LeftButton, {}, QPoint(10, 10));
    box.DestroyWindow(); // its release closed it
    // The second press of the double click lands on the window below, where it is a first press.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(20, 20), QPointF(120, 120), Qt::LeftButton, Qt::LeftButton,
                       {});
    QCoreApplication::sendEvent(main.widget(), &second);
    Pump();
    // The double click has to be turned into a plain press, and it comes after a move because the
    // box had taken the pointer away.
    EXPECT_EQ(log.seen, (std::vector<std::string>{"leave", "move 20,20", "down 20,20"}));
}
