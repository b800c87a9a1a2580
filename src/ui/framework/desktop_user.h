#pragma once

#include "foundation/user_interface.h"
#include "platform/system/seam.h"

/// The real screen. While one lives, the boxes, file dialogs, clipboard and wait pointer of all the code
/// without windows are Qt's.
class DesktopUser final : public UserInterface {
public:
    DesktopUser();
    ~DesktopUser() override;

    Reply Show(const Box& box) override;
    void ShowErrorReport(const Box& box) override;
    QString AskPath(const FileRequest& request) override;
    std::unique_ptr<ProgressNote> ShowProgress(QObject* owner) override;
    bool SetClipboardText(const QString& text) override;
    std::optional<QString> ClipboardText() override;
    bool SetWaitPointer(bool waiting) override;

private:
    bool waiting_ = false;
    /// Where a file was last chosen: a dialog that is proposed a bare name opens there.
    QString last_folder_;
    Seam<UserInterface> seam_{*this};
};
