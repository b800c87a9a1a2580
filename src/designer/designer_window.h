#pragma once

#include <QMainWindow>
#include <QTimer>

#include "designer/draft.h"

class ParameterForm;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;

namespace report {
class PageView;
}

/// A layout's text between the fields it may name and its pages. The pages follow the text once typing
/// pauses; while the text has a mistake they stay as they were, and its line is marked.
class DesignerWindow : public QMainWindow {
public:
    explicit DesignerWindow(const DesignCommand& command);

    /// False after a box.
    bool Save();
    void Refresh();

protected:
    /// Asks what is to become of unsaved changes.
    void closeEvent(QCloseEvent* event) override;

private:
    void Arrange();
    void AddCommands();
    void ListFields();
    void ShowOutcome(const Status& outcome);
    void GoToMistake();

    Draft draft_;
    QTreeWidget* fields_;
    ParameterForm* parameters_;
    QPlainTextEdit* text_;
    QLabel* outcome_;
    report::PageView* pages_;
    QTimer pause_;
};
