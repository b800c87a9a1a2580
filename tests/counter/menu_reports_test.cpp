#include "counter/menu_reports.h"

#include <gmock/gmock.h>

#include <QAction>

#include "counter/movements.h"
#include "data/db_server.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "platform/report/preview.h"
#include "reports/work_tables.h"
#include "tests/currency/support/rated_office.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/platform/report/support/no_printers.h"
#include "tests/platform/report/support/pdf_reader.h"
#include "tests/platform/runtime/support/source_folder.h"
#include "tests/platform/system/support/workbook_reader.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/framework/dialog_window.h"

namespace {

using Command = void (*)(Window&);

const Date kFirstDay(2024, 3, 14), kSecondDay(2024, 3, 15);
const QString kBothDays = "14032024\n15032024\n\n", kFirstOnly = "14032024\n14032024\n\n";
const QString kTodayOnly = "\n\n\n", kToday = "\n\n";
const QStringList kNoData = {"No data on specific date !"};

struct Details {
    QString customer = {}, note = {}, cancelled = {};
    int changed_by = 0;
};

/// A small book whose figures are worked out by hand. SARI may see only her own records.
class MenuReportsTest : public RatedOfficeTest {
protected:
    MenuReportsTest() {
        Dir_Report_Set(SourceFolder() + "/layouts");
        Configure({{"NAMA", "Valas Sentosa"}, {"ALAMAT", "Jl. Merdeka 1"}, {"NPWP", "01.234.567.8-901.000"}});

        AddSale(sari, kFirstDay,
                {{"USD", 100, 15000, "IDR", 1500000}, {"EUR", 7, 16000, "IDR", 112000, kFirstDay}});
        AddSale(sari, kSecondDay,
                {{"IDR", 760000, 15200, "USD", 50}, {"USD", 200, 1.2821_d, "SGD", 256.42_d}},
                {.customer = "Zoë Tan", .note = "by phone"});
        AddSale(budi, kSecondDay, {{"USD", 10, 15000, "IDR", 150000}}, {.customer = "---"});
        AddSale(sari, kSecondDay, {{"USD", 999, 15000, "IDR", 14985000}}, {.cancelled = "Wrong amount"});
        AddSale(sari, kSecondDay, {{"SGD", 20, 11500, "IDR", 230000}}, {.changed_by = budi});
        AddSale(budi, kFirstDay, {{"USD", 5, 15000, "IDR", 75000}}, {.cancelled = "Forged note"});

        AddOpeningCash(sari, kFirstDay, "IDR", 9000000);
        AddOpeningCash(sari, kSecondDay, "IDR", 5000000);
        AddOpeningCash(budi, kSecondDay, "IDR", 2000000);
        AddOpeningCash(sari, kSecondDay, "SGD", 300);
        AddOpeningCash(budi, kSecondDay, "JPY", 1000);
        LogIn(budi);
        driver.Open(owner);
    }

    void AddSale(int cashier, Date day, std::initializer_list<SaleLine> lines, const Details& details = {}) {
        LogIn(cashier);
        AddRecord(kTransa, {{"ID", ++last_id_},
                            {"TANGGAL", day},
                            {"PUKUL", "09:15:00"},
                            {"PEL_NAMA", details.customer},
                            {"CATATAN", details.note},
                            {"ALS_BATAL", details.cancelled},
                            {"UBAH_OLEH", details.changed_by}});
        AddSaleLines(last_id_, lines);
    }

    static void AddOpeningCash(int cashier, Date day, const QString& currency, const Decimal& amount) {
        AddRecord(kKasAwl, {{"SECURI_ID", cashier}, {"TANGGAL", day}, {"MU", currency}, {"AWAL", amount}});
    }

    /// Runs the command, with these keys typed into its date dialog.
    void Run(Command command, const QString& keys) {
        driver.WhenOpens<DialogWindow>([&](DialogWindow&) { driver.Type(keys); });
        command(owner);
    }

    /// The text of the command's preview; empty when there is none.
    QString Page(Command command, const QString& keys) {
        Run(command, keys);
        const std::unique_ptr<report::Preview> preview(owner.findChild<report::Preview*>());
        if (!preview)
            return {};
        user.Choose(sandbox.Path("report.pdf"));
        preview->Export();
        return ReadPdf(sandbox.Path("report.pdf")).Text();
    }

