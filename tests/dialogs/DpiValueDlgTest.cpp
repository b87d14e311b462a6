/*
 * Tests the two dialogs that edit a DPI step: one for a single value, one for the X and Y axes
 * with a box that ties them. Both read their start steps from a bar control, work on an index into
 * the global step table, and write back to the bar only on OK. A typed value, an arrow key and a
 * slider drag all end in that index, so the tests compare index, edit text and slider with one
 * another. The table must be built before a step is turned into a DPI value.
 */
#include "DialogHarness.h"
#include "dialogs/DPIValueSettingDlg.h"
#include "dialogs/DPIValueSyncSettingDlg.h"
#include "settings/DpiTables.h"
#include "skin/CheckButton.h"
#include "skin/DPIValueShowControl.h"
#include "skin/SliderControl.h"

#include <gtest/gtest.h>

namespace {

class DpiValueDlgTest : public ::testing::Test
{
protected:
    DpiValueDlgTest()
    {
        // The count is read after the build because it belongs to the table just built. EXPECT is
        // used since ASSERT returns from the function, which a constructor does not allow.
        EXPECT_TRUE(BuildDpiTables(0x3212));
        n = DpiStepCount();
        // Both axes start on step 4, so the two-axis dialog opens synced unless a test moves one
        // of them.
        bar.SetStepIndex(4);
        bar.SetStepIndexY(4);
    }
    // The step tables are global, so they are rebuilt for the former sensor before the next test
    // runs.
    ~DpiValueDlgTest() override { BuildDpiTables(savedSensor); }

    // The DPI value of a step as the edit shows it.
    static QString Dpi(int step) { return QString::number(DpiOfStep(step)); }

    LanguageFixture language;
    // Member initialisers run before the constructor's body, so this keeps the sensor id from
    // before the tables are rebuilt.
    uint16_t savedSensor = g_SensorId;
    int n = 0;
    // Stands in for the control that opens the dialogs: they take their start steps from it, and
    // the tests read the stored result back.
    CDPIValueShowControl bar{nullptr, 3600, {0, 0, 100, 10}, 31, 0, 0, QString(), TRUE, TRUE, FALSE};
};

} // namespace

TEST_F(DpiValueDlgTest, ATypedValueSnapsUpToAStep)
{
    ASSERT_GE(n, 3);
    struct Case
    {
        QString text;
        int step;
    };
    // Values above the table end on its last step; text without a number and negative numbers give
    // step 0; leading spaces and a trailing unit are ignored. 99999999999 does not fit 32 bits and
    // still has to reach the last step instead of wrapping round.
    const Case cases[] = {
        {Dpi(0), 0},
        {Dpi(2), 2},
        {QString::number(DpiOfStep(2) + 1), 3}, // between two steps: the next one up
        {QString::number(DpiOfStep(n - 1) + 5000), n - 1},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("-800"), 0},
        {QStringLiteral("  ") + Dpi(5) + QStringLiteral("dpi"), 5},
        {QStringLiteral("99999999999"), n - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDPIValueSettingDlg::FindStepForDpi(c.text, n), c.step) << c.text.toStdString();
    }
    EXPECT_EQ(CDPIValueSettingDlg::FindStepForDpi(QStringLiteral("800"), 0), 0); // no steps: no table read
}

TEST_F(DpiValueDlgTest, EnterSnapsTheTypedValueAndTheArrowsStepWithinTheRange)
{
    CDPIValueSettingDlg dlg(&bar, n);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           CEdit* edit = dlg.GetSkinEdit();
                           auto* slider = static_cast<CSliderControl*>(dlg.GetControl(2021));
                           EXPECT_EQ(edit->GetWindowText(), Dpi(4));
                           EXPECT_EQ(slider->m_stepIndex, 4);
                           EXPECT_FALSE(dlg.GetControl(2013)->IsDisplayed());
                           EXPECT_FALSE(dlg.GetControl(IDC_SKIN_CANCEL)->IsDisplayed());

                           // One below the value of step 6 lies above step 5, so it snaps up to 6.
                           // Setting the text alone moves nothing; Return does the snapping and
                           // keeps the dialog open.
                           edit->SetWindowText(QString::number(DpiOfStep(6) - 1));
                           PressKey(dlg, Qt::Key_Return);
                           EXPECT_TRUE(dlg.IsWindowVisible());
                           EXPECT_EQ(dlg.GetIndex(), 6);
                           EXPECT_EQ(edit->GetWindowText(), Dpi(6)); // the snapped value replaces the typed one
                           EXPECT_EQ(slider->m_stepIndex, 6);

                           // The arrow counts from the snapped index: 6 becomes 5, and the edit
                           // follows.
                           PressKey(dlg, Qt::Key_Left);
                           EXPECT_EQ(dlg.GetIndex(), 5);
                           EXPECT_EQ(edit->GetWindowText(), Dpi(5));
                           // 0 is below the lowest value and snaps to step 0, which puts the index
                           // on the limit that Left must not cross.
                           edit->SetWindowText(QStringLiteral("0"));
                           PressKey(dlg, Qt::Key_Return);
                           PressKey(dlg, Qt::Key_Left); // at step 0: nothing
                           EXPECT_EQ(dlg.GetIndex(), 0);
                           edit->SetWindowText(QStringLiteral("999999"));
                           PressKey(dlg, Qt::Key_Return);
                           PressKey(dlg, Qt::Key_Right); // at the top: nothing
                           EXPECT_EQ(dlg.GetIndex(), n - 1);
                           // Escape does not end this dialog, so the close button has to end the
                           // modal loop, with IDCANCEL.
                           PressKey(dlg, Qt::Key_Escape);
                           EXPECT_TRUE(dlg.IsWindowVisible());
                           ClickControl(dlg, IDC_SKIN_CLOSE);
                       }),
              IDCANCEL);
    EXPECT_EQ(bar.GetStepIndex(), 4); // close leaves the bar alone
}

