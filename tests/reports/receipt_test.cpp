#include <QFile>
#include <QtEndian>

#include "foundation/folders.h"
#include "platform/system/files.h"
#include "reports/crpe_print.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/platform/report/support/no_printers.h"
#include "tests/platform/report/support/pdf_reader.h"
#include "tests/platform/runtime/support/source_folder.h"
#include "tests/platform/system/support/run_program.h"

namespace {

constexpr char kLayout[] = "QZ2Rep/Form Transaksi.rp3";

/// A 58 mm printer that takes PDF as it is, and cannot reach 6 mm on either side.
constexpr char kRollDriver[] = R"(*PPD-Adobe: "4.3"
*NickName: "Roll"
*cupsFilter2: "application/pdf application/vnd.roll 0 -"
*OpenUI *PageSize: PickOne
*DefaultPageSize: Roll58
*PageSize Roll58/58 mm: ""
*CloseUI: *PageSize
*ImageableArea Roll58: "17 0 147 842"
*PaperDimension Roll58: "164 842"
*HWMargins: 17 0 17 0
*CustomPageSize True: ""
*ParamCustomPageSize Width: 1 points 72 164
*ParamCustomPageSize Height: 2 points 72 9000
)";

class ReceiptTest : public OfficeTest {
protected:
    ReceiptTest() {
        InstallLayouts();
        LogIn(cashier_);
        Configure({{"NAMA", "Valas Sentosa"}, {"ALAMAT", "Jl. Merdeka 1"}, {"NPWP", "01.234.567.8-901.000"}});
    }

    void InstallLayouts() {
        OutputOf("cmake", {"-DCMAKE_INSTALL_PREFIX=" + sandbox.Path(), "-P",
                           SourceFolder() + "/cmake/InstallLayouts.cmake"});
    }

    void AddSale(int id, std::initializer_list<SaleLine> lines, const QString& customer = {},
                 const QString& note = {}, int changed_by = 0) {
        AddRecord(kTransa, {{"ID", id},
                            {"TANGGAL", Date(2024, 3, 15)},
                            {"PUKUL", "10:30:05"},
                            {"PEL_NAMA", customer},
                            {"CATATAN", note},
                            {"UBAH_OLEH", changed_by}});
        AddSaleLines(id, lines);
    }

    /// As the counter does it.
    ReportResult Print(int id, int active_user = 1, bool protect = false) {
        return CRPEPrint(nullptr, sandbox.Path("QZ2Rep\\Form Transaksi.rpt"), "Form transaksi", Ret_Dir_DB(),
                         kToPrinter, false,
                         {{"KhususID", id}, {"AktifUser", active_user}, {"ProtectUser", protect}});
    }

    Pdf Printout(int id, int active_user = 1, bool protect = false) {
        clock.Sleep(std::chrono::seconds(1));
        EXPECT_EQ(Print(id, active_user, protect), kReportPrinted) << qPrintable(user.LastText());
        return ReadPdf(sandbox.Path("Printouts/" + sandbox.Names("Printouts").last()));
    }

    /// Printing sale 7 over a damaged index of its lines is told, and the index is gone for the next start.
    void ExpectPrintingEndedForTheNextStart(const QString& reason) {
        const QString text = LastWords(user, [this] { Print(7); });
        EXPECT_THAT(text, Holds("System failed sending document to printer"));
        EXPECT_THAT(text, Holds(reason));
        EXPECT_THAT(text,
                    Holds("\r\nPress OK, then start the program again: the index will be built again."));
        EXPECT_FALSE(QFile::exists(sys::WithExtension(PathOf(kTranEx), ".CDX")));
        EXPECT_TRUE(QFile::exists(PathOf(kTranEx)));
    }

    NoPrinters machine_;
    const int cashier_ = AddUser("SARI");
};

TEST_F(ReceiptTest, ShowsTheSaleAndItsNetTotals) {
    AddSale(7, {{"EUR", 1, 1, "IDR", 1}});
    AddSale(8,
            {{"USD", 100, 15250.5_d, "IDR", 1525050},
             {"JPY", 9, 9, "IDR", 81, Date(2024, 3, 15)},
             {"IDR", 600000, 12000, "SGD", 50}},
            "Zoë Tan", "by phone");
    AddSale(9, {{"EUR", 1, 1, "IDR", 1}});

    EXPECT_EQ(Printout(8).Text(), R"(Valas Sentosa
Jl. Merdeka 1
Tax No. 01.234.567.8-901.000
No. 8
Date 15/03/2024 10:30:05
Customer Zoë Tan
Note by phone
In USD 100,00
Rate 15.250,5000
Out IDR 1.525.050,00
In IDR 600.000,00
Rate 12.000,0000
Out SGD 50,00
Received from customer
USD 100,00
Paid to customer
IDR 925.050,00
SGD 50,00
Cashier Mr SARI
Thank you)");

    LanguageSet(kIndonesian);
    const QString plain = Printout(9).Text();
    EXPECT_TRUE(plain.contains("Tanggal 15/03/2024 10:30:05\nTerima EUR 1,00\n")) << qPrintable(plain);
}

