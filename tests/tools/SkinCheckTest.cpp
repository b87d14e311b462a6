// The skin check: every image the program loads exists in <build>/bin/skins, decodes, has the
// size its control expects, and the numbered sets have no gaps.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace {
// Checks the image files in the skins folder against a table of names and sizes, against each
// other and against the names written in the program's sources. One table entry stands for three
// files: the plain one and its two scaled versions, whose names VersionName derives. Names from
// the table, the folder and the sources are brought to one form, a path below the skins folder
// with forward slashes, so that they can be compared as sets or matched by patterns. The tests
// share only the constant table and the helpers and change no file, so they need no particular
// order.
struct SkinFile
{
    // Needs an extension, because VersionName cuts the name at its last dot. Case counts, since
    // names are compared exactly.
    const char* name;
    // Size of the plain file. The versions' sizes are computed from it and truncated, so a width
    // of 15 also demands 22 pixels at 1.5 and 30 at 2.0.
    int width; // pixels
    int height;
};

// Every skin file the program names, with its size: one pixel per design unit, the size its
// control is drawn at (or the size it is read at: slider thumb, DPI bars, battery, number marks,
// list icons, popup rows, section titles, progress fill, dialog frames).
// clang-format off
const SkinFile kSkinFiles[] = {
    {"1000hz_dn.png", 72, 72},
    {"1000hz_nr.png", 72, 72},
    {"125hz_dn.png", 72, 72},
    {"125hz_nr.png", 72, 72},
    {"250hz_dn.png", 72, 72},
    {"250hz_nr.png", 72, 72},
    {"500hz_dn.png", 72, 72},
    {"500hz_nr.png", 72, 72},
    {"add_nr.png", 46, 20},
    {"add_ov.png", 46, 20},
    {"attention_sign.png", 20, 18},
    {"battery_charging.png", 30, 61},
    {"battery_empty.png", 30, 61},
    {"battery_full.png", 30, 61},
    {"battery_green.png", 8, 8},
    {"battery_lighting.png", 30, 61},
    {"battery_orange.png", 8, 8},
    {"battery_red.png", 8, 8},
    {"button1_nr.png", 230, 25},
    {"button1_ov.png", 230, 25},
    {"button2_nr.png", 69, 20},
    {"button2_ov.png", 69, 20},
    {"button4_nr.png", 215, 45},
    {"check_button_dpi_dn.png", 11, 11},
    {"check_button_dpi_nr.png", 11, 11},
    {"check_button_dpi_ov.png", 11, 11},
    {"check_dn.png", 15, 15},
    {"check_nr.png", 15, 15},
    {"check_ov.png", 15, 15},
    {"color_select_check.png", 21, 20},
    {"color_select_nr.png", 21, 20},
    {"combo2_nr.png", 162, 21},
    {"combo2_ov.png", 162, 21},
    {"combo3_nr.png", 189, 25},
    {"combo3_ov.png", 189, 25},
    {"device name.png", 30, 20},
    {"down_check.png", 29, 18},
    {"down_nr.png", 29, 18},
    {"down_ov.png", 29, 18},
    {"dpi_value.png", 26, 11},
    {"exit_nr.png", 15, 15},
    {"exit_ov.png", 15, 15},
    {"foldr_close.png", 16, 16},
    {"foldr_open.png", 16, 16},
    {"Frame_common.bmp", 429, 140},
    {"Frame_DPI.bmp", 429, 140},
    {"Frame_DPI_Sync.bmp", 429, 217},
    {"Frame_launch.bmp", 429, 140},
    {"Frame_Lighting_Setting.bmp", 230, 82},
    {"Frame_Macro_Manager.bmp", 528, 365},
    {"Frame_pairing.bmp", 429, 200},
    {"Frame_progress_nr.bmp", 429, 140},
    {"Frame_progress_ov.bmp", 429, 140},
    {"Frame_warning.bmp", 319, 102},
    {"header2_nr.png", 230, 25},
    {"header2_ov.png", 230, 25},
    {"header_nr.png", 262, 25},
    {"header_ov.png", 262, 25},
    {"Launch_nr.png", 22, 18},
    {"Launch_ov.png", 22, 18},
    {"Logo pic.png", 230, 50},
    {"macro_down.png", 15, 14},
    {"macro_move.png", 15, 14},
    {"macro_record_dn.png", 90, 18},
    {"macro_record_nr.png", 90, 18},
    {"macro_time.png", 15, 14},
    {"macro_up.png", 15, 14},
    {"menu_nr.png", 190, 22},
    {"menu_ov.png", 190, 22},
    {"menusub_nr.png", 190, 22},
    {"menusub_ov.png", 190, 22},
    {"min_nr.png", 15, 15},
    {"min_ov.png", 15, 15},
    {"mouse/dpi_bar_1.png", 7, 132},
    {"mouse/dpi_bar_2.png", 7, 132},
    {"mouse/mouse_nr.png", 215, 398},
    {"mouse/mouse_nr2.png", 215, 398},
    {"mouse/number1.png", 20, 20},
    {"mouse/number2.png", 20, 20},
    {"mouse/number3.png", 20, 20},
    {"mouse/number4.png", 20, 20},
    {"mouse/number5.png", 20, 20},
    {"mouse/number6.png", 20, 20},
    {"mouse/number7.png", 20, 20},
    {"mouse/number8.png", 20, 20},
    {"mouse/number9.png", 20, 20},
    {"mouse/serial_number1.png", 21, 19},
    {"mouse/serial_number2.png", 21, 19},
    {"mouse/serial_number3.png", 21, 19},
    {"mouse/serial_number4.png", 21, 19},
    {"mouse/serial_number5.png", 21, 19},
    {"mouse/serial_number6.png", 21, 19},
    {"mouse/serial_number7.png", 21, 19},
    {"mouse/serial_number8.png", 21, 19},
    {"mouse/serial_number9.png", 21, 19},
    {"power_manage_10min.png", 140, 84},
    {"power_manage_3min.png", 140, 84},
    {"power_manage_4min.png", 140, 84},
    {"power_manage_5min.png", 140, 84},
    {"power_manage_6min.png", 140, 84},
    {"power_manage_7min.png", 140, 84},
    {"power_manage_8min.png", 140, 84},
    {"power_manage_9min.png", 140, 84},
    {"profile_slot_nr.png", 162, 21},
    {"profile_slot_nr2.png", 162, 21},
    {"profile_slot_ov.png", 162, 21},
    {"profile_slot_ov2.png", 162, 21},
    {"progress_bar_nr.png", 350, 4},
    {"progress_bar_ov.png", 350, 4},
    {"radio_dn.png", 15, 15},
    {"radio_nr.png", 15, 15},
    {"radio_ov.png", 15, 15},
    {"Slider_bar.png", 145, 3},
    {"Slider_bar2.png", 185, 3},
    {"Slider_Circle.png", 13, 13},
    {"Status_BLE.png", 50, 50},
    {"Status_Wired.png", 50, 50},
    {"Status_Wireless.png", 50, 50},
    {"up_check.png", 29, 18},
    {"up_nr.png", 29, 18},
    {"up_ov.png", 29, 18},
};
// clang-format on

