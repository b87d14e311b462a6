#pragma once

#include "platform/MsgTarget.h"
#include "settings/Globals.h"

#include <functional>
#include <vector>

/// A stand-in owner for windowless controls and popups: records every message
/// sent to it and can run a callback inside the send.
class NoticeRecorder : public CMsgTarget
{
public:
    struct Notice
    {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const Notice&) const = default;
    };

    HWND Hwnd() const { return GetSafeHwnd(); }
    /// The events (lParam) of the notices, in order.
    std::vector<LPARAM> Events() const
    {
        std::vector<LPARAM> events;
        for (const Notice& n : notices) {
            events.push_back(n.lParam);
        }
        return events;
    }

    std::vector<Notice> notices;
    std::function<void(const Notice&)> onNotice;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        notices.push_back({msg, wParam, lParam});
        if (onNotice) {
            onNotice(notices.back());
        }
        return 0;
    }
};

/// Sets the UI scale for one test and puts the old one back.
class ScaleGuard
{
public:
    explicit ScaleGuard(float scale) : m_old(g_DpiScale) { g_DpiScale = scale; }
    ~ScaleGuard() { g_DpiScale = m_old; }
    ScaleGuard(const ScaleGuard&) = delete;
    ScaleGuard& operator=(const ScaleGuard&) = delete;

private:
    float m_old;
};
