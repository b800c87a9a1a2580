#pragma once

#include "counter/win_start.h"

class MonitorBoard;

/// Makes the counter a whole program: starts it, gives it its menu and its second monitor, and ends it.
class Shell : public CounterShell {
public:
    /// The window outlives the shell.
    explicit Shell(WinStart& window);
    ~Shell() override;

    void PostShowDialog() override;
    void ButtonMenu() override;
    void MenuCommand(int id) override;
    bool QueryClose() override;
    void Close() override;

private:
    void Prepare();
    void OpenSecondMonitor();
    /// Closes the other windows and the tables, and makes the daily backup.
    void QueryCloseEx();

    WinStart& window_;
    std::unique_ptr<MonitorBoard> board_;
};
