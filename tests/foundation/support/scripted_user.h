#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "foundation/user_interface.h"
#include "platform/system/process.h"
#include "platform/system/seam.h"

/// Thrown in the place of the end of the process: EXPECT_THROW(VOQuit(), ProgramEnded). It is no
/// std::exception, so the program's own handlers let it pass.
struct ProgramEnded {};

/// Sits at the screen while it lives: records what is shown and answers from a script. It starts and ends
/// with the globals and folders fresh, the program's identity set and the language English.
class ScriptedUser : public UserInterface, public sys::Process {
public:
    ScriptedUser();
    ~ScriptedUser() override;

    /// Queues the replies to the next questions. A question beyond the script fails the test and gets No;
    /// boxes with only an OK button and the error window take nothing from it.
    void Answer(Reply reply, int times = 1);
    /// Queues the next file dialog's result. Beyond the script the dialog is cancelled.
    void Choose(const QString& path) { paths_.push_back(path); }

    /// The texts of the boxes so far, which are then forgotten.
    QStringList TakeTexts();
    /// Empty when there was no box.
    QString LastText() const { return boxes.empty() ? QString() : boxes.back().text; }

    std::vector<Box> boxes;
    std::vector<FileRequest> fileRequests;
    QStringList progressTexts;
    int openProgressNotes = 0;
    std::optional<QString> clipboard;
    bool waitPointer = false;
    QStringList releasedDrives;
    int waits = 0;
    /// Waits take no time unless this is set.
    bool realWaits = false;
    /// Run during each wait and each box: the moment for "another computer" to let go of something.
    std::function<void()> onWait;
    std::function<void(const Box&)> onBox;

    Reply Show(const Box& box) override;
    void ShowErrorReport(const Box& box) override;
    QString AskPath(const FileRequest& request) override;
    std::unique_ptr<ProgressNote> ShowProgress(QObject* owner) override;
    bool SetClipboardText(const QString& text) override;
    std::optional<QString> ClipboardText() override { return clipboard; }
    bool SetWaitPointer(bool waiting) override { return std::exchange(waitPointer, waiting); }
    void Wait(std::chrono::milliseconds duration) override;
    void Exit(int code) override;
    Status Unmount(const QString& drive) override;

private:
    void Record(const Box& box);

    std::deque<Reply> replies_;
    std::deque<QString> paths_;
    Seam<UserInterface> user_seam_{*this};
    Seam<sys::Process> process_seam_{*this};
};