    /// Runs `check` for each of the three reports over the totals, with the page that it makes alone.
    void ForEachCashReport(
        const std::function<void(Command, const QString& keys, const QString& whole)>& check) {
        const std::pair<Command, QString> cases[] = {{Menu_CetakTotal, kBothDays},
                                                     {Menu_CetakLaporanKas, kToday},
                                                     {Menu_CetakLaporanKasPerUser, kToday}};
        for (const auto& [command, keys] : cases) {
            SCOPED_TRACE(keys);
            const QString whole = Page(command, keys);
            ASSERT_NE(whole, "");
            check(command, keys, whole);
        }
    }

    /// What stands between the column captions, of which `last` is the last, and the page's foot.
    static QString Body(const QString& page, const QString& last) {
        return page.section(last + '\n', 1).section("\nPrinted ", 0, 0);
    }

    QString Workbook() {
        user.Choose(sandbox.Path("day.xlsx"));
        Run(Menu_ExportRincian, kToday);
        return ReadWithOpenpyxl(sandbox.Path("day.xlsx")).join('\n');
    }

    NoPrinters machine;
    WindowDriver driver;
    DialogWindow owner{nullptr, {"Owner", 100, 100, "Owner"}};
    const int sari = AddUser("SARI", '0' + kAllRights.mid(1)), budi = AddUser("BUDI");

private:
    int last_id_ = 0;
};

TEST_F(MenuReportsTest, TheDetailListsThePeriodsLiveLinesAndAddsThemUpByCurrency) {
    EXPECT_EQ(Page(Menu_CetakRincian, kBothDays), R"(Valas Sentosa Transaction Detail
Jl. Merdeka 1 Period 14/03/2024 - 15/03/2024
Tax No. 01.234.567.8-901.000
No. Date Time User Customer Note Received Rate Paid
1 14/03/2024 09:15:00 SARI 100,00 USD 15.000,0000 1.500.000,00 IDR
2 15/03/2024 09:15:00 SARI Zoë Tan by phone 760.000,00 IDR 15.200,0000 50,00 USD
2 15/03/2024 09:15:00 SARI Zoë Tan by phone 200,00 USD 1,2821 256,42 SGD
3 15/03/2024 09:15:00 BUDI 10,00 USD 15.000,0000 150.000,00 IDR
5 15/03/2024 09:15:00 SARI 20,00 SGD 11.500,0000 230.000,00 IDR
Totals per Currency
Currency Received Paid
IDR 760.000,00 1.880.000,00
SGD 20,00 256,42
USD 310,00 50,00
Printed 15/03/2024 10:30:00 Page 1 of 1)");

    EXPECT_EQ(Body(Page(Menu_CetakRincian, kFirstOnly), "Rate Paid"),
              R"(1 14/03/2024 09:15:00 SARI 100,00 USD 15.000,0000 1.500.000,00 IDR
Totals per Currency
Currency Received Paid
IDR 0,00 1.500.000,00
USD 100,00 0,00)");

    LogIn(sari);
    EXPECT_EQ(Body(Page(Menu_CetakRincian, kTodayOnly), "Rate Paid"),
              R"(2 15/03/2024 09:15:00 SARI Zoë Tan by phone 760.000,00 IDR 15.200,0000 50,00 USD
2 15/03/2024 09:15:00 SARI Zoë Tan by phone 200,00 USD 1,2821 256,42 SGD
Totals per Currency
Currency Received Paid
IDR 760.000,00 0,00
SGD 0,00 256,42
USD 200,00 50,00)");
}

TEST_F(MenuReportsTest, ALongDetailHeadsEveryPageAndLosesNoLine) {
    constexpr int kSales = 90;
    for (int sale = 0; sale < kSales; ++sale)
        AddSale(budi, kFirstDay, {{"EUR", 1, 16000, "IDR", 16000}},
                {.note = sale % 7 ? "" : "a note that is too long for one line of its column"});
    const QString text = Page(Menu_CetakRincian, kFirstOnly);
    EXPECT_EQ(text.count("1,00 EUR"), kSales);
    EXPECT_EQ(text.count("Note Received Rate Paid"), 4);
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Currency Received Paid\nEUR 90,00 0,00\n"));
    EXPECT_TRUE(text.contains("Page 1 of 4") && text.endsWith("Page 4 of 4"));
}

TEST_F(MenuReportsTest, AnOpenCashReportCannotBeRefreshedWithALaterRunsFigures) {
    Run(Menu_CetakLaporanKas, kToday);
    const std::unique_ptr<report::Preview> preview(owner.findChild<report::Preview*>());
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->findChild<QAction*>("Print"));
    EXPECT_FALSE(preview->findChild<QAction*>("Refresh"));
}

