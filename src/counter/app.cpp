#include "counter/app.h"

#include <QApplication>

#include "counter/shell.h"
#include "counter/splash_screen.h"
#include "data/exclusive_mode.h"
#include "data/open.h"
#include "data/table_access.h"
#include "foundation/directories.h"
#include "foundation/error_handler.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "maintenance/table_repair.h"
#include "maintenance/win_db_info.h"
#include "platform/gui/style.h"
#include "platform/network/single_instance.h"
#include "platform/runtime/picture.h"
#include "platform/system/files.h"
#include "reports/report_output.h"
#include "ui/browse/list_tool_dialogs.h"
#include "ui/dialogs/win_calculator.h"
#include "ui/framework/desktop_user.h"
#include "ui/framework/images.h"
#include "ui/framework/input_filter.h"
#include "ui/lists/key_help.h"

namespace {

/// The main window, and over it the dialog that the user is working in.
void BringToFront() {
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        return;
    QWidget* main_window = top;
    while (main_window->parentWidget())
        main_window = main_window->parentWidget();
    for (QWidget* window : {main_window, top}) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
    }
    top->activateWindow();
}

void StartEx() {
    if (StartIsOpened()) {
        // Without a word the user would not know that the start was not lost.
        const DesktopUser user;
        BoxInfo(nullptr, Tr("Sudah berjalan", "Already running"),
                Tr("Program ini sudah berjalan di desktop ini: jendelanya dibawa ke depan.",
                   "The program is already running on this desktop: its window is brought to the front."));
        return;
    }
    const sys::SingleInstance instance(Ret_Build(), BringToFront);
    const DesktopUser user;
    InstallErrorHandler();
    App().Start();
}

} // namespace

void Start() {
    ResetGlobals();
    LanguageSet(kIndonesian);
    SetUpIdentity();
    StartEx();
}

bool StartIsOpened() {
    return sys::SingleInstance::Call(Ret_Build());
}

App::App() {
    gui::InstallStyle();
    QApplication::setWindowIcon(NamedIcon("App_Icon"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallCalculator();
    InstallKeyHelp();
    InputFilter::Instance().showWorkAreas = [] { WinDBInfo().Show(); };
    InstallListTools();
}

void App::Start() {
    SetExclusive(false);
    SetTableRepair(std::bind_front(RepairAlone, nullptr));
    table::SetHideDeleted(true);
    SetSeparators({.decimal = u',', .thousands = u'.'});

    SplashScreen splash;
    splash.Show();
    PEOpenEngine();
    if (!StartInit())
        return;
    StartPreset();

    WinStart window;
    const Shell shell(window);
    window.Show();
}

bool App::StartInit() {
    if (!NeedExclusive(this, Tr("program berhenti.", "the program ends.")))
        return false;
    if (VOGetDriveType(this, Dir_Current_Get()) != sys::Volume::Remote)
        return true;
    BoxError(this, Tr("Aplikasi ini tidak boleh dijalankan langsung melalui Network,\r\n"
                      "Anda mesti menginstall aplikasi ini pada Local Drive, "
                      "dan menjalankannya dari Local Drive !",
                      "This Application cannot be run directly from Network,\r\n"
                      "You must install this application on Local Drive, and run from Local Drive !"));
    return false;
}

// Not through VOOpen, which insists: a damaged table must not keep the start from reaching the recovery.
void App::StartPreset() {
    const auto settings = table::WorkArea::Open(sys::JoinPath(Ret_Dir_DB(), TableFileName(kKontro)));
    if (!settings)
        return;
    if (const auto language = (*settings)->Get(u"BAHASA"))
        LanguageSet(language->AsInt());
}
