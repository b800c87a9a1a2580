#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "data/duplicate_check.h"

/// What ShowMessage returns when no message named a control.
inline const QString kErrorFound = "ERRORFOUND";

/// What the collectors of a form's complaints share. One lives for one check of one form.
class ErrorCollector : public MessageCollector {
public:
    bool AddMessage(const QString& text, bool failed, QObject* control = nullptr) final;
    bool ErrorFound() const { return !messages_.isEmpty(); }
    /// Puts the messages on the clipboard, shows them and gives the focus to the first control that one of
    /// them named. Returns that control's name, or kErrorFound; the form may go on only if it is empty.
    QString ShowMessage();

protected:
    virtual void Added(const QString& /*text*/) {}
    /// The messages as one text.
    virtual QString Text() const { return messages_.join("\r\n"); }
    /// Returns when the user has read them.
    virtual void Present(const QString& text) = 0;
    /// There is nothing to show.
    virtual void Dismiss() {}

private:
    QStringList messages_;
    QPointer<QWidget> oFirstErrorOn;
};

/// Shows the complaints in one box.
///
///     ErrorMess errors(this);
///     errors.AddMessage("Name is empty !", name.isEmpty(), &oDCName);
///     if (!errors.ShowMessage().isEmpty()) return;
class ErrorMess : public ErrorCollector {
public:
    explicit ErrorMess(QObject* owner, bool warning = false) : owner_(owner), warning_(warning) {}

    void Warning(bool warning) { warning_ = warning; }

private:
    void Present(const QString& text) override;

    QObject* owner_;
    bool warning_;
};
