#pragma once

#include "SkinFiles.h"
#include "settings/Globals.h"
#include "skin/DlgBase.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

/// A notification a test dialog got from one of its controls.
struct Notice
{
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Notice&) const = default;
};

/// A plain skin dialog for tests: black frame, controls from a callback, notices recorded.
class SkinTestDialog : public CDlgBase
{
public:
    explicit SkinTestDialog(int width = 300, int height = 200, CWnd* parent = nullptr) : CDlgBase(152, parent)
    {
        m_nWidth = width;
        m_nHeight = height;
    }
    std::function<void(SkinTestDialog&)> create;
    std::function<void(const Notice&)> onNotice;
    std::vector<Notice> notices;

    void Open()
    {
        Create(152, m_pParentWnd);
        QCoreApplication::processEvents();
    }
    void Add(CControlBase* control, int group = 0) { m_Groups[group].push_back(control); }
    QWindow* Window() const { return widget()->windowHandle(); }
    void DrawFrame(CDC* dc, const CRect& rc) override
    {
        dc->FillSolidRect(rc, RGB(0, 0, 0));
        DrawControls(dc, rc);
    }
    void CreateControls(CRect) override
    {
        if (create) {
            create(*this);
        }
    }

    /// Qt drops a move to where the pointer already is, so step aside first.
    void Move(int x, int y)
    {
        QTest::mouseMove(Window(), QPoint(x + 1, y));
        QTest::mouseMove(Window(), QPoint(x, y));
    }
    void Press(int x, int y) { QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(x, y)); }
    void Release(int x, int y) { QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(x, y)); }
    void Click(int x, int y)
    {
        Move(x, y);
        Press(x, y);
        Release(x, y);
    }
    QColor PixelAt(int x, int y) { return RenderFrame().pixelColor(x, y); }

    /// Whole-window repaints asked so far (a hover or leave afterwards asks only for a control's part).
    int wholeInvalidates = 0;
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE) override
    {
        wholeInvalidates += rect == nullptr ? 1 : 0;
        CDlgBase::InvalidateRect(rect, erase);
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg >= 2000 && msg < 4000) {
            notices.push_back({msg, wParam, lParam});
            if (onNotice) {
                onNotice(notices.back());
            }
        }
        return CDlgBase::WindowProc(msg, wParam, lParam);
    }
};

/// The synthetic skins of the button tests: normal red, hover green, down blue.
struct ButtonSkins
{
    SkinFiles files;
    std::u16string savedFolder = g_ExeFolder;
    ButtonSkins()
    {
        g_ExeFolder = files.Folder().toStdU16String();
        files.Solid(QStringLiteral("nr.png"), 8, 8, QColor(255, 0, 0));
        files.Solid(QStringLiteral("ov.png"), 8, 8, QColor(0, 255, 0));
        files.Solid(QStringLiteral("dn.png"), 8, 8, QColor(0, 0, 255));
        files.Solid(QStringLiteral("sh.png"), 8, 8, QColor(255, 255, 0));
    }
    ~ButtonSkins() { g_ExeFolder = savedFolder; }
    QString Path(const char* name) const { return files.Path(QString::fromLatin1(name)); }
};

inline bool IsColour(const QColor& c, int r, int g, int b)
{
    return std::abs(c.red() - r) < 8 && std::abs(c.green() - g) < 8 && std::abs(c.blue() - b) < 8;
}
