#include "counter/shell.h"

#include <QApplication>
#include <QScreen>

#include "counter/daily_backup.h"
#include "counter/menu_commands.h"
#include "counter/menu_start.h"
#include "counter/start_up.h"
#include "counter/win_customer_board.h"
#include "data/db_kontro.h"
#include "data/exclusive_mode.h"
#include "data/shared_tables.h"
#include "foundation/globals.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"
#include "reports/report_output.h"
#include "ui/framework/input_filter.h"
#include "ui/framework/win_process.h"

namespace {

/// The one to the right of the primary screen, or else any other; null when there is only one.
QScreen* SecondScreen() {
    QScreen* primary = QApplication::primaryScreen();
    if (QScreen* right = QApplication::screenAt(primary->geometry().topRight() + QPoint(1, 0)))
        return right;
    QList<QScreen*> others = QApplication::screens();
    others.removeOne(primary);
    return others.value(0);
}

} // namespace

Shell::Shell(WinStart& window) : window_(window) {
    window_.shell = this;
}

Shell::~Shell() {
    window_.shell = nullptr;
}

// The start

void Shell::PostShowDialog() {
    Prepare();
    if (!OpenLogin(&window_, false))
        VOQuit();
    window_.BeginWork();
}

void Shell::Prepare() {
    const WaitPointer waiting;
    WinProcess process(&window_);
    process.Show();
    if (!SystemInitialize(process))
        VOQuit();
    window_.RefreshMataUang();
    OpenSecondMonitor();
    window_.RefreshKonfigurasi();
    process.EndDialog();
}

void Shell::OpenSecondMonitor() {
    QScreen* screen = SecondScreen();
    if (!screen || DBKontroGet().lNonExtMonitor)
        return;
    if (DBKontroGet().lKursBoardExt) {
        auto rates = std::make_unique<WinKursBoard>(nullptr);
        window_.oWinKursBoard = rates.get();
        board_ = std::move(rates);
    } else {
        auto display = std::make_unique<WinCustomerBoard>(nullptr);
        display->oDCBTerima.InitServer(window_.oDCBTerima.oBTransaksiTotal);
        display->oDCBBayar.InitServer(window_.oDCBBayar.oBTransaksiTotal);
        window_.oWinCustomerBoard = display.get();
        board_ = std::move(display);
    }
    board_->oWinStart = &window_;
    board_->ShowOn(*screen);
}

// The menu

void Shell::ButtonMenu() {
    auto* menu = new MenuStartEx(&window_, window_.liEditRecord > 0);
    // Queued, so that the menu is gone before the command opens its windows.
    QObject::connect(
        menu, &gui::Menu::Command, &window_, [&window = window_](int id) { window.RunMenuCommand(id); },
        Qt::QueuedConnection);
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->ShowAsPopup(window_.oCCButtonMenu.mapToGlobal(QPoint(0, -menu->sizeHint().height())));
}

void Shell::MenuCommand(int id) {
    RunMainMenuCommand(window_, id);
}

// The end

bool Shell::QueryClose() {
    const QString name = ApplicationNameGet();
    const QString question =
        Tr("Anda yakin untuk keluar dari %1 ?", "Are you sure want to exit %1?").arg(name);
    // Escape then Enter must not throw a sale away.
    if (!BoxAsk(&window_, name, question, window_.SaleInProgress() ? Reply::No : Reply::Yes))
        return false;
    QueryCloseEx();
    return true;
}

void Shell::QueryCloseEx() {
    InputFilter::Instance().beforeDispatchWindow = nullptr;
    if (board_) {
        board_->lForcedClose = true;
        board_->EndDialog();
    }
    window_.oWinStartCatatan.AllowClose(true);
    window_.oWinStartCatatan.EndDialog();
    CloseAllDB();
    AutoBackupIfAlone(&window_);
}

void Shell::Close() {
    CloseCheckHandle();
    PECloseEngine();
}
