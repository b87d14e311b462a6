/*
 * Describes the skin's images as a list of items, each with a file name, a design size, a scale
 * and a drawing function, and turns such items into files. SkinItems and ResourceItems only build
 * the lists; painting happens later, when Render calls an item's function on a fresh image.
 * VersionName derives the name of a scaled copy, and Save picks the file format from the path.
 * Since the drawing functions outlive the code that lists them, they hold their parameters by
 * value.
 */
#include "SkinCatalog.h"

#include "Art.h"
#include "SkinTheme.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

namespace {
// One pixel per design unit; the versions for the scales 1.5 and 2.0 keep every image sharp there.
constexpr qreal kUnit = 1;

using Art::Look;

// The function is stored, not run, so whatever it captures must still be valid when Render calls
// it; a captured reference to a loop variable would dangle.
void Add(std::vector<ArtItem>& out, const QString& name, qreal w, qreal h, qreal scale,
         std::function<void(QPainter&, QSizeF)> draw)
{
    out.push_back(ArtItem{name, QSizeF(w, h), scale, std::move(draw)});
}

// Pairs suffixes with looks by position: "check" with nrOvDn gives check_nr.png as Normal,
// check_ov.png as Hover and check_dn.png as Down. There are three looks, so a longer suffix list
// would read past the array; a list of two simply yields no Down image.
void AddStates(std::vector<ArtItem>& out, const QString& stem, const QStringList& suffixes, qreal w, qreal h,
               qreal scale, const std::function<void(QPainter&, QSizeF, Look)>& draw)
{
    static const Look kLooks[] = {Look::Normal, Look::Hover, Look::Down};
    for (int i = 0; i < suffixes.size(); ++i) {
        const Look look = kLooks[i];
        // Each item gets its own copy of draw and its look, which reduces the three-argument
        // painter to the two arguments an item expects.
        Add(out, stem + suffixes[i] + QStringLiteral(".png"), w, h, scale,
            [draw, look](QPainter& p, QSizeF s) { draw(p, s, look); });
    }
}
} // namespace