QString SkinsFolder()
{
    // The closing slash matters: Load appends a name directly, and FolderNames cuts off exactly
    // this string's length to get a relative name.
    return QStringLiteral(QUELLIX_BIN_DIR "/skins/");
}

// The versions drawn for the larger scales: "Frame_common.bmp" at 1.5 is "Frame_common@1.5x.png".
constexpr double kVersionScales[] = {1.5, 2.0};

QString VersionName(const QString& name, double scale)
{
    return name.left(name.lastIndexOf(u'.')) + u'@' + QString::number(scale) + QStringLiteral("x.png");
}

QSet<QString> TableNames()
{
    QSet<QString> names;
    for (const SkinFile& file : kSkinFiles) {
        names.insert(QString::fromUtf8(file.name));
    }
    return names;
}

/// The table's names and the names of their versions.
QSet<QString> AllNames()
{
    QSet<QString> names = TableNames();
    for (const SkinFile& file : kSkinFiles) {
        for (double scale : kVersionScales) {
            names.insert(VersionName(QString::fromUtf8(file.name), scale));
        }
    }
    return names;
}

// The string literals of a C++ source, outside comments, as written (escapes kept).
QStringList StringLiterals(const QString& source)
{
    // Walks the text once, one character at a time, with one character of lookahead. The state
    // decides what a quote or slash means, so "//" inside a string starts no comment and a quote
    // inside a comment starts no string. Neighbouring literals stay separate entries, and a string
    // still open at the end of the text is not added.
    QStringList literals;
    enum class State
    {
        Code,
        Line,
        Block,
        String,
        Char
    } state = State::Code;
    QString current;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        // At the last character the lookahead is a null QChar, which matches none of the comment
        // marks.
        const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
        switch (state) {
        case State::Code:
            if (c == u'/' && next == u'/') {
                state = State::Line;
            } else if (c == u'/' && next == u'*') {
                state = State::Block;
                ++i;
            } else if (c == u'"') {
                state = State::String;
                current.clear();
            } else if (c == u'\'') {
                // Character literals are followed only to skip them: the quote in '"' would
                // otherwise open a string and turn the code after it into text.
                state = State::Char;
            }
            break;
        case State::Line:
            if (c == u'\n') {
                state = State::Code;
            }
            break;
        case State::Block:
            if (c == u'*' && next == u'/') {
                state = State::Code;
                // Steps over the slash, which could otherwise be read as the start of a new
                // comment when another slash or a star follows.
                ++i;
            }
            break;
        case State::String:
        case State::Char:
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal and the second of two backslashes escapes nothing. Both characters are kept
            // in a string; the caller relies on that when it looks for doubled backslashes.
            if (c == u'\\') {
                if (state == State::String) {
                    current += c;
                    current += next;
                }
                ++i;
            } else if (c == (state == State::String ? u'"' : u'\'')) {
                if (state == State::String) {
                    literals.append(current);
                }
                state = State::Code;
            } else if (state == State::String) {
                current += c;
            }
            break;
        }
    }
    return literals;
}

