#pragma once

#include "skin/DlgBase.h"

#include <cstdint>

class CImageButton;

enum PairingState : uint8_t
{
    PAIRING_IDLE = 0,
    PAIRING_RUNNING = 1,
    PAIRING_DONE = 2,
    PAIRING_FAILED = 3,
};

/// The pairing button of the open pairing dialog; null while none is open.
extern CImageButton* g_PairButton;

/// Pairs the mouse with its receiver: the button asks the owner to send the pairing request
/// (WM_START_PAIRING), then waits up to 26 one-second ticks for g_DeviceConnected, animating its
/// text. After a failure a click waits again without a new request.
class CParingDlg : public CDlgBase
{
public:
    static constexpr UINT_PTR TIMER_PAIRING_POLL = 1;
    static constexpr int kMaxTicks = 25;

    explicit CParingDlg(CWnd* mainWindow);
    ~CParingDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    PairingState GetState() const { return m_state; }
    int GetTickCount() const { return m_tickCount; }

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    LRESULT OnPairClicked(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    void StartWaiting();
    void SetButtonText(int text);

    PairingState m_state = PAIRING_IDLE;
    int m_tickCount = 0;
    int m_phase = 0;
};
