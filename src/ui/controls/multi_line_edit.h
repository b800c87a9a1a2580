#pragma once

#include <QPlainTextEdit>

#include "ui/controls/edit.h"

/// A text of several lines, which end in CR LF as the tables hold them. Characters that the tables cannot
/// hold are refused.
class MultiLineEdit : public ControlOf<QPlainTextEdit>, public Edit {
public:
    explicit MultiLineEdit(QWidget* parent);

    QString TextValue() const override;
    /// Without the empty lines at either end.
    QString ValueTrim() const;
    QString TextValueTrim() const { return ValueTrim(); }
    /// How much the user can enter, each line end counting as two; 0 is no limit.
    void TextLimit(int limit) { text_limit_ = limit; }

    /// False lets Enter, Up and Down move to other controls.
    bool WantReturn = true;
    bool TrapEnterKey() const override { return !WantReturn; }
    bool TrapCursorKey() const override { return !WantReturn; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void Insert(const QString& text);

    int text_limit_ = 0;
};

/// Stands in for a label: its caption is its value.
class MLEFixedText : public MultiLineEdit {
public:
    using MultiLineEdit::Caption;
    using MultiLineEdit::MultiLineEdit;

    QString Caption() const { return TextValue(); }

protected:
    QString ShowCaption(const QString& text) override;
};
