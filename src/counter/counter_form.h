#pragma once

#include <array>

#include "counter/pair_buttons.h"
#include "counter/transaction_grids.h"
#include "currency/conversion_fields.h"
#include "currency/jpeg_show.h"
#include "ui/controls/group_box.h"
#include "ui/controls/styled_texts.h"
#include "ui/framework/dialog_window.h"

/// The controls of the main window, in tab order, and how they are linked. WinStart gives them their
/// commands.
class CounterForm : public DialogWindow {
protected:
    explicit CounterForm(QWidget* owner);

    /// The three lines that describe the transaction share one background, which tells its state.
    void ShowInfo(Date date, const QString& state, const QColor& background);

    static constexpr QColor oBrushNormal{0, 0, 64}, oBrushEdit{154, 133, 31}, oBrushBatal{128, 0, 0};

private:
    static constexpr QColor kGreen{128, 255, 128}, kRed{255, 128, 128}, kCyan{128, 255, 255};
    static constexpr gui::Resize kCorner = gui::kRight | gui::kBottom, kColumn = gui::kScaled | gui::kHeight;

    static gui::Look Text(int points, const QColor& background = Qt::black, const QColor& color = Qt::white) {
        return {gui::Bold("Tahoma", points), color, background, Qt::AlignCenter};
    }
    static gui::Look Face(int points, const QColor& color) {
        return {gui::Bold("Tahoma", points), {}, color};
    }
    static gui::Look Symbol() { return {gui::Bold("Wingdings", 20), {}, kGreen}; }
    static gui::Look Amount() { return {gui::Bold("Tahoma", 12), {}, {}, Qt::AlignRight}; }
    std::array<PBShortcutMU*, 6> AddShortcuts();

public:
    // clang-format off
    BitmapJpegSlideShow& oDCAnimation = Add<BitmapJpegSlideShow>(
        {"Animation", {2, 2, 408, 42}, {}, {.background = Qt::black}, gui::kWidth});
    BitmapJpegShow& oDCAnimation2 = Add<BitmapJpegShow>(
        {"Animation2", {74, 396, 195, 37}, {}, {.background = Qt::black}, gui::kWidth | gui::kBottom});
    GroupBox& oDCGroupBox1 = Add<GroupBox>(
        {"GroupBox1", {413, 68, 264, 7}, {}, {}, gui::kRight});

    // The transaction's date, its time (pukul) and its state
    FixedText& oDCInfoTanggal = Add<FixedText>(
        {"InfoTanggal", {85, 169, 189, 25}, "...", Text(12, oBrushNormal)});
    FixedText& oDCInfoPukul = Add<FixedText>(
        {"InfoPukul", {274, 169, 80, 25}, "...", Text(12, oBrushNormal)});
    FixedText& oDCInfoLain = Add<FixedText>(
        {"InfoLain", {354, 169, 323, 25}, "...", Text(12, oBrushNormal), gui::kWidth});

    // The company's (perusahaan) name and address
    FixedTextSetFont2& oDCNamaPerusahaan = Add<FixedTextSetFont2>(
        {"NamaPerusahaan", {2, 44, 408, 29}, "NAMA PERUSAHAAN", Text(24), gui::kWidth});
    FixedTextSetFont2& oDCAlamatPerusahaan = Add<FixedTextSetFont2>(
        {"AlamatPerusahaan", {2, 73, 408, 62}, "ALAMAT PERUSAHAAN", Text(24), gui::kWidth});

    FixedText& oDCTextKurs = Add<FixedText>(
        {"TextKurs", {504, 78, 82, 32}, {"KURS", "RATE"}, Text(10, {64, 0, 128}), gui::kRight});
    FixedText& oDCTextTerima = Add<FixedText>(
        {"TextTerima", {2, 194, 131, 25}, {"CUST: BAYAR", "CUST: PAID"}, Text(12), gui::kScaled});
    FixedText& oDCTextTransaksi = Add<FixedText>(
        {"TextTransaksi", {133, 194, 413, 25}, {"T R A N S A K S I   (F11)", "T R A N S A C T I O N   (F11)"},
         Text(12), gui::kScaled});
    FixedText& oDCTextBayar = Add<FixedText>(
        {"TextBayar", {546, 194, 131, 25}, {"KITA: BAYAR", "WE: PAID"}, Text(12), gui::kScaled});
    /// The change.
    FixedTextSetFont2& oDCKembali = Add<FixedTextSetFont2>(
        {"Kembali", {2, 359, 675, 37}, "...", Text(24, Qt::black, Qt::green), gui::kWidth | gui::kBottom});

