#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "foundation/boxes.h"

struct Box {
    enum Kind { Error, Info, Warning, Question };

    Kind kind;
    QObject* owner = nullptr;
    QString caption;
    QString text;
    BoxButtons buttons = BoxButtons::Ok;
    Reply preset = Reply::Ok;
};

struct FileRequest {
    enum Kind { Open, Save, Folder };

    Kind kind;
    QObject* owner = nullptr;
    QString caption;
    QString proposal = {}; ///< a name, a folder or both
    QString filter = {};   ///< "Archives (*.zip);;All files (*)"
};

/// A small modeless window that tells how a long wait is going. It is on screen while the object lives.
class ProgressNote {
public:
    virtual ~ProgressNote() = default;
    virtual void SetText(const QString&) {}
};

/// All that code without windows asks of the person at the screen; replaced through Seam<UserInterface>.
/// This base has no screen: it prints boxes to the standard error and declines every question.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    /// Returns once the box is answered.
    virtual Reply Show(const Box& box);
    /// Shows an error report that ends in the offer of a screen picture, and saves one on Yes.
    virtual void ShowErrorReport(const Box& box) { Show(box); }
    /// Empty when cancelled.
    virtual QString AskPath(const FileRequest&) { return {}; }
    /// Never null.
    virtual std::unique_ptr<ProgressNote> ShowProgress(QObject* owner);

    virtual bool SetClipboardText(const QString&) { return false; }
    /// Nothing when the clipboard holds no text.
    virtual std::optional<QString> ClipboardText() { return {}; }

    /// Returns whether the pointer was the waiting one before.
    virtual bool SetWaitPointer(bool) { return false; }

    /// Lets at least this time pass while windows and timers keep working.
    virtual void Wait(std::chrono::milliseconds duration);
};

UserInterface& TheUser();

/// Shows the wait pointer while it lives.
class [[nodiscard]] WaitPointer {
public:
    WaitPointer() : was_waiting_(TheUser().SetWaitPointer(true)) {}
    ~WaitPointer() { TheUser().SetWaitPointer(was_waiting_); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    bool was_waiting_;
};

/// Handles the events that are waiting, as long work should now and then. Any window's code may run.
void PumpEvents();
/// The pause between retries. Any window's code may run meanwhile; Delay(0) runs none.
void Delay(int milliseconds);
/// How many Delays and PumpEvents run now, one within another: a window's code may run in each.
int PumpsRunning();
