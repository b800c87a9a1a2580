#pragma once

// The ready-made buttons: one for each command word, with its picture and, mostly, captions that no window
// can change. Where a window has a method of the same name, write the kind as `::ButtonNew`.

#include <algorithm>

#include "ui/controls/push_button.h"
#include "ui/framework/images.h"

/// A string literal as a template argument, which makes each kind one row of the tables below.
template <size_t Size>
struct Literal {
    constexpr Literal(const char (&literal)[Size]) { std::copy_n(literal, Size, text); }
    char text[Size];
};

template <Literal Picture, Literal Indonesian, Literal English = Indonesian>
struct CommandButton : PushButtonBitmap {
    explicit CommandButton(QWidget* parent) : PushButtonBitmap(parent) {
        NamedBitmaps(Picture.text);
        FixCaptions({Indonesian.text, English.text});
    }
};

using PBAdd2List1 = CommandButton<"BmpAdd2List", "&Masuk List", "&Add To List">;
using PBAssign1 = CommandButton<"BmpDocument", "&Assign">;
using PBBack1 = CommandButton<"BmpCancel", "&Kembali", "&Back">;
using PBBackup1 = CommandButton<"BmpBackup", "&Backup">;
using PBCalculate1 = CommandButton<"BmpCalculate", "&Hitung", "&Calculate">;
using PBCancel1 = CommandButton<"BmpCancel", "&Batal", "&Cancel">;
using PBClearHistory1 = CommandButton<"BmpClearHistory", "Ha&pus History", "Cle&ar History">;
using PBClose1 = CommandButton<"BmpClose", "&Tutup", "Clos&e">;
using PBContinue1 = CommandButton<"BmpProcess", "&Lanjut", "C&ontinue">;
using PBDelete1 = CommandButton<"BmpDelete", "&Hapus", "Dele&te">;
using PBDetail1 = CommandButton<"BmpDocument", "&Rincian", "&Detail">;
using PBEdit1 = CommandButton<"BmpEdit", "&Koreksi", "E&dit">;
using PBExchange1 = CommandButton<"BmpLink", "Exc&hange">;
using PBExport1 = CommandButton<"BmpAdd2List", "&Eksport", "&Export">;
using PBFind1 = CommandButton<"BmpFind", "&Cari", "&Find">;
using PBFindNext1 = CommandButton<"BmpFind", "Cari &Selanjutnya", "Find &Next">;
using PBGlobalEntry1 = CommandButton<"BmpGlobalEntry", "&Global Entry">;
using PBHistory1 = CommandButton<"BmpHistory", "Hist&ori", "Hist&ory">;
using PBImport1 = CommandButton<"BmpDocument", "&Import">;
using PBLink1 = CommandButton<"BmpLink", "&Link">;
using PBNew1 = CommandButton<"BmpNew", "T&ambah", "&New">;
using PBOk1 = CommandButton<"BmpOk", "&Ok">;
using PBPreview1 = CommandButton<"BmpPreview", "&Preview">;
using PBPrint1 = CommandButton<"BmpPrint", "&Cetak", "&Print">;
using PBPrintSetup1 = CommandButton<"BmpPrintSetup", "Cetak Set&up", "Print Set&up">;
using PBProcess1 = CommandButton<"BmpProcess", "&Proses", "Pr&ocess">;
using PBProsesDB1 = CommandButton<"BmpProcess", "Proses &Database", "Process &Databases">;
using PBRefresh1 = CommandButton<"BmpRefresh", "Re&fresh">;
using PBRepair1 = CommandButton<"BmpProcess", "&Perbaiki", "&Repair">;
using PBReport1 = CommandButton<"BmpReport", "&Laporan", "&Report">;
using PBReset1 = CommandButton<"BmpHistory", "&Reset">;
using PBResetPassword1 = CommandButton<"BmpHistory", "&Reset Password">;
using PBRestore1 = CommandButton<"BmpRestore", "&Restore">;
using PBReturn1 = CommandButton<"BmpReturn", "R&etur", "R&eturn">;
using PBSave1 = CommandButton<"BmpSave", "&Simpan", "&Save">;
using PBScan1 = CommandButton<"BmpScan", "S&can">;
using PBSelect1 = CommandButton<"BmpSelect", "&Pilih", "Se&lect">;
using PBSend1 = CommandButton<"BmpSendMail", "&Kirim", "&Send">;
using PBSendEmail1 = CommandButton<"BmpSendMail", "Kirim &Email", "Send &Mail">;
using PBStart1 = CommandButton<"BmpStart", "&Mulai", "&Start">;

/// The tool tip keeps the language in which the button was made.
template <Literal Picture, Literal IndonesianTip = "", Literal EnglishTip = "">
struct ImageButton : PushButtonBitmap2 {
    explicit ImageButton(QWidget* parent) : PushButtonBitmap2(parent) {
        NamedBitmaps(Picture.text);
        ToolTipText(Tr(IndonesianTip.text, EnglishTip.text));
    }
};

