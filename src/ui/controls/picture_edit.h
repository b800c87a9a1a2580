#pragma once

#include <QLineEdit>

#include "ui/controls/edit.h"

class MaskedText;

inline constexpr char kDatePicture[] = "99/99/9999";

/// What a table says of the field that an edit shows.
struct FieldSpecification {
    Value::Type type = Value::Type::Text;
    int length = 0, decimals = 0;
    QString picture = {}; ///< empty: the plain one for the type and length
};

/// A line edit that holds a number, date or text and shows it through a picture. The value is what is on
/// screen: it follows each key, and a number is rounded to its picture. A number is also the caption, so
/// the font shrinks before a digit is hidden. Typing, pasting and input methods all pass Dispatch or Insert;
/// drops are refused. Windows use SingleLineEdit.
class PictureEdit : public ControlOf<QLineEdit>, public Edit {
public:
    explicit PictureEdit(QWidget* parent);

    /// See Transform. Under a picture, a date or text is typed over its template positions.
    QString Picture() const { return picture_; }
    void Picture(const QString& picture);
    void SLEPicture(const QString& picture) { Picture(picture); }
    /// For a text without a picture; 0 is no limit.
    int TextLimit() const { return text_limit_; }
    void TextLimit(int limit);
    void UpperCase(bool upper_case);
    /// Hides the characters, which then cannot be copied either.
    void Password(bool password) { setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal); }
    /// Sets the picture of a number or date. A text gets neither picture nor limit from it.
    void FieldSpec(const FieldSpecification& field);

    /// Replaces a value that is the number 0.
    void ValidateZero(const ::Value& replacement);
    /// True unless the value is a text with more than the picture's literals and, with `blank_is_empty`,
    /// without any blank. Ends the program when there is no picture.
    bool EmptyValuePicture(bool blank_is_empty = false);

protected:
    /// The value without the rules of an assignment.
    const ::Value& Held() const { return value_; }
    void Hold(const ::Value& value);
    /// Shows what has been typed in its proper form; a day that does not exist becomes the empty date.
    void UpdateValue();

    /// Offered each key that the window has left over; true uses it up. An override calls its base.
    virtual bool Dispatch(const QKeyEvent& key);
    /// Asked for each character of a text or date, however it arrives.
    virtual bool Accepts(QChar character);
    virtual void Copy();
    virtual void Cut();
    virtual void Paste(const QString& text) { Insert(text); }

    ::Value ReadValue() const override { return value_; }
    void WriteValue(const ::Value& value) override { Hold(value); }
    void MakeReadOnly(bool read_only) override;
    CaptionRoom RoomForCaption() const override;

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// Lays each number on show out again with the separators in force. The values stay, so nobody hears of
    /// an edit.
    static void ShowNewSeparators();
    /// The positions that a date or text is typed over; empty when it is edited freely.
    QString Mask() const;
    void TakeText(const QString& text);
    void Insert(const QString& text);
    void Erase(bool backward);
    void EditMasked(const std::function<void(MaskedText&)>& edit);
    void PasteClipboard();

    ::Value value_;
    QString picture_;
    QString shown_; ///< the text that value_ stands for
    int text_limit_ = 0;
    bool upper_case_ = false;
};
