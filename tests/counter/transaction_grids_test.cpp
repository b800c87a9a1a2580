#include "counter/transaction_grids.h"

#include "tests/data/support/office.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/framework/dialog_window.h"

namespace {

using Amounts = std::vector<CurrencyTotal>;

const ExchangeLine kBuyDollars{"USD", 100, 15000, "IDR", 1500000, "1 USD > IDR"};
const ExchangeLine kBuySingapore{"SGD", 50, 11000, "IDR", 550000};
const ExchangeLine kSellSingapore{"IDR", 1500000, 11538.4615_d, "SGD", 130};

ExchangeLine Saved(ExchangeLine line, int record, bool marked = false) {
    line.record = record;
    line.hapus = marked;
    return line;
}

TEST(CalcTotalTest, NetsEachCurrencyInOrderOfFirstAppearance) {
    const struct {
        std::vector<ExchangeLine> lines;
        Amounts received, paid;
    } cases[] = {
        {{}, {}, {}},
        {{kBuyDollars, kSellSingapore}, {{"USD", 100}}, {{"SGD", 130}}},
        {{kBuyDollars, kBuySingapore}, {{"USD", 100}, {"SGD", 50}}, {{"IDR", 2050000}}},
        {{kSellSingapore, kBuyDollars, kBuySingapore}, {{"USD", 100}}, {{"IDR", 550000}, {"SGD", 80}}},
        {{Saved(kBuyDollars, 7, true), kBuySingapore}, {{"SGD", 50}}, {{"IDR", 550000}}},
        {{{"USD", 0.1_d, 1, "USD", 0.3_d}, {"USD", 0.2_d, 1, "EUR", 0}}, {}, {}},
    };
    for (const auto& [lines, received, paid] : cases) {
        const Totals totals = CalcTotal(lines);
        EXPECT_EQ(totals.terima, received);
        EXPECT_EQ(totals.bayar, paid);
    }
}

class CounterGrids : public DialogWindow {
public:
    CounterGrids() : DialogWindow(nullptr, {"WinGrids", 640, 330}) {
        lines.oBTotalTerima = &received.oBTransaksiTotal;
        lines.oBTotalBayar = &paid.oBTransaksiTotal;
        display.InitServer(paid.oBTransaksiTotal);
    }

    BTotalBayar& received = Add<BTotalBayar>({"BTerima", {4, 140, 200, 90}});
    BTransaksi& lines = Add<BTransaksi>({"BTransaksi", {4, 4, 630, 130}});
    BTotalTerima& paid = Add<BTotalTerima>({"BBayar", {4, 235, 200, 90}});
    BTotalTerima2& display = Add<BTotalTerima2>({"Display", {220, 140, 410, 185}});
};

class TransactionGridsTest : public OfficeTest {
protected:
    TransactionGridsTest() {
        lines.Add(kBuySingapore);
        lines.Add(Saved(kBuyDollars, 7));
        window.lines.CalcTotal();
        driver.Open(window);
        window.lines.SetFocus();
    }

    /// Of the first cell of a line.
    QColor BackgroundOf(int line) {
        return window.lines.viewport()->grab().toImage().pixelColor(73, line * 40 - 20);
    }

    WindowDriver driver;
    CounterGrids window;
    BASTransaksi& lines = window.lines.oBTransaksi;
};

TEST_F(TransactionGridsTest, BothScreensFollowTheTotalsAndKeepThemUntilTheNextSum) {
    EXPECT_EQ(window.received.CellText(2, "MU_C"), "USD");
    EXPECT_EQ(window.lines.CellText(2, "KURS"), "15.000,0000");
    lines.Zap();
    EXPECT_EQ(window.paid.CellText(1, "MU_NILAI"), "2.050.000,00");
    EXPECT_EQ(window.display.model()->rowCount(), 1);
    window.lines.CalcTotal();
    EXPECT_EQ(window.display.model()->rowCount(), 0);
}

TEST_F(TransactionGridsTest, ASavedLineIsMarkedAndRestoredAndAnUnsavedOneRemoved) {
    user.Answer(Reply::No);
    user.Answer(Reply::Yes, 3);
    driver.Press(Qt::Key_Delete);
    EXPECT_FALSE(lines.Lines().back().hapus);

    driver.Press(Qt::Key_Delete);
    EXPECT_EQ(window.paid.oBTransaksiTotal.Amounts(), (Amounts{{"IDR", 550000}}));
    EXPECT_EQ(BackgroundOf(1), QColor(190, 222, 222));
    EXPECT_EQ(BackgroundOf(2), Qt::black);
    driver.Press(Qt::Key_Up);
    EXPECT_EQ(BackgroundOf(2), Qt::red);

    driver.Press(Qt::Key_Delete);
    driver.ChooseFromMenu("BTransaksi", kBrowserHapus);
    EXPECT_EQ(lines.Lines(), std::vector{Saved(kBuyDollars, 7)});
    EXPECT_EQ(user.TakeTexts(), (QStringList{"Delete this record ?", "Delete this record ?",
                                             "Delete this record ?", "Restore this record ?"}));
}

TEST_F(TransactionGridsTest, DeletingAllLeavesOnlyTheSavedLinesMarked) {
    lines.Add(kSellSingapore);
    for (int round = 0; round < 2; ++round) {
        user.Answer(Reply::Yes);
        window.lines.BrowserHapusSemua();
        EXPECT_EQ(lines.Lines(), std::vector{Saved(kBuyDollars, 7, true)});
        EXPECT_EQ(window.received.LastRecNo(), 0);
    }
}

TEST_F(TransactionGridsTest, DownStopsAtTheLastLineAndUpLeavesFromTheFirst) {
    driver.Press(Qt::Key_Down);
    EXPECT_EQ(lines.RecNo(), 2);
    driver.Press(Qt::Key_Up);
    EXPECT_EQ(driver.Focused(), "BTransaksi");
    driver.Press(Qt::Key_Up);
    EXPECT_EQ(lines.RecNo(), 1);
    EXPECT_EQ(driver.Focused(), "BTerima");
}

TEST_F(TransactionGridsTest, TheNewestLineIsScrolledIntoSight) {
    for (int line = 0; line < 20; ++line) {
        lines.Add(kSellSingapore);
    }
    EXPECT_EQ(window.lines.MyGetRowNo(), 22);
}

} // namespace