QImage Load(const QString& name)
{
    // A file that is missing or cannot be decoded gives a null image, not an error, so the size
    // tests check isNull before they look at the size.
    return QImage(SkinsFolder() + name);
}

QSet<QString> FolderNames()
{
    // Files in subfolders keep their folder in the name, as in "mouse/number1.png", which is the
    // form the table uses. Names that begin with a dot are left out, so hidden system files do not
    // count as strays. If the folder does not exist the set is empty.
    QSet<QString> names;
    QDirIterator it(SkinsFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!it.fileName().startsWith(u'.')) {
            names.insert(path.mid(SkinsFolder().size()));
        }
    }
    return names;
}
} // namespace

TEST(SkinFiles, EachExistsDecodesAndHasItsSize)
{
    for (const SkinFile& file : kSkinFiles) {
        SCOPED_TRACE(file.name);
        const QImage image = Load(QString::fromUtf8(file.name));
        // A null image ends the whole test here, so later entries go unchecked until this one
        // loads. A wrong size below is only recorded and the loop goes on.
        ASSERT_FALSE(image.isNull()) << "missing or undecodable";
        EXPECT_EQ(image.width(), file.width);
        EXPECT_EQ(image.height(), file.height);
    }
}

TEST(SkinFiles, EachHasItsVersionsForTheLargerScales)
{
    // Drawn for the scale, not stretched from the plain file: nothing blocky at 1.5 or 2.0. Sizes
    // are truncated as the program truncates its own.
    for (const SkinFile& file : kSkinFiles) {
        for (double scale : kVersionScales) {
            const QString name = VersionName(QString::fromUtf8(file.name), scale);
            SCOPED_TRACE(name.toStdString());
            const QImage image = Load(name);
            ASSERT_FALSE(image.isNull()) << "missing or undecodable";
            // The cast cuts the fraction off: the 21 by 19 serial number marks must be 31 by 28 at
            // 1.5, where rounding would ask for 32 by 29.
            EXPECT_EQ(image.width(), int(file.width * scale));
            EXPECT_EQ(image.height(), int(file.height * scale));
        }
    }
}

