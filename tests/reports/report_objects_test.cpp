#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QToolBar>

#include "foundation/globals.h"
#include "foundation/registry_helpers.h"
#include "platform/report/page_view.h"
#include "reports/crpe.h"
#include "reports/crpe_xi.h"
#include "reports/win_crpe_set.h"
#include "reports/win_crpe_xi.h"
#include "reports/win_crpe_xi_dialogs.h"
#include "tests/platform/report/support/no_printers.h"
#include "tests/platform/report/support/pdf_reader.h"
#include "tests/platform/report/support/printer_dialog_script.h"
#include "tests/platform/report/support/shop.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/workbook_reader.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// Its tables are stored on another machine, so it runs only when they are re-pointed.
constexpr char kLayout[] = R"json({
    "summary": {"application": "Shop", "comments": "All sales", "template": "Plain"},
    "parameters": {"Since": "date"},
    "table": {"file": "C:\\POS\\SALE.DBF", "tag": "ID"},
    "selection": "ID = 1 or ID = 3",
    "formulas": {"Mark": "'sale'"},
    "detail": [{"newPage": true, "cells": [{"text": "{Mark} {ID}"}]}, {"subreport": "Clerk"}],
    "total": [{"when": "not Empty(Since)", "cells": [{"text": "since {Since}"}]}],
    "subreports": {"Clerk": {"table": {"file": "CLERK.DBF", "tag": "ID", "key": "CLERK"},
                             "detail": [{"cells": [{"value": "NAME"}]}]}}})json";

struct NarrowingWindow : QWidget, SelectionFormulaOwner {
    QString CRPESelectionFormula(const QString&) override { return condition; }
    QString condition;
};

/// Confirms the printer dialog that opens next.
void AcceptPrinter() {
    WhenPrinterDialogOpens([](QDialog& dialog) { dialog.accept(); });
}

class ReportObjects : public testing::Test {
protected:
    template <class Report>
    Report& Opened(Report& report) {
        report.ReportFile(file_ + "  ");
        report.DBLocation(shop_.Path() + '/');
        return report;
    }

    Pdf Printout() { return ReadPdf(shop_.Path("Printouts/" + shop_.Names("Printouts").value(0))); }
    std::string LastBox() const { return user_.LastText().toStdString(); }

    Shop shop_;
    ScriptedUser user_;
    WindowDriver driver_;
    NoPrinters machine_;
    NarrowingWindow owner_;
    const QString file_ = shop_.Write("Rep/Sale.rpt", kLayout);
    const QString key_ = "CRPE\\SALE.RPT";
};

template <class Report>
class EitherObject : public ReportObjects {
protected:
    Report report_{&owner_};
};

using Objects = testing::Types<CRPEXI, CRPE>;
TYPED_TEST_SUITE(EitherObject, Objects);

TYPED_TEST(EitherObject, WithoutAReportNothingHappens) {
    this->report_.ReportFile("/gone.rpt ");
    this->report_.DBLocation("/data/");
    this->report_.PrinterSetup();
    EXPECT_EQ(this->report_.Print(), kReportFailed);
    EXPECT_EQ(this->report_.GetReportSummaryInfo(1), "###");
    EXPECT_EQ(this->user_.TakeTexts(),
              QStringList{"Missing file : " + QDir::toNativeSeparators("/gone.rpt") + " !"});

    this->report_.ReportFile(this->shop_.Write("bad.rpt", "{\n,"));
    EXPECT_THAT(this->LastBox(), HasSubstr("bad.rpt, line 2"));
    EXPECT_EQ(this->report_.Print(), kReportFailed);

    QObject no_window;
    EXPECT_THROW(this->report_.Owner(&no_window), ProgramEnded);
    EXPECT_THAT(this->LastBox(), StartsWith("Invalid Class : oOwnerWindow sent to CLASS CRPE !"));
}

TYPED_TEST(EitherObject, PrintsWithTheOwnersConditionAndTheStoredSettings) {
    VQRegWriteWord(this->key_, "PrintTo", kAskPrinter);
    VQRegWriteWord(this->key_, "NumberCopies", 2);
    VQRegWriteWord(this->key_, "LeftMargin", 2880);
    this->owner_.condition = "ID > 1";
    this->user_.Answer(Reply::No);

    auto& report = this->Opened(this->report_);
    EXPECT_TRUE(report.SetFormula("MARK", "'no.'"));
    EXPECT_EQ(report.GetReportSummaryInfo(1) + report.GetReportSummaryInfo(7) +
                  report.GetReportSummaryInfo(0) + report.GetReportSummaryInfo(8),
              "ShopPlain######");
    ASSERT_EQ(report.Preview(), kReportPrinted) << this->LastBox();
    EXPECT_EQ(this->Printout().lines, QStringList({"no. 3", "Budi", "no. 3", "Budi"}));
    EXPECT_NEAR(this->Printout().ink.left(), 50.8, 2);
    EXPECT_EQ(ErrorRemarkGet(), "Report: " + QDir::toNativeSeparators(this->file_));
    EXPECT_FALSE(this->user_.waitPointer);
}

