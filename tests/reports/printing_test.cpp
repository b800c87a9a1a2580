#include <QAction>
#include <QDir>

#include "foundation/globals.h"
#include "foundation/registry_helpers.h"
#include "platform/system/files.h"
#include "reports/crpe_print.h"
#include "reports/rp3_print.h"
#include "reports/win_print_setup.h"
#include "tests/platform/report/support/no_printers.h"
#include "tests/platform/report/support/pdf_reader.h"
#include "tests/platform/report/support/shop.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/fake_clock.h"
#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/system/support/workbook_reader.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// Its tables are stored on another machine, so it prints only when they are re-pointed.
constexpr char kLayout[] = R"({
    "parameters": {"Sale": "number", "Day": "date"},
    "table": {"file": "C:\\POS\\SALE.DBF", "tag": "ID", "key": "Sale"},
    "detail": [{"cells": [{"text": "sale {ID} {Day}"}]}, {"subreport": "Clerk"}],
    "subreports": {"Clerk": {"table": {"file": "C:\\POS\\CLERK.DBF", "tag": "ID", "key": "CLERK"},
                             "detail": [{"cells": [{"value": "NAME"}]}]}}})";

class ReportTest : public testing::Test {
protected:
    ReportResult Print(const QString& file, int mode, bool use_registry = false,
                       const ReportParameters& parameters = {{"Sale", 3}}) {
        if (file.endsWith(".rp3"))
            return RP3Cetak(&owner_, file, "Caption", shop_.Path(), mode, {}, use_registry, parameters);
        return CRPEPrint(&owner_, file, "Caption", shop_.Path(), mode, use_registry, parameters);
    }

    Pdf OnlyPrintout() {
        EXPECT_EQ(shop_.Names("Printouts").size(), 1) << LastBox();
        return ReadPdf(shop_.Path("Printouts/" + shop_.Names("Printouts").value(0)));
    }

    std::string LastBox() const { return user_.LastText().toStdString(); }

    Shop shop_;
    ScriptedUser user_;
    NoPrinters machine_;
    QWidget owner_;
    const QString rpt_ = shop_.Write("Rep/Sale.rpt", kLayout);
};

/// What holds for ".rpt" and ".rp3" alike.
class EitherRoad : public ReportTest, public testing::WithParamInterface<bool> {
protected:
    const QString file_ = GetParam() ? rpt_ : shop_.Write("Rep/Sale.rp3", kLayout);
    const QString key_ = GetParam() ? "CRPE\\SALE.RPT" : "RP3\\SALE.RP3";
};

INSTANTIATE_TEST_SUITE_P(Reports, EitherRoad, testing::Bool(),
                         [](auto info) { return info.param ? "rpt" : "rp3"; });

TEST_P(EitherRoad, TheModeDecidesOrAsks) {
    using enum Reply;
    const struct {
        int mode;
        std::optional<Reply> preset;
        Reply answer;
        int result;
    } cases[] = {{0, Yes, Yes, 5}, {1, Yes, No, 4}, {2, No, Cancel, 888}, {3, Cancel, Yes, 5},
                 {4, {}, {}, 4},   {5, {}, {}, 5},  {7, {}, {}, 5}};
    for (const auto& [mode, preset, answer, result] : cases) {
        user_.boxes.clear();
        if (preset)
            user_.Answer(answer);
        EXPECT_EQ(Print(file_, mode), result) << LastBox();
        EXPECT_EQ(user_.boxes.empty() ? std::nullopt : std::optional(user_.boxes[0].preset), preset);
        EXPECT_FALSE(user_.waitPointer);
    }
    EXPECT_EQ(shop_.Names("Printouts").size(), 2);
    EXPECT_EQ(owner_.findChildren<report::Preview*>().size(), 4);
    EXPECT_EQ(ErrorRemarkGet(), "Report: " + QDir::toNativeSeparators(file_));

    PECloseEngine();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner_.findChild<report::Preview*>(); }));
}

TEST_P(EitherRoad, StoredCopiesAlwaysApplyAndTheStoredModeOnlyOnRequest) {
    VQRegWriteWord(key_, "PrintTo", kToPrinter);
    VQRegWriteWord(key_, "NumberCopies", 2);
    EXPECT_EQ(Print(file_, kToPreview, false), kReportPreviewed);
    EXPECT_EQ(Print(file_, kToPreview, true), kReportPrinted);
    EXPECT_EQ(OnlyPrintout().lines, QStringList({"sale 3", "Budi", "sale 3", "Budi"}));

    VQRegWriteWord(key_, "NumberCopies", 0);
    EXPECT_EQ(StoredCopies(key_), 1);
}