TEST_F(MenuReportsTest, TheCancelledDetailGivesTheReasons) {
    const QString his = "6 14/03/2024 09:15:00 BUDI Forged note 5,00 USD 15.000,0000 75.000,00 IDR";
    const QString hers = "4 15/03/2024 09:15:00 SARI Wrong amount 999,00 USD 15.000,0000 14.985.000,00 IDR";
    const auto listed = [&](const QString& period) {
        return Body(Page(Menu_CetakRincianBatal, period), "Rate Paid");
    };
    EXPECT_EQ(listed(kBothDays), his + '\n' + hers);
    EXPECT_EQ(listed(kTodayOnly), hers);

    LogIn(sari);
    EXPECT_EQ(listed(kBothDays), hers);
    EXPECT_EQ(listed(kFirstOnly), "There are no canceled transactions in this period.");
    AddSale(sari, kSecondDay, {{"USD", 1, 1, "IDR", 1}}, {.cancelled = "By another", .changed_by = budi});
    EXPECT_EQ(listed(kBothDays), hers);
}

TEST_F(MenuReportsTest, TheTotalsGoByDayAndCurrency) {
    EXPECT_EQ(Body(Page(Menu_CetakTotal, "01032024\n31032024\n\n"), "Net"),
              R"(14/03/2024 IDR 0,00 1.500.000,00 -1.500.000,00
14/03/2024 USD 100,00 0,00 100,00
15/03/2024 IDR 760.000,00 380.000,00 380.000,00
15/03/2024 SGD 20,00 256,42 -236,42
15/03/2024 USD 210,00 50,00 160,00
Total of the Period
IDR 760.000,00 1.880.000,00 -1.120.000,00
SGD 20,00 256,42 -236,42
USD 310,00 50,00 260,00)");

    LogIn(sari);
    EXPECT_EQ(Body(Page(Menu_CetakTotal, kTodayOnly), "Net"), R"(15/03/2024 IDR 760.000,00 0,00 760.000,00
15/03/2024 SGD 0,00 256,42 -256,42
15/03/2024 USD 200,00 50,00 150,00)");
}

TEST_F(MenuReportsTest, TheCashReportIsTheActiveUsersOwn) {
    EXPECT_EQ(Page(Menu_CetakLaporanKas, kToday), R"(Valas Sentosa Cash Flow
Jl. Merdeka 1 Date 15/03/2024
Tax No. 01.234.567.8-901.000
User: BUDI (Mr BUDI)
Currency Opening In Out Closing
IDR 2.000.000,00 0,00 150.000,00 1.850.000,00
JPY 1.000,00 0,00 0,00 1.000,00
USD 0,00 10,00 0,00 10,00
Printed 15/03/2024 10:30:00 Page 1 of 1)");

    // Without the sale that BUDI has changed.
    LogIn(sari);
    EXPECT_EQ(Body(Page(Menu_CetakLaporanKas, kToday), "Closing"),
              R"(IDR 5.000.000,00 760.000,00 0,00 5.760.000,00
SGD 300,00 0,00 256,42 43,58
USD 0,00 200,00 50,00 150,00)");

    AddOpeningCash(sari, kSecondDay + 1, "EUR", 40);
    EXPECT_EQ(Body(Page(Menu_CetakLaporanKas, "16032024\n\n"), "Closing"), "EUR 40,00 0,00 0,00 40,00");
}

