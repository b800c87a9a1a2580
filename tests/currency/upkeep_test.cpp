#include "currency/currency_page.h"
#include "currency/opening_cash.h"
#include "currency/rate_page.h"
#include "currency/rates.h"
#include "currency/win_kas_awal.h"
#include "currency/win_mata_uang_kurs.h"
#include "data/db_server.h"
#include "data/locks.h"
#include "data/position.h"
#include "data/records.h"
#include "foundation/globals.h"
#include "platform/system/files.h"
#include "platform/table/bytes.h"
#include "tests/currency/support/rated_office.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/tab_control.h"
#include "ui/lists/b_browser.h"

using testing::ElementsAre;

namespace {

constexpr int kAUD = 11, kBND = 12, kCNY = 5;

// Reads where no other computer keeps anything out.
Rates RatesRead(int currency_id, Date date) {
    return Must(RatesOnOrAsk(currency_id, date, kStepNotDone.Text()));
}
std::vector<Rates> HistoryRead(int currency_id, Date date, int count) {
    return Must(RateHistoryOrAsk(currency_id, date, count, kStepNotDone.Text()));
}
Decimal OpeningCashRead(Date date, const QString& code) {
    return Must(OpeningCashOrAsk(date, code, kStepNotDone.Text()));
}

class UpkeepTest : public RatedOfficeTest {
protected:
    BBrowser& Grid(const QString& name) { return driver.Find<BBrowser>(name); }
    void GoTo(const QString& grid_name, const QString& code, const QString& column,
              const QString& key = "KODE") {
        BBrowser& grid = Grid(grid_name);
        for (int row = 1; row <= grid.LastRecNo(); ++row) {
            if (grid.CellText(row, key) == code)
                grid.GoToCell(row, column);
        }
    }
    void OpenCurrencies(WinMataUangKurs& window) {
        driver.Open(window);
        driver.Press(Qt::Key_Tab, Qt::ControlModifier);
    }

