#include "counter/win_start.h"

#include <gmock/gmock.h>

#include "counter/win_bayar.h"
#include "counter/win_set_tanggal_transaksi.h"
#include "currency/boards.h"
#include "currency/currencies.h"
#include "currency/win_pelanggan.h"
#include "currency/win_pilih_mata_uang.h"
#include "data/db_kontro.h"
#include "data/db_server.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "platform/gui/status_bar.h"
#include "platform/system/spooler.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/platform/report/support/no_printers.h"
#include "tests/platform/report/support/pdf_reader.h"
#include "tests/platform/runtime/support/source_folder.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

using testing::HasSubstr;

struct Drawer : sys::Spooler {
    Status SendRaw(const QString& printer, const QString&, const QByteArray&) override {
        ++openings;
        return jammed ? Status(Failure{Failure::Io, printer}) : Status();
    }

    int openings = 0;
    bool jammed = false;
    Seam<sys::Spooler> seam{*this};
};

/// The key "d" sells dollars, "h" buys them.
class Till : public OfficeTest {
protected:
    Till() {
        AddRate(kUSD, 15000, 15200);
        AddRate(kUSD, 14000, 14200, Date(2024, 3, 13));
        Configure({{"PRINTER", "Till"},
                   {"TANYA_CTK", false},
                   {"SC_MU_3A", kIDR},
                   {"SC_MU_3B", kUSD},
                   {"SC_MU_6A", kUSD},
                   {"SC_MU_6B", kIDR}});
        Start(window);
    }

    void Start(WinStart& counter) {
        driver.Open(counter);
        counter.RefreshMataUang();
        counter.RefreshKonfigurasi();
        counter.BeginWork();
    }

    void AddLine(const QString& keys) {
        driver.Type(keys);
        driver.Press(Qt::Key_F12);
    }

    void Save() {
        user.Answer(Reply::Yes);
        driver.Press(Qt::Key_F10);
    }

    void Cancel(const QString& keys) {
        driver.WhenOpens<WinAlasanBatal>([&](auto&) { driver.Type(keys + "\n\n"); });
        driver.Click("ButtonBatal");
    }

    static void InstallReceipt(const QByteArray& tail = {}) {
        QDir().mkpath(Ret_Dir_Report());
        QFile layout(SourceFolder() + "/layouts/Form Transaksi.rp3"),
            copy(Ret_Dir("QZ2Rep/Form Transaksi.rp3"));
        ASSERT_TRUE(layout.open(QFile::ReadOnly) && copy.open(QFile::WriteOnly));
        copy.write(layout.readAll() + tail);
    }

    static QFileInfoList Receipts() { return QDir(Ret_Dir("Printouts")).entryInfoList(QDir::Files); }
    static int Sales() { return VOOrderKeyCount(kTransa, "ID"); }
    std::vector<ExchangeLine> Lines() const { return window.oDCBTransaksi.oBTransaksi.Lines(); }
    QString State() const { return window.oDCInfoLain.Caption(); }

    NoPrinters no_printers;
    Drawer drawer;
    WindowDriver driver;
    WinStart window;
};

const QString kNewRecord = "*** NEW RECORD ***";

