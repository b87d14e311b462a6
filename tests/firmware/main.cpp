/*
 * Runs the GoogleTest tests inside a QApplication, offscreen unless QT_QPA_PLATFORM is set, and
 * carries out pending deferred deletes before returning the result.
 */
#include "platform/Wnd.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    PreparePlatform();
    QApplication app(argc, argv);
    int result = RUN_ALL_TESTS();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