TEST_F(DpiValueDlgTest, OkAppliesWhatIsTypedEvenWithoutEnter)
{
    CDPIValueSettingDlg dlg(&bar, n);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           // No Return is pressed: OK itself snaps the text, here one below step
                           // 9, up to step 9.
                           dlg.GetSkinEdit()->SetWindowText(QString::number(DpiOfStep(9) - 1));
                           ClickControl(dlg, IDC_SKIN_OK);
                       }),
              IDOK);
    EXPECT_EQ(bar.GetStepIndex(), 9);
    // The single-value dialog writes the X step only, so Y keeps its 4.
    EXPECT_EQ(bar.GetStepIndexY(), 4);
}

TEST_F(DpiValueDlgTest, DraggingTheThumbFollowsThePointer)
{
    CDPIValueSettingDlg dlg(&bar, n);
    RunModal(dlg, [&] {
        auto* slider = static_cast<CSliderControl*>(dlg.GetControl(2021));
        QWindow* w = dlg.widget()->windowHandle();
        const CPoint thumb = slider->ThumbRect().CenterPoint();
        // The last step but one is the target, because a thumb that merely ran to the end of the
        // track would stop at n - 1 and fail.
        const int target = slider->StepPositions()[size_t(n - 2)];
        QTest::mouseMove(w, QPoint(thumb.x + 1, thumb.y));
        QTest::mouseMove(w, QPoint(thumb.x, thumb.y));
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(thumb.x, thumb.y));
        // The index and the edit are checked before the release, as they have to follow the
        // pointer during the drag.
        QTest::mouseMove(w, QPoint(target, thumb.y));
        EXPECT_EQ(dlg.GetIndex(), n - 2);
        EXPECT_EQ(dlg.GetSkinEdit()->GetWindowText(), Dpi(n - 2));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(target, thumb.y));
        ClickControl(dlg, IDC_SKIN_OK);
    });
    EXPECT_EQ(bar.GetStepIndex(), n - 2);
}

TEST_F(DpiValueDlgTest, AStoredStepPastTheTableAndAnEmptyTableStayInRange)
{
    // Far past the table; the dialog limits it to n - 1 while it is being built, before any table
    // lookup for display.
    bar.SetStepIndex(5000);
    {
        CDPIValueSettingDlg dlg(&bar, n);
        EXPECT_EQ(dlg.GetIndex(), n - 1);
    }
    // The bar still holds 5000, since the dialog above was built but never run. With no steps at
    // all, the arrow, Return and OK must each leave the index at 0.
    CDPIValueSettingDlg dlg(&bar, 0);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           PressKey(dlg, Qt::Key_Right);
                           PressKey(dlg, Qt::Key_Return);
                           ClickControl(dlg, IDC_SKIN_OK);
                       }),
              IDOK);
    EXPECT_EQ(bar.GetStepIndex(), 0);
}

TEST_F(DpiValueDlgTest, SyncIsCheckedAtOpeningExactlyWhenBothStepsAreEqual)
{
    // Start step of X, start step of Y, and whether the box should be checked.
    for (const auto& [x, y, synced] : {std::tuple{4, 4, true}, std::tuple{4, 7, false}}) {
        bar.SetStepIndex(x);
        bar.SetStepIndexY(y);
        CDPIValueSyncSettingDlg dlg(&bar, n);
        RunModal(dlg, [&] {
            EXPECT_EQ(dlg.IsSynced(), synced) << x << " " << y;
            EXPECT_EQ(dlg.GetEdit(CDPIValueSyncSettingDlg::AxisY)->GetWindowText(), Dpi(y));
            EXPECT_FALSE(dlg.GetControl(2013)->IsDisplayed());
            EXPECT_FALSE(dlg.GetControl(2014)->IsDisplayed());
            // Closing rather than OK, so the checks below show that merely opening the dialog
            // changes neither step, synced or not.
            ClickControl(dlg, IDC_SKIN_CLOSE);
        });
        EXPECT_EQ(bar.GetStepIndex(), x);
        EXPECT_EQ(bar.GetStepIndexY(), y);
    }
}

