#pragma once

#include "AppFixture.h"

#include "skin/CheckButton.h"
#include "skin/ComboButton.h"
#include "skin/RadioButton.h"
#include "skin/SliderControl.h"
#include "skin/StaticText.h"
#include "skin/WndPopup.h"

#include <optional>
#include <set>

/// The popup slots of the window base, for checking what a handler opened or closed.
struct PopupSlots : CDlgBase
{
    static CWnd* Main(CDlgBase& d) { return d.*(&PopupSlots::m_pPopupMain); }
    static CWnd* Profile(CDlgBase& d) { return d.*(&PopupSlots::m_pPopupProfile); }
    static CWnd* ProfileMenu(CDlgBase& d) { return d.*(&PopupSlots::m_pPopupProfileMenu); }
    static CWnd* Dpi(CDlgBase& d) { return d.*(&PopupSlots::m_pPopupDpi); }
    static CWnd* Multimedia(CDlgBase& d) { return d.*(&PopupSlots::m_pPopupMultimedia); }
};

/// The main window started on the simulated wired mouse, with nothing marked for it and no
/// apply pending, so each case sees only what its own event did.
class HandlerTest : public AppTest
{
protected:
    CQuellixDlg& Open()
    {
        CQuellixDlg& dlg = Start({ConnectionKind::Wired});
        dlg.m_dialogs.messageBox = [this](int title, int text) { boxes.emplace_back(title, text); };
        // Every modal dialog answers "cancel" unless a case scripts it or clears the hook to run
        // the real one.
        dlg.m_dialogs.colorPalette = [](ProfileRecord&, int, int, int) { return false; };
        dlg.m_dialogs.dpiValue = [](CDPIValueShowControl*, int, bool) { return false; };
        dlg.m_dialogs.profileName = [](bool, int) { return false; };
        dlg.m_dialogs.profileFile = [](bool, const QString&) { return QString(); };
        dlg.m_dialogs.keyDialog = [](UINT) {};
        dlg.m_dialogs.macroManager = [] {};
        Settle();
        return dlg;
    }

    /// Clears every mark and the pending apply.
    void Settle()
    {
        ApplyStep* apply = m_dlg->Apply();
        apply->m_bDirtyButtons = apply->m_bDirtyPerformance = apply->m_bDirtyPower = false;
        apply->m_bDirtyMotionWakeup = apply->m_bDirtySensor = apply->m_bDirtyPointer = false;
        m_dlg->KillMainTimer(TIMER_APPLY_SETTINGS);
    }

    ProfileRecord& Current() { return g_Profiles[size_t(g_ConfigTable.CurrentProfileIndex())]; }

    /// The groups marked for the mouse.
    std::set<DirtyGroup> Dirty() const
    {
        std::set<DirtyGroup> groups;
        for (DirtyGroup g : {DirtyGroup::Buttons, DirtyGroup::Performance, DirtyGroup::Power, DirtyGroup::MotionWakeup,
                             DirtyGroup::Sensor, DirtyGroup::Pointer}) {
            if (m_dlg->Apply()->IsDirty(g)) {
                groups.insert(g);
            }
        }
        return groups;
    }

    bool ApplyPending() const { return m_dlg->TimerPeriod(TIMER_APPLY_SETTINGS) == 20; }

    QString LabelOf(int id) const
    {
        auto* text = m_dlg->Control<CStaticText>(id);
        return text != nullptr ? text->GetLabel() : QStringLiteral("<none>");
    }

    std::vector<std::pair<int, int>> boxes;
};

/// What a click on a radio does before it reports: its bit alone in its group of g_RadioFlags.
inline void SelectRadio(int id)
{
    uint32_t bit = 0;
    uint32_t mask = 0;
    if (RadioBitOf(id, &bit, &mask)) {
        g_RadioFlags = (g_RadioFlags & ~mask) | bit;
    }
}

inline std::string GroupName(DirtyGroup g)
{
    switch (g) {
    case DirtyGroup::Buttons:
        return "buttons";
    case DirtyGroup::Performance:
        return "performance";
    case DirtyGroup::Power:
        return "power";
    case DirtyGroup::MotionWakeup:
        return "motion-wakeup";
    case DirtyGroup::Sensor:
        return "sensor";
    case DirtyGroup::Pointer:
        return "pointer";
    }
    return "?";
}

inline std::string Names(const std::set<DirtyGroup>& groups)
{
    std::string s;
    for (DirtyGroup g : groups) {
        s += GroupName(g) + " ";
    }
    return s;
}
