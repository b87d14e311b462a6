// The yardstick of the start-up benchmark: a bare Qt window of the main window's size at the scale
// the program would pick on this screen, filled once. It marks its first paint as the program does
// (the file named by QUELLIX_FIRST_PAINT_MARK) and runs until it is ended.

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(0x20, 0x20, 0x20));
        if (!m_painted) {
            m_painted = true;
            if (const QString mark = qEnvironmentVariable("QUELLIX_FIRST_PAINT_MARK"); !mark.isEmpty()) {
                QFile(mark).open(QIODevice::WriteOnly);
            }
        }
    }

private:
    bool m_painted = false;
};

/// The program's rule: 2.0 above 2400 x 1600, 1.5 above 1800 x 1200, else 1.0.
double ScaleFor(QSize area)
{
    if (area.width() > 2400 && area.height() > 1600) {
        return 2.0;
    }
    if (area.width() > 1800 && area.height() > 1200) {
        return 1.5;
    }
    return 1.0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const double scale = ScaleFor(area.size());
    BareWindow window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(int(1127 * scale), int(740 * scale));
    window.move(area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2);
    window.show();
    return QApplication::exec();
}
