#pragma once

#include <QString>

/// A text that is typed over the template positions of a picture such as "99/99/9999". It always has the
/// picture's length and literals; nothing ever shifts.
class MaskedText {
public:
    /// `selected` characters from `caret` on are selected. The first edit blanks them.
    MaskedText(QString picture, const QString& text, int caret, int selected = 0);

    /// A character that its position cannot take is dropped, but any separator ends a group that has been
    /// begun, so "5/8/25" is a date.
    void Type(QChar character);
    void Backspace();
    void Delete();

    const QString& Text() const { return text_; }
    int Caret() const { return caret_; }

private:
    bool IsOpen(int position) const;
    /// The picture's length when there is none.
    int NextOpen(int position) const;
    void Blank(int position);
    /// False when nothing was selected.
    bool BlankSelection();

    QString picture_, text_;
    int caret_, selected_;
};