TEST_F(ReceiptTest, ADamagedIndexEndsThePrintingAndIsBuiltAtTheNextStart) {
    AddSale(7, {{"EUR", 1, 1, "IDR", 1}});
    const QString index = sys::WithExtension(PathOf(kTranEx), ".CDX");
    QFile garbled(index);
    ASSERT_TRUE(garbled.open(QIODevice::ReadWrite));
    garbled.seek(512);
    garbled.write(QByteArray(garbled.size() - 512, '\xFF'));
    garbled.close();

    ExpectPrintingEndedForTheNextStart("M_TRANEX.CDX: The file is damaged");
}

/// Points each leaf of the index but the first back at the one before it, as a torn write may leave them:
/// whatever walks from one leaf to the next meets keys that go back.
void TurnLeavesBack(const QString& index) {
    constexpr int kPage = 512, kLeaf = 2, kLeft = 4, kRight = 8;
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    for (qsizetype page = kPage; page + kPage <= bytes.size(); page += kPage) {
        const char* node = bytes.constData() + page;
        const auto left = qFromLittleEndian<qint32>(node + kLeft);
        if ((qFromLittleEndian<quint16>(node) & kLeaf) && left != -1)
            bytes.replace(page + kRight, kLeft, bytes.mid(page + kLeft, kLeft));
    }
    file.seek(0);
    file.write(bytes);
}

TEST_F(ReceiptTest, LeavesOutOfOrderMetWhilePrintingAreToldAndBuiltAtTheNextStart) {
    // Enough lines that the sale's keys span several leaves.
    AddSale(7, {});
    for (int line = 0; line < 200; ++line)
        AddSaleLines(7, {{"EUR", 1, 1, "IDR", 1}});
    TurnLeavesBack(sys::WithExtension(PathOf(kTranEx), ".CDX"));

    ExpectPrintingEndedForTheNextStart("M_TRANEX.CDX: The file is damaged: its leaves are out of order");
}

TEST_F(ReceiptTest, TotalsGoBeyondFiveCurrenciesAndLeaveOutWhatNetsToZero) {
    AddSale(1, {{"USD", 1, 1, "IDR", 10},
                {"SGD", 2, 1, "IDR", 10},
                {"MYR", 3, 1, "IDR", 10},
                {"JPY", 4, 1, "IDR", 10},
                {"KRW", 5, 1, "THB", 10},
                {"EUR", 6, 1, "IDR", 10},
                {"THB", 10, 1, "IDR", 10}});
    EXPECT_THAT(
        Printout(1).Text().toStdString(),
        testing::HasSubstr("Received from customer\nUSD 1,00\nSGD 2,00\nMYR 3,00\nJPY 4,00\nKRW 5,00\n"
                           "EUR 6,00\nPaid to customer\nIDR 60,00\nCashier"));
}

TEST_F(ReceiptTest, AProtectedUserGetsOnlyWhatNobodyElseHasTouched) {
    AddSale(1, {{"USD", 1, 1, "IDR", 1}});
    AddSale(2, {{"USD", 1, 1, "IDR", 1}}, {}, {}, cashier_);
    AddSale(3, {{"USD", 1, 1, "IDR", 1}}, {}, {}, 1);

    EXPECT_TRUE(Printout(1, cashier_, true).Text().contains("USD"));
    EXPECT_TRUE(Printout(2, cashier_, true).Text().contains("USD"));
    EXPECT_EQ(Printout(3, cashier_, true).Text(), "Transaction 3 is not available.");
    EXPECT_EQ(Printout(1, 1, true).Text(), "Transaction 1 is not available.");
}

TEST_F(ReceiptTest, AReprintNamesACashierWhoHasSinceBeenDeleted) {
    AddSale(1, {{"USD", 1, 1, "IDR", 1}});
    VOSetOrder(kSecuri, "ID");
    ASSERT_TRUE(VOSeek(kSecuri, cashier_));
    Must(kSecuri->LockRecord());
    VOFieldPut(kSecuri, "TGL_HAPUS", Date(2024, 3, 15));
    Must(kSecuri->Delete());
    VOCommitDB(kSecuri);
    EXPECT_TRUE(Printout(1).lines.contains("Cashier Mr SARI"));
}

