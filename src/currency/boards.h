#pragma once

#include "ui/controls/fixed_text.h"
#include "ui/framework/dialog_window.h"

class QScreen;

/// A black window for a whole screen, headed by the office's name and the transaction date. Its controls keep
/// their proportions, and the fonts of its labels grow with it.
class Board : public DialogWindow {
public:
    FixedText& oDCNamaPerusahaan;
    FixedText& oDCInfoTanggal;

protected:
    /// The size for which the controls are placed, in dialog units.
    static constexpr int kWidth = 680, kHeight = 470;

    Board(QWidget* owner, const QString& name, gui::FormStyle style);

    /// The name and the date, from the settings.
    void ShowOffice();
    void AddRateTable();
    void resizeEvent(QResizeEvent* event) override;
    void PostInit() override;

private:
    struct Designed {
        Control* control;
        QRect place;
        QFont font;
    };

    void ScaleControls();

    std::vector<Designed> designed_;
};

/// A board on the second monitor. It never takes the keys, and only the program can close it.
class MonitorBoard : public Board {
public:
    /// Fills that screen, and returns at once.
    void ShowOn(QScreen& screen);

    /// The main window, which gets the focus back should the board ever be given it.
    QPointer<QWidget> oWinStart;
    /// Set before EndDialog.
    bool lForcedClose = false;

protected:
    MonitorBoard(QWidget* owner, const QString& name);

    bool QueryClose() override { return lForcedClose; }
    void Activate() override;
};

/// The rates on the second monitor.
class WinKursBoard : public MonitorBoard {
public:
    explicit WinKursBoard(QWidget* owner);
};

/// The rates over the idle main window, until a key or the mouse is used. The key goes on to the window under
/// it, the mouse does nothing else. While it is open it is the before-dispatch window, and afterwards there
/// is none.
class WinStartBoard : public Board {
public:
    explicit WinStartBoard(QWidget* owner);

    bool CheckKeyEvent(const QKeyEvent& key) override;
    bool ExecBeforeDispatch(const QEvent& event) override;

protected:
    void PostInit() override;
    void Close() override;

private:
    bool may_end_ = false;
};