TEST_F(MenuReportsTest, TheCashReportPerUserGoesByNameEvenOfAUserSinceDeleted) {
    {
        const DBServer users(PathOf(kSecuri));
        VOSetOrder(users, "ID");
        ASSERT_TRUE(VOSeek(users, sari));
        Must(users->LockRecord());
        VOFieldPut(users, "TGL_HAPUS", kSecondDay);
        Must(users->Delete());
    }
    EXPECT_EQ(Body(Page(Menu_CetakLaporanKasPerUser, kToday), "Closing"), R"(BUDI (Mr BUDI)
IDR 2.000.000,00 0,00 150.000,00 1.850.000,00
JPY 1.000,00 0,00 0,00 1.000,00
USD 0,00 10,00 0,00 10,00
SARI (Mr SARI)
IDR 5.000.000,00 760.000,00 230.000,00 5.530.000,00
SGD 300,00 20,00 256,42 63,58
USD 0,00 200,00 50,00 150,00
All Users
IDR 7.000.000,00 760.000,00 380.000,00 7.380.000,00
JPY 1.000,00 0,00 0,00 1.000,00
SGD 300,00 20,00 256,42 63,58
USD 0,00 210,00 50,00 160,00)");
    EXPECT_TRUE(table::HidesDeleted());
}

TEST_F(MenuReportsTest, TheExportHasARowForEachMovement) {
    EXPECT_EQ(Workbook(), R"('Valas Sentosa'|'Transaction Detail'
'Jl. Merdeka 1'|'Date 15/03/2024'
'Tax No. 01.234.567.8-901.000'
'No.'|'Date'|'Time'|'Note'|'Type'|'Currency'|'Amount'|'Rate (IDR)'
2|2024-03-15|'09:15:00'|'by phone'|'Sell'|'USD'|50|15200
2|2024-03-15|'09:15:00'|'by phone'|'Buy'|'USD'|200|15000
2|2024-03-15|'09:15:00'|'by phone'|'Sell'|'SGD'|256.42|11699.5554
3|2024-03-15|'09:15:00'||'Buy'|'USD'|10|15000
5|2024-03-15|'09:15:00'||'Buy'|'SGD'|20|11500

'Foreign Currency'|'Opening'|'Bought'|'Sold'|'Closing'
'JPY'|1000|0|0|1000
'SGD'|300|20|256.42|63.58
'USD'|0|210|50|160)");

    LogIn(sari);
    EXPECT_EQ(Workbook().section("(IDR)'\n", 1), R"(2|2024-03-15|'09:15:00'|'by phone'|'Sell'|'USD'|50|15200
2|2024-03-15|'09:15:00'|'by phone'|'Buy'|'USD'|200|15000
2|2024-03-15|'09:15:00'|'by phone'|'Sell'|'SGD'|256.42|11699.5554

'Foreign Currency'|'Opening'|'Bought'|'Sold'|'Closing'
'SGD'|300|0|256.42|43.58
'USD'|0|200|50|150)");
    EXPECT_FALSE(user.waitPointer);
}

TEST_F(MenuReportsTest, ACrossExchangeIsValuedAsItsCurrenciesAreQuoted) {
    AddRate(AddCurrency("DIV", "Divided", false), 4, 3);
    const struct {
        SaleLine line;
        QString sold;
    } cases[] = {
        {{"JPY", 10000, 1, "USD", 68}, "'USD'|68|15000"}, // the yen's rates are for 100
        {{"USD", 70, 1, "JPY", 10000}, "'JPY'|10000|10500"},
        {{"DIV", 120000, 1, "USD", 2}, "'USD'|2|15000"},
        {{"USD", 3, 1, "DIV", 135000}, "'DIV'|135000|3"},
        {{"USD", 4, 1, "XXX", 600}, "'XXX'|600|100"}, // no longer a currency
        {{"USD", 1, 1, "KRW", 0}, "'KRW'|0|0"},
    };
    for (const auto& exchange : cases)
        AddSale(budi, kSecondDay, {exchange.line});
    const QString workbook = Workbook();
    for (const auto& exchange : cases)
        EXPECT_THAT(workbook.toStdString(),
                    testing::HasSubstr(("'Sell'|" + exchange.sold + '\n').toStdString()));
}