TEST_P(EitherRoad, BadInputGivesABoxWithThePlaceAnd999) {
    const std::tuple<QByteArray, QByteArray, std::string> mistakes[] = {
        {"\"detail\":", "\"detail\"", "line 4"},
        {"{ID}", "{NOFIELD}", "line 4"},
        {"CLERK.DBF", "GONE.DBF", "line 5"}};
    for (const auto& [right, wrong, place] : mistakes) {
        shop_.Write(file_.mid(shop_.Path().size() + 1), QByteArray(kLayout).replace(right, wrong));
        for (const int mode : {kToPrinter, kToPreview}) {
            user_.boxes.clear();
            EXPECT_EQ(Print(file_, mode), kReportFailed);
            EXPECT_EQ(user_.boxes.size(), 1u);
            EXPECT_THAT(LastBox(), HasSubstr(sys::Shown(file_).toStdString() + ", " + place));
        }
    }
    EXPECT_FALSE(shop_.Names().contains("Printouts"));
}

TEST_P(EitherRoad, APrinterThatRefusesGivesABoxAnd999) {
    PrivateCups cups({"Front"});
    cups.Refuse("Front");
    EXPECT_EQ(Print(file_, kToPrinter), kReportFailed);
    EXPECT_THAT(
        LastBox(),
        HasSubstr("System failed sending document to printer, Please Try Again !\r\nPrinter \"Front\""));
}

TEST_P(EitherRoad, AFullDiskSaysWhatToDo) {
    FaultyDisk disk;
    disk.FullAfter(0);
    EXPECT_EQ(Print(file_, kToPrinter), kReportFailed);
    EXPECT_THAT(
        LastBox(),
        HasSubstr("No space left on device\r\nThe disk is full: free some space on it, then try again."));
}

TEST_F(ReportTest, MissingFiles) {
    const QString gone = shop_.Path("Gone.rpt");
    EXPECT_EQ(Print(gone, kToPrinter), kReportFailed);
    EXPECT_EQ(user_.TakeTexts(), QStringList());

    EXPECT_EQ(CRPEPrintEx(nullptr, gone, {}, {}, kToPrinter, {}, {}), kReportFailed);
    EXPECT_EQ(RP3Cetak(nullptr, rpt_, {}, {}, kToPrinter, gone, false, {}), kReportFailed);
    EXPECT_EQ(user_.TakeTexts(), QStringList(2, "Missing file : " + QDir::toNativeSeparators(gone) + " !"));

    EXPECT_EQ(CRPEPrintEx(nullptr, rpt_, {}, {}, kToPrinter, {}, {}), kReportFailed) << "not re-pointed";
    EXPECT_THAT(LastBox(), StartsWith("Report Database need to be verified!"));
}

TEST_F(ReportTest, Parameters) {
    EXPECT_EQ(Print(rpt_, kToPrinter, false, {{"Sale", Value()}, {"Sale", 1}, {"Day", Date()}}),
              kReportPrinted);
    EXPECT_EQ(OnlyPrintout().lines, QStringList({"sale 1 01/01/1900", "Ani"}));

    EXPECT_EQ(Print(rpt_, kToPrinter, false, {{"Other", 1}}), kReportFailed);
    EXPECT_THAT(LastBox(), StartsWith("Failed Set Parameter Current Value on field: Other"));

    const QString rp3 = shop_.Write("Other.rp3", kLayout);
    EXPECT_EQ(Print(rp3, kToPreview, false, {{"Other", 1}}), kReportPreviewed);
    EXPECT_EQ(Print(rp3, kToPreview, false, {{"Sale", "one"}}), kReportFailed);
}

TEST_F(ReportTest, AStoredPrinterAppliesOnlyWhenItIsCompleteAndExists) {
    const PrivateCups cups({"Front", "Back"});
    report::PrintingDevice back("Back");
    back.GetDevMode().SetPaper({report::Paper::Roll(58)});
    back.GetDevMode().fields |= 0x10000;
    back.GetDevMode().printQuality = -3;
    const auto selected = [&](const std::function<void()>& change) {
        VQRegDeleteKey("K");
        VQRegWriteWord("K", "TopMargin", 100);
        change();
        report::Job job(report::Layout{.page = {.margins = {1, 2, 3, 4}}});
        CRPEPrinterSelection(nullptr, job, "K");
        return job;
    };

    report::Job job = selected([&] { WritePrinter("K", back); });
    EXPECT_EQ(job.Device().Device(), "Back");
    EXPECT_EQ(job.Device().ChosenPaper().size.sizePoints(), report::Paper::Roll(58).sizePoints());
    EXPECT_EQ(job.printer->GetDevMode().fields, back.GetDevMode().fields);
    EXPECT_EQ(job.printer->GetDevMode().printQuality, -3);
    EXPECT_EQ(job.layout.page.margins, QMargins(1, 100, 3, 4));

    job = selected([] {
        for (const char* name : {"Device", "Driver", "Port"})
            VQRegWriteString("K", name, "Back");
    });
    EXPECT_EQ(job.Device().Device(), "Front");
    EXPECT_EQ(job.layout.page.margins.top(), 100);

    job = selected([] {
        WritePrinter("K", report::PrintingDevice("Gone"));
        VQRegWriteDWord("K", "LeftMargin", 65536 + 5);
    });
    EXPECT_EQ(job.Device().Device(), "Front");
    EXPECT_EQ(job.layout.page.margins, QMargins(32767, 100, 3, 4));

    job = selected([&] {
        WritePrinter("K", back);
        VQRegWriteString("K", "Port", "");
    });
    EXPECT_EQ(job.Device().Device(), "Front");
    EXPECT_EQ(job.layout.page.margins.top(), 2);
}

