#pragma once

#include <QObject>

/// The whole run. Needs a QApplication, and returns when the main window has closed or the start is refused.
void Start();
/// Whether the program is running on this desktop already. That copy then comes to the front.
bool StartIsOpened();

/// The application: it joins the folders that cannot reach each other, and runs the main window. The keys
/// that work in every window are InputFilter's.
class App : public QObject {
public:
    App();

    void Start();
    /// Takes the program folder for this copy alone, and refuses one on the network. False after a box.
    bool StartInit();
    /// Takes the language from the settings table. Without a readable one it stays, and nothing is shown.
    void StartPreset();
};
