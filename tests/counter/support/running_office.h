#pragma once

#include "admin/win_login.h"
#include "counter/shell.h"
#include "data/shared_tables.h"
#include "foundation/globals.h"
#include "tests/data/support/office.h"
#include "tests/ui/framework/support/window_driver.h"

/// The main window with its start-up, menu and exit, on an office's data folder.
class RunningOfficeTest : public OfficeTest {
protected:
    /// Queues a login at the next login window.
    void WillLogIn(const QString& name = "admin", const QString& password = "864") {
        driver.WhenOpens<WinLogin>([=, this](WinLogin&) {
            driver.Type(name + "\n" + password);
            driver.Find("ButtonOk").Click();
        });
    }

    /// Closes the office's tables and runs the start-up. Its windows need their scripts.
    void StartUp() {
        DBSharedClose();
        CloseAllDB();
        UserActiveSet(0);
        ActiveRightsSet({});
        driver.Open(window);
    }

    /// The whole start, with the administrator's login.
    void Start() {
        WillLogIn();
        StartUp();
    }

    WindowDriver driver;
    WinStart window;
    Shell shell{window};
};