// The extension in a name matters beyond the name: the .bmp frames lose their transparency in
// Save, while the .png images keep it unless the caller asks for an opaque file. Names may include
// a subfolder, which Save creates.
std::vector<ArtItem> SkinItems()
{
    using namespace Art;
    std::vector<ArtItem> out;
    const QStringList nrOv = {QStringLiteral("_nr"), QStringLiteral("_ov")};
    const QStringList nrOvDn = {QStringLiteral("_nr"), QStringLiteral("_ov"), QStringLiteral("_dn")};
    // "_check" takes the third place, so the chosen state of a direction radio is painted with
    // Look::Down.
    const QStringList nrOvCheck = {QStringLiteral("_nr"), QStringLiteral("_ov"), QStringLiteral("_check")};

    // Buttons.
    AddStates(out, QStringLiteral("button1"), nrOv, 230, 25, kUnit, Button);
    AddStates(out, QStringLiteral("button2"), nrOv, 69, 20, kUnit, Button);
    Add(out, QStringLiteral("button4_nr.png"), 215, 45, kUnit, WideButton);
    AddStates(out, QStringLiteral("add"), nrOv, 46, 20, kUnit, Button);
    AddStates(out, QStringLiteral("Launch"), nrOv, 22, 18, kUnit, BrowseButton);
    Add(out, QStringLiteral("macro_record_nr.png"), 90, 18, kUnit,
        [](QPainter& p, QSizeF s) { RecordButton(p, s, false); });
    Add(out, QStringLiteral("macro_record_dn.png"), 90, 18, kUnit,
        [](QPainter& p, QSizeF s) { RecordButton(p, s, true); });
    for (bool close : {true, false}) {
        for (bool hover : {false, true}) {
            // Both values go in through one arg() call; the loops yield exit_nr, exit_ov, min_nr
            // and min_ov.
            Add(out, QStringLiteral("%1_%2.png").arg(close ? "exit" : "min", hover ? "ov" : "nr"), 15, 15, kUnit,
                [close, hover](QPainter& p, QSizeF s) { TitleGlyph(p, s, close, hover); });
        }
    }

    // Checks, radios and the direction radios.
    AddStates(out, QStringLiteral("check"), nrOvDn, 15, 15, kUnit,
              [](QPainter& p, QSizeF s, Look l) { CheckBox(p, s, l, false); });
    AddStates(out, QStringLiteral("check_button_dpi"), nrOvDn, 11, 11, kUnit,
              [](QPainter& p, QSizeF s, Look l) { CheckBox(p, s, l, true); });
    AddStates(out, QStringLiteral("radio"), nrOvDn, 15, 15, kUnit, Radio);
    AddStates(out, QStringLiteral("up"), nrOvCheck, 29, 18, kUnit,
              [](QPainter& p, QSizeF s, Look l) { Direction(p, s, true, l); });
    AddStates(out, QStringLiteral("down"), nrOvCheck, 29, 18, kUnit,
              [](QPainter& p, QSizeF s, Look l) { Direction(p, s, false, l); });

    // Combos, headers, popup rows, profile tabs.
    for (const char* stem : {"combo2", "combo3"}) {
        // Wrapping both sides compares the characters; comparing the bare pointers would compare
        // addresses.
        const bool wide = QLatin1String(stem) == QLatin1String("combo3");
        for (bool hover : {false, true}) {
            // combo3 is the wide form at 189 x 25, combo2 the narrow one at 162 x 21.
            Add(out, QStringLiteral("%1_%2.png").arg(stem, hover ? "ov" : "nr"), wide ? 189 : 162, wide ? 25 : 21,
                kUnit, [hover](QPainter& p, QSizeF s) { Combo(p, s, hover); });
        }
    }
    // The section title is also the profile list's header row, read from source (0,0,230,25).
    // The panel header's such use is unreachable (its combo is hidden).
    for (bool open : {false, true}) {
        Add(out, QStringLiteral("header_%1.png").arg(open ? "ov" : "nr"), 262, 25, kUnit,
            [open](QPainter& p, QSizeF s) { PanelHeader(p, s, open); });
        Add(out, QStringLiteral("header2_%1.png").arg(open ? "ov" : "nr"), 230, 25, kUnit,
            [open](QPainter& p, QSizeF s) { SectionTitle(p, s, open); });
    }
    for (bool sub : {false, true}) {
        for (bool hot : {false, true}) {
            Add(out, QStringLiteral("%1_%2.png").arg(sub ? "menusub" : "menu", hot ? "ov" : "nr"), 190, 22, kUnit,
                [hot, sub](QPainter& p, QSizeF s) { MenuRow(p, s, hot, sub); });
        }
    }
    for (bool selected : {false, true}) {
        for (bool hover : {false, true}) {
            // The state comes before the selection mark, so a hovered and selected slot is
            // profile_slot_ov2.png.
            Add(out, QStringLiteral("profile_slot_%1%2.png").arg(hover ? "ov" : "nr", selected ? "2" : ""), 162, 21,
                kUnit, [hover, selected](QPainter& p, QSizeF s) { ProfileSlot(p, s, hover, selected); });
        }
    }

    // Sliders, bars, gauges.
    Add(out, QStringLiteral("Slider_bar.png"), 145, 3, kUnit, SliderTrack);
    Add(out, QStringLiteral("Slider_bar2.png"), 185, 3, kUnit, SliderTrack);
    Add(out, QStringLiteral("Slider_Circle.png"), 13, 13, kUnit, SliderThumb);
    Add(out, QStringLiteral("mouse/dpi_bar_1.png"), 7, 132, kUnit, [](QPainter& p, QSizeF s) { DpiBar(p, s, false); });
    Add(out, QStringLiteral("mouse/dpi_bar_2.png"), 7, 132, kUnit, [](QPainter& p, QSizeF s) { DpiBar(p, s, true); });
    Add(out, QStringLiteral("dpi_value.png"), 26, 11, kUnit, DpiValue);
    Add(out, QStringLiteral("progress_bar_nr.png"), 350, 4, kUnit,
        [](QPainter& p, QSizeF s) { ProgressBar(p, s, false); });
    Add(out, QStringLiteral("progress_bar_ov.png"), 350, 4, kUnit,
        [](QPainter& p, QSizeF s) { ProgressBar(p, s, true); });
    const char* batteries[] = {"battery_empty", "battery_full", "battery_charging", "battery_lighting"};
    // The index itself is what Battery receives, so reordering the names would put pictures under
    // the wrong files.
    for (int look = 0; look < 4; ++look) {
        Add(out, QString::fromLatin1(batteries[look]) + QStringLiteral(".png"), 30, 61, kUnit,
            [look](QPainter& p, QSizeF s) { Battery(p, s, look); });
    }
    const std::pair<const char*, QColor> dots[] = {
        {"battery_green", Theme::kGreen}, {"battery_orange", Theme::kOrange}, {"battery_red", Theme::kRed}};
    for (const auto& [stem, colour] : dots) {
        // A plain copy, because C++17 does not let a lambda capture a structured binding. The rate
        // and frame loops below copy theirs for the same reason.
        const QColor c = colour;
        Add(out, QString::fromLatin1(stem) + QStringLiteral(".png"), 8, 8, kUnit,
            [c](QPainter& p, QSizeF s) { LegendDot(p, s, c); });
    }
    for (int position = 1; position <= 8; ++position) {
        // Positions 1 to 8 stand for 3 to 10 minutes in the name: position 1 gives
        // power_manage_3min.png.
        Add(out, QStringLiteral("power_manage_%1min.png").arg(position + 2), 140, 84, kUnit,
            [position](QPainter& p, QSizeF s) { PowerDial(p, s, position); });
    }

    // Polling-rate grid: 125 top left, 1000 top right, 250 bottom left, 500 bottom right.
    const std::pair<int, int> rates[] = {{125, 0}, {1000, 1}, {250, 2}, {500, 3}};
    for (const auto& [rate, quadrant] : rates) {
        for (bool down : {false, true}) {
            const int r = rate, q = quadrant;
            // The first arg() fills %1 with the rate and the second fills %2, giving names such as
            // 125hz_dn.png. The painter takes the quadrant before the rate.
            Add(out, QStringLiteral("%1hz_%2.png").arg(rate).arg(down ? "dn" : "nr"), 72, 72, kUnit,
                [r, q, down](QPainter& p, QSizeF s) { RateQuadrant(p, s, q, r, down); });
        }
    }
    for (bool selected : {false, true}) {
        Add(out, QStringLiteral("color_select_%1.png").arg(selected ? "check" : "nr"), 21, 20, kUnit,
            [selected](QPainter& p, QSizeF s) { ColourRing(p, s, selected); });
    }

    // Macro lists.
    Add(out, QStringLiteral("foldr_close.png"), 16, 16, kUnit, [](QPainter& p, QSizeF s) { Folder(p, s, false); });
    Add(out, QStringLiteral("foldr_open.png"), 16, 16, kUnit, [](QPainter& p, QSizeF s) { Folder(p, s, true); });
    // The last argument selects the symbol: 0 for time, 1 for down, 2 for up and 3 for move.
    Add(out, QStringLiteral("macro_time.png"), 15, 14, kUnit, [](QPainter& p, QSizeF s) { StepIcon(p, s, 0); });
    Add(out, QStringLiteral("macro_down.png"), 15, 14, kUnit, [](QPainter& p, QSizeF s) { StepIcon(p, s, 1); });
    Add(out, QStringLiteral("macro_up.png"), 15, 14, kUnit, [](QPainter& p, QSizeF s) { StepIcon(p, s, 2); });
    Add(out, QStringLiteral("macro_move.png"), 15, 14, kUnit, [](QPainter& p, QSizeF s) { StepIcon(p, s, 3); });

    // The mouse, its marks and the connection icons.
    Add(out, QStringLiteral("mouse/mouse_nr.png"), 215, 398, kUnit,
        [](QPainter& p, QSizeF s) { MousePicture(p, s, true); });
    Add(out, QStringLiteral("mouse/mouse_nr2.png"), 215, 398, kUnit,
        [](QPainter& p, QSizeF s) { MousePicture(p, s, false); });
    for (int n = 1; n <= 9; ++n) {
        Add(out, QStringLiteral("mouse/serial_number%1.png").arg(n), 21, 19, kUnit,
            [n](QPainter& p, QSizeF s) { ButtonBadge(p, s, n); });
        Add(out, QStringLiteral("mouse/number%1.png").arg(n), 20, 20, kUnit,
            [n](QPainter& p, QSizeF s) { NumberMark(p, s, n); });
    }
    const char* links[] = {"Status_Wired", "Status_Wireless", "Status_BLE"};
    // ConnectionIcon tells the links apart by this index: 0 draws the cable plug, 1 the receiver
    // waves and 2 the Bluetooth rune.
    for (int kind = 0; kind < 3; ++kind) {
        Add(out, QString::fromLatin1(links[kind]) + QStringLiteral(".png"), 50, 50, kUnit,
            [kind](QPainter& p, QSizeF s) { ConnectionIcon(p, s, kind); });
    }
    Add(out, QStringLiteral("Logo pic.png"), 230, 50, kUnit, Logo);
    Add(out, QStringLiteral("device name.png"), 30, 20, kUnit, DeviceTag);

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
        // The size goes into the item and comes back as s when drawn, so DialogFrame places its
        // border and corner ticks from the table's width and height.
        Add(out, QString::fromLatin1(stem) + QStringLiteral(".bmp"), w, h, kUnit,
            [k](QPainter& p, QSizeF s) { DialogFrame(p, s, k); });
    }
    Add(out, QStringLiteral("Frame_Lighting_Setting.bmp"), 230, 82, kUnit, PanelFrame);
    Add(out, QStringLiteral("attention_sign.png"), 20, 18, kUnit, AttentionSign);
    return out;
}

