#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "maintenance/zip_job.h"
#include "ui/framework/dialog_window.h"

/// A ZipJob behind its progress window. Show returns at once, and only ButtonTutup closes it.
class WinZip : public DialogWindow, public ZipJob {
public:
    void TargetFile(const QString& path) override;
    void ButtonTutup() override;

    bool lAllowClose = false;

protected:
    /// `target_width` is the room for the archive's path, in dialog units.
    WinZip(QWidget* owner, const WindowSpec& spec, const char* heading, const QColor& color,
           int target_width);

    bool QueryClose() override { return lAllowClose; }
    void ShowProgress() override;

private:
    using Text = ControlOf<QLabel>;
    using Bar = ControlOf<QProgressBar>;

    Text& head_;
    Text& icon_;
    Text& target_;
    Text& info_;
    Text& file_name_;
    Text& sizes_;
    Bar& files_bar_;
    Bar& bytes_bar_;
};

class WinCompress : public WinZip {
public:
    explicit WinCompress(QWidget* owner);

    /// "Cancel".
    void ButtonBatal() { Cancel(); }

    ControlOf<QPushButton>& oCCButtonBatal =
        Add<ControlOf<QPushButton>>({"ButtonBatal", {272, 32, 56, 19}, "&Batal"}, &WinCompress::ButtonBatal);
};

class WinUnCompress : public WinZip {
public:
    explicit WinUnCompress(QWidget* owner);
};