TEST_F(MenuReportsTest, WithNothingToReportThereIsOnlyABox) {
    AddSale(budi, kSecondDay + 1, {{"USD", 1, 1, "IDR", 1}}, {.cancelled = "The day's only one"});
    const std::pair<Command, QString> cases[] = {{Menu_CetakTotal, "16032024\n31032024\n\n"},
                                                 {Menu_CetakLaporanKas, "14032024\n\n"},
                                                 {Menu_CetakLaporanKasPerUser, "16032024\n\n"},
                                                 {Menu_ExportRincian, "13032024\n\n"}};
    for (const auto& [command, keys] : cases) {
        EXPECT_EQ(Page(command, keys), "");
        EXPECT_EQ(user.TakeTexts(), kNoData);

        driver.WhenOpens<DialogWindow>([&](DialogWindow&) { driver.Click("ButtonTutup"); });
        command(owner);
        EXPECT_EQ(user.TakeTexts(), QStringList());
    }
    EXPECT_TRUE(user.fileRequests.empty());

    // No dialog may open.
    LogIn(sari);
    Menu_CetakLaporanKasPerUser(owner);
    ForEachRecord(kTransa, [] { Must(kTransa->LockRecord()), Must(kTransa->Delete()); });
    Menu_CetakTotal(owner);
    Menu_ExportRincian(owner);
}

TEST_F(MenuReportsTest, AFigureTooWideSpoilsOnlyTheReport) {
    for (int i = 0; i < 11; ++i)
        AddSale(budi, kSecondDay, {{"USD", 99999999999_d, 1, "SGD", 1}});
    EXPECT_EQ(Page(Menu_CetakTotal, kTodayOnly), "");
    Run(Menu_ExportRincian, kToday);

    const QStringList texts = user.TakeTexts();
    EXPECT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.filter("The report cannot be made !"), texts);
    EXPECT_NE(Page(Menu_CetakTotal, kFirstOnly), "");
}

// Another computer stopped in a write keeps a table out that a report reads. No makes no report, never one
// of fewer rows or of none, with one question; once the other has let go, the same report is made whole.
TEST_F(MenuReportsTest, AReportKeptOutByAnotherComputerIsNotMadeOnNo) {
    const QString workbook = sandbox.Path("day.xlsx");
    bool chosen = false; // the workbook's path is queued for the file dialog
    const auto made = [&](Command command, const QString& keys) {
        if (command != Menu_ExportRincian)
            return Page(command, keys);
        if (!std::exchange(chosen, true))
            user.Choose(workbook);
        Run(command, keys);
        if (std::exchange(user.fileRequests, {}).empty())
            return QString();
        chosen = false;
        return ReadWithOpenpyxl(workbook).join('\n');
    };
    const struct {
        Command command;
        QString keys;
        Area table;
        bool asks_the_day = true;
    } cases[] = {
        {Menu_CetakTotal, kBothDays, kTransa, false},   {Menu_CetakTotal, kBothDays, kTranEx},
        {Menu_CetakLaporanKas, kToday, kTransa},        {Menu_CetakLaporanKas, kToday, kKasAwl},
        {Menu_CetakLaporanKasPerUser, kToday, kTranEx}, {Menu_ExportRincian, kToday, kTranEx},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.Alias() + " " + c.keys);
        const QString whole = made(c.command, c.keys);
        ASSERT_NE(whole, "");
        QString shown = "not run";
        EXPECT_THAT(RefusedWhileKeptOut(c.table,
                                        [&] {
                                            if (c.asks_the_day)
                                                shown = made(c.command, c.keys);
                                            else
                                                c.command(owner);
                                        }),
                    testing::ElementsAre(Holds("Try again? If not, this step is not done.")));
        EXPECT_EQ(shown, c.asks_the_day ? "" : "not run");
        EXPECT_EQ(made(c.command, c.keys), whole);
    }
}

