#include "SkinCatalog.h"

#include "Art.h"
#include "SkinTheme.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

namespace {
// Stretched control images are drawn at twice their design size so they stay sharp at the
// scales 1.5 and 2.0; images drawn at their own pixel size (thumb, bars, battery fill, marks,
// icons, popup rows, dialog frames) keep one pixel per unit.
constexpr qreal kSharp = 2;
constexpr qreal kExact = 1;

using Art::Look;

void Add(std::vector<ArtItem>& out, const QString& name, qreal w, qreal h, qreal scale,
         std::function<void(QPainter&, QSizeF)> draw)
{
    out.push_back(ArtItem{name, QSizeF(w, h), scale, std::move(draw)});
}

void AddStates(std::vector<ArtItem>& out, const QString& stem, const QStringList& suffixes, qreal w, qreal h,
               qreal scale, const std::function<void(QPainter&, QSizeF, Look)>& draw)
{
    static const Look kLooks[] = {Look::Normal, Look::Hover, Look::Down};
    for (int i = 0; i < suffixes.size(); ++i) {
        const Look look = kLooks[i];
        Add(out, stem + suffixes[i] + QStringLiteral(".png"), w, h, scale,
            [draw, look](QPainter& p, QSizeF s) { draw(p, s, look); });
    }
}
} // namespace