TEST_F(Till, DigitsGoToTheForeignAmountAndLettersChooseThePair) {
    AddLine("h100.5");
    AddLine("D20");
    AddLine("h7\n14000");
    AddLine("");
    driver.Type("9");
    driver.Press(Qt::Key_F12, Qt::ShiftModifier);

    EXPECT_EQ(Lines(), (std::vector<ExchangeLine>{{"USD", 100.5_d, 15000, "IDR", 1'507'500},
                                                  {"IDR", 304'000, 15200, "USD", 20},
                                                  {"USD", 7, 14000, "IDR", 98'000}}));
    EXPECT_EQ(driver.Focused(), "NilaiDari");
    driver.Press(Qt::Key_F11);
    EXPECT_EQ(driver.Focused(), "BTransaksi");

    user.Answer(Reply::Yes);
    driver.Type(" ");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Till, PickerChangesTheCurrency) {
    driver.Type("h");
    driver.WhenOpens<WinPilihMataUang>([&](auto&) { driver.Type("EUR\n"); });
    driver.Press(Qt::Key_F7);
    EXPECT_EQ(window.oCCButtonMUDari.Caption(), "EUR");
    EXPECT_EQ(window.oDCKurs.Value(), Value(0));
}

TEST_F(Till, SaleOpensTheDrawerPrintsAndKeepsTotalsAndChangeInView) {
    InstallReceipt();
    AddLine("d100");
    driver.WhenOpens<WinBayar>([&](WinBayar& payment) {
        driver.Type("1500000\n\n");
        EXPECT_EQ(user.LastText(), "Invalid Amount !");
        EXPECT_EQ(payment.oDCKembali.Value(), Value(-20'000));
        EXPECT_EQ(driver.Focused(), "Bayar");
        driver.Type("2000000\n\n");
    });
    Save();

    EXPECT_EQ(Sales(), 1);
    EXPECT_EQ(drawer.openings, 1);
    ASSERT_EQ(Receipts().size(), 1);
    EXPECT_THAT(ReadPdf(Receipts()[0].filePath()).Text().toStdString(), HasSubstr("USD"));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(window.oDCBBayar.oBTransaksiTotal.Amounts(), (std::vector<CurrencyTotal>{{"USD", 100}}));
    EXPECT_THAT(window.oDCKembali.Caption().toStdString(), testing::MatchesRegex("CHANGE: 480.000.00"));
    AddLine("1");
    EXPECT_EQ(window.oDCKembali.Caption(), "...");
}

TEST_F(Till, RefusedSaveKeepsTheEntryAndWritesNothing) {
    Save();
    EXPECT_EQ(user.LastText(), "No transaction !");

    AddLine("d100");
    user.Answer(Reply::No);
    driver.Press(Qt::Key_F10);
    driver.WhenOpens<WinBayar>([&](auto&) { driver.Press(Qt::Key_Escape); });
    Save();
    ActiveRightsSet(kNoRights);
    driver.Press(Qt::Key_F10);
    EXPECT_THAT(user.LastText().toStdString(), HasSubstr("not authorized"));

    EXPECT_EQ(RecordCount(kTransa), 0);
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(Till, F10TwiceSavesOnceAndNothingElseStartsMeanwhile) {
    AddLine("h100");
    user.onBox = [&](const Box&) {
        driver.Press(Qt::Key_F10);
        driver.Click("ButtonNew");
        EXPECT_FALSE(window.RequestClose());
    };
    Save();
    user.onBox = {};
    Save();

    EXPECT_EQ(user.TakeTexts(),
              QStringList({"Save this transaction ?", "Save this transaction ?", "No transaction !"}));
    EXPECT_EQ(Sales(), 1);
}

// The Delete key and the list's menu delete a line as a command of the counter: never inside another one, and
// with the idle board held off while they ask.
TEST_F(Till, DeletingALineIsACommandOfTheCounter) {
    AddLine("h100");
    bool asked = false;
    user.onBox = [&](const Box&) {
        if (std::exchange(asked, true))
            return;
        driver.Press(Qt::Key_Delete);
        driver.ChooseFromMenu("BTransaksi", kBrowserHapus);
    };
    Save();
    EXPECT_EQ(user.TakeTexts(), QStringList({"Save this transaction ?"}));
    EXPECT_EQ(Sales(), 1);

    AddLine("h100");
    user.onBox = [&](const Box&) { EXPECT_TRUE(window.lNoStartBoard); };
    user.Answer(Reply::Yes);
    driver.Press(Qt::Key_Delete);
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(window.lNoStartBoard);
}

TEST_F(Till, FailingDrawerAndPrinterNeverLoseTheSale) {
    drawer.jammed = true;
    InstallReceipt("garbage");
    AddLine("h100");
    Save();

    EXPECT_EQ(user.boxes.size(), 3u);
    EXPECT_EQ(user.TakeTexts().value(1), "Failed sending RAW Command To Printer: Till !\r\nTill");
    EXPECT_EQ(Sales(), 1);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Till, ReopenedSaleComesBackWholeAndUsesTheRatesOfItsDate) {
    driver.WhenOpens<WinSetTanggalTransaksi>([&](auto&) {
        user.Answer(Reply::Yes);
        driver.Click("ButtonMundur2Hari");
    });
    window.Menu_SetTanggal();
    driver.WhenOpens<WinStartCatatanE>([&](auto&) { driver.Type("torn notes  \n\n"); });
    AddLine("ch100");
    driver.WhenOpens<WinPelanggan>([&](WinPelanggan& dialog) {
        driver.Type("Sari");
        dialog.ButtonSimpan();
    });
    driver.Press(Qt::Key_F5);
    const QString customer = window.oCCButtonPelanggan.Caption();
    EXPECT_EQ(customer.toUpper(), "SARI");
    Save();
    window.Menu_ResetTanggal();
    EXPECT_EQ(window.oDCInfoTanggal.Caption(), "FRIDAY, 15 MARCH 2024");
    EXPECT_EQ(window.oCCButtonPelanggan.Caption(), "...  (F5)");
    EXPECT_FALSE(window.oWinStartCatatan.isVisible());

    driver.Click("ButtonPrev");
    EXPECT_EQ(State(), "ID: 1");
    EXPECT_EQ(window.oDCInfoTanggal.Caption(), "WEDNESDAY, 13 MARCH 2024");
    EXPECT_EQ(window.oCCButtonPelanggan.Caption(), customer);
    EXPECT_TRUE(window.oWinStartCatatan.isVisible());
    EXPECT_EQ(window.oWinStartCatatan.oDCCatatan.Caption(), "torn notes");
    AddLine("d1");
    EXPECT_EQ(Lines().back().kurs, 14200);

    Save();
    EXPECT_EQ(Sales(), 1);
    EXPECT_EQ(RecordCount(kTranEx), 2);
    EXPECT_EQ(drawer.openings, 1);
}

// The sale on the counter stays locked while the cashier turns to another that is held elsewhere and answers
// No: no other computer changes it meanwhile, only for the next F10 to write the screen over that change.
TEST_F(Till, NoToASaleHeldElsewhereKeepsTheShownSaleLocked) {
    AddLine("h1");
    Save();
    AddLine("h2");
    Save();
    driver.Click("ButtonPrev");
    ASSERT_EQ(State(), "ID: 2");

    DBServer elsewhere(PathOf(kTransa));
    VOGoto(elsewhere, 1);
    ASSERT_TRUE(elsewhere.CheckRLock());
    user.Answer(Reply::No);
    driver.Click("ButtonPrev");
    EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(), HasSubstr("Wait again ?"));
    EXPECT_EQ(State(), "ID: 2");
    elsewhere.UnlockRec();

    VOGoto(elsewhere, 2);
    if (elsewhere.CheckRLock(nullptr, false)) {
        VOFieldPut(elsewhere, "CATATAN", "changed elsewhere");
        VOCommitDB(elsewhere);
        elsewhere.UnlockRec();
        ADD_FAILURE() << "another computer changed the sale on the counter";
    }
    AddLine("h3");
    Save();
    EXPECT_EQ(user.TakeTexts(), QStringList{"Save this transaction ?"});
    EXPECT_EQ(RecordCount(kTranEx), 3);

    // Once the next sale is open, the one left behind is free, its lines too.
    driver.Click("ButtonPrev");
    driver.Click("ButtonPrev");
    EXPECT_EQ(State(), "ID: 1");
    VOGoto(elsewhere, 2);
    EXPECT_TRUE(elsewhere.CheckRLock());
    DBServer lines(PathOf(kTranEx));
    VOGoto(lines, 3);
    EXPECT_TRUE(lines.CheckRLock());
}

TEST_F(Till, BrowsingShowsALimitedUserOnlyHisOwnSales) {
    const int clerk = AddUser("CLERK", "0" + kAllRights.mid(1));
    for (const int seller : {1, clerk, 1, clerk}) {
        LogIn(seller);
        AddLine("h1");
        Save();
    }
    QStringList seen;
    for (const char* button : {"ButtonPrev", "ButtonPrev", "ButtonPrev", "ButtonNext", "ButtonNext"}) {
        driver.Click(button);
        seen << State();
        VOGoTop(kTransa); // as a report may
    }
    EXPECT_EQ(seen, QStringList({"ID: 4", "ID: 2", "ID: 2", "ID: 4", kNewRecord}));
    EXPECT_TRUE(kTransa->LockedRecords().empty() && kTranEx->LockedRecords().empty());
}

TEST_F(Till, CancelledSaleHasNoReceiptUntilItsReasonIsEmptied) {
    AddLine("h100");
    Save();
    InstallReceipt();
    driver.Click("ButtonPrev");
    Cancel(QString(40, u'x'));
    EXPECT_EQ(State(), QString(30, u'x'));
    EXPECT_EQ(window.oDCInfoPukul.Background(), QColor(128, 0, 0));
    EXPECT_EQ(Lines().size(), 1u);
    Save();
    EXPECT_TRUE(Receipts().isEmpty());

    driver.Click("ButtonPrev");
    Cancel("\b");
    EXPECT_EQ(State(), "ID: 1");
    Save();
    EXPECT_EQ(Receipts().size(), 1);
}

// Another computer stopped in a write of the rates or of the currencies keeps what a key needs out while the
// cashier keys an amount. No leaves the counter as it was: the pair, its rate, the amount keyed and the
// lines, with nothing stored. Yes, once the other has let go, converts.
TEST_F(Till, ARateKeptOutByAnotherComputerLeavesTheCounterAsItWasOnNo) {
    const auto counter = [&] {
        return std::tuple(window.oCCButtonMUDari.Caption(), window.oCCButtonMUKe.Caption(),
                          window.oDCNilaiDari.Value().AsNumber(), window.oDCKurs.Value().AsNumber(),
                          window.oDCNilaiKe.Value().AsNumber());
    };
    const auto shortcuts = [&] {
        QStringList captions;
        for (const PBShortcutMU* button : window.oCCButtonShortcuts)
            captions << button->Caption() + (button->IsEnable() ? "" : " (off)");
        return captions;
    };
    AddLine("h100");
    driver.Type("h7");
    const auto keyed = std::tuple("USD", "IDR", 7_d, 15000_d, 105'000_d);
    const QStringList pairs = shortcuts();
    ASSERT_EQ(pairs[5], "USD >> IDR");
    ASSERT_EQ(counter(), keyed);
    const std::vector<ExchangeLine> lines = {{"USD", 100, 15000, "IDR", 1'500'000}};
    ASSERT_EQ(Lines(), lines);

    const QString rate_not_read = "If not, the rate is not read again; the transaction on the screen stays.";
    const auto shortcut = [&] { driver.Type("d"); };
    const auto pick = [&] {
        driver.WhenOpens<WinPilihMataUang>([&](auto&) { driver.Type("EUR\n"); });
        driver.Press(Qt::Key_F7);
    };
    const auto enter = [&] { driver.Press(Qt::Key_F12); };
    const auto settings_saved = [&] { window.RefreshKonfigurasi(); };
    const struct {
        const char* name;
        Area table;
        std::function<void()> act;
        QString if_not;
    } cases[] = {
        {"a shortcut, the rates", kKursMa, shortcut, rate_not_read},
        {"a picked currency, the rates", kKursMa, pick, rate_not_read},
        {"a shortcut, the currencies", kMaUang, shortcut, rate_not_read},
        {"a line entered, the currencies", kMaUang, enter, "If not, this step is not done."},
        {"the settings saved, the currencies", kMaUang, settings_saved, rate_not_read},
        {"the settings saved, the rates", kKursMa, settings_saved, rate_not_read},
        {"the currencies changed", kMaUang, [&] { window.RefreshMataUang(); },
         "If not, the list stays as it was, not read again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(RefusedWhileKeptOut(c.table, c.act),
                    testing::ElementsAre(Holds("Try again? " + c.if_not)));
        EXPECT_EQ(counter(), keyed);
        EXPECT_EQ(window.oCCButtonMUDari.List().size(), 16u);
        EXPECT_EQ(shortcuts(), pairs);
        EXPECT_EQ(Lines(), lines);
    }
    EXPECT_EQ(RecordCount(kTransa), 0);

    std::unique_ptr<sys::File> latch = StoppedWritersLatch(kKursMa);
    user.onBox = [&](const Box&) { latch.reset(); };
    user.Answer(Reply::Yes);
    driver.Type("d");
    user.onBox = {};
    EXPECT_EQ(user.TakeTexts().size(), 1);
    EXPECT_EQ(window.oCCButtonMUDari.Caption(), "IDR");
    EXPECT_EQ(window.oCCButtonMUKe.Caption(), "USD");
    EXPECT_EQ(window.oDCKurs.Value().AsNumber(), 15200);
    EXPECT_EQ(Lines(), lines);
}

// Another computer stopped in a write keeps out what a command of the counter reads first: No leaves the
// sale on the counter as it was, stores nothing and ends nothing.
TEST_F(Till, CommandsKeptOutByAnotherComputerLeaveTheCounterAsItWasOnNo) {
    AddLine("h1");
    Save();
    AddLine("h2");
    Save();
    driver.Click("ButtonPrev"); // which locks it: the latch changes the first sale
    ASSERT_EQ(State(), "ID: 2");
    const std::vector<ExchangeLine> shown = Lines();
    user.TakeTexts();
    for (const char* button : {"ButtonPrev", "ButtonNext", "ButtonBatal"}) {
        SCOPED_TRACE(button);
        EXPECT_THAT(RefusedWhileKeptOut(kTransa, [&] { driver.Click(button); }),
                    testing::ElementsAre(Holds("Try again? If not, this step is not done.")));
        EXPECT_EQ(State(), "ID: 2");
        EXPECT_EQ(Lines(), shown);
    }
    EXPECT_EQ(kTransa.Text("ALS_BATAL"), "");

    // The base currency, for the payment of a new sale.
    window.ButtonNew();
    AddLine("d100");
    const std::vector<ExchangeLine> keyed = Lines();
    std::unique_ptr<sys::File> latch = StoppedWritersLatch(kMaUang);
    user.Answer(Reply::Yes);
    user.Answer(Reply::No);
    driver.Press(Qt::Key_F10);
    latch.reset();
    EXPECT_THAT(user.TakeTexts(), testing::ElementsAre("Save this transaction ?",
                                                       Holds("Try again? If not, nothing is saved yet.")));
    EXPECT_EQ(Sales(), 2);
    EXPECT_EQ(Lines(), keyed);
}

TEST_F(Till, ShortcutFollowsTheConfiguration) {
    const PBShortcutMU& button = *window.oCCButtonShortcuts[0];
    Configure({{"SC_MU_1A", 999}});
    window.RefreshKonfigurasi();
    EXPECT_FALSE(button.IsEnable());
    EXPECT_EQ(button.Caption(), "...");

    Configure({{"SC_MU_1A", kEUR}, {"SC_MU_1B", kIDR}});
    window.RefreshKonfigurasi();
    driver.Type("a");
    EXPECT_EQ(button.Caption(), "EUR >> IDR");
    EXPECT_EQ(window.oCCButtonMUDari.Caption(), "EUR");
}

TEST_F(Till, ButtonsFollowARenamedOrDeletedCurrency) {
    driver.Type("h");
    DBMaUang dollar = CurrencyByID(kUSD);
    dollar.cKode = "US$";
    ASSERT_EQ(SaveCurrency(nullptr, dollar), kUSD);
    window.RefreshMataUang();
    EXPECT_EQ(window.oCCButtonMUDari.Caption(), "US$");
    EXPECT_EQ(window.oCCButtonShortcuts[5]->Caption(), "US$ >> IDR");

    ASSERT_TRUE(DeleteCurrency(nullptr, kUSD));
    window.RefreshMataUang();
    EXPECT_EQ(window.oCCButtonMUDari.Caption(), "...");
    EXPECT_FALSE(window.oCCButtonShortcuts[5]->IsEnable());
    AddLine("100\n15000");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Till, LoginShowsTheUserAndLoadsHisRights) {
    LogIn(AddUser("CLERK", kNoRights));
    ActiveRightsSet(kAllRights);
    window.RefreshUserLogin();
    EXPECT_EQ(window.StatusBar()->Text("User"), " CLERK (15 Mar 2024, 10:30:00)");
    EXPECT_EQ(ActiveRightsGet(), kNoRights);
}

// The driver fails the test when a board opens that has no script, or the other way round.
TEST_F(Till, IdleBoardOpensOnlyAfterAFullQuietWait) {
    const auto wait = [&](int seconds) {
        while (seconds-- > 0)
            window.CountIdleSecond();
    };
    Configure({{"KURS_BOARD", 0}});
    wait(5);
    Configure({{"KURS_BOARD", 60}});
    wait(50);
    driver.Type("h");
    wait(50);
    {
        const WinStart::Busy busy(window);
        wait(100);
    }
    // Time in a dialog is no idle time, however long the note takes.
    driver.WhenOpens<WinStartCatatanE>([&](auto&) {
        wait(100);
        driver.Type("\n\n");
    });
    driver.Type("c");
    wait(59);
    driver.WhenOpens<WinStartBoard>([&](auto&) { driver.Type("5"); });
    wait(1);
}

TEST_F(Till, IdleBoardWaitsWhileASaleIsOnTheCounter) {
    Configure({{"KURS_BOARD", 3}});
    const std::pair<const char*, std::function<void()>> sales[] = {
        {"an amount", [&] { driver.Type("h7"); }},
        {"a line", [&] { AddLine("h7"); }},
        {"a customer", [&] { window.oBASPelanggan.FieldPut("NAMA", "Sari"); }},
        {"a note", [&] { window.FieldCatatan("torn notes"); }},
    };
    for (const auto& [sale, key_in] : sales) {
        key_in();
        for (int second = 0; second < 10; ++second)
            window.CountIdleSecond();
        EXPECT_TRUE(window.SaleInProgress()) << sale;
        window.ButtonNew();
        window.oDCNilaiDari.Value(0);
        EXPECT_FALSE(window.SaleInProgress()) << sale;
    }
}

TEST_F(Till, FitsEveryScreenInBothLanguages) {
    Configure({{"NAMA", "PT Valas Sentosa Abadi"}, {"ALAMAT", "Jl. Merdeka Barat 17, Jakarta Pusat 10110"}});
    for (const int language : {1, 2}) {
        LanguageSet(language);
        WinStart counter;
        Start(counter);
        AddLine("h100");
        AddLine("d250000");
        for (const QSize screen : {QSize(1024, 700), QSize(1366, 768), QSize(1920, 1080)}) {
            counter.SetSize(screen);
            driver.Settle();
            EXPECT_EQ(driver.LayoutFaults(counter), QStringList()) << screen.width();
        }
        const auto check = [&](Window&& dialog) {
            driver.Open(dialog);
            EXPECT_EQ(driver.LayoutFaults(dialog), QStringList());
        };
        check(WinBayar(&counter));
        check(WinAlasanBatal(&counter));
        check(WinStartCatatanE(&counter));
        check(WinCatatan(&counter));
        check(WinSetTanggalTransaksi(&counter));
    }
}

} // namespace
