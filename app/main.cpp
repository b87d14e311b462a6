// quellix: the configuration program of the mouse. One copy runs per user; a second start asks
// it to show itself and ends.
#include "app/QuellixApp.h"
#include "platform/Wnd.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PreparePlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quellix"));
    QApplication::setDesktopFileName(QStringLiteral("quellix"));
    // The window hides into the notification area; closing a message box then must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    return theApp.Run();
}
