/*
 * Puts a QLineEdit behind a window handle, so that a dialog can drive it by messages as well as by
 * direct calls. Create builds the widget and ties its text signal to the parent; until then the
 * QPointer is null and the setters do nothing. Messages such as WM_SETFONT and WM_SETFOCUS end in
 * the same methods a direct caller uses.
 */
#include "platform/Edit.h"

#include <QLineEdit>
#include <QPalette>

CEdit::CEdit() = default;

CEdit::~CEdit()
{
    // The box may be inside its own signal now (an owner that drops it on EN_CHANGE): delete it once
    // that is over. Its notices stop with the handle.
    if (QLineEdit* edit = m_edit.data()) {
        edit->hide();
        edit->deleteLater();
    }
}

BOOL CEdit::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    if (m_edit != nullptr || parent == nullptr || parent->widget() == nullptr) {
        return FALSE;
    }
    m_nId = id;
    m_edit = new QLineEdit(parent->widget());
    m_edit->setObjectName(QStringLiteral("skinEdit"));
    m_edit->setFrame(false);
    m_edit->setGeometry(rect.ToQRect());
    if (style & ES_CENTER) {
        m_edit->setAlignment(Qt::AlignCenter);
    }
    // The handle has to exist before the connection below, which captures it by value.
    AttachHandle();
    HWND self = GetSafeHwnd();
    HWND owner = parent->GetSafeHwnd();
    // Captures handles, not `this`: the box is deleted later than the CEdit and may still signal a
    // change in between, which IsWindow then drops.
    QObject::connect(m_edit, &QLineEdit::textChanged, m_edit, [self, owner, id](const QString&) {
        if (IsWindow(self)) {
            SendMessage(owner, WM_COMMAND, MAKEWPARAM(int(id), int(EN_CHANGE)), LPARAM(self));
        }
    });
    m_edit->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

void CEdit::SetWindowText(const QString& text)
{
    if (m_edit != nullptr) {
        m_edit->setText(text);
    }
}

QString CEdit::GetWindowText() const
{
    return m_edit != nullptr ? m_edit->text() : QString();
}

void CEdit::SetFont(CFont* font)
{
    if (m_edit != nullptr && font != nullptr && font->IsCreated()) {
        m_edit->setFont(font->Font());
    }
}

void CEdit::SetFocus()
{
    if (m_edit != nullptr) {
        m_edit->setFocus(Qt::OtherFocusReason);
    }
}

void CEdit::SetSel(int start, int end)
{
    if (m_edit == nullptr) {
        return;
    }
    if (start < 0) {
        m_edit->deselect();
    } else if (end < 0 || end > m_edit->text().size()) {
        // A negative or too large end means the end of the text: SetSel(2, -1) on "12800" selects
        // the three characters "800".
        m_edit->setSelection(start, int(m_edit->text().size()) - start);
    } else {
        m_edit->setSelection(start, end - start);
    }
}

void CEdit::SetLimitText(int maxChars)
{
    if (m_edit != nullptr) {
        // Zero or less lifts the limit back to 32767, QLineEdit's own default.
        m_edit->setMaxLength(maxChars > 0 ? maxChars : 32767);
    }
}

void CEdit::SetColors(COLORREF text, COLORREF background)
{
    if (m_edit == nullptr) {
        return;
    }
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, ToQColor(text));
    palette.setColor(QPalette::Base, ToQColor(background));
    m_edit->setPalette(palette);
    m_edit->setAutoFillBackground(true);
}

LRESULT CEdit::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_KEYDOWN:
        if (m_edit != nullptr && wParam == VK_END) {
            m_edit->end(false);
        } else if (m_edit != nullptr && wParam == VK_HOME) {
            m_edit->home(false);
        }
        return 0;
    case WM_SETFONT:
        SetFont(reinterpret_cast<CFont*>(wParam));
        return 0;
    case WM_SETFOCUS:
        SetFocus();
        return 0;
    case WM_KILLFOCUS:
        if (m_edit != nullptr) {
            m_edit->clearFocus();
        }
        return 0;
    case WM_CLOSE:
    case WM_DESTROY:
        // Stops here without reaching CWnd's default handling; the widget goes with the
        // destructor.
        return 0;
    default:
        return CWnd::DefWindowProc(msg, wParam, lParam);
    }
}
