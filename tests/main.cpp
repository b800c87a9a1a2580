#include <gmock/gmock.h>
#include <QTemporaryDir>

#include "support/offscreen_fonts.h"

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using Application = QApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

int main(int argc, char** argv) {
    // Windows open on no display, unless VU_TEST_PLATFORM=xcb asks to watch them.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("VU_TEST_PLATFORM", "offscreen").toUtf8());
    UseSystemFontsOffscreen();
    // Not even a test without a Sandbox may touch the developer's own settings.
    static const QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toUtf8());
    // What the program tells with no screen goes to the error output, which Qt on Windows leaves for a
    // debugger.
    qputenv("QT_FORCE_STDERR_LOGGING", "1");
    testing::InitGoogleMock(&argc, argv);
    Application application(argc, argv);
    return RUN_ALL_TESTS();
}