// Builds the second list, whose names are a folder and a number. Unlike SkinItems, it also decides
// for each item whether scaled versions are wanted.
std::vector<ArtItem> ResourceItems()
{
    using namespace Art;
    std::vector<ArtItem> out;
    Add(out, QStringLiteral("BITMAP/364.bmp"), 1127, 740, kUnit, MainBackground);
    Add(out, QStringLiteral("BITMAP/287.bmp"), 500, 291, kUnit, ColourPalette);
    // ScrollArrows takes its cell side from the height, so three 18-unit cells need a width of
    // exactly 54. 187 points down and 188 up.
    Add(out, QStringLiteral("PNG/187.png"), 54, 18, kUnit, [](QPainter& p, QSizeF s) { ScrollArrows(p, s, false); });
    Add(out, QStringLiteral("PNG/188.png"), 54, 18, kUnit, [](QPainter& p, QSizeF s) { ScrollArrows(p, s, true); });
    Add(out, QStringLiteral("ICON/128.png"), 256, 256, 1, AppIcon);
    for (int px : {16, 24, 32, 48, 64}) {
        // Each icon size is drawn on the same 256-unit canvas and shrunk by its scale: 16 / 256.0
        // = 0.0625, and Render makes 256 * 0.0625 = 16 pixels. The divisor must stay floating
        // point, as integer division would give 0.
        Add(out, QStringLiteral("ICON/128-%1.png").arg(px), 256, 256, px / 256.0, AppIcon);
    }
    // Runs after the last Add, so an item appended below this loop would miss its setting.
    for (ArtItem& item : out) {
        item.scaledVersions = !item.name.startsWith(QStringLiteral("ICON/")); // icons come in sizes
    }
    return out;
}