TEST(SkinFiles, FolderHoldsExactlyTheNamedFiles)
{
    // A misspelt or mis-cased name leaves one file missing and one stray.
    const QSet<QString> table = AllNames();
    const QSet<QString> folder = FolderNames();
    // Two set differences, one for each direction. ADD_FAILURE does not stop the test, so a single
    // run lists all strays and all missing files.
    for (const QString& stray : folder - table) {
        ADD_FAILURE() << "not named by the program: " << stray.toStdString();
    }
    for (const QString& missing : table - folder) {
        ADD_FAILURE() << "missing: " << missing.toStdString();
    }
}

TEST(SkinFiles, NumberedSetsHaveNoGaps)
{
    struct Set
    {
        const char* pattern;
        int first;
        int last;
    };
    // The bounds are inclusive: 3 to 10 expects eight power_manage files. Raising the highest
    // number of a set means changing its bound here as well as the table.
    const Set sets[] = {{"^power_manage_(\\d+)min\\.png$", 3, 10},
                        {"^mouse/serial_number(\\d+)\\.png$", 1, 9},
                        {"^mouse/number(\\d+)\\.png$", 1, 9},
                        {"^(\\d+)hz_nr\\.png$", 125, 1000},
                        {"^(\\d+)hz_dn\\.png$", 125, 1000}};
    const QSet<QString> folder = FolderNames();
    for (const Set& set : sets) {
        SCOPED_TRACE(set.pattern);
        const QRegularExpression re(QString::fromLatin1(set.pattern));
        // An ordered set of integers, so the folder's order does not matter and 10 is compared as
        // a number, not as text.
        std::set<int> found;
        for (const QString& name : folder) {
            const QRegularExpressionMatch m = re.match(name);
            if (m.hasMatch()) {
                found.insert(m.captured(1).toInt());
            }
        }
        std::set<int> expected;
        // A first value of 125 marks the rate sets, whose numbers are not consecutive; counting up
        // by one from 125 to 1000 would expect hundreds of files that do not exist.
        if (set.first == 125) {
            expected = {125, 250, 500, 1000}; // the rate grid doubles
        } else {
            for (int n = set.first; n <= set.last; ++n) {
                expected.insert(n);
            }
        }
        // Equality catches both a gap and a number beyond the range, and gtest prints both sets
        // when they differ.
        EXPECT_EQ(found, expected);
    }
}

TEST(SkinFiles, StatesOfOneControlDiffer)
{
    // Each state image of a control must look different from its normal image.
    const QSet<QString> folder = FolderNames();
    // Counts the comparisons made, so that the test cannot pass merely because no siblings were
    // found.
    int pairs = 0;
    for (const QString& name : folder) {
        if (!name.contains(QStringLiteral("_nr"))) {
            continue;
        }
        for (const char* other : {"_ov", "_dn", "_check", "_nr2", "_ov2"}) {
            QString sibling = name;
            sibling.replace(QStringLiteral("_nr"), QString::fromLatin1(other));
            // Few controls have all these states, so a sibling that is not in the folder is
            // skipped, not reported; missing files are the concern of the folder test.
            if (sibling == name || !folder.contains(sibling)) {
                continue;
            }
            SCOPED_TRACE((name + u' ' + sibling).toStdString());
            // QImage compares size and pixel content, so two different files holding the same
            // picture still fail.
            EXPECT_NE(Load(name), Load(sibling));
            ++pairs;
        }
    }
    EXPECT_GE(pairs, 30);
}

