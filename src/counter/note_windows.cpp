#include "counter/note_windows.h"

#include "data/tables.h"
#include "platform/runtime/text.h"
#include "ui/controls/group_box.h"
#include "ui/controls/push_button.h"

namespace {

constexpr gui::Font kTextFont = gui::Bold("Microsoft Sans Serif", 18), kButtonFont = gui::Bold("Tahoma", 10);

const Bilingual kRemarks{"Catatan", "Remarks"}, kSave{"SIMPAN", "SAVE"};

} // namespace

TextQuestion::TextQuestion(QWidget* owner, const Design& design) : DialogWindow(owner, design.window) {
    const bool colored = design.frame.isValid();
    if (colored) {
        QPalette colors = palette();
        colors.setColor(QPalette::Window, Qt::black);
        setPalette(colors);
    }
    Add<GroupBox>({"GroupBox1",
                   {4, 4, 410, 62},
                   " " + design.window.caption.Text() + " : ",
                   {kTextFont, colored ? QColor(Qt::white) : QColor(), design.frame}});
    field_ = &Add<SingleLineEdit>({design.field, {12, 32, 394, 26}, {}, {kTextFont}});
    field_->Value("");
    Add<PushButtonBitmap>(
        {design.button, {4, 71, 205, 30}, design.confirm, {kButtonFont, {}, {255, 255, 128}}},
        &TextQuestion::ButtonSimpan);
    Add<PushButtonBitmap>(
        {"ButtonTutup", {209, 71, 205, 30}, {"TUTUP", "CLOSE"}, {kButtonFont, {}, {255, 128, 128}}},
        &TextQuestion::ButtonTutup);
}

void TextQuestion::ButtonSimpan() {
    answer_ = RTrim(field_->CurrentText());
    EndDialog(1);
}

WinAlasanBatal::WinAlasanBatal(QWidget* owner)
    : TextQuestion(owner, {{"WinAlasanBatal", 418, 105, {"Alasan Batal", "Cancel Reason"}},
                           "Alasan",
                           "ButtonSimpan",
                           kSave,
                           Qt::red}) {}

WinStartCatatanE::WinStartCatatanE(QWidget* owner)
    : TextQuestion(owner, {{"WinStartCatatanE", 418, 106, kRemarks},
                           "Catatan",
                           "ButtonMasukList",
                           {"MASUK LIST", "ADD TO LIST"}}) {
    oDCCatatan.TextLimit(InitDB_Transa().GetFieldLen("CATATAN"));
}

WinCatatan::WinCatatan(QWidget* owner)
    : TextQuestion(owner, {{"WinCatatan", 418, 105, kRemarks}, "Catatan", "ButtonSimpan", kSave, Qt::blue}) {}

// It lies inside its owner: a window of its own would take the focus from a cashier who is typing.
WinStartCatatan::WinStartCatatan(QWidget* owner)
    : UnclosedW(owner, {"WinStartCatatan", 267, 20, kRemarks, gui::kChild}),
      oDCCatatan(Add<FixedText>(
          {"Catatan", {5, 2, 259, 13}, "...", {gui::Bold("Tahoma", 10), Qt::blue, Qt::white}})) {
    setPalette(QPalette(Qt::white, Qt::white));
    setAutoFillBackground(true);
    hide();
}

void WinStartCatatan::ShowNote(const QString& note) {
    if (note.isEmpty()) {
        hide();
        return;
    }
    oDCCatatan.Caption(note);
    Show();
    raise();
}
