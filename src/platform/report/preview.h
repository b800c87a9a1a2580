#pragma once

#include <QWidget>

#include "platform/report/job.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QToolBar;

namespace report {

class PageView;

struct PreviewOptions {
    bool groupTree = false;       ///< the list of groups shows from the start
    bool groupTreeButton = false; ///< the user can show and hide it
    bool printButton = true, exportButton = true, setupButton = true, refreshButton = true,
         closeButton = true;

    /// How the program shows a failure, and how it exports: with its own boxes and file dialog.
    std::function<void(QWidget* owner, const Failure& failure)> showFailure;
    std::function<void(QWidget* owner, Job& job, const Content& content)> exportTo;
    /// Asked each time the print button is pressed.
    std::function<bool()> mayPrint = [] { return true; };
};

/// A report on the screen, with paging, zoom, search, print and export. It keeps its own job and content,
/// so it prints what it shows even after the tables have changed. It may stand inside another window.
class Preview : public QWidget {
    Q_OBJECT

public:
    Preview(QWidget* parent, Job job, Content content, PreviewOptions options);

    /// Opens one as a maximised, modeless window in front, which deletes itself when it is closed. It
    /// belongs to `owner`, because a modal window lets only its own windows take input.
    static Preview* Open(QWidget* owner, Job job, Content content, PreviewOptions options);

    PageView& View() const { return *view_; }

    /// Their keys go on working while the tools are hidden.
    void ShowTools(bool shown);

    /// Asks for the printer and the copies first.
    void Print();
    void Export();
    void PageSetup();
    /// Reads the tables again.
    void Refresh();

private:
    QString Say(const QString& indonesian, const QString& english) const;
    QAction* AddCommand(const QString& name, const QString& caption, const QKeySequence& key,
                        std::function<void()> command);
    void AddOutputCommands();
    void AddGroupSwitch();
    void AddPaging();
    void AddZoom();
    void AddSearch();
    void Search();
    void ShowPages();
    void ShowPlace();

    Job job_;
    Content content_;
    PreviewOptions options_;
    QToolBar* tools_;
    PageView* view_;
    QListWidget* groups_;
    QSpinBox* page_;
    QComboBox* zoom_;
    QLineEdit* search_;
    QLabel* notice_;
};

} // namespace report