QString VersionName(const QString& name, qreal scale)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QLatin1Char('@') + QString::number(scale) + QStringLiteral("x.png");
}

// Lets the drawing code work in design units whatever the output size: the item's own scale and
// the requested one set the pixel count, and the painter's transform maps the units onto it. Both
// sides of the item's size must be above zero, as they are divisors below.
QImage Render(const ArtItem& item, qreal scale)
{
    const qreal perUnit = item.scale * scale;
    // A hair over, so a size the program reaches exactly (1127 * 1.5) does not truncate one short.
    const QSize pixels(int(item.size.width() * perUnit + 1e-6), int(item.size.height() * perUnit + 1e-6));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and shapes with soft edges blend with what is already
    // there.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The factors come from the truncated pixel counts, not from perUnit, so the drawing ends
    // exactly at the image's edge. A 230 x 25 button at 1.5 becomes 345 x 37 pixels and is scaled
    // by 1.5 across but 1.48 down.
    p.scale(qreal(pixels.width()) / item.size.width(), qreal(pixels.height()) / item.size.height());
    item.draw(p, item.size);
    // Painting must be finished before the image is handed on, since the painter would otherwise
    // still be active on it at the return.
    p.end();
    return image;
}

// Creates the target folder when needed and returns false if that or the writing fails. The opaque
// flag is for images that must be flattened although their name ends in .png, as the scaled
// version of a .bmp frame does after VersionName.
bool Save(const QImage& image, const QString& path, bool opaque)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    const bool bitmap = path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);
    // A .bmp path is flattened whatever the flag says; the flag alone keeps the PNG format and
    // only removes the alpha channel.
    if (bitmap || opaque) {
        // Frames are opaque; compose over black as the program's bitmap loader would.
        QImage flat(image.size(), QImage::Format_RGB888);
        flat.fill(Qt::black);
        QPainter p(&flat);
        p.drawImage(0, 0, image);
        p.end();
        return flat.save(path, bitmap ? "BMP" : "PNG");
    }
    return image.save(path, "PNG");
}