TEST_F(DpiValueDlgTest, SyncTiesTheAxesForEnterArrowsAndTheBox)
{
    using D = CDPIValueSyncSettingDlg;
    // X stays on 4 while Y goes to 7, so the dialog opens with the box unchecked.
    bar.SetStepIndexY(7);
    D dlg(&bar, n);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           ASSERT_FALSE(dlg.IsSynced());
                           ClickControl(dlg, 2019); // checking copies X to Y
                           ASSERT_TRUE(dlg.IsSynced());
                           EXPECT_EQ(dlg.GetIndex(D::AxisY), 4);
                           EXPECT_EQ(dlg.GetEdit(D::AxisY)->GetWindowText(), Dpi(4));

                           // The focus decides which axis a key acts on: PressKey sends the key to
                           // the focused edit inside the dialog.
                           dlg.GetEdit(D::AxisX)->SetFocus();
                           dlg.GetEdit(D::AxisX)->SetWindowText(Dpi(10));
                           PressKey(dlg, Qt::Key_Return);
                           EXPECT_EQ(dlg.GetIndex(D::AxisX), 10);
                           EXPECT_EQ(dlg.GetIndex(D::AxisY), 10);

                           dlg.GetEdit(D::AxisY)->SetFocus();
                           // The tie works from either side: Right on Y takes both axes from 10 to
                           // 11.
                           PressKey(dlg, Qt::Key_Right);
                           EXPECT_EQ(dlg.GetIndex(D::AxisX), 11);
                           EXPECT_EQ(dlg.GetIndex(D::AxisY), 11);
                           EXPECT_EQ(dlg.GetEdit(D::AxisX)->GetWindowText(), Dpi(11));

                           ClickControl(dlg, 2019); // unchecked: the axes part
                           dlg.GetEdit(D::AxisY)->SetFocus();
                           // Only Y moves now, from 11 to 10, while X stays on 11.
                           PressKey(dlg, Qt::Key_Left);
                           EXPECT_EQ(dlg.GetIndex(D::AxisX), 11);
                           EXPECT_EQ(dlg.GetIndex(D::AxisY), 10);

                           // OK with the box checked but different texts stores both as typed.
                           ClickControl(dlg, 2019);
                           // Setting a text without Return does not carry it to the other axis. OK
                           // then reads each edit on its own, so 2 and 3 are stored although the
                           // box is checked.
                           dlg.GetEdit(D::AxisX)->SetWindowText(Dpi(2));
                           dlg.GetEdit(D::AxisY)->SetWindowText(Dpi(3));
                           ClickControl(dlg, IDC_SKIN_OK);
                       }),
              IDOK);
    EXPECT_EQ(bar.GetStepIndex(), 2);
    EXPECT_EQ(bar.GetStepIndexY(), 3);
}

TEST_F(DpiValueDlgTest, ASyncedDragLeavesBothAxesOnTheLastStep)
{
    using D = CDPIValueSyncSettingDlg;
    D dlg(&bar, n);
    RunModal(dlg, [&] {
        // The drag below has to start synced, which holds because the fixture puts both axes on
        // step 4.
        ASSERT_TRUE(dlg.IsSynced());
        auto* slider = static_cast<CSliderControl*>(dlg.GetControl(2021));
        QWindow* w = dlg.widget()->windowHandle();
        const CPoint thumb = slider->ThumbRect().CenterPoint();
        QTest::mouseMove(w, QPoint(thumb.x + 1, thumb.y));
        QTest::mouseMove(w, QPoint(thumb.x, thumb.y));
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(thumb.x, thumb.y));
        EXPECT_TRUE(dlg.IsGrabbed(D::AxisX));
        // Y is checked after every move and not just at the end, so an axis that lags behind by
        // one move would show.
        for (const int step : {6, 8, 9}) {
            QTest::mouseMove(w, QPoint(slider->StepPositions()[size_t(step)], thumb.y));
            EXPECT_EQ(dlg.GetIndex(D::AxisX), step);
            EXPECT_EQ(dlg.GetIndex(D::AxisY), step);
        }
        // The release comes at the position of step 9, so it ends the grab without moving the
        // index again.
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(slider->StepPositions()[9], thumb.y));
        EXPECT_FALSE(dlg.IsGrabbed(D::AxisX));
        ClickControl(dlg, IDC_SKIN_OK);
    });
    EXPECT_EQ(bar.GetStepIndex(), 9);
    EXPECT_EQ(bar.GetStepIndexY(), 9);
}
