// The main window's life: its set-up, its timers, and keeping it up to date.
#include "counter/win_start.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QScreen>

#include "counter/win_customer_board.h"
#include "counter/win_set_tanggal_transaksi.h"
#include "currency/look.h"
#include "currency/rate_board.h"
#include "data/db_kontro.h"
#include "data/user_accounts.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "platform/gui/key_router.h"
#include "platform/gui/status_bar.h"
#include "platform/system/clock.h"
#include "ui/framework/input_filter.h"

namespace {

constexpr std::chrono::seconds kTick{1};
constexpr int kSaveCommand = 10001;
constexpr int kUserItemWidth = 800;
const QString kUserItem = "User";

struct AccWinStart : gui::Accelerator {
    AccWinStart() { AddAccelerator(Qt::Key_F10, kSaveCommand); }
};

} // namespace

WinStart::WinStart(QWidget* owner) : CounterForm(owner) {
    BindCommands();
    Accelerator = AccWinStart();
    oBASPelanggan.Reset();

    gui::StatusBar& bar = EnableStatusBar();
    bar.AddItem(kUserItem, kUserItemWidth);
    bar.SetText(kUserItem, " ");
    bar.DisplayTime();

    clock_timer_.callOnTimeout(this, &WinStart::ShowTime);
    clock_timer_.start(kTick);
    idle_timer_.callOnTimeout(this, &WinStart::CountIdleSecond);
}

WinStart::~WinStart() = default;

void WinStart::BindCommands() {
    const auto bind = [this](Control& button, auto command) {
        button.Command([this, command] { RunAlone([&] { std::invoke(command, *this); }); });
    };
    bind(oCCButtonPelanggan, &WinStart::ButtonPelanggan);
    bind(oCCButtonMUDari, &WinStart::ButtonMUDari);
    bind(oCCButtonMUKe, &WinStart::ButtonMUKe);
    bind(oCCButtonMasukList, &WinStart::ButtonMasukList);
    bind(oCCButtonBatal, &WinStart::ButtonBatal);
    bind(oCCButtonPrev, &WinStart::ButtonPrev);
    bind(oCCButtonNext, &WinStart::ButtonNext);
    bind(oCCButtonNew, &WinStart::ButtonNew);
    bind(oCCButtonHapusSemua, &WinStart::ButtonHapusSemua);
    bind(oCCButtonSimpan, &WinStart::ButtonSimpan);
    bind(oCCButtonMenu, [](WinStart& window) {
        if (window.shell)
            window.shell->ButtonMenu();
    });
    oDCBTransaksi.OnHapus = [this] { RunAlone([this] { ButtonHapus(); }); };
    for (int number = 1; PBShortcutMU * button : oCCButtonShortcuts) {
        bind(*button, [number](WinStart& window) { window.ButtonShortcut(number); });
        ++number;
    }
    // QueryClose runs alone, however the closing was asked for.
    oCCButtonTutup.Command([this] { ButtonTutup(); });
}

void WinStart::RunAlone(const std::function<void()>& command) {
    if (in_command_)
        return;
    const QScopedValueRollback running(in_command_, true);
    const Busy busy(*this);
    command();
}

/// A command that waits for a lock would have to drop the next sale's pair and F12, and yet take its digits.
bool WinStart::KeysMustWait() const {
    const QWidget* active = QApplication::activeWindow();
    const bool in_front = !active || active == this || !active->isVisible();
    return in_command_ && in_front && QApplication::activeModalWidget() == this &&
           !QApplication::activePopupWidget();
}

// Life

void WinStart::Show() {
    if (!testAttribute(Qt::WA_Moved)) {
        // The size serves where no window manager does the maximising.
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        move(desktop.topLeft());
        SetSize(desktop.size());
        setWindowState(Qt::WindowMaximized);
    }
    const gui::KeyRouter keys_follow_dialogs([this] { return KeysMustWait(); });
    CounterForm::Show();
}

void WinStart::PostShowDialog() {
    if (shell)
        RunAlone([this] { shell->PostShowDialog(); });
    CounterForm::PostShowDialog();
}

void WinStart::BeginWork() {
    RefreshUserLogin();
    std::ignore = oDCNilaiDari.Tanggal(DBKontroGet().dAktif); // ButtonNew reads it again
    ButtonShortcut(1);
    ButtonNew();
    InputFilter::Instance().beforeDispatchWindow = this;
    idle_timer_.start(kTick);
}

void WinStart::MenuCommand(int id, Control* source) {
    CounterForm::MenuCommand(id, source);
    if (shell)
        RunAlone([&] { shell->MenuCommand(id); });
}

bool WinStart::DispatchAccelerator(int id) {
    wSistemIdle = 0;
    if (id != kSaveCommand || !oCCButtonSimpan.IsEnable())
        return false;
    oCCButtonSimpan.Click();
    return true;
}

