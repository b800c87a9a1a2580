#pragma once

#include "ui/controls/fixed_text.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/small_windows.h"

/// Asks for one line of text, which may be empty. Confirming ends with the result 1.
class TextQuestion : public DialogWindow {
protected:
    struct Design {
        WindowSpec window;
        QString field, button;
        Bilingual confirm;
        QColor frame = {}; ///< invalid: the usual colours
    };

    TextQuestion(QWidget* owner, const Design& design);

    SingleLineEdit& Field() const { return *field_; }
    /// What was confirmed, without trailing blanks.
    QString answer_;

public:
    /// Simpan: save.
    void ButtonSimpan();

private:
    SingleLineEdit* field_;
};

/// The reason (alasan) for cancelling (batal) a transaction.
class WinAlasanBatal : public TextQuestion {
public:
    explicit WinAlasanBatal(QWidget* owner);

    SingleLineEdit& oDCAlasan = Field();
    const QString& cAlasan = answer_;
};

/// Edits the note (catatan) of a transaction.
class WinStartCatatanE : public TextQuestion {
public:
    explicit WinStartCatatanE(QWidget* owner);

    SingleLineEdit& oDCCatatan = Field();
    const QString& cCatatan = answer_;
};

/// A note of any length.
class WinCatatan : public TextQuestion {
public:
    explicit WinCatatan(QWidget* owner);

    SingleLineEdit& oDCCatatan = Field();
    const QString& cCatatan = answer_;
};

/// Keeps the note in view while there is one. It never takes the keys.
class WinStartCatatan : public UnclosedW {
public:
    explicit WinStartCatatan(QWidget* owner);

    /// An empty note hides the window.
    void ShowNote(const QString& note);

    FixedText& oDCCatatan;
};