using PBAdd2List2 = ImageButton<"BmpAdd2List", "Masuk List", "Add To List">;
using PBCursorDown2 = ImageButton<"BmpCursorDown">;
using PBDelete2 = ImageButton<"BmpDelete">;
using PBEdit2 = ImageButton<"BmpEdit">;
using PBFind2 = ImageButton<"BmpFind">;
using PBFindStop2 = ImageButton<"BmpFindStop">;
using PBHapusSLE2 = ImageButton<"BmpHapusSle">;
using PBHelp2 = ImageButton<"BmpHelp">;
using PBNew2 = ImageButton<"BmpNew", "Tambah", "New">;
using PBPrintSetup2 = ImageButton<"BmpPrintSetup", "Cetak Setup", "Print Setup">;
using PBUser2 = ImageButton<"BmpUser">;
using PBZoom2 = ImageButton<"BmpZoom">;
using PBZoomIn2 = ImageButton<"BmpZoomIn">;
using PBZoomOut2 = ImageButton<"BmpZoomOut">;

/// Shows the caption that its window gives it, if any.
template <Literal Picture>
struct NavigationButton : PushButtonBitmap {
    explicit NavigationButton(QWidget* parent) : PushButtonBitmap(parent) { NamedBitmaps(Picture.text); }
};

using PBGoNext2 = NavigationButton<"BmpGoNext">;
using PBGoNextEnd2 = NavigationButton<"BmpGoNext2">;
using PBGoPrevious2 = NavigationButton<"BmpGoPrevious">;
using PBGoPreviousTop2 = NavigationButton<"BmpGoPrevious2">;

/// Without tool tips of its own it takes them from the caption.
template <Literal Picture, Literal Indonesian, Literal English, Literal IndonesianTip = "",
          Literal EnglishTip = IndonesianTip>
struct PlainButton : PushButton {
    explicit PlainButton(QWidget* parent) : PushButton(parent) {
        Image(NamedBitmap(Picture.text));
        FixToolTip({IndonesianTip.text, EnglishTip.text});
        FixCaptions({Indonesian.text, English.text});
    }
};

using ButtonClose = PlainButton<"CloseButton", "&Tutup", "Clos&e",
                                "Tutup kotak window bersangkutan...\nAlt+F4 atau ESC adalah shortkey-nya...",
                                "Close current window...\nOr press Alt+F4 or ESC...">;
using ButtonDelete = PlainButton<"DeleteButton", "&Hapus", "Dele&te", "Hapus record/list-item",
                                 "Delete current selected record/item...">;
using ButtonEdit =
    PlainButton<"EditButton", "&Koreksi", "E&dit", "Mengoreksi/mengedit/mengubah data suatu record/list-item",
                "Edit current selected record/item...">;
using ButtonNew = PlainButton<"NewButton", "T&ambah", "&New", "Mengisi data baru/list-item baru...",
                              "Record new data/item...">;
using ButtonReport =
    PlainButton<"ReportButton", "&Laporan", "&Reports", "Mencetak laporan...", "Print reports...">;
using ButtonDetail = PlainButton<"RincianButton", "&Rincian Per Item", "&Detail Per Item">;
using ButtonAutoTemplate = PlainButton<"AutoButton", "Te&mplate", "Te&mplate">;
using ButtonFind =
    PlainButton<"FindButton", "&Cari", "&Find", "Mencari secara wildseek...", "Search wildseek...">;
using ButtonGroup = PlainButton<"GroupButton", "Kelo&mpok", "&Group", "Mengisi daftar/list kelompok",
                                "Record list of group...">;
using ButtonDuplicate =
    PlainButton<"DuplicateButton", "D&uplikat", "D&uplicate", "Duplikat Record", "Duplicate Record">;
using ButtonSaldoAwal = PlainButton<"HargaButton", "Saldo Awal", "Beginning",
                                    "Memasukkan Saldo Awal Perkiraan", "Enter Beginning Balance of Accounts">;
using ButtonHelp = PlainButton<"HelpButton", "Bantuan (F1)", "Help (F1)", "Bantuan...", "Show help...">;
using ButtonReset = PlainButton<"SatuanButton", "&Reset", "&Reset", "Reset data...">;
using ButtonPrint = PlainButton<"PrintButton", "&Cetak", "&Print", "Mencetak...", "Print...">;
using ButtonPrintSetup = PlainButton<"PrintSetupButton", "Cetak Set&up", "Print Set&up",
                                     "Mengeset ukuran kertas, margin dan memilih printer...",
                                     "Set paper size, margin and choose printer...">;
using ButtonInfo = PlainButton<"RincianButton", "Inf&o", "Inf&o">;
using ButtonCopyLastMonth =
    PlainButton<"DuplicateButton", "Copy Gajian Bulan Sebelumnya", "Copy Previous Month Salary Record",
                "Copy data gajian bulan sebelumnya", "Copy from previous month salary record">;

/// Its tool tip names the password that a reset gives.
struct ButtonResetPassword : PlainButton<"ResetPasswordButton", "&Reset Password", "&Reset Password"> {
    explicit ButtonResetPassword(QWidget* parent);
};