bool WinStart::QueryClose() {
    bool closes = false;
    RunAlone([&] { closes = !shell || shell->QueryClose(); });
    return closes;
}

void WinStart::Close() {
    clock_timer_.stop();
    idle_timer_.stop();
    if (shell)
        shell->Close();
    CounterForm::Close();
}

// The clock and the idle board

void WinStart::ShowTime() {
    if (liEditRecord == 0)
        oDCInfoPukul.Caption(sys::Time());
}

void WinStart::CountIdleSecond() {
    const int limit = DBKontroGet().wKursBoard;
    // Keys typed into a dialog never reach the counter, so time spent in one is no idle time.
    const bool idle = limit > 0 && !lNoStartBoard && !in_command_ && GotFocus() &&
                      !QApplication::activePopupWidget() && !SaleInProgress();
    if (idle && ++wSistemIdle < limit)
        return;
    wSistemIdle = 0;
    if (!idle)
        return;
    const Busy busy(*this);
    WinStartBoard(this).Show();
    InputFilter::Instance().beforeDispatchWindow = this;
}

bool WinStart::SaleInProgress() const {
    return liEditRecord > 0 || oDCBTransaksi.LastRecNo() > 0 || oDCNilaiDari.Value().AsNumber() != 0 ||
           oDCNilaiKe.Value().AsNumber() != 0 || !oBASPelanggan.Name().isEmpty() || !cCatatan.isEmpty();
}

void WinStart::ResetTimerStartBoard() {
    lNoStartBoard = false;
    wSistemIdle = 0;
}

bool WinStart::ExecBeforeDispatch(const QEvent& event) {
    const QEvent::Type type = event.type();
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::Move)
        wSistemIdle = 0;
    return false;
}

// After a change made elsewhere

void WinStart::RefreshUserLogin(bool login) {
    if (const Area users = AliasSecuriGet(); users.IsOpen()) {
        UserActiveSet(users.Int("ID"));
        cUserLogin = users.Text("USER");
        if (login)
            cUserLoginTime = RetDateString(sys::Today(), kDateShort) + ", " + sys::Time();
    }
    LoadSecLevel();
    EnableStatusBar().SetText(kUserItem, " " + cUserLogin + " (" + cUserLoginTime + ")");
}

void WinStart::LoadSecLevel() {
    if (const Area users = AliasSecuriGet(); users.IsOpen())
        ActiveRightsSet(Credentials::Of(users).rights);
    IsLVColumnConfigurationSet(true);
    IsLVExport2DBFSet(true);
}

void WinStart::RefreshKonfigurasi() {
    const DBKontro& settings = DBKontroGet();
    oDCNamaPerusahaan.Caption(settings.cNama);
    oDCAlamatPerusahaan.Caption(settings.cAlamat);
    // On No the buttons, the pair and the rate shown stay.
    if (AssignShortcuts())
        std::ignore = oDCNilaiDari.RefreshRates();
    if (oWinCustomerBoard) {
        oWinCustomerBoard->oDCNamaPerusahaan.Caption(settings.cNama);
        oWinCustomerBoard->oDCAlamatPerusahaan.Caption(settings.cAlamat);
    }
}

void WinStart::RefreshMataUang() {
    // One question: the first No leaves both buttons, the pairs and the board as they were.
    if (!oCCButtonMUDari.Reload() || !oCCButtonMUKe.Reload())
        return;
    // A pair that has lost a currency would set only its other side.
    if (AssignShortcuts())
        KursBoardGet().LoadData();
}

bool WinStart::AssignShortcuts() {
    // One question: the first No leaves the rest as they were too.
    for (int i = 0; const auto& [handed_over, paid_out] : DBKontroGet().Shortcuts()) {
        if (!oCCButtonShortcuts[i++]->AssignMU(handed_over, paid_out))
            return false;
    }
    return true;
}

void WinStart::ShowDateOnBoards() {
    const QString date = DateTitle(DBKontroGet().dAktif);
    if (oWinCustomerBoard)
        oWinCustomerBoard->oDCInfoTanggal.Caption(date);
    if (oWinKursBoard)
        oWinKursBoard->oDCInfoTanggal.Caption(date);
}

// The transaction date

void WinStart::Menu_SetTanggal() {
    const Busy busy(*this);
    if (!CheckSecurity(this, ActiveRightsGet(), Right::Konfigurasi, true))
        return;
    WinSetTanggalTransaksi dialog(this);
    dialog.Show();
    if (dialog.Result() == 1) {
        KursBoardGet().LoadData();
        ButtonNew();
    }
}

void WinStart::Menu_ResetTanggal() {
    const Busy busy(*this);
    if (!CheckSecurity(this, ActiveRightsGet(), Right::Konfigurasi, true))
        return;
    DBKontroGet().dAktif = DBKontroGet().dAktifEx;
    KursBoardGet().LoadData();
    ButtonNew();
}
