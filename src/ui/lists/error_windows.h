#pragma once

#include "ui/controls/command_buttons.h"
#include "ui/controls/multi_line_edit.h"
#include "ui/dialogs/error_mess.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/list_view.h"

/// A window that collects a form's complaints, for when they may be too many for a box.
class ErrorWindow : public DialogWindow, public ErrorCollector {
protected:
    ErrorWindow(QWidget* owner, const QString& name, int width, bool warning);

    static constexpr gui::Place kMessagesPlace{2, 2, 392, 192};
    PBClose1& AddCloseButton();

private:
    void Present(const QString&) override { Show(); }
    void Dismiss() override { EndDialog(); }
};

/// One row for each message.
class ErrorMessage : public ErrorWindow {
public:
    explicit ErrorMessage(QWidget* owner, bool warning = false);

    bool AddErrorMessage(const QString& text, bool failed, QObject* control = nullptr) {
        return AddMessage(text, failed, control);
    }
    QString ShowErrorMessage() { return ShowMessage(); }

    ListView& oDCListView1 = Add<ListView>({"ListView1", kMessagesPlace});
    PBClose1& oCCButtonTutup = AddCloseButton();

private:
    void Added(const QString& text) override;
    QString Text() const override;

    int image_;
};

/// One paragraph for each message.
class ErrorMessMLE : public ErrorWindow {
public:
    explicit ErrorMessMLE(QWidget* owner, bool warning = false);

    MultiLineEdit& oDCMLEError = Add<MultiLineEdit>({"MLEError", kMessagesPlace});
    PBClose1& oCCButtonTutup = AddCloseButton();

private:
    void Added(const QString& text) override;
    QString Text() const override { return oDCMLEError.TextValue(); }
};
