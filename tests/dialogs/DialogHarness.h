#pragma once

#include "PopupHarness.h"
#include "skin/AttentionDlg.h"
#include "skin/DlgBase.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

/// Moves onto a control of the dialog and clicks it.
inline void ClickControl(CDlgBase& dlg, int id)
{
    CControlBase* control = dlg.GetControl(id);
    ASSERT_NE(control, nullptr) << id;
    QWindow* w = dlg.widget()->windowHandle();
    const CPoint c = control->GetRect().CenterPoint();
    const QPoint p(c.x, c.y);
    QTest::mouseMove(w, p + QPoint(1, 0));
    QTest::mouseMove(w, p);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
}

/// A key pressed while the dialog (or its focused edit) has the keyboard.
inline void PressKey(CDlgBase& dlg, Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || (target != dlg.widget() && !dlg.widget()->isAncestorOf(target))) {
        target = dlg.widget();
    }
    QTest::keyClick(target, key);
}

/// Runs the dialog modally; `act` runs once its loop is going. Returns DoModal's result.
inline INT_PTR RunModal(CDialog& dlg, std::function<void()> act)
{
    QTimer::singleShot(0, std::move(act));
    return dlg.DoModal();
}

/// Answers every message box that comes up with OK and keeps its message.
class MessageBoxAnswerer
{
public:
    MessageBoxAnswerer()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = dynamic_cast<CAttentionDlg*>(CWnd::GetActiveWindow())) {
                if (IsWindow(box->GetSafeHwnd()) && box->IsWindowVisible()) {
                    messages.push_back(box->GetMessage().toStdString());
                    SendMessage(box->GetSafeHwnd(), IDC_SKIN_OK, IDC_SKIN_OK, SCE_CLICKED);
                }
            }
        });
        m_timer.start();
    }
    std::vector<std::string> messages;

private:
    QTimer m_timer;
};