TEST_F(ReportTest, ThePreviewOutlivesItsJobAndExports) {
    CRPEPrintEx(&owner_, rpt_, "Caption", shop_.Path(), kToPreview, {.hasPrintButton = false}, {{"Sale", 1}});
    auto* preview = owner_.findChild<report::Preview*>();
    ASSERT_TRUE(preview && preview->isVisible() && preview->isMaximized());
    EXPECT_EQ(preview->windowTitle(), "Caption");
    EXPECT_FALSE(preview->findChild<QAction*>("Print"));

    user_.Choose(shop_.Path("sale 1.5"));
    preview->findChild<QAction*>("Export")->trigger();
    EXPECT_EQ(ReadWithOpenpyxl(shop_.Path("sale 1.5.xlsx")).last(), "'Ani'");

    user_.Choose(shop_.Path("no folder/sale.pdf"));
    preview->Export();
    EXPECT_THAT(LastBox(), StartsWith("Failed creating file : "));
}

TEST_F(ReportTest, ATableThatCannotBeRepointedGetsABoxAndTheRestGoOn) {
    report::Report lines{.tables = {{.file = "old/"}, {.file = "old/B.DBF", .index = "old\\X.CDX"}}};
    CRPEPrintAssignDBLocation(nullptr, lines, "/new/", "Lines");
    EXPECT_EQ(user_.TakeTexts(),
              QStringList("CRPE: Error Setting New DB Location [" + QDir::toNativeSeparators("old/") +
                          "]\r\nLines\r\n" + QDir::toNativeSeparators("/new/")));
    EXPECT_EQ(CRPEGetLocation(lines, 1), "/new/B.DBF");
    EXPECT_EQ(lines.tables[1].index, "/new/X.CDX");
}

TEST_F(ReportTest, OnlyASlowReportShowsItsProgress) {
    const QString rp3 = shop_.Write("Slow.rp3", kLayout);
    {
        const FakeClock stopped;
        Print(rp3, kToPreview);
        EXPECT_EQ(user_.progressTexts, QStringList());
    }
    struct : sys::Clock {
        std::chrono::milliseconds Ticks() const override { return ++seconds; }
        mutable std::chrono::seconds seconds{0};
    } racing;
    const Seam<sys::Clock> seam(racing);
    Print(rp3, kToPreview);
    EXPECT_EQ(user_.progressTexts, QStringList("Caption\r\nIn Progress..."));
    EXPECT_EQ(user_.openProgressNotes, 0);
}

TEST_F(ReportTest, AFatalErrorShowsTheJobsTextAndEndsTheProgram) {
    report::Job job = Must(OpenReportJob(rpt_));
    EXPECT_FALSE(VOPESetParameterCurrentValue(job, "Sale", "Clerk", 1));
    EXPECT_THROW(CRPEPrintError(nullptr, job, "remark"), ProgramEnded);
    EXPECT_THAT(LastBox(), HasSubstr("there is no parameter Sale\r\nremark"));
}

TEST_F(ReportTest, ThePreviewTakesItsOwnKeysOverAModalOwner) {
    WindowDriver driver;
    DialogWindow counter(nullptr, {"Counter", 100, 100});
    driver.Open(counter);
    CRPEPrint(&counter, rpt_, "Caption", shop_.Path(), kToPreview, false, {{"Sale", 1}});
    const QPointer preview = counter.findChild<report::Preview*>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));

    driver.Press(Qt::Key_F, Qt::ControlModifier);
    driver.Type("nobody\n");
    EXPECT_EQ(preview->findChild<QLabel*>("Notice")->text(), "Not found");
    driver.KeyDown(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.isNull(); }));
    EXPECT_FALSE(counter.DialogEnded());
}

TEST(WinPrintSetup, StoresOnlyOnOk) {
    const Sandbox sandbox;
    WindowDriver driver;
    for (const bool ok : {true, false}) {
        WinPrintSetup window(nullptr, 2, kAskCancel);
        driver.Open(window);
        EXPECT_EQ(driver.LayoutFaults(window), QStringList());
        driver.Type("12\nDirect");
        driver.Click(ok ? "ButtonOk" : "ButtonTutup");
        EXPECT_EQ(window.Result(), ok ? 1 : 0);
        EXPECT_EQ(window.NumberCopies(), ok ? 12 : 2);
        EXPECT_EQ(window.PrintTo(), ok ? kToPreview : kAskCancel);
    }
}

} // namespace