std::vector<ArtItem> SkinItems()
{
    using namespace Art;
    std::vector<ArtItem> out;
    const QStringList nrOv = {QStringLiteral("_nr"), QStringLiteral("_ov")};
    const QStringList nrOvDn = {QStringLiteral("_nr"), QStringLiteral("_ov"), QStringLiteral("_dn")};
    const QStringList nrOvCheck = {QStringLiteral("_nr"), QStringLiteral("_ov"), QStringLiteral("_check")};

    // Buttons.
    AddStates(out, QStringLiteral("button1"), nrOv, 230, 25, kSharp, Button);
    AddStates(out, QStringLiteral("button2"), nrOv, 69, 20, kSharp, Button);
    Add(out, QStringLiteral("button4_nr.png"), 215, 45, kSharp, WideButton);
    AddStates(out, QStringLiteral("add"), nrOv, 46, 20, kSharp, Button);
    AddStates(out, QStringLiteral("Launch"), nrOv, 22, 18, kSharp, BrowseButton);
    Add(out, QStringLiteral("macro_record_nr.png"), 90, 18, kSharp,
        [](QPainter& p, QSizeF s) { RecordButton(p, s, false); });
    Add(out, QStringLiteral("macro_record_dn.png"), 90, 18, kSharp,
        [](QPainter& p, QSizeF s) { RecordButton(p, s, true); });
    for (bool close : {true, false}) {
        for (bool hover : {false, true}) {
            Add(out, QStringLiteral("%1_%2.png").arg(close ? "exit" : "min", hover ? "ov" : "nr"), 15, 15, kSharp,
                [close, hover](QPainter& p, QSizeF s) { TitleGlyph(p, s, close, hover); });
        }
    }

    // Checks, radios and the direction radios.
    AddStates(out, QStringLiteral("check"), nrOvDn, 15, 15, kSharp,
              [](QPainter& p, QSizeF s, Look l) { CheckBox(p, s, l, false); });
    AddStates(out, QStringLiteral("check_button_dpi"), nrOvDn, 11, 11, kSharp,
              [](QPainter& p, QSizeF s, Look l) { CheckBox(p, s, l, true); });
    AddStates(out, QStringLiteral("radio"), nrOvDn, 15, 15, kSharp, Radio);
    AddStates(out, QStringLiteral("up"), nrOvCheck, 29, 18, kSharp,
              [](QPainter& p, QSizeF s, Look l) { Direction(p, s, true, l); });
    AddStates(out, QStringLiteral("down"), nrOvCheck, 29, 18, kSharp,
              [](QPainter& p, QSizeF s, Look l) { Direction(p, s, false, l); });

    // Combos, headers, popup rows, profile tabs.
    for (const char* stem : {"combo2", "combo3"}) {
        const bool wide = QLatin1String(stem) == QLatin1String("combo3");
        for (bool hover : {false, true}) {
            Add(out, QStringLiteral("%1_%2.png").arg(stem, hover ? "ov" : "nr"), wide ? 189 : 162, wide ? 25 : 21,
                kSharp, [hover](QPainter& p, QSizeF s) { Combo(p, s, hover); });
        }
    }
    // The section title is also the profile list's header row, read from source (0,0,230,25)
    // pixels: one pixel per unit. The panel header's such use is unreachable (its combo is hidden).
    for (bool open : {false, true}) {
        Add(out, QStringLiteral("header_%1.png").arg(open ? "ov" : "nr"), 262, 25, kSharp,
            [open](QPainter& p, QSizeF s) { PanelHeader(p, s, open); });
        Add(out, QStringLiteral("header2_%1.png").arg(open ? "ov" : "nr"), 230, 25, kExact,
            [open](QPainter& p, QSizeF s) { SectionTitle(p, s, open); });
    }
    for (bool sub : {false, true}) {
        for (bool hot : {false, true}) {
            Add(out, QStringLiteral("%1_%2.png").arg(sub ? "menusub" : "menu", hot ? "ov" : "nr"), 190, 22, kExact,
                [hot, sub](QPainter& p, QSizeF s) { MenuRow(p, s, hot, sub); });
        }
    }
    for (bool selected : {false, true}) {
        for (bool hover : {false, true}) {
            Add(out, QStringLiteral("profile_slot_%1%2.png").arg(hover ? "ov" : "nr", selected ? "2" : ""), 162, 21,
                kSharp, [hover, selected](QPainter& p, QSizeF s) { ProfileSlot(p, s, hover, selected); });
        }
    }

    // Sliders, bars, gauges.
    Add(out, QStringLiteral("Slider_bar.png"), 145, 3, kSharp, SliderTrack);
    Add(out, QStringLiteral("Slider_bar2.png"), 185, 3, kSharp, SliderTrack);
    Add(out, QStringLiteral("Slider_Circle.png"), 13, 13, kExact, SliderThumb);
    Add(out, QStringLiteral("mouse/dpi_bar_1.png"), 7, 132, kExact, [](QPainter& p, QSizeF s) { DpiBar(p, s, false); });
    Add(out, QStringLiteral("mouse/dpi_bar_2.png"), 7, 132, kExact, [](QPainter& p, QSizeF s) { DpiBar(p, s, true); });
    Add(out, QStringLiteral("dpi_value.png"), 26, 11, kSharp, DpiValue);
    Add(out, QStringLiteral("progress_bar_nr.png"), 350, 4, kExact,
        [](QPainter& p, QSizeF s) { ProgressBar(p, s, false); });
    Add(out, QStringLiteral("progress_bar_ov.png"), 350, 4, kExact,
        [](QPainter& p, QSizeF s) { ProgressBar(p, s, true); });
    const char* batteries[] = {"battery_empty", "battery_full", "battery_charging", "battery_lighting"};
    for (int look = 0; look < 4; ++look) {
        Add(out, QString::fromLatin1(batteries[look]) + QStringLiteral(".png"), 30, 61, kExact,
            [look](QPainter& p, QSizeF s) { Battery(p, s, look); });
    }
    const std::pair<const char*, QColor> dots[] = {
        {"battery_green", Theme::kGreen}, {"battery_orange", Theme::kOrange}, {"battery_red", Theme::kRed}};
    for (const auto& [stem, colour] : dots) {
        const QColor c = colour;
        Add(out, QString::fromLatin1(stem) + QStringLiteral(".png"), 8, 8, kSharp,
            [c](QPainter& p, QSizeF s) { LegendDot(p, s, c); });
    }
    for (int position = 1; position <= 8; ++position) {
        Add(out, QStringLiteral("power_manage_%1min.png").arg(position + 2), 140, 84, kSharp,
            [position](QPainter& p, QSizeF s) { PowerDial(p, s, position); });
    }

    // Polling-rate grid: 125 top left, 1000 top right, 250 bottom left, 500 bottom right.
    const std::pair<int, int> rates[] = {{125, 0}, {1000, 1}, {250, 2}, {500, 3}};
    for (const auto& [rate, quadrant] : rates) {
        for (bool down : {false, true}) {
            const int r = rate, q = quadrant;
            Add(out, QStringLiteral("%1hz_%2.png").arg(rate).arg(down ? "dn" : "nr"), 72, 72, kSharp,
                [r, q, down](QPainter& p, QSizeF s) { RateQuadrant(p, s, q, r, down); });
        }
    }
    for (bool selected : {false, true}) {
        Add(out, QStringLiteral("color_select_%1.png").arg(selected ? "check" : "nr"), 21, 20, kSharp,
            [selected](QPainter& p, QSizeF s) { ColourRing(p, s, selected); });
    }

    // Macro lists.
    Add(out, QStringLiteral("foldr_close.png"), 16, 16, kExact, [](QPainter& p, QSizeF s) { Folder(p, s, false); });
    Add(out, QStringLiteral("foldr_open.png"), 16, 16, kExact, [](QPainter& p, QSizeF s) { Folder(p, s, true); });
    Add(out, QStringLiteral("macro_time.png"), 15, 14, kExact, [](QPainter& p, QSizeF s) { StepIcon(p, s, 0); });
    Add(out, QStringLiteral("macro_down.png"), 15, 14, kExact, [](QPainter& p, QSizeF s) { StepIcon(p, s, 1); });
    Add(out, QStringLiteral("macro_up.png"), 15, 14, kExact, [](QPainter& p, QSizeF s) { StepIcon(p, s, 2); });

    // The mouse, its marks and the connection icons.
    Add(out, QStringLiteral("mouse/mouse_nr.png"), 215, 398, kSharp,
        [](QPainter& p, QSizeF s) { MousePicture(p, s, true); });
    Add(out, QStringLiteral("mouse/mouse_nr2.png"), 215, 398, kSharp,
        [](QPainter& p, QSizeF s) { MousePicture(p, s, false); });
    for (int n = 1; n <= 9; ++n) {
        Add(out, QStringLiteral("mouse/serial_number%1.png").arg(n), 21, 19, kSharp,
            [n](QPainter& p, QSizeF s) { ButtonBadge(p, s, n); });
        Add(out, QStringLiteral("mouse/number%1.png").arg(n), 20, 20, kExact,
            [n](QPainter& p, QSizeF s) { NumberMark(p, s, n); });
    }
    const char* links[] = {"Status_Wired", "Status_Wireless", "Status_BLE"};
    for (int kind = 0; kind < 3; ++kind) {
        Add(out, QString::fromLatin1(links[kind]) + QStringLiteral(".png"), 50, 50, kSharp,
            [kind](QPainter& p, QSizeF s) { ConnectionIcon(p, s, kind); });
    }
    Add(out, QStringLiteral("Logo pic.png"), 230, 50, kSharp, Logo);
    Add(out, QStringLiteral("device name.png"), 30, 20, kSharp, DeviceTag);

    // Frames: bitmaps read whole at their design size.
    const std::tuple<const char*, int, int, Frame> frames[] = {{"Frame_common", 429, 140, Frame::Common},
                                                               {"Frame_launch", 429, 140, Frame::Launch},
                                                               {"Frame_DPI", 429, 140, Frame::Dpi},
                                                               {"Frame_DPI_Sync", 429, 217, Frame::DpiSync},
                                                               {"Frame_pairing", 429, 200, Frame::Pairing},
                                                               {"Frame_warning", 319, 102, Frame::Warning},
                                                               {"Frame_Macro_Manager", 528, 365, Frame::MacroManager},
                                                               {"Frame_progress_nr", 429, 140, Frame::ProgressEmpty},
                                                               {"Frame_progress_ov", 429, 140, Frame::ProgressFull}};
    for (const auto& [stem, w, h, kind] : frames) {
        const Frame k = kind;
        Add(out, QString::fromLatin1(stem) + QStringLiteral(".bmp"), w, h, kExact,
            [k](QPainter& p, QSizeF s) { DialogFrame(p, s, k); });
    }
    Add(out, QStringLiteral("Frame_Lighting_Setting.bmp"), 230, 82, kExact, PanelFrame);
    return out;
}

