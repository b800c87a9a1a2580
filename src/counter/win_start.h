#pragma once

#include <QTimer>

#include "counter/counter_form.h"
#include "counter/note_windows.h"
#include "currency/customers.h"

class WinCustomerBoard;
class WinKursBoard;

/// What the program does around the counter: its start, its main menu and its end.
class CounterShell {
public:
    virtual ~CounterShell() = default;

    /// The window is on screen and no table is open yet. Ends with WinStart::BeginWork.
    virtual void PostShowDialog() = 0;
    virtual void ButtonMenu() = 0;
    /// Sees every command of the window's RunMenuCommand.
    virtual void MenuCommand(int id) = 0;
    /// False keeps the window open.
    virtual bool QueryClose() = 0;
    /// The window is closing, and its timers have stopped.
    virtual void Close() = 0;
};

/// The main window: the exchange counter. It shows one transaction at a time, a new one or a saved one that
/// has been reopened. It can be made before any table is open.
class WinStart : public CounterForm {
public:
    explicit WinStart(QWidget* owner = nullptr);
    ~WinStart() override;

    /// Set before Show, and outlives the window's closing. Without one the window is a bare counter.
    CounterShell* shell = nullptr;

    /// Fills the primary screen.
    void Show() override;
    /// After the first login: the user, the first pair, a new transaction, and the idle count.
    void BeginWork();

    // After a change made elsewhere

    /// From the current record of the users table. Without `login` the time of the login stays.
    void RefreshUserLogin(bool login = true);
    void RefreshKonfigurasi();
    void RefreshMataUang();
    /// Takes the rights from the current record of the users table.
    void LoadSecLevel();

    // Entry

    /// Drops what the window holds, and releases its locks. The totals and the change stay in view.
    void ButtonNew();
    /// Chooses the currency received (dari, from), and the one paid (ke, to).
    void ButtonMUDari();
    void ButtonMUKe();
    /// From 1 to 6.
    void ButtonShortcut(int number);
    /// Adds the line that has been keyed.
    void ButtonMasukList();
    /// Deletes the current line, and all lines.
    void ButtonHapus();
    void ButtonHapusSemua();
    /// The customer.
    void ButtonPelanggan();
    /// Enters the note.
    void ButtonIsiCatatan();
    void FieldCatatan(const QString& note);
    void SetFocusControl();

    // Saved transactions

    /// Saves, after a question.
    void ButtonSimpan();
    void ButtonPrev();
    void ButtonNext();
    /// Reopens the current record of M_TRANSA.
    void ButtonEdit();
    /// Cancels the reopened transaction, with a reason.
    void ButtonBatal();

    // The transaction date (tanggal). Each tests the right and holds the idle board off by itself.

    void Menu_SetTanggal();
    void Menu_ResetTanggal();

    // The idle board

    /// Lets the board open again, after a full wait.
    void ResetTimerStartBoard();
    /// One second has passed. Only a counter in front, with no sale on it and no command running, is idle.
    void CountIdleSecond();
    /// True while the board must not open.
    bool lNoStartBoard = false;
    int wSistemIdle = 0;

    /// Something is on the counter that leaving it would lose or leave locked: a line, an amount, a customer
    /// or a note not yet saved, or a reopened sale.
    bool SaleInProgress() const;

    /// Holds the idle board off for the length of a command.
    class [[nodiscard]] Busy {
    public:
        explicit Busy(WinStart& window) : window_(window) { window_.lNoStartBoard = true; }
        ~Busy() { window_.ResetTimerStartBoard(); }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        WinStart& window_;
    };

    bool CheckKeyEvent(const QKeyEvent& key) override;
    bool DispatchAccelerator(int id) override;
    bool ExecBeforeDispatch(const QEvent& event) override;
    void MenuCommand(int id, Control* source) override;

    /// The reopened transaction's record in M_TRANSA; 0 while a new one is being entered.
    int liEditRecord = 0;
    BASPelanggan oBASPelanggan;
    QString cCatatan;
    WinStartCatatan oWinStartCatatan{this};
    /// The board on the second monitor, if there is one. The window keeps its texts up to date.
    QPointer<WinKursBoard> oWinKursBoard;
    QPointer<WinCustomerBoard> oWinCustomerBoard;

protected:
    void PostShowDialog() override;
    bool QueryClose() override;
    void Close() override;
    bool PBMoveRecordPre() override;
    void RefreshData() override;

private:
    void BindCommands();
    /// Does nothing while another command is running: long work handles events, with tables closed or on
    /// the move, and a key or a click must start nothing among those. Holds the idle board off meanwhile.
    void RunAlone(const std::function<void()>& command);
    bool KeysMustWait() const;
    /// False where the user would not wait for another computer's latch on the currencies.
    bool AssignShortcuts();
    void PickCurrency(PBMataUang& button);
    void AssignPelanggan();
    void ShowTime();
    void Browse(RecordButton direction);
    void ShowDateOnBoards();
    bool RunKey(const QKeyEvent& key);
    bool RunLetter(QChar letter);
    bool TypeAhead(const QKeyEvent& key);
    void ButtonSimpanEx();
    bool TakePayment(const Totals& totals);

    QString cUserLogin, cUserLoginTime;
    QTimer clock_timer_, idle_timer_;
    bool in_command_ = false;
};
