#include "counter/transaction_grids.h"

#include "currency/conversion.h"
#include "foundation/boxes.h"
#include "ui/framework/window.h"

namespace {

constexpr int kCounterPoints = 14, kCounterRowHeight = 40;
constexpr int kDisplayPoints = 38, kDisplayRowHeight = 100;

std::vector<gui::DataColumn> LineColumns() {
    return {
        {"MU_DARI", Tr("DARI", "FROM"), 80, Qt::AlignCenter},
        {"MU_DARI_N", Tr("DARI-NILAI", "FROM-VALUE"), 150, Qt::AlignRight, kAmountPicture},
        {"KURS", Tr("KURS", "RATE"), 140, Qt::AlignRight, kRatePicture},
        {"MU_KE", Tr("KE", "TO"), 80, Qt::AlignCenter},
        {"MU_KE_N", Tr("KE-NILAI", "TO-VALUE"), 150, Qt::AlignRight, kAmountPicture},
        {"CATATAN", " ", {}, Qt::AlignLeft},
    };
}

std::vector<gui::DataColumn> TotalColumns(int code_width, int amount_width, bool selectable) {
    return {
        {"MU_C", Tr("MU", "CUR"), code_width, Qt::AlignCenter, {}, selectable},
        {"MU_NILAI", "TOTAL", amount_width, Qt::AlignRight, kAmountPicture, selectable},
    };
}

} // namespace

void TransactionGrid::SetUpGrid(gui::GridServer& server, const std::vector<gui::DataColumn>& columns,
                                int font_points, int row_height) {
    ColumnAlignment(gui::kAlignByType);
    CaptionAlignment(Qt::AlignCenter);
    Font(gui::Font{"Tahoma", font_points});
    CaptionHeight(0);
    RowHeight(row_height);
    Grid = BGrid();
    GridInEmptyArea = true;
    EnableInactiveSelection();
    SetContextMenu();
    KeyCommands = {{Qt::Key_Down, [this] { return BrowserCekNextRecord(); }},
                   {Qt::Key_Up, [this] { return BrowserCekPrevRecord(); }}};
    Use(server, columns);
}

bool TransactionGrid::BrowserCekNextRecord() {
    return CurrentRow() != LastRecNo();
}

bool TransactionGrid::BrowserCekPrevRecord() {
    if (CurrentRow() != 1) {
        return true;
    }
    focusPreviousChild();
    return false;
}

BTransaksi::BTransaksi(QWidget* parent) : TransactionGrid(parent) {
    SetUpGrid(oBTransaksi, LineColumns(), kCounterPoints, kCounterRowHeight);
    OpenColumn(AddColumn(gui::AutoNumberColumn("AUTONO", "No.", 70)), 1);
    Background({190, 222, 222});
    SetContextMenu(std::make_unique<BrowserHapusMenu1>());
    OnHapus = [this] { DeleteOrRestore(); };
    ColorConditions.push_back({.holds = [](const gui::ServerRow& line) { return line["HAPUS"].AsLogic(); },
                               .foreground = Qt::yellow,
                               .background = Qt::red,
                               .selectedForeground = Qt::yellow,
                               .selectedBackground = Qt::black});
    KeyCommands.push_back({Qt::Key_Delete, [this] {
                               BrowserHapus();
                               return false;
                           }});
}

void BTransaksi::CalcTotal() {
    if (!oBTotalTerima || !oBTotalBayar) {
        return;
    }
    const Totals totals = ::CalcTotal(oBTransaksi.Lines());
    oBTotalTerima->Assign(totals.terima);
    oBTotalBayar->Assign(totals.bayar);
}

void BTransaksi::DeleteOrRestore() {
    if (oBTransaksi.Eof()) {
        return;
    }
    const bool confirmed =
        oBTransaksi.FieldGet("HAPUS").AsLogic()
            ? BoxAsk(Owner(), "Restore?", Tr("Restore record tersebut ?", "Restore this record ?"))
            : BoxAsk(Owner(), Tr("Hapus?", "Delete?"), Tr("Hapus record tersebut ?", "Delete this record ?"));
    if (confirmed) {
        oBTransaksi.ToggleRemoval();
        CalcTotal();
    }
}

void BTransaksi::BrowserHapusSemua() {
    if (BoxAsk(Owner(), Tr("Hapus Semua?", "Delete All?"),
               Tr("Hapus semua record ?", "Delete all record ?"))) {
        oBTransaksi.RemoveAll();
        CalcTotal();
    }
}

BTransaksiTotal::BTransaksiTotal(QWidget* parent, const QColor& background) : TransactionGrid(parent) {
    SetUpGrid(oBTransaksiTotal, TotalColumns(80, 150, true), kCounterPoints, kCounterRowHeight);
    Background(background);
}

void BTransaksiTotal2::InitServer(BASTransaksiTotal& totals) {
    oBTransaksiTotal = &totals;
    SetUpGrid(totals, TotalColumns(150, 400, false), kDisplayPoints, kDisplayRowHeight);
    SetFromRegistry();
}