TYPED_TEST(EitherObject, TheStoredModeCanBeSwitchedOffAndTheQuestionCancelled) {
    VQRegWriteWord(this->key_, "PrintTo", kToPrinter);
    this->Opened(this->report_).CekRegistry(false);
    this->user_.Answer(Reply::Cancel);
    EXPECT_EQ(this->report_.PrintTo(kAskCancel), kReportCancelled);
    EXPECT_EQ(this->shop_.Names("Printouts"), QStringList());
}

TYPED_TEST(EitherObject, PrinterSetupStoresAndThenOffersToForget) {
    auto& report = this->Opened(this->report_);
    report.ReportFileRegistry(this->shop_.Write("Other.rpt", "{}"));
    const QString key = "CRPE\\OTHER.RPT";
    WindowDriver& driver = this->driver_;

    AcceptPrinter();
    driver.WhenOpens<WinCRPESet>([&](WinCRPESet&) { driver.Click("ButtonTutup"); });
    report.PrinterSetup();
    EXPECT_EQ(VQRegGetString(key, "Device"), "Printouts");
    EXPECT_EQ(VQRegGetWordEx(key, "NumberCopies", 77), 77);

    this->user_.Answer(Reply::No);
    AcceptPrinter();
    driver.WhenOpens<WinCRPESet>([&](WinCRPESet& dialog) {
        EXPECT_EQ(driver.LayoutFaults(dialog), QStringList());
        driver.TypeInto("MarginTop", "99999\n720\n\n\n3\n");
        driver.Click("ButtonOk");
    });
    report.PrinterSetup();
    EXPECT_EQ(VQRegGetWord(key, "TopMargin"), 65535);
    EXPECT_EQ(VQRegGetWord(key, "LeftMargin"), 720);
    EXPECT_EQ(VQRegGetWord(key, "BottomMargin"), report::PageSetup().margins.bottom());
    EXPECT_EQ(StoredCopies(key), 3);

    this->user_.Answer(Reply::Yes);
    report.PrinterSetup();
    EXPECT_EQ(this->LastBox(), "Registry Reset Successfully...");
    EXPECT_FALSE(StoredPrinter(key));
}

TEST_F(ReportObjects, ExportWritesTheChosenWorkbook) {
    CRPEXI report(&owner_);
    report.ReportFile(file_);
    report.DBLocation(shop_.Path());
    EXPECT_TRUE(report.SetParameterCurrentValue("Since", Date()));
    EXPECT_TRUE(report.SetFormula("Unknown", "1"));
    user_.Choose(shop_.Path("out.xlsx"));
    EXPECT_TRUE(report.ExportTo());
    EXPECT_EQ(ReadWithOpenpyxl(shop_.Path("out.xlsx")),
              QStringList({"'sale 1'", "'Ani'", "'sale 3'", "'Budi'", "'since 01/01/1900'"}));
    EXPECT_TRUE(user_.boxes.empty());
}

TEST_F(ReportObjects, AReportWithoutItsTablesGivesOneBoxAndNoExport) {
    CRPEXI report(&owner_);
    report.ReportFile(file_);
    report.DBLocation(shop_.Path("Rep"));
    EXPECT_FALSE(report.ExportTo());
    EXPECT_EQ(user_.boxes.size(), 1u);
    EXPECT_THAT(LastBox(), HasSubstr("SALE.DBF"));
    EXPECT_TRUE(user_.fileRequests.empty());
}

TEST_F(ReportObjects, TheViewerOutlivesItsObjectAndSearches) {
    {
        CRPEXI report(&owner_);
        Opened(report).ReportTitle("Sales");
        report.HasPrintButton(false);
        ASSERT_EQ(report.Preview(), kReportPreviewed);
    }
    const QPointer viewer = dynamic_cast<WinCRPEXI*>(owner_.findChild<QWidget*>("WinCRPEXI"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->Caption(), "Sales");
    EXPECT_FALSE(viewer->oCCButtonCetak.isEnabled() || viewer->findChild<QAction*>("Print"));
    EXPECT_FALSE(viewer->findChild<QWidget*>("WinCRPETunggu"));
    viewer->CRPEViewerHelpButtonClicked();
    EXPECT_EQ(LastBox(), "All sales");

    driver_.WhenOpens<WinCRPEXICari>([&](WinCRPEXICari& dialog) {
        EXPECT_EQ(driver_.LayoutFaults(dialog), QStringList());
        driver_.Type("budi\n");
        EXPECT_EQ(viewer->findChild<report::PageView*>()->CurrentPage(), 1);
        driver_.Click("ButtonTutup");
    });
    viewer->ButtonCari();

    viewer->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer; }));
}