TEST(SkinFiles, BatteryFillsMatchTheEmptyBattery)
{
    // The gauge draws the bottom rows of the full or charging image over (or instead of) the
    // empty one, and the bolt image over all; the bottom wall and the outline must line up.
    const QImage empty = Load(QStringLiteral("battery_empty.png"));
    const QImage lightning = Load(QStringLiteral("battery_lighting.png"));
    for (const char* name : {"battery_full.png", "battery_charging.png"}) {
        SCOPED_TRACE(name);
        const QImage fill = Load(QString::fromLatin1(name));
        // Rows 57 to 60 are the last four of the 61 and are compared over the full width of 30.
        // The pixel values include alpha, so transparency has to agree as well as colour.
        for (int y = 57; y < 61; ++y) {
            for (int x = 0; x < 30; ++x) {
                ASSERT_EQ(fill.pixel(x, y), empty.pixel(x, y)) << x << "," << y;
            }
        }
    }
    // The bolt overlay is see-through around the bolt.
    EXPECT_EQ(qAlpha(lightning.pixel(1, 30)), 0);
    EXPECT_EQ(qAlpha(lightning.pixel(8, 45)), 0);
    // The middle of the bolt has to be nearly opaque; the limit of 200 out of 255 leaves some room
    // for translucent drawing.
    EXPECT_GT(qAlpha(lightning.pixel(15, 33)), 200);
}

