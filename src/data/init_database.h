#pragma once

#include "data/structure_check.h"

/// What InitDatabase needs of the window that it opens once it has found work.
class ChangeWindow : public ChangeView {
public:
    virtual QObject* BoxOwner() = 0;
    virtual void ShowFolder(const QString& text) = 0;
    /// The check has ended: the user may close the window.
    virtual void Finish() = 0;
};

/// The structure check of the start. Several computers may run it on one data folder: each holds the marker
/// table "INITDB.PRS" open while it works, and the last one deletes it.
class InitDatabase : public StructureCheck {
public:
    /// Puts a window on screen, which outlives the check and is not the checker's to delete.
    using WindowOpener = std::function<ChangeWindow*()>;

    /// Without an opener the check tells its steps on the program's info line.
    explicit InitDatabase(QObject* owner, WindowOpener open_window = {});

    /// Returns only when every table is as its definition says.
    bool CheckDB();

    /// The change window once there is one, and until then the owner.
    QObject* Window() { return window_ ? window_->BoxOwner() : owner_; }
    /// Shows the step in progress.
    QString InfoText(const QString& text);
    /// Lists a change.
    QString Info2(const QString& text);

protected:
    ChangeView& View() override;
    QObject* BoxOwner() override { return Window(); }
    void ShowTable(const QString& text) override { InfoText(text); }
    bool OpenOldTable(const InitDBTable& table, const QString& dir) override;

private:
    void Update(const QString& dir);
    void HoldMarker(const QString& dir);
    void DeleteMarker(const QString& dir);

    QObject* owner_;
    WindowOpener open_window_;
    ChangeWindow* window_ = nullptr;
};