// Two cash reports at once on two computers, at the end of a shift: while the other's holds the table that
// both fill, No makes none here, with one question, without ending the program and without touching the
// other's rows; Yes, once the other has let go, makes the same report whole.
TEST_F(MenuReportsTest, ACashReportElsewhereHoldingItsTableMakesNoneHereOnNo) {
    ForEachCashReport([&](Command command, const QString& keys, const QString& whole) {
        std::optional<DBServer> elsewhere(std::in_place, PathOf(kTotTra), false);
        const table::RecNo rows = RecordCount(*elsewhere);
        ASSERT_GT(rows, 0);
        user.Answer(Reply::No);
        EXPECT_EQ(Page(command, keys), "");
        EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(testing::AllOf(
                                          Begins("The file cannot be opened: "),
                                          Holds("Try again? If not, the report is not made."))));
        EXPECT_EQ(RecordCount(*elsewhere), rows);

        user.Answer(Reply::Yes);
        user.onBox = [&](const Box&) { elsewhere.reset(); };
        EXPECT_EQ(Page(command, keys), whole);
        EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Begins("The file cannot be opened: ")));
        user.onBox = {};
    });
}

// Another computer's cash report between this one's fill and its preview empties and fills again the table
// that both fill: the preview shows this computer's figures all the same.
TEST_F(MenuReportsTest, ACashReportElsewhereBetweenTheFillAndThePreviewLeavesThisOnesFigures) {
    ForEachCashReport([&](Command command, const QString& keys, const QString& whole) {
        bool filled_elsewhere = false;
        // The layout is read after the fill has let go of the table, and before the table is read.
        const HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
            if (call != HookedDisk::Call::Read || !path.endsWith(".rp3") ||
                std::exchange(filled_elsewhere, true))
                return {};
            const DBServer elsewhere(PathOf(kTotTra), false);
            Must(elsewhere->Zap());
            Must(elsewhere->Append());
            VOFieldsPut(elsewhere, {{"TANGGAL", kSecondDay}, {"MAUANG", "JPY"}, {"DEBET", 4242}});
            return elsewhere->Commit();
        });
        EXPECT_EQ(Page(command, keys), whole);
        EXPECT_TRUE(filled_elsewhere);
    });
}

// The export's movements name each currency and value a cross exchange at its rate: where another computer
// keeps the currencies or the rates out, from the start or from the first line on, No fills nothing that a
// workbook would show, with one question.
TEST_F(MenuReportsTest, MovementsKeptOutByAnotherComputerAreNotFilledOnNo) {
    const QString folder = Ret_Dir_RepDB();
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto fill = [&](const ShowTitle& show_title) {
        EXPECT_TRUE(RepDB_TransaPre(owner, folder));
        return FillMovements(nullptr, kSecondDay, show_title);
    };
    for (const Area& table : {kMaUang, kKursMa}) {
        for (const bool from_the_start : {true, false}) {
            SCOPED_TRACE(table.Alias() + (from_the_start ? " from the start" : " from the first line"));
            std::unique_ptr<sys::File> latch = from_the_start ? StoppedWritersLatch(table) : nullptr;
            user.Answer(Reply::No);
            const Filled filled = fill([&](const QString&) {
                if (!latch)
                    latch = StoppedWritersLatch(table);
            });
            latch.reset();
            EXPECT_THAT(user.TakeTexts(),
                        testing::ElementsAre(Holds("Try again? If not, this step is not done.")));
            EXPECT_EQ(filled, Filled::Failed);
            EXPECT_EQ(fill([](const QString&) {}), Filled::Something);
        }
    }
}

TEST_F(MenuReportsTest, TheCounterFindsItsTablesAsItLeftThem) {
    for (const Area& area : {kTransa, kKasAwl}) {
        VOSetOrder(area, 1);
        VOGoto(area, 3);
    }
    Must(kTransa->LockRecord());
    Page(Menu_CetakLaporanKas, kToday);
    Workbook();

    for (const Area& area : {kTransa, kKasAwl}) {
        EXPECT_EQ(area->Order(), 1);
        EXPECT_EQ(area->Record(), 3);
    }
    EXPECT_TRUE(kTransa->IsLocked(3));
    EXPECT_FALSE(kTotTra.IsOpen());
}

} // namespace