    WindowDriver driver;
};

TEST_F(UpkeepTest, EachPageNeedsItsRight) {
    const std::pair<const char*, QStringList> cases[] = {{"000000110000000", {"Currency", "Exchange Rate"}},
                                                         {"000000100000000", {"Currency"}},
                                                         {"000000010000000", {"Exchange Rate"}},
                                                         {"111111001111111", {}}};
    for (const auto& [rights, expected] : cases) {
        ActiveRightsSet(rights);
        WinMataUangKurs window(nullptr);
        driver.Open(window);
        QStringList captions;
        for (int tab = 0; tab < window.oDCTab.count(); ++tab)
            captions << window.oDCTab.tabText(tab);
        EXPECT_EQ(captions, expected);
        driver.Press(Qt::Key_Escape);
        EXPECT_TRUE(window.IsClosed());
    }
}

TEST_F(UpkeepTest, TheMorningsRatesAreKeyedWithoutTheMouse) {
    AddRate(kBND, 11400, 11600, today - 1);
    AddRate(kCNY, 2100, 2200, today - 1);
    WinMataUangKurs window(nullptr);
    driver.Open(window);
    driver.Type("9800.5\n9900\n11450\n\n\n\n");
    EXPECT_EQ(RatesRead(kAUD, today), Rates(9800.5_d, 9900, today));
    EXPECT_EQ(HistoryRead(kBND, today, 9),
              std::vector<Rates>({{11450, 11600, today}, {11400, 11600, today - 1}}));
    EXPECT_EQ(RatesRead(kCNY, today).date, today - 1);

    GoTo("Kurs", "USD", "KURS_JUAL");
    driver.Type("15300");
    driver.Click("ButtonTutup");
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(HistoryRead(kUSD, today, 9), std::vector<Rates>({{15000, 15300, today}}));
    VOSetOrder(kKursMa, "MAUANG_ID");
    VOSeek(kKursMa, kUSD);
    EXPECT_EQ(kKursMa.Int("UBAH_OLEH"), UserActiveGet());
    EXPECT_FALSE(HoldsLock(kKursMa));
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

TEST_F(UpkeepTest, RatesOfAnotherDateAreEnteredAndDeleted) {
    WinMataUangKurs window(nullptr);
    driver.Open(window);
    GoTo("Kurs", "USD", "KURS_BELI");
    driver.Press(Qt::Key_F5);
    driver.Type("16032024\n15050\n");
    EXPECT_EQ(RatesRead(kUSD, today + 1), Rates(15050, 15200, today + 1));
    EXPECT_EQ(RatesRead(kUSD, today).buying, 15000);

    user.Answer(Reply::Yes);
    driver.Press(Qt::Key_Delete);
    EXPECT_EQ(RatesRead(kUSD, today + 1).date, today);
    driver.Press(Qt::Key_Delete);
    EXPECT_EQ(user.LastText(), "No rates of USD were entered for 16/03/2024.");
}

TEST_F(UpkeepTest, ARefusedRateStaysInItsCell) {
    WinMataUangKurs window(nullptr);
    driver.Open(window);
    GoTo("Kurs", "USD", "KURS_BELI");
    driver.Type("0\n");
    EXPECT_EQ(user.LastText(), "The rate must be above 0 !");
    {
        DBServer elsewhere(PathOf(kKursMa));
        VOSeek(elsewhere, kUSD);
        ASSERT_TRUE(elsewhere.CheckRLock());
        driver.Type("14900\n");
        EXPECT_TRUE(user.LastText().contains("record locked by"));
        EXPECT_EQ(RatesRead(kUSD, today).buying, 15000);
    }
    driver.Type("\n");
    EXPECT_EQ(RatesRead(kUSD, today).buying, 14900);
}

TEST_F(UpkeepTest, ARateKeptOutByAnotherComputersLatchStaysInItsCellOnNo) {
    WinMataUangKurs window(nullptr);
    driver.Open(window);
    GoTo("Kurs", "USD", "KURS_BELI");
    std::unique_ptr<sys::File> latch = StoppedWritersLatch(kKursMa);
    user.Answer(Reply::No);
    driver.Type("14900\n");
    latch.reset();
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_THAT(user.LastText(), Holds("Try again? If not, nothing is saved yet."));
    EXPECT_FALSE(window.IsClosed());
    EXPECT_EQ(RatesRead(kUSD, today).buying, 15000);
    ASSERT_TRUE(Grid("Kurs").Editor());
    EXPECT_THAT(Grid("Kurs").Editor()->TextValue(), Holds("14.900"));

    user.TakeTexts();
    driver.Type("\n");
    EXPECT_EQ(RatesRead(kUSD, today).buying, 14900);
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

// Another computer stopped in a write of the rates or the currencies keeps a page's reads out. No is asked
// once, and never shows a currency without its rates or fewer currencies: the rate page shows none and
// says that it read none, the currency page keeps its rows, the history says it was not read.
TEST_F(UpkeepTest, PagesKeptOutByAnotherComputerNeverShowFewerOrNoRatesOnNo) {
    WinMataUangKurs window(nullptr);
    OpenCurrencies(window);
    const int currencies = Grid("MataUang").LastRecNo();
    driver.Press(Qt::Key_Tab, Qt::ControlModifier);
    const int with_rates = Grid("Kurs").LastRecNo();
    ASSERT_GT(with_rates, 1);
    const QString not_read = "not read, another computer is writing";
    const auto caption = [&](const char* name) { return driver.Find<FixedText>(name).Caption(); };
    DBMaUang dong;
    dong.cKode = "VND";
    dong.cNama = "Vietnam Dong";
    const std::vector<Rates> usd_rates = HistoryRead(kUSD, today, 9);
    ASSERT_FALSE(usd_rates.empty());
    bool lockable_while_asked = false;
    const struct {
        const char* name;
        Area table;
        std::function<void()> act;
        std::function<void()> check;
        QString if_not = "If not, this step is not done.";
    } cases[] = {
        {"another currency's history", kKursMa, [&] { Grid("Kurs").GoToCell(2, "KURS_BELI"); },
         [&] {
             EXPECT_EQ(Grid("Kurs").LastRecNo(), with_rates);
             EXPECT_THAT(caption("RiwayatText"), Holds(": " + not_read));
             EXPECT_EQ(Grid("Riwayat").LastRecNo(), 0);
         }},
        {"the currency page", kMaUang, [&] { driver.Press(Qt::Key_Tab, Qt::ControlModifier); },
         [&] { EXPECT_EQ(Grid("MataUang").LastRecNo(), currencies); }},
        {"a currency's name saved", kMaUang,
         [&] {
             GoTo("MataUang", "USD", "NAMA");
             driver.Type("Dollar\n");
         },
         [&] {
             EXPECT_EQ(CurrencyByID(kUSD).cNama.trimmed(), "US Dollar");
             ASSERT_TRUE(Grid("MataUang").Editor());
             EXPECT_THAT(Grid("MataUang").Editor()->TextValue(), Holds("Dollar"));
             driver.Press(Qt::Key_Escape);
         },
         "If not, nothing is saved yet."},
        {"a new currency saved", kMaUang, [&] { EXPECT_EQ(SaveCurrency(nullptr, dong), 0); },
         [&] { EXPECT_EQ(Must(Return_DBMaUangEx("VND", kStepNotDone.Text())).dwID, 0); },
         "If not, nothing is saved yet."},
        {"a currency's rates looked for to delete it", kKursMa,
         [&] {
             // While the box is up, another computer may lock the currency.
             user.onBox = [&](const Box&) {
                 DBServer other(PathOf(kMaUang));
                 VOSetOrder(other, "ID");
                 lockable_while_asked = VOSeek(other, kUSD) && Succeeded(other->LockRecord());
             };
             EXPECT_FALSE(DeleteCurrency(nullptr, kUSD));
             user.onBox = {};
         },
         [&] {
             EXPECT_TRUE(lockable_while_asked);
             EXPECT_EQ(Return_MaUang(kUSD), "USD");
             EXPECT_EQ(HistoryRead(kUSD, today, 9), usd_rates);
             EXPECT_FALSE(HoldsLock(kKursMa));
         },
         "If not, nothing is deleted."},
        {"the rate page", kKursMa, [&] { driver.Press(Qt::Key_Tab, Qt::ControlModifier); },
         [&] {
             EXPECT_EQ(Grid("Kurs").LastRecNo(), 0);
             EXPECT_EQ(caption("InfoTanggal"), "RATES " + not_read);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(RefusedWhileKeptOut(c.table, c.act), ElementsAre(Holds("Try again? " + c.if_not)));
        c.check();
    }
    driver.Press(Qt::Key_Tab, Qt::ControlModifier);
    driver.Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Grid("Kurs").LastRecNo(), with_rates);
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

// The rate page names a currency from its row, reading nothing for it; where its rows were not read, it
// reads the code of a rate typed half before asking whether to discard it.
TEST_F(UpkeepTest, TheRatePageNamesACurrencyKeptOutByAnotherComputerWithoutReadingIt) {
    WinMataUangKurs window(nullptr);
    driver.Open(window);
    GoTo("Kurs", "USD", "KURS_BELI");
    {
        const std::unique_ptr<sys::File> latch = StoppedWritersLatch(kMaUang);
        user.Answer(Reply::No, 2);
        driver.Press(Qt::Key_Delete);
    }
    EXPECT_THAT(user.TakeTexts(), ElementsAre("Delete the rates of USD on " + today.ToText() + " ?",
                                              Holds("Try again? If not, this step is not done.")));
    EXPECT_EQ(RatesRead(kUSD, today).buying, 15000);

    driver.Press(Qt::Key_Tab, Qt::ControlModifier);
    driver.Press(Qt::Key_Tab, Qt::ControlModifier);
    const int rate_page = window.oDCTab.currentIndex();
    GoTo("Kurs", "AUD", "KURS_BELI");
    driver.Type("9800\n");
    driver.Press(Qt::Key_F5);
    driver.Type("1603202"); // each key shows the rates of the date so far
    EXPECT_THAT(RefusedWhileKeptOut(kKursMa, [&] { driver.Type("4\n"); }),
                ElementsAre(Holds("Try again? If not, this step is not done.")));
    ASSERT_EQ(Grid("Kurs").LastRecNo(), 0);
    // Leaving reads the code for its question; No at the currencies' latch asks nothing more and stays.
    EXPECT_THAT(RefusedWhileKeptOut(kMaUang, [&] { driver.Press(Qt::Key_Tab, Qt::ControlModifier); }),
                ElementsAre(Holds("Try again? If not, this page stays open with the rates typed.")));
    EXPECT_EQ(window.oDCTab.currentIndex(), rate_page);
    user.Answer(Reply::No);
    driver.Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("The rates of AUD are not saved")));
    EXPECT_EQ(window.oDCTab.currentIndex(), rate_page);
    EXPECT_FALSE(window.IsClosed());
}

TEST_F(UpkeepTest, HalfAPairOfRatesIsNotDroppedUnasked) {
    WinMataUangKurs window(nullptr);
    driver.Open(window);
    driver.Type("9800\n\n\n");
    EXPECT_EQ(RatesRead(kAUD, today), Rates());
    user.Answer(Reply::No);
    driver.Press(Qt::Key_Escape);
    ASSERT_FALSE(window.IsClosed());
    driver.Type("9900\n");
    driver.Press(Qt::Key_Escape);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(RatesRead(kAUD, today), Rates(9800, 9900, today));
}

TEST_F(UpkeepTest, ACurrencyIsAddedWithAUniqueCode) {
    WinMataUangKurs window(nullptr);
    OpenCurrencies(window);
    driver.Press(Qt::Key_Insert);
    driver.Type("usd\n");
    EXPECT_EQ(user.LastText(), "The code USD already exists !");
    ASSERT_TRUE(Grid("MataUang").Editor());
    EXPECT_EQ(Grid("MataUang").Editor()->TextValue(), "USD");
    driver.Press(Qt::Key_Escape);
    driver.Type("vnd\nVietnam Dong\n0\n1000\n ");

    const DBMaUang added = Must(Return_DBMaUangEx("vnd", kStepNotDone.Text()));
    EXPECT_EQ(std::tuple(added.dwID, added.cNama.trimmed(), added.wDecimal, added.dwUnit, added.lMUKali),
              std::tuple(17, QString("Vietnam Dong"), 0, 1000, false));
    GoTo("MataUang", "VND", "KODE");
    driver.Type("x\b\n");
    EXPECT_EQ(user.LastText(), "The code cannot be empty !");
    driver.Press(Qt::Key_Escape);

    driver.Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Grid("Kurs").CellText(16, "KODE"), "VND");

    // Another computer stopped in a write of the currencies keeps the other codes out: No stores nothing,
    // never taking the code for a free one.
    DBMaUang again = added;
    again.dwID = 0;
    user.TakeTexts();
    EXPECT_THAT(RefusedWhileKeptOut(kMaUang, [&] { EXPECT_EQ(SaveCurrency(nullptr, again), 0); }),
                ElementsAre(Holds("Try again? If not, nothing is saved yet.")));
    EXPECT_EQ(RecordCount(kMaUang), 17);
}

TEST_F(UpkeepTest, ADeletedCurrencyTakesItsRatesButTheBaseStays) {
    WinMataUangKurs window(nullptr);
    OpenCurrencies(window);
    GoTo("MataUang", "IDR", "KODE");
    driver.Press(Qt::Key_Delete);
    EXPECT_EQ(user.LastText(), "The base currency cannot be deleted !");
    EXPECT_EQ(Return_MUDasar(), "IDR");

    GoTo("MataUang", "USD", "KODE");
    user.Answer(Reply::Yes, 2);
    {
        DBServer elsewhere(PathOf(kKursMa));
        VOSeek(elsewhere, kUSD);
        ASSERT_TRUE(elsewhere.CheckRLock());
        driver.Press(Qt::Key_Delete);
        EXPECT_EQ(Return_MaUang(kUSD), "USD");
    }
    driver.Press(Qt::Key_Delete);
    EXPECT_EQ(Return_MaUang(kUSD), "###");
    EXPECT_EQ(RatesRead(kUSD, today).buying, 0);
    EXPECT_EQ(RatesRead(kSGD, today).buying, 11500);
    EXPECT_EQ(Grid("MataUang").LastRecNo(), 15);
}

TEST_F(UpkeepTest, OpeningCashIsOneRecordForAUserDateAndCurrency) {
    const int other = AddUser("OTHER");
    AddRecord(kKasAwl, {{"SECURI_ID", other}, {"TANGGAL", today}, {"MU", "IDR"}, {"AWAL", 7}});
    SaveOpeningCash(nullptr, today - 1, "IDR", 8);
    for (const char* keys : {"5000000\n250.75\n9\n", "6000000\n\n0\n"}) {
        WinKasAwal window(nullptr);
        driver.Open(window);
        driver.Type(keys);
        driver.Press(Qt::Key_Escape);
    }
    EXPECT_EQ(OpeningCashRead(today, "IDR"), 6000000);
    EXPECT_EQ(OpeningCashRead(today, "AUD"), 250.75_d);
    EXPECT_EQ(OpeningCashRead(today - 1, "IDR"), 8);
    EXPECT_EQ(VOOrderKeyCount(kKasAwl, "SECURI_TGL"), 4);
    LogIn(other);
    EXPECT_EQ(OpeningCashRead(today, "IDR"), 7);
}

// Another computer stopped in a write of the users, the currencies or the opening cash keeps the window's
// rows out: No is asked once, and leaves no rows rather than some, or an amount read as none; the title says
// that they were not read. An amount saved while the opening cash is kept out stays in its cell, unwritten.
TEST_F(UpkeepTest, OpeningCashKeptOutByAnotherComputerShowsNoRowsAndSavesNothingOnNo) {
    AddUser("Budi"); // a record of the users that the login does not hold, for the latch to change
    SaveOpeningCash(nullptr, today, "SGD", 120);
    for (const Area& table : {kSecuri, kMaUang, kKasAwl}) {
        SCOPED_TRACE(table.Alias().toStdString());
        std::unique_ptr<WinKasAwal> window;
        EXPECT_THAT(RefusedWhileKeptOut(table, [&] { window = std::make_unique<WinKasAwal>(nullptr); }),
                    ElementsAre(Holds("Try again? If not, this step is not done.")));
        driver.Open(*window);
        EXPECT_EQ(window->oDCKas.LastRecNo(), 0);
        EXPECT_EQ(driver.Find<FixedText>("Judul").Caption(),
                  "OPENING CASH not read, another computer is writing");
        driver.Press(Qt::Key_Escape);
        EXPECT_TRUE(window->IsClosed());
    }

    WinKasAwal window(nullptr);
    driver.Open(window);
    EXPECT_THAT(driver.Find<FixedText>("Judul").Caption(), Holds("FRIDAY, 15 MARCH 2024"));
    Decimal stored = 120;
    for (const int typed : {7, 0}) { // a change, and a deletion
        SCOPED_TRACE(typed);
        GoTo("Kas", "SGD", "AWAL", "MU");
        EXPECT_THAT(RefusedWhileKeptOut(kKasAwl, [&] { driver.Type(QString::number(typed) + "\n"); }),
                    ElementsAre(Holds("Try again? If not, nothing is saved yet.")));
        EXPECT_EQ(OpeningCashRead(today, "SGD"), stored);
        ASSERT_TRUE(window.oDCKas.Editor());
        EXPECT_THAT(window.oDCKas.Editor()->TextValue(), Holds(QString::number(typed)));
        driver.Type("\n");
        EXPECT_EQ(OpeningCashRead(today, "SGD"), stored = typed);
    }
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

} // namespace

namespace {

TEST_F(UpkeepTest, ACurrencyWhoseDeletionIsRefusedMidwayStaysWholeWithItsRates) {
    AddRate(kUSD, 14000, 14100, today - 1);
    const std::vector<Rates> rates = HistoryRead(kUSD, today, 9);
    ASSERT_EQ(rates.size(), 2u);
    // The rates are deleted first. Once they are locked, another computer's write keeps the currency's own
    // record out.
    auto latch = Must(sys::Disk().Open(PathOf(kMaUang), {.access = sys::Access::ReadWrite}));
    HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call == HookedDisk::Call::Lock && path.compare(PathOf(kKursMa), Qt::CaseInsensitive) == 0 &&
            !latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No))
            ADD_FAILURE() << "latch not taken";
        return {};
    });
    Reopen(); // through the hooked disk
    // While the box is up, another computer whose write goes on may lock the currency and a rate.
    bool lockable_while_asked = false;
    user.onBox = [&](const Box&) {
        disk.SetHook({});
        latch.reset();
        DBServer currency(PathOf(kMaUang)), rate(PathOf(kKursMa));
        VOSetOrder(currency, "ID");
        lockable_while_asked = VOSeek(currency, kUSD) && Succeeded(currency->LockRecord()) &&
                               VOSeek(rate, kUSD) && Succeeded(rate->LockRecord());
    };
    user.Answer(Reply::No);
    EXPECT_FALSE(DeleteCurrency(nullptr, kUSD));
    user.onBox = {};
    EXPECT_TRUE(lockable_while_asked);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_THAT(user.LastText(), Holds("on alias : "));
    EXPECT_EQ(Return_MaUang(kUSD), "USD");
    EXPECT_EQ(HistoryRead(kUSD, today, 9), rates);
    EXPECT_FALSE(HoldsLock(kKursMa));

    user.TakeTexts();
    EXPECT_TRUE(DeleteCurrency(nullptr, kUSD));
    EXPECT_EQ(Return_MaUang(kUSD), "###");
    EXPECT_EQ(HistoryRead(kUSD, today, 9), std::vector<Rates>());
}

} // namespace
