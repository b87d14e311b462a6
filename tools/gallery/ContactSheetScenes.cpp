#include "Gallery.h"

#include "platform/Images.h"
#include "resources/Resources.h"
#include "settings/Globals.h"
#include "tools/skingen/SkinCatalog.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSheetWidth = 1500; // design units; a sheet grows wider only for a wider picture
constexpr int kSheetHeight = 1100;
constexpr int kGap = 14;
constexpr int kCaptionHeight = 28; // two lines of kCaptionPixels under every picture
constexpr int kCaptionPixels = 10;
const QColor kSheetColour(0x30, 0x30, 0x30);

/// One picture on a sheet: its name, the file's pixels and the design size it is shown at.
struct Tile
{
    QString name;
    QImage image;
    QSizeF design;
};

/// The same file set at the same scale is laid out once for every sheet of it.
struct Sheet
{
    std::vector<Tile> tiles;
    std::vector<QRect> places; // picture rectangles, in sheet pixels
    QSize size;
};

// Pictures of one group share the start of their name: "check_dn" and "check_nr", "mouse/number1" and "mouse/number2".
QString GroupOf(const QString& name)
{
    QString group;
    for (QChar c : name) {
        if (c.isLetter() || c == QLatin1Char('/')) {
            group += c.toLower();
        } else if (!group.isEmpty() && !group.endsWith(QLatin1Char('/'))) {
            break;
        }
    }
    return group;
}

QFont CaptionFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, int(std::lround(kCaptionPixels * g_DpiScale))));
    return font;
}

// Flows the tiles into rows; a group that fits in a row is not split, and a full sheet starts the next.
std::vector<Sheet> LayOut(std::vector<Tile> tiles)
{
    const float s = g_DpiScale;
    const QFontMetrics metrics(CaptionFont());
    const int gap = int(std::lround(kGap * s));
    const int caption = int(std::lround(kCaptionHeight * s));
    std::vector<QSize> pictures;
    std::vector<int> widths;
    int sheetWidth = int(std::lround(kSheetWidth * s));
    for (const Tile& tile : tiles) {
        const QSize p(int(std::lround(tile.design.width() * s)), int(std::lround(tile.design.height() * s)));
        pictures.push_back(p);
        widths.push_back(std::max(p.width(), metrics.horizontalAdvance(tile.name)));
        sheetWidth = std::max(sheetWidth, widths.back() + 2 * gap);
    }
    const int sheetHeight = int(std::lround(kSheetHeight * s));
    std::vector<Sheet> sheets(1);
    int x = gap, y = gap, rowHeight = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        int groupWidth = 0;
        for (size_t j = i; j < tiles.size() && GroupOf(tiles[j].name) == GroupOf(tiles[i].name); ++j) {
            groupWidth += widths[j] + gap;
        }
        const bool groupStart = i == 0 || GroupOf(tiles[i - 1].name) != GroupOf(tiles[i].name);
        const bool groupFits = groupWidth <= sheetWidth - gap;
        if (x + widths[i] + gap > sheetWidth || (groupStart && x > gap && groupFits && x + groupWidth > sheetWidth)) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        const int height = pictures[i].height() + caption;
        if (y + height + gap > sheetHeight && !sheets.back().tiles.empty()) {
            sheets.emplace_back();
            x = gap;
            y = gap;
            rowHeight = 0;
        }
        Sheet& sheet = sheets.back();
        sheet.tiles.push_back(tiles[i]);
        sheet.places.emplace_back(QPoint(x, y), pictures[i]);
        sheet.size = QSize(sheetWidth, std::max(sheet.size.height(), y + height + gap));
        x += widths[i] + gap;
        rowHeight = std::max(rowHeight, height);
    }
    return sheets;
}

QImage DrawSheet(const Sheet& sheet)
{
    const float s = g_DpiScale;
    QImage picture(sheet.size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(kSheetColour);
    QPainter p(&picture);
    const int cell = std::max(1, int(std::lround(6 * s)));
    QImage checks(2 * cell, 2 * cell, QImage::Format_ARGB32_Premultiplied);
    checks.fill(QColor(0x8c, 0x8c, 0x8c));
    QPainter(&checks).fillRect(0, 0, cell, cell, QColor(0x6e, 0x6e, 0x6e));
    QPainter(&checks).fillRect(cell, cell, cell, cell, QColor(0x6e, 0x6e, 0x6e));
    p.setFont(CaptionFont());
    const int line = int(std::lround(kCaptionPixels * 1.3f * s));
    for (size_t i = 0; i < sheet.tiles.size(); ++i) {
        const Tile& tile = sheet.tiles[i];
        const QRect& place = sheet.places[i];
        p.setBrushOrigin(place.topLeft());
        p.fillRect(place, QBrush(checks));
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(place, tile.image);
        p.setPen(QColor(0xdc, 0xdc, 0xdc));
        const QRect text(place.left(), place.bottom() + 1 + int(std::lround(3 * s)), 4000, line);
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop, tile.name);
        p.setPen(QColor(0x96, 0x96, 0x96));
        p.drawText(text.translated(0, line), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("%1 x %2 px").arg(tile.image.width()).arg(tile.image.height()));
    }
    return picture;
}

// A version for a larger scale ("name@2x.png") is shown in place of its plain file at that scale.
bool IsScaledVersion(const QString& name)
{
    return name.contains(QLatin1Char('@'));
}

// The skin files as the program finds them beside the executable, each as the program reads it at
// this scale and at the size it is shown at.
std::vector<Tile> SkinTiles()
{
    QHash<QString, QSizeF> designSizes;
    for (const ArtItem& item : SkinItems()) {
        designSizes.insert(item.name, item.size);
    }
    const QDir skins(QCoreApplication::applicationDirPath() + QStringLiteral("/skins"));
    std::vector<Tile> tiles;
    QDirIterator files(skins.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString name = skins.relativeFilePath(files.next());
        if (IsScaledVersion(name)) {
            continue;
        }
        const SkinPicture picture = LoadSkinPicture(skins.filePath(name), g_DpiScale);
        if (!picture.image.isNull()) {
            tiles.push_back(
                {name, picture.image, designSizes.value(name, QSizeF(picture.image.size()) / picture.ratio)});
        }
    }
    return tiles;
}

// The resource pictures at their own size (the program draws the big bitmaps at their size).
std::vector<Tile> ResourceTiles()
{
    InitQuellixResources();
    std::vector<Tile> tiles;
    QDirIterator files(QStringLiteral(":/res"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (IsScaledVersion(path)) {
            continue;
        }
        const SkinPicture picture = LoadSkinPicture(path, g_DpiScale);
        if (!picture.image.isNull()) {
            tiles.push_back({path, picture.image, QSizeF(picture.image.size()) / picture.ratio});
        }
    }
    return tiles;
}

void AddSheets(std::vector<Scene>& scenes, const QString& prefix, std::vector<Tile> tiles)
{
    std::sort(tiles.begin(), tiles.end(),
              [](const Tile& a, const Tile& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    int number = 0;
    for (Sheet& sheet : LayOut(std::move(tiles))) {
        scenes.push_back({QStringLiteral("%1-%2").arg(prefix).arg(++number), [sheet] { return DrawSheet(sheet); }});
    }
}

} // namespace

std::vector<Scene> ContactSheetScenes()
{
    std::vector<Scene> scenes;
    AddSheets(scenes, QStringLiteral("skins"), SkinTiles());
    AddSheets(scenes, QStringLiteral("resources"), ResourceTiles());
    return scenes;
}
