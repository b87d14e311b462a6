// The gallery's check that every drawn text fits its box.
#include "tools/gallery/TextFit.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds texts with known boxes to FindTextMisfits and checks the verdicts, first with hand-made
// DrawnText records and then with records from real sources. Those sources are the observer that
// reports what a CMemDC draws and EditTexts, which collects the line edits of a window. The
// hand-made cases and the drawing test use the same 16 pixel Tahoma, so their boxes can be judged
// by the same measure.
QFont Font16()
{
    CFont font;
    font.CreateFont(16, QStringLiteral("Tahoma"));
    return font.Font();
}

struct FitCase
{
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits and underscores, as gtest demands.
    const char* name;
    QString text;
    QRect box;
    UINT format;
    bool fits;
    // Texts that may be cut short. The default is empty, so most cases can leave it out.
    QSet<QString> mayElide = {};
};

// Found by gtest through the argument's type; without it a failing case would be shown as raw
// bytes.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextFitTest : public ::testing::TestWithParam<FitCase>
{};

TEST_P(TextFitTest, Judges)
{
    const FitCase& c = GetParam();
    // The image is 300 by 200 for all cases, so a box at x 250 with a width of 200 runs past its
    // right edge.
    const DrawnText drawn{c.text, c.box, c.format, Font16(), QSize(300, 200)};
    const std::vector<TextMisfit> misfits = FindTextMisfits({drawn}, c.mayElide);
    // The reason is read only if there is a misfit, because an empty vector has no first element.
    EXPECT_EQ(misfits.empty(), c.fits) << (misfits.empty() ? "" : misfits[0].reason.toStdString());
}

// The ellipsis flag decides the two kLong cases: both allow the text to be cut and use the same
// box, but only the one drawn with this flag is expected to pass.
constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS;
const QString kLong = QStringLiteral("A macro name far too long for its row");

INSTANTIATE_TEST_SUITE_P(
    All, TextFitTest,
    ::testing::Values(FitCase{"fits", "Left Click", {10, 10, 200, 20}, kLine, true},
                      FitCase{"tooWide", "Left Click", {10, 10, 40, 20}, kLine, false},
                      FitCase{"tooWideEvenCentred", "Left Click", {10, 10, 40, 20}, kLine | DT_CENTER, false},
                      FitCase{"userNameCutOnPurpose", kLong, {10, 10, 100, 20}, kLine, true, {kLong}},
                      FitCase{"userNameNotCutByItsControl", kLong, {10, 10, 100, 20}, DT_SINGLELINE, false, {kLong}},
                      FitCase{"boxRunsOffTheImage", "Left Click", {250, 10, 200, 20}, kLine, false},
                      FitCase{"boxTooLow", "Left Click", {10, 10, 200, 8}, kLine, false},
                      FitCase{"inkBelowATopAlignedBox", "Quality", {10, 10, 200, 13}, DT_SINGLELINE, false},
                      FitCase{"empty", "", {10, 10, 1, 1}, kLine, true},
                      FitCase{"wrapsIntoItsBox", "one two three four", {10, 10, 80, 80}, DT_WORDBREAK, true},
                      FitCase{"wrapsPastItsBox", "one two three four", {10, 10, 80, 20}, DT_WORDBREAK, false},
                      FitCase{"unwrappedLineTooWide", "one two three four\nfive", {10, 10, 80, 80}, DT_LEFT, false},
                      FitCase{"linesTooMany", "one\ntwo\nthree", {10, 10, 80, 40}, DT_LEFT, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFitTest, FindsATextACDCDrewTooWide)
{
    std::vector<DrawnText> drawn;
    // The lambda holds a reference to the local vector, so the observer has to be removed before
    // this test returns.
    SetDrawnTextObserver([&](const DrawnText& text) { drawn.push_back(text); });
    CMemDC dc(200, 60);
    CFont font;
    font.CreateFont(16, QStringLiteral("Tahoma"));
    dc.SelectObject(&font);
    dc.DrawText(QStringLiteral("Sleep after 5 min"), CRect(10, 10, 60, 28), kLine);
    dc.DrawText(QStringLiteral("Low"), CRect(10, 30, 60, 48), kLine);
    CRect measured(10, 30, 60, 48);
    // A call with DT_CALCRECT only measures, so it must not reach the observer; the count of two
    // below depends on that.
    dc.DrawText(QStringLiteral("Not drawn, only measured"), &measured, kLine | DT_CALCRECT);
    SetDrawnTextObserver(nullptr);
    // Drawn after the observer is gone and far too wide for its box: it would show up as a third
    // record if removal had no effect.
    dc.DrawText(QStringLiteral("After the check"), CRect(10, 10, 20, 28), kLine);

    ASSERT_EQ(drawn.size(), 2u);
    // CRect takes right and bottom edges, QRect takes a size: 10 to 60 and 10 to 28 become 50 by
    // 18.
    EXPECT_EQ(drawn[0].box, QRect(10, 10, 50, 18));
    EXPECT_EQ(drawn[0].imageSize, QSize(200, 60));
    const std::vector<TextMisfit> misfits = FindTextMisfits(drawn);
    ASSERT_EQ(misfits.size(), 1u);
    EXPECT_EQ(misfits[0].drawn.text, QStringLiteral("Sleep after 5 min"));
}

TEST(TextFitTest, EditTextsAreTheVisibleEditsInTheirTextArea)
{
    // The window is never shown, yet its first edit has to be found. So an edit counts as visible
    // unless it was hidden itself or lies outside the window.
    QWidget window;
    window.resize(300, 100);
    auto* shown = new QLineEdit(QStringLiteral("4095"), &window);
    shown->setFrame(false);
    shown->setGeometry(20, 30, 40, 20);
    auto* hidden = new QLineEdit(QStringLiteral("hidden"), &window);
    hidden->hide();
    auto* away = new QLineEdit(QStringLiteral("moved out"), &window);
    away->setGeometry(1020, 30, 40, 20); // moved out of the window to hide it
    const std::vector<DrawnText> texts = EditTexts(window);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("4095"));
    // The box must be in window coordinates, since one relative to the edit would start near 0. It
    // must also be narrower than the edit's 40 pixels, because the text area excludes the side
    // margins.
    EXPECT_TRUE(QRect(20, 30, 40, 20).contains(texts[0].box));
    EXPECT_LT(texts[0].box.width(), 40);
}

} // namespace
