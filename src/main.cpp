#include <QApplication>

#include "counter/app.h"

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    Start();
    // Spelt out: as a window program on Windows, this is not main itself but what Qt's WinMain calls.
    return 0;
}