    PushButtonBitmap& oCCButtonPelanggan = Add<PushButtonBitmap>(
        {"ButtonPelanggan", {2, 137, 408, 32}, "...", Face(16, {255, 128, 0}), gui::kWidth});
    const std::array<PBShortcutMU*, 6> oCCButtonShortcuts = AddShortcuts();
    PBSelectMUFrom& oCCButtonMUDari = Add<PBSelectMUFrom>(
        {"ButtonMUDari", {413, 78, 91, 32}, "IDR", Face(16, kCyan), gui::kRight});
    PBSelectMUTo& oCCButtonMUKe = Add<PBSelectMUTo>(
        {"ButtonMUKe", {586, 78, 91, 32}, "SGD", Face(16, kCyan), gui::kRight});
    SLENilai& oDCNilaiDari = Add<SLENilai>({"NilaiDari", {413, 113, 91, 22}, {}, Amount(), gui::kRight});
    SLEKursNilai& oDCKurs = Add<SLEKursNilai>({"Kurs", {504, 113, 82, 22}, {}, Amount(), gui::kRight});
    SLENilai3& oDCNilaiKe = Add<SLENilai3>({"NilaiKe", {586, 113, 91, 22}, {}, Amount(), gui::kRight});
    PushButtonBitmap& oCCButtonMasukList = Add<PushButtonBitmap>(
        {"ButtonMasukList", {413, 137, 264, 32}, {"MASUK LIST  (F12)", "ADD TO LIST   (F12)"},
         Face(10, {128, 128, 255}), gui::kRight});
    PushButtonBitmap& oCCButtonBatal = Add<PushButtonBitmap>(
        {"ButtonBatal", {2, 169, 83, 25}, {"BATAL", "CANCEL"}, Face(10, {255, 83, 83})});

    // What the office receives, the lines, and what it pays
    BTotalBayar& oDCBTerima = Add<BTotalBayar>({"BTerima", {2, 219, 131, 140}, {}, {}, kColumn});
    BTransaksi& oDCBTransaksi = Add<BTransaksi>({"BTransaksi", {133, 219, 413, 140}, {}, {}, kColumn});
    BTotalTerima& oDCBBayar = Add<BTotalTerima>({"BBayar", {546, 219, 131, 140}, {}, {}, kColumn});

    PushButtonBitmap& oCCButtonMenu = Add<PushButtonBitmap>(
        {"ButtonMenu", {2, 396, 70, 37}, "MENU", Face(10, kGreen), gui::kBottom});
    PushButtonBitmap& oCCButtonPrev = Add<PushButtonBitmap>(
        {"ButtonPrev", {376, 396, 32, 37}, "\u00DF", Symbol(), kCorner,
         {"Record Sebelumnya...", "Previous Record..."}});
    PushButtonBitmap& oCCButtonNext = Add<PushButtonBitmap>(
        {"ButtonNext", {408, 396, 32, 37}, "\u00E0", Symbol(), kCorner,
         {"Record Selanjutnya...", "Next Record..."}});
    PushButtonBitmap& oCCButtonNew = Add<PushButtonBitmap>(
        {"ButtonNew", {440, 396, 32, 37}, "4", Symbol(), kCorner, {"Transaksi Baru...", "New Transaction..."}});
    PushButtonBitmap& oCCButtonHapusSemua = Add<PushButtonBitmap>(
        {"ButtonHapusSemua", {272, 396, 101, 37}, {"HAPUS SEMUA", "CLEAR ALL"}, Face(10, kRed), kCorner});
    PushButtonBitmap& oCCButtonSimpan = Add<PushButtonBitmap>(
        {"ButtonSimpan", {474, 396, 102, 37}, {"SIMPAN  (F10)", "SAVE  (F10)"}, Face(10, {255, 255, 128}),
         kCorner});
    PushButtonBitmap& oCCButtonTutup = Add<PushButtonBitmap>(
        {"ButtonTutup", {576, 396, 101, 37}, {"KELUAR", "EXIT"}, Face(10, kRed), kCorner});
    // clang-format on
};

/// The keys of the six shortcut buttons.
inline const QString kShortcutLetters = "ASDFGH";