TEST_F(ReceiptTest, TheWidestReceiptFitsBothRollsAndA4) {
    const Decimal most = 999999999999.99_d;
    Configure(
        {{"NAMA", "PT Sumber Valuta Asing Internasional Nusantara Sejahtera"},
         {"ALAMAT", QString("Gedung Menara Kencana Lt. 12, Jl. Jend. Sudirman Kav. 52-53, ").repeated(4)}});
    AddSale(99999999, {{"MWK", most, 999999.9999_d, "IDR", most}, {"MWK", most, 1, "IDR", most}},
            "Raden Mas Muhammad Wiryawan Adiningrat Kusumaatmadja", QString(50, 'W'));

    const struct {
        QPageSize paper;
        double width, edge;
    } cases[] = {{report::Paper::Roll(80), 80, 4}, {report::Paper::Roll(58), 58, 5}, {QPageSize::A4, 210, 6}};
    for (const auto& [paper, width, edge] : cases) {
        report::Job job = Must(OpenReportJob(sandbox.Path(kLayout)));
        job.printer.emplace().GetDevMode().SetPaper({paper});
        Must(job.SetParameter("KhususID", 99999999));
        Must(job.Export(Must(job.Read()), sandbox.Path("receipt.pdf")));

        const Pdf pdf = ReadPdf(sandbox.Path("receipt.pdf"));
        EXPECT_EQ(pdf.pages, 1);
        EXPECT_NEAR(pdf.size.width(), width, 0.3);
        EXPECT_GE(pdf.ink.left(), edge - 0.3);
        EXPECT_LE(pdf.ink.right(), width - edge + 0.3);
        EXPECT_NEAR(pdf.size.height(), width == 210 ? 297 : pdf.ink.bottom() + 5, 1.5);
        EXPECT_EQ(pdf.lines.count("In MWK 999.999.999.999,99"), 2);
        EXPECT_TRUE(pdf.lines.contains("IDR 1.999.999.999.999,98"));
    }
}

/// The roll printer, whose driver also lists each length of the roll in whole points, as drivers that take
/// no custom size do.
QByteArray RollDriverOfEveryLength() {
    QByteArray ppd = kRollDriver;
    for (int length = 72; length <= 2000; ++length) {
        const QByteArray name = "Roll58x" + QByteArray::number(length),
                         size = "164 " + QByteArray::number(length);
        ppd += "*PageSize " + name + ": \"<</PageSize[" + size + "]>>setpagedevice\"\n*ImageableArea " +
               name + ": \"17 0 147 " + QByteArray::number(length) + "\"\n*PaperDimension " + name + ": \"" +
               size + "\"\n";
    }
    return ppd;
}

TEST_F(ReceiptTest, ReachesTheQueueOfARollPrinterCutToItsLength) {
    PrivateCups cups({"Printer"}, sandbox.Write("roll.ppd", RollDriverOfEveryLength()));
    AddSale(5, {{"USD", 100, 15000, "IDR", 1500000}});
    ASSERT_EQ(Print(5), kReportPrinted) << qPrintable(user.LastText());

    const Pdf pdf = ReadPdf(sandbox.Write("job.pdf", cups.NextJob().value()));
    EXPECT_TRUE(pdf.lines.contains("IDR 1.500.000,00"));
    EXPECT_NEAR(pdf.size.width(), 58, 0.3);
    EXPECT_NEAR(pdf.size.height(), pdf.ink.bottom() + 5, 1.5);
    EXPECT_NEAR(pdf.ink.left(), 6, 0.3);
    EXPECT_NEAR(pdf.ink.right(), 58 - 6, 0.3);
}

TEST_F(ReceiptTest, InstallingRenewsALayoutUnlessItWasEdited) {
    const QByteArray shipped = sandbox.Read(kLayout);
    sandbox.Write(kLayout, "older");
    sandbox.Write("QZ2Rep/.shipped/Form Transaksi.rp3", "older");
    InstallLayouts();
    EXPECT_EQ(sandbox.Read(kLayout), shipped);

    sandbox.Write(kLayout, "edited");
    InstallLayouts();
    InstallLayouts();
    EXPECT_EQ(sandbox.Read(kLayout), "edited");
}

} // namespace
