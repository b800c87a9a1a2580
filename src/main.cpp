#include <QApplication>

#include "counter/app.h"

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    Start();
}