std::vector<ArtItem> ResourceItems()
{
    using namespace Art;
    std::vector<ArtItem> out;
    Add(out, QStringLiteral("BITMAP/364.bmp"), 1127, 740, kExact, MainBackground);
    Add(out, QStringLiteral("BITMAP/287.bmp"), 500, 291, kExact, ColourPalette);
    Add(out, QStringLiteral("PNG/187.png"), 54, 18, kExact, [](QPainter& p, QSizeF s) { ScrollArrows(p, s, false); });
    Add(out, QStringLiteral("PNG/188.png"), 54, 18, kExact, [](QPainter& p, QSizeF s) { ScrollArrows(p, s, true); });
    Add(out, QStringLiteral("ICON/128.png"), 256, 256, 1, AppIcon);
    for (int px : {16, 24, 32, 48, 64}) {
        Add(out, QStringLiteral("ICON/128-%1.png").arg(px), 256, 256, px / 256.0, AppIcon);
    }
    return out;
}

QImage Render(const ArtItem& item)
{
    const QSize pixels(qRound(item.size.width() * item.scale), qRound(item.size.height() * item.scale));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(qreal(pixels.width()) / item.size.width(), qreal(pixels.height()) / item.size.height());
    item.draw(p, item.size);
    p.end();
    return image;
}

bool Save(const QImage& image, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    if (path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) {
        // Frames are opaque; compose over black as the program's bitmap loader would.
        QImage opaque(image.size(), QImage::Format_RGB888);
        opaque.fill(Qt::black);
        QPainter p(&opaque);
        p.drawImage(0, 0, image);
        p.end();
        return opaque.save(path, "BMP");
    }
    return image.save(path, "PNG");
}
