#pragma once

#include "ui/framework/window.h"

/// A modeless window for working on records. Without an owner it has a status bar with the date, the time
/// and the free disk space.
class DataWindow : public Window {
    Q_OBJECT

public:
    DataWindow(QWidget* owner, const WindowSpec& spec);

    /// Shows a window that has an owner, and in any case brings it to the front.
    void ShowForce();
    virtual void EndWindow() { End(); }
    void ButtonTutup() override { EndWindow(); }
    /// Without a system menu Escape goes to the owner's close button.
    void EscExit() override;
    bool CheckKeyEvent(const QKeyEvent& key) override;
    /// As StatusBarInfoText, without the leading blank.
    void ShowInfo(const QString& text);

    /// Escape closes this window even when it has no system menu.
    bool lEscExitDirect = false;

protected:
    virtual void ClearObjectReference() {}
    void Close() override;
    /// Only two of the spare items are served here.
    void SysCommand(int id) override;

    /// What the Insert key runs: the window's ButtonTambah ("add") or else its BrowserTambah.
    std::function<void()> insertCommand;
};
