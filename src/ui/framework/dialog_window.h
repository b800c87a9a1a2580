#pragma once

#include <QPixmap>

#include "ui/framework/window.h"

class Area;
class QButtonGroup;

enum class RecordButton { PBGoTop, PBGoPrevious, PBGoNext, PBGoBottom };

/// The base of nearly every window of the program.
class DialogWindow : public Window {
    Q_OBJECT

public:
    DialogWindow(QWidget* owner, const WindowSpec& spec);
    ~DialogWindow() override;

    void Show() override;
    /// Stores the result, sets the ended flag and closes the window if QueryClose agrees.
    virtual void EndDialog(int result = 0);
    /// A window inside another has also ended when that one has.
    bool DialogEnded() const override;
    void ButtonTutup() override { EndDialog(); }
    void EscExit() override;
    bool CheckKeyEvent(const QKeyEvent& key) override;

    int Result() const { return result_; }
    void Result(int result) { result_ = static_cast<qint16>(result); }

    /// True once there is a status bar, shown or not.
    bool StatusBarShow() const { return StatusBar() != nullptr; }
    /// The window grows or shrinks by the height of the bar.
    void StatusBarShow(bool show);
    /// Laid side by side behind the controls.
    void BackgroundBitmap(const QPixmap& bitmap);
    QList<QButtonGroup*> RadioGroups() const;

    /// Runs the method after the events that are waiting, unless the window has closed by then.
    void PostSendMethod(std::function<void()> method);

    /// There is no way back from this.
    void BeReadOnlyAllControls(const std::vector<const Control*>& except = {});
    /// The busy lock: freezes the editable controls, the push buttons and the close box.
    void ItemDisable();
    /// Restores exactly what ItemDisable changed.
    void ItemEnable();
    /// Puts the remembered value back into every entry field (Ctrl+F4).
    void SleLastLostFocusValue();

    /// Moves, in the given order, to the nearest record that PBMoveRecordPre accepts and calls RefreshData.
    /// Forward past the last one stays at the end of file; backward past the first stays where it was.
    /// `new_record` says that the window shows a record not saved yet, which counts as after the last.
    void PBMoveRecord(RecordButton button, const Area& area, bool new_record, const QString& order);

protected:
    /// Called once, from the event loop, after the window has appeared.
    virtual void DoAfterActive() {}
    /// Whether the current record may be shown.
    virtual bool PBMoveRecordPre() { return true; }
    /// Shows the current record.
    virtual void RefreshData() {}

    void Close() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DimOwnerButtons();
    void OwnerPBRestore();
    void RunAfterActive();

    int result_ = 0;
    QPixmap background_;
    std::vector<QPointer<QWidget>> owner_buttons_;
    std::vector<Control*> busy_locked_;
    bool busy_locked_close_ = false, navigating_ = false;
};