TEST(SkinFiles, MarksAndThumbAreRoundOnTransparency)
{
    for (const QString& name : {QStringLiteral("Slider_Circle.png"), QStringLiteral("mouse/number1.png"),
                                QStringLiteral("mouse/number9.png")}) {
        SCOPED_TRACE(name.toStdString());
        const QImage image = Load(name);
        // Samples two pixels only: the top left corner must be fully transparent and the centre
        // fully opaque. For the 13 pixel thumb the centre is pixel 6, the exact middle; for a 20
        // pixel mark it is pixel 10, just past it.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    }
}

TEST(SkinFiles, EveryNameInTheCodeHasItsImage)
{
    // Image names written in the program's sources ("skins\\check_nr.png", "mouse\\number%d.png")
    // must name files of the table; a name added to the code without its image fails here.
    const QRegularExpression imageName(QStringLiteral("\\.(png|bmp)$"));
    // The first alternative takes printf forms, with or without a width, such as "%d" and "%02d";
    // the second takes "%1" when no d, u or s follows the digit.
    const QRegularExpression placeholder(QStringLiteral("%[0-9]*[dus]|%[0-9]"));
    // A printf number placeholder stands for digits; "%s" and QString's "%1" for any text.
    auto toPattern = [&](const QString& name) {
        QString pattern;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(name)) {
            const bool number = m.captured().endsWith(u'd') || m.captured().endsWith(u'u');
            pattern += QRegularExpression::escape(name.mid(from, m.capturedStart() - from)) +
                       (number ? QStringLiteral("[0-9]+") : QStringLiteral(".+"));
            from = m.capturedEnd();
        }
        // Adds what follows the last placeholder, or the whole name if there was none. The anchors
        // make the pattern cover the full name, so "nr.png" does not pass because of
        // "check_nr.png".
        return QRegularExpression(u'^' + pattern + QRegularExpression::escape(name.mid(from)) + u'$');
    };
    const QSet<QString> table = AllNames();
    int names = 0;
    for (const char* folder : {"settings", "device", "platform", "skin", "dialogs", "macro", "firmware", "app"}) {
        QDirIterator it(QStringLiteral(QUELLIX_SOURCE_DIR "/") + QString::fromLatin1(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            for (QString name : StringLiterals(QString::fromUtf8(file.readAll()))) {
                if (!imageName.match(name).hasMatch() || name.startsWith(QStringLiteral(":/"))) {
                    continue; // not an image, or a Qt resource (checked with the resources)
                }
                // The literals keep their escapes, so a path separator appears here as two
                // backslashes. Both become one slash, as in the table's names.
                name.replace(QStringLiteral("\\\\"), QStringLiteral("/"));
                // Cuts everything up to and including the skins folder, whose name and slash are
                // six characters: "skins/mouse/number%d.png" becomes "mouse/number%d.png". A name
                // without that folder is taken as it is.
                const qsizetype skins = name.lastIndexOf(QStringLiteral("skins/"));
                if (skins >= 0) {
                    name = name.mid(skins + 6);
                }
                // Both extensions are four characters long. The removals work on this copy, so the
                // name itself keeps its placeholders for the pattern: "%s.png" leaves an empty
                // stem and is skipped, "number%d.png" leaves "number" and is checked.
                QString stem = name.left(name.size() - 4);
                if (stem.remove(placeholder).remove(u'/').isEmpty()) {
                    continue; // only an extension or a placeholder: no name to check
                }
                const QRegularExpression re = toPattern(name);
                bool found = false;
                for (const QString& known : table) {
                    // One match is enough, since a placeholder name stands for a whole set; gaps
                    // inside a set are left to the test of the numbered sets.
                    found = found || re.match(known).hasMatch();
                }
                EXPECT_TRUE(found) << it.filePath().toStdString() << ": no skin image for \"" << name.toStdString()
                                   << "\"";
                ++names;
            }
        }
    }
    // Puts the number of names checked into gtest's report file.
    RecordProperty("names", names);
}

TEST(SkinFiles, DialogFramesKeepTheirTitleBandClear)
{
    // Every dialog draws its title from 24 units in to 30 short of the right edge, in the band's
    // rows 1 to 22: the art has nothing there but the band's own vertical gradient. Left of it is
    // the frame's mark; the message box lays its warning sign over that.
    const QStringList frames = {"Frame_common.bmp",        "Frame_launch.bmp",      "Frame_DPI.bmp",
                                "Frame_DPI_Sync.bmp",      "Frame_pairing.bmp",     "Frame_warning.bmp",
                                "Frame_Macro_Manager.bmp", "Frame_progress_nr.bmp", "Frame_progress_ov.bmp"};
    for (const QString& frame : frames) {
        for (double scale : {1.0, 1.5, 2.0}) {
            const QString name = scale == 1.0 ? frame : VersionName(frame, scale);
            SCOPED_TRACE(name.toStdString());
            const QImage image = Load(name);
            ASSERT_FALSE(image.isNull());
            // Gets the design width back from the scaled file. Rounding undoes the earlier
            // truncation: 429 units at 1.5 make 643 pixels, 643 / 1.5 is 428.67, and that rounds
            // to 429 again.
            const int width = int(std::lround(image.width() / scale));
            // Rounding up at the top and truncating at the bottom leaves out pixel rows that lie
            // partly outside the band. At 1.5 this checks rows 2 to 33; row 1 would still contain
            // part of design row 0.
            for (int y = int(std::ceil(1 * scale)); y < int(23 * scale); ++y) {
                // The reference is taken anew for each row, so a vertical gradient passes while
                // any change along a row shows up.
                const QRgb ground = image.pixel(int(24 * scale), y);
                // Starts at 5 units, well left of the reference column. For a frame 429 units wide
                // at scale 1.0 it covers columns 5 to 398.
                for (int x = int(5 * scale); x < int((width - 30) * scale); ++x) {
                    const QRgb c = image.pixel(x, y);
                    // Adds up the differences of the three channels: 2 in each gives 6 and passes,
                    // 7 in one channel alone fails. The assertion ends the test at the first bad
                    // pixel instead of reporting thousands.
                    ASSERT_LE(std::abs(qRed(c) - qRed(ground)) + std::abs(qGreen(c) - qGreen(ground)) +
                                  std::abs(qBlue(c) - qBlue(ground)),
                              6)
                        << "art in the title band at " << x << "," << y;
                }
            }
        }
    }
}
