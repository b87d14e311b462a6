#pragma once

#include <QPainter>
#include <QSizeF>

// Painters of the skin images. Each draws into a canvas of `size` design units (the painter is
// already scaled to the image's pixels) and leaves what it does not paint transparent.
namespace Art {
enum class Look
{
    Normal,
    Hover,
    Down
};

// Buttons and fields (ControlArt.cpp).
void Button(QPainter& p, QSizeF size, Look look);
void WideButton(QPainter& p, QSizeF size); // button4: pointer icon in the left margin
void BrowseButton(QPainter& p, QSizeF size, Look look);
void RecordButton(QPainter& p, QSizeF size, bool recording);
void TitleGlyph(QPainter& p, QSizeF size, bool close, bool hover);
void CheckBox(QPainter& p, QSizeF size, Look look, bool dpi);
void Radio(QPainter& p, QSizeF size, Look look);
void Direction(QPainter& p, QSizeF size, bool up, Look look);
void Combo(QPainter& p, QSizeF size, bool hover);
void PanelHeader(QPainter& p, QSizeF size, bool open);
void SectionTitle(QPainter& p, QSizeF size, bool checked);
void MenuRow(QPainter& p, QSizeF size, bool hot, bool sub);
void ProfileSlot(QPainter& p, QSizeF size, bool hover, bool selected);
void SliderTrack(QPainter& p, QSizeF size);
void SliderThumb(QPainter& p, QSizeF size);
void ColourRing(QPainter& p, QSizeF size, bool selected);
void DpiValue(QPainter& p, QSizeF size);
void DpiBar(QPainter& p, QSizeF size, bool fill);
void ProgressBar(QPainter& p, QSizeF size, bool fill);
void RateQuadrant(QPainter& p, QSizeF size, int quadrant, int rate, bool down);
void PowerDial(QPainter& p, QSizeF size, int position);
void Battery(QPainter& p, QSizeF size, int look); // 0 empty, 1 full, 2 charging fill, 3 bolt overlay
void LegendDot(QPainter& p, QSizeF size, const QColor& c);
void Folder(QPainter& p, QSizeF size, bool open);
void StepIcon(QPainter& p, QSizeF size, int kind); // 0 delay, 1 press, 2 release, 3 mouse move
void Logo(QPainter& p, QSizeF size);
void DeviceTag(QPainter& p, QSizeF size);

// The mouse and its marks (MouseArt.cpp).
void MousePicture(QPainter& p, QSizeF size, bool variant);
void ButtonBadge(QPainter& p, QSizeF size, int number);
void NumberMark(QPainter& p, QSizeF size, int number);
void ConnectionIcon(QPainter& p, QSizeF size, int kind); // 0 cable, 1 receiver, 2 Bluetooth

// Dialog frames, panel frame and the big bitmaps (FrameArt.cpp, ResourceArt.cpp).
enum class Frame
{
    Common,
    Launch,
    Dpi,
    DpiSync,
    Pairing,
    Warning,
    MacroManager,
    ProgressEmpty,
    ProgressFull
};
/// The title band at the top of every dialog frame, in design units; the dialogs' titles sit in it.
inline constexpr qreal kTitleBand = 24;
void DialogFrame(QPainter& p, QSizeF size, Frame kind);
/// The message box's warning sign, 20 x 18, laid over the mark of the frame's title band.
void AttentionSign(QPainter& p, QSizeF size);
void PanelFrame(QPainter& p, QSizeF size);
void MainBackground(QPainter& p, QSizeF size);
void ColourPalette(QPainter& p, QSizeF size);
void ScrollArrows(QPainter& p, QSizeF size, bool up);
void AppIcon(QPainter& p, QSizeF size);
} // namespace Art