TEST_F(ReportObjects, TheViewerListsItsGroupsOnRequestAndAsksBeforeItPrints) {
    struct Refusing : WinCRPEXI {
        using WinCRPEXI::WinCRPEXI;
        bool CRPEViewerPrintButtonClicked() override { return ++asked < 0; }
        int asked = 0;
    } viewer(&owner_);
    driver_.Open(viewer);
    viewer.SetReport(shop_.JobOf(R"("table": {"file": "SALE.DBF"}, "selection": "ID = 1 or ID = 3",
                                    "groups": [{"by": "ID", "header": [{"cells": [{"value": "ID"}]}]}])"),
                     "Sales", false, true);
    const auto* groups = viewer.findChild<QListWidget*>();
    EXPECT_TRUE(groups->isHidden());
    viewer.findChild<QAction*>("Groups")->trigger();
    EXPECT_FALSE(groups->isHidden());
    EXPECT_EQ(groups->count(), 2);

    viewer.findChild<QAction*>("Print")->trigger();
    EXPECT_EQ(viewer.asked, 1);
    EXPECT_EQ(viewer.oDCVantrel.Link, "");
    VQRegWriteString("About", "Website", "https://maker.example");
    EXPECT_EQ(WinCRPEXI(&owner_).oDCVantrel.Link, "https://maker.example");
}

TEST_F(ReportObjects, TheViewerLeavesNoWaitBoxBehind) {
    const report::Job job = shop_.JobOf(R"("table": {"file": "SALE.DBF"})");
    WinCRPEXI viewer(&owner_);
    const auto wait_boxes = [&] { return viewer.findChildren<QWidget*>("WinCRPETunggu").size(); };
    viewer.SetReport(job, "Sales", false, true);
    driver_.Open(viewer);
    EXPECT_EQ(wait_boxes(), 1);
    AcceptPrinter();
    viewer.ButtonSetup();
    EXPECT_EQ(wait_boxes(), 0);

    WinCRPEXI loading(&owner_);
    driver_.Open(loading);
    loading.close();
    EXPECT_FALSE(loading.findChild<QWidget*>("WinCRPETunggu"));
}

TEST_F(ReportObjects, AJobIsVerifiedFirstAndClosedByItsOutput) {
    CRPE job(&owner_);
    job.DBLocation(shop_.Path() + '/');
    job.ReportFile(file_);
    EXPECT_EQ(job.Print(), kReportFailed);
    EXPECT_THAT(LastBox(), StartsWith("Report Database need to be verified!"));

    job.AssignDBLocation();
    EXPECT_EQ(job.PrintTo(6), kReportPreviewed);
    EXPECT_EQ(job.Print(), kReportFailed);
    job.Destroy();
    EXPECT_TRUE(owner_.findChild<report::Preview*>()->isVisible());
    EXPECT_EQ(user_.boxes.size(), 1u);
}

TEST_F(ReportObjects, AJobTellsWhatItRefuses) {
    CRPE job(&owner_);
    EXPECT_FALSE(Opened(job).SetFormula("Unknown", "1"));
    EXPECT_TRUE(job.SetParameterDefaultValue("Since", "", 0, Date(2025, 5, 2)));
    EXPECT_TRUE(user_.boxes.empty());

    EXPECT_FALSE(job.SetParameterDefaultValue("Since", "", 0, "text"));
    EXPECT_THAT(LastBox(), StartsWith("Set Parameter Default Value on field: Since\r\n"
                                      "Previous Default Value: 02/05/2025\r\n"));
    EXPECT_FALSE(job.SetParameterCurrentValue("Since", "Clerk", Date()));
    EXPECT_THAT(LastBox(), StartsWith("Set Parameter Current Value on field: Since\r\n"));
    EXPECT_FALSE(job.SetFormula(" mark ", "NOFIELD"));
    EXPECT_THAT(LastBox(), HasSubstr("NOFIELD"));
    job.SelectionFormulaEx("ID >");
    EXPECT_THAT(LastBox(), HasSubstr("\r\nNew Selection Formula:\r\n(ID = 1 or ID = 3) and ID >"));
    EXPECT_THROW(job.ErrorOccurEx("remark"), ProgramEnded);
}

TEST_F(ReportObjects, APreviewInTheOwnerTakesThePlaceholdersPlace) {
    owner_.resize(800, 600);
    owner_.show();
    CRPE job(owner_, {10, 20}, {700, 400});
    const auto* placeholder = owner_.findChild<QLabel*>("Empty");
    EXPECT_FALSE(placeholder->isVisible());
    job.StandBy();
    EXPECT_TRUE(placeholder->isVisible());

    job.PreviewOwnWindow(true);
    Opened(job).ShowPrintControls(false);
    EXPECT_EQ(job.Preview(), kReportPreviewed);
    EXPECT_EQ(job.Preview(), kReportPreviewed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner_.findChildren<report::Preview*>().size() == 1; }));
    const auto* preview = owner_.findChild<report::Preview*>();
    EXPECT_EQ(preview->geometry(), QRect(10, 175, 700, 399));
    EXPECT_FALSE(preview->isWindow() || preview->findChild<QAction*>("Close"));
    EXPECT_FALSE(placeholder->isVisible() || preview->findChild<QToolBar*>()->isVisible());

    job.PreviewClose();
    EXPECT_FALSE(job.PrintJob());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner_.findChild<report::Preview*>(); }));
}

} // namespace
