// The packaged executable on a real X server, seen only from outside.

#include <gmock/gmock.h>
#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include "data/db_server.h"
#include "data/records.h"
#include "foundation/globals.h"
#include "platform/system/files.h"
#include "platform/table/work_area.h"
#include "tests/counter/support/packaged_program.h"
#include "tests/data/support/endings.h"
#include "tests/platform/report/support/pdf_reader.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/hung_print_server.h"
#include "tests/platform/system/support/run_program.h"

namespace {

/// From the bottom left corner of the screen, as the menu button.
constexpr QPoint kPreviousButton(592, -61);

class WholeProgramTest : public testing::Test, public PackagedProgram {
protected:
    /// The newest daily backup must hold the ten tables as they are now, and nothing else.
    void ExpectBackupOfTheTables() {
        const QStringList backups = Files("QZ2Back", "2???????.Zip");
        ASSERT_FALSE(backups.isEmpty());
        const QTemporaryDir unpacked;
        OutputOf("unzip", {"-q", backups.last(), "-d", unpacked.path()});
        const QStringList names = QDir(unpacked.path()).entryList(QDir::Files);
        EXPECT_EQ(names.size(), 10);
        for (const QString& name : names)
            OutputOf("cmp", {unpacked.filePath(name), Path("QZ2DB/" + name)});
    }
};

TEST_F(WholeProgramTest, ADayFromTheEmptyFolderToTheBackup) {
    FirstStart();
    EnterRates("SGD", "9800", "10000");

    // The office buys, then sells against a payment.
    desktop.Type("f100");
    desktop.Press("F12");
    Save();
    desktop.Type("a25");
    desktop.Press("F12");
    Save("300000");

    Menu("Up Up Return");
    LogIn();

    // Enters beyond the first must not cost the backup.
    desktop.Press("alt+F4");
    desktop.WaitFor("VU-ROZID");
    desktop.Type(QString(200, u'\n'));
    EXPECT_EQ(ExitCode(), 0);

    EXPECT_EQ(Table("M_TRANSA").Column("ID"), QStringList({"1", "2"}));
    const DbfContent lines = Table("M_TRANEX");
    EXPECT_EQ(lines.Column("TRANSA_ID"), QStringList({"1", "2"}));
    EXPECT_EQ(lines.Column("MU_DARI"), QStringList({"SGD", "IDR"}));
    EXPECT_EQ(lines.Column("MU_DARI_N"), QStringList({"100.00", "250000.00"}));
    EXPECT_EQ(lines.Column("MU_KURS"), QStringList({"9800.0000", "10000.0000"}));
    EXPECT_EQ(lines.Column("MU_KE_N"), QStringList({"980000.00", "25.00"}));

    QStringList receipts;
    for (const QString& path : Files("Printouts", "*.pdf"))
        receipts << ReadPdf(path).Text();
    EXPECT_THAT(receipts, testing::UnorderedElementsAre(Holds("980.000"), Holds("250.000")));
    ExpectBackupOfTheTables();
    EXPECT_FALSE(QFile::exists(Path("VOError.log")));
}

/// Keyed as they stand, but "+" is F12, "|" a pause long enough for the idle board, and "!" Escape then
/// Enter.
struct KeyedSale {
    QString keys, paid;
    QStringList lines; ///< each: the currency received, its amount, the currency paid, its amount
};

TEST_F(WholeProgramTest, AKeyedDayStoresExactlyTheSalesThatWereKeyed) {
    FirstStart();
    EnterRates("SGD", "9800", "10000");
    EnterRates("MYR", "3300", "3400");
    EnterRates("USD", "15000", "15200");
    ASSERT_EQ(Exit(), 0);
    {
        const DBServer settings(Path("QZ2DB/M_KONTRO.QZ2"), false);
        VOFieldPut(settings, "KURS_BOARD", 3);
    }
    Start();
    LogIn();

    // The letters a s d buy the foreign currency, which is what is typed, f g h sell it. The decimal
    // separator is the comma.
    const KeyedSale day[] = {
        {"a12,5+", "200000", {"IDR 125000.00 SGD 12.50"}},
        {"f100+", {}, {"SGD 100.00 IDR 980000.00"}},
        {"s7,25+", "30000", {"IDR 24650.00 MYR 7.25"}},
        {"h20,75+", {}, {"USD 20.75 IDR 311250.00"}},
        {"d3|,5+", "60000", {"IDR 53200.00 USD 3.50"}},
        {"g1,5+", {}, {"MYR 1.50 IDR 4950.00"}},
        {"a|40+", "400000", {"IDR 400000.00 SGD 40.00"}},
        {"|h2500+", {}, {"USD 2500.00 IDR 37500000.00"}},
        {"f0,75+", {}, {"SGD 0.75 IDR 7350.00"}},
        {"d10+!d1+", "200000", {"IDR 152000.00 USD 10.00", "IDR 15200.00 USD 1.00"}},
        {"s100+", "340000", {"IDR 340000.00 MYR 100.00"}},
        {"g250,5+", {}, {"MYR 250.50 IDR 826650.00"}},
        {"a1+", "10000", {"IDR 10000.00 SGD 1.00"}},
        {"h99,99+", {}, {"USD 99.99 IDR 1499850.00"}},
        {"f5|0+", {}, {"SGD 50.00 IDR 490000.00"}},
        {"d0,5+", "7600", {"IDR 7600.00 USD 0.50"}},
        {"|g300+", {}, {"MYR 300.00 IDR 990000.00"}},
        {"s2,5+", "8500", {"IDR 8500.00 MYR 2.50"}},
        {"h1,25+", {}, {"USD 1.25 IDR 18750.00"}},
        {"a3,75+", "37500", {"IDR 37500.00 SGD 3.75"}},
    };
    QStringList keyed, ids;
    for (const KeyedSale& sale : day) {
        QString typed;
        const auto type = [&] { desktop.Type(std::exchange(typed, {})); };
        for (const QChar key : sale.keys) {
            if (key == u'+' || key == u'|' || key == u'!')
                type();
            if (key == u'+') {
                desktop.Press("F12");
            } else if (key == u'|') {
                QThread::sleep(5);
            } else if (key == u'!') {
                desktop.Press("Escape");
                desktop.WaitFor("VU-ROZID");
                desktop.Press("Return");
                desktop.WaitFor("WinStart");
            } else {
                typed += key;
            }
        }
        type();
        Save(sale.paid);
        ids << QString::number(ids.size() + 1);
        for (const QString& line : sale.lines)
            keyed << ids.last() + ' ' + line;
    }
    EXPECT_EQ(Exit(), 0);

    EXPECT_EQ(Table("M_TRANSA").Column("ID"), ids);
    const DbfContent lines = Table("M_TRANEX");
    QStringList stored;
    for (DbfRecord line : lines.records) {
        stored << QStringList{line["TRANSA_ID"], line["MU_DARI"], line["MU_DARI_N"], line["MU_KE"],
                              line["MU_KE_N"]}
                      .join(u' ');
    }
    EXPECT_EQ(stored, keyed);
}

TEST_F(WholeProgramTest, TheNextSaleCanBeKeyedWhileASaveWaitsForAnotherComputer) {
    FirstStart();
    EnterRates("SGD", "9800", "10000");
    desktop.Press("f 1 F12");
    Save();
    {
        const qsizetype records = Table("M_TABLID").Column("LAST_ID").size();
        const auto counters = table::WorkArea::Open(Path("QZ2DB/M_TABLID.QZ2"));
        for (int record = 1; record <= records; ++record)
            ASSERT_TRUE(counters && (*counters)->GoTo(record) && (*counters)->LockRecord());
        desktop.Press("f 1 0 0 F12 F10");
        desktop.WaitFor("Simpan?");
        desktop.Press("Return");
        desktop.WaitFor("WinStart");
        desktop.Press("a 2 5 F12 f 7 F12");
        EXPECT_EQ(Files("Printouts", "*.pdf").size(), 1);
    }
    WaitUntil("the receipt", [&] { return Files("Printouts", "*.pdf").size() == 2; });
    Save("200000");

    const DbfContent lines = Table("M_TRANEX");
    EXPECT_EQ(lines.Column("TRANSA_ID"), QStringList({"1", "2", "3", "3"}));
    EXPECT_EQ(lines.Column("MU_DARI_N"), QStringList({"1.00", "100.00", "250000.00", "7.00"}));
}

TEST_F(WholeProgramTest, TheDecimalKeysFollowTheSeparatorsOfTheSettings) {
    FirstStart();
    EnterRates("SGD", "9800", "10000");
    desktop.Press("f 1 2 comma 5 F12 f 3 KP_Decimal 7 5 F12");
    Save();
    ASSERT_EQ(Exit(), 0);
    {
        const DBServer settings(Path("QZ2DB/M_KONTRO.QZ2"), false);
        VOFieldPut(settings, "SEP_THO", ",");
        VOFieldPut(settings, "SEP_DEC", ".");
    }

    // Now the comma groups the thousands, and only the keypad's comma starts the decimals.
    desktop.Run("setxkbmap", {"-option", "kpdl:comma"});
    Start();
    LogIn();
    desktop.Press("f 1 comma 2 5 period 5 F12 f 4 KP_Separator 2 5 F12");
    Save();
    EXPECT_EQ(Table("M_TRANEX").Column("MU_DARI_N"), QStringList({"12.50", "3.75", "125.50", "4.25"}));
}

TEST_F(WholeProgramTest, ASecondCopyRaisesTheFirstButAKilledOneIsForgotten) {
    FirstStart();
    desktop.Run("xdotool", {"getactivewindow", "windowminimize", "--sync"});
    WaitUntil("the window to go", [&] { return desktop.Focused() != "WinStart"; });

    QProcess second;
    desktop.Launch(second, Path("vu-rozid"));
    desktop.WaitFor("Sudah berjalan"); // it says why it ends
    desktop.Press("Return");
    ASSERT_TRUE(second.waitForFinished());
    EXPECT_EQ(second.exitCode(), 0);
    desktop.WaitFor("WinStart");

    Kill();
    Start();
    LogIn();
    EXPECT_EQ(Exit(), 0);
    ExpectBackupOfTheTables();
}

TEST_F(WholeProgramTest, OlderDataIsUpgradedAndTheListOfChangesWaitsForTheUser) {
    FirstStart();
    ASSERT_EQ(Exit(), 0);
    {
        const DBServer settings(Path("QZ2DB/M_KONTRO.QZ2"), false);
        VOFieldPut(settings, "VERSI", kDataVersion - 1);
    }
    const QString currencies = Path("QZ2DB/M_MAUANG.QZ2");
    Must(sys::ReplaceFile(currencies, Must(sys::ReadFile(currencies)).replace("UNIT", "GONE")));

    Start();
    BuildIndexes();
    LogIn();
    desktop.Run("xdotool", {"search", "--name", "Initialize DB", "windowactivate", "--sync"});
    desktop.PressUntil("WinInitDBNew", "alt+t", "WinStart");
    EXPECT_EQ(Exit(), 0);
    EXPECT_EQ(Table("M_MAUANG").Column("UNIT"), QStringList(16, "1"));
}

TEST_F(WholeProgramTest, EveryBoxOfTheStartComesInFrontOfTheSplashScreen) {
    FirstStart();
    ASSERT_EQ(Exit(), 0);
    const QString currencies = Path("QZ2DB/M_MAUANG.QZ2");
    Must(sys::ReplaceFile(currencies, Must(sys::ReadFile(currencies)).replace(0, 32, QByteArray(32, '?'))));

    Start();
    desktop.WaitFor("Open failed");
    EXPECT_TRUE(desktop.FocusedIsInFront());
    // No ends the program.
    desktop.Press("alt+t");
    ExitCode();
}

TEST_F(WholeProgramTest, OneEscapeClosesAReportPreviewAlsoRightAfterItHasPrinted) {
    FirstStart();
    EnterRates("SGD", "9800", "10000");
    desktop.Press("f 1 F12");
    Save();
    // The receipt can be printed again once the sale is open.
    desktop.Click(QPoint(0, desktop.Size().height()) + kPreviousButton);

    const struct {
        QString keys, caption;
        bool period = false; ///< asks for one first, and takes the one it proposes
    } reports[] = {
        {"Down Down Down Down Down Down Down Right Return", "Form transaksi"},
        {"Down Down Down Down Down Down Down Right Down Return", "Form Rincian Transaksi", true},
    };
    // The print dialog's Enter acts at once, its Alt key a moment later, when its button comes up.
    for (const QString print : {"Return", "alt+c"}) {
        for (const auto& report : reports) {
            SCOPED_TRACE((report.caption + ", " + print).toStdString());
            Menu(report.keys);
            if (report.period) {
                desktop.WaitFor("WinTanggal2");
                desktop.Press("Return Return Return");
            }
            desktop.WaitFor(report.caption);
            const qsizetype printouts = Files("Printouts", "*.pdf").size();
            desktop.Press("ctrl+p");
            desktop.WaitFor("Cetak");
            desktop.Press(print + " Escape");
            WaitUntil("the printout", [&] { return Files("Printouts", "*.pdf").size() > printouts; });
            desktop.WaitFor("WinStart");
            EXPECT_EQ(desktop.Run("xdotool", {"search", "--onlyvisible", "--name", report.caption}), "");
        }
    }
}

TEST_F(WholeProgramTest, NoClosedQuestionStaysDrawnWhileThePrinterKeepsTheProgramWaiting) {
    FirstStart();
    EnterRates("SGD", "9800", "10000");
    ASSERT_EQ(Exit(), 0);
    {
        const DBServer settings(Path("QZ2DB/M_KONTRO.QZ2"), false);
        VOFieldPut(settings, "PRINTER", "Till");
        VOFieldPut(settings, "DRAWER_COM", "1B 70 00");
        VOFieldPut(settings, "TANYA_CTK", true);
    }
    Start();
    LogIn();

    // While the printer hangs, the counter is drawn where the question was, and nothing else has come. The
    // pointer, which the wait turns into an animation, is kept out of the way.
    desktop.Run("xdotool", {"mousemove", "0", "0"});
    const auto answer_while_the_printer_hangs = [&](const QString& question) {
        desktop.WaitFor(question);
        const QRect where = desktop.FocusedInside();
        const QImage asked = desktop.Screen().copy(where);
        const HungPrintServer hung;
        desktop.Press("Return");
        WaitUntil("the counter over " + question, [&] { return desktop.Screen().copy(where) != asked; });
        EXPECT_EQ(desktop.Focused(), "WinStart") << question.toStdString();
    };
    desktop.Press("f 1 F12 F10");
    answer_while_the_printer_hangs("Simpan?");
    desktop.WaitFor("Error"); // the drawer's
    desktop.Press("Return");
    answer_while_the_printer_hangs("Cetak?");
    desktop.WaitFor("WinStart");

    // The menu's drawer: where the menu was, the counter is drawn while the printer hangs.
    const QImage counter = desktop.Screen();
    Menu(QString("Down ").repeated(9)); // to Open Cash Drawer
    WaitUntil("the menu", [&] { return desktop.Screen() != counter; });
    const QImage menu = desktop.Screen();
    QRect where;
    for (int y = 0; y < menu.height(); ++y) {
        for (int x = 0; x < menu.width(); ++x) {
            if (menu.pixel(x, y) != counter.pixel(x, y))
                where |= QRect(x, y, 1, 1);
        }
    }
    {
        const HungPrintServer hung;
        desktop.Press("Return");
        WaitUntil("the counter over the menu",
                  [&] { return desktop.Screen().copy(where) != menu.copy(where); });
    }
    desktop.WaitFor("Error"); // the drawer's
    desktop.Press("Return");
    desktop.WaitFor("WinStart");
    EXPECT_EQ(Exit(), 0);
    EXPECT_EQ(Table("M_TRANEX").Column("MU_DARI_N"), QStringList({"1.00"}));
}

} // namespace
