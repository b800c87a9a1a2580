#include "tests/platform/report/support/no_printers.h"
#include "tests/platform/report/support/pdf_reader.h"
#include "tests/platform/report/support/shop.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/fake_clock.h"
#include "tests/platform/system/support/workbook_reader.h"

namespace report {
namespace {

class OutputTest : public testing::Test {
protected:
    Shop shop_;
    Job job_ = shop_.JobOf(R"(
        "page": {"landscape": true},
        "table": {"file": "SALE.DBF", "tag": "ID", "key": "1",
                  "links": [{"file": "LINE.DBF", "tag": "SALE", "key": "ID", "many": true}]},
        "pageHeader": [{"ruleBelow": true, "cells": [{"text": "Office file, page {Page}"}]}],
        "detail": [{"cells": [{"value": "DAY"}, {"value": "NOTE"}, {"value": "AMOUNT"}]}])");
    const Content content_ = Must(job_.Read());
    const QStringList lines_ = {"Office file, page 1", "01/05/2025 =cash 1.000,50", "01/05/2025 =cash 20,25"};
};

TEST_F(OutputTest, ExportsAPdfFileAndAWorkbook) {
    const NoPrinters machine;
    ASSERT_OK(job_.Export(content_, shop_.Path("out.PDF")));
    const Pdf pdf = ReadPdf(shop_.Path("out.PDF"));
    EXPECT_EQ(pdf.lines, lines_);
    EXPECT_EQ(pdf.size.toSize(), QSize(297, 210));
    EXPECT_NEAR(pdf.ink.left(), 15, 0.3);
    EXPECT_NEAR(pdf.ink.right(), 297 - 15, 0.3);

    ASSERT_OK(job_.Export(content_, shop_.Path("out.xlsx")));
    EXPECT_EQ(
        ReadWithOpenpyxl(shop_.Path("out.xlsx")),
        QStringList({"'Office file, page 1'", "2025-05-01|'=cash'|1000.5", "2025-05-01|'=cash'|20.25"}));

    EXPECT_FALSE(job_.Export(content_, shop_.Path("no folder/out.pdf")));
}

TEST_F(OutputTest, WithoutAnyPrinterEachPrintIsANewFileInPrintouts) {
    const NoPrinters machine;
    const FakeClock stopped;
    job_.caption = "../Sales";
    ASSERT_OK(job_.Print(content_));
    ASSERT_OK(job_.Print(content_, 2));

    const QStringList names = shop_.Names("Printouts");
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names[0].endsWith(" Sales (2).pdf"));
    EXPECT_EQ(ReadPdf(shop_.Path("Printouts/" + names[0])).lines, lines_ + lines_);
    EXPECT_EQ(ReadPdf(shop_.Path("Printouts/" + names[1])).lines, lines_);
}

TEST_F(OutputTest, AJobReachesTheDefaultQueue) {
    PrivateCups cups({"Front", "Back"});
    EXPECT_EQ(job_.Device().Device(), "Front");
    ASSERT_OK(job_.Print(content_));

    const Pdf pdf = ReadPdf(shop_.Write("job.pdf", cups.NextJob().value()));
    EXPECT_EQ(pdf.lines, lines_);
    EXPECT_EQ(pdf.size.toSize(), QSize(297, 210));
    EXPECT_NEAR(pdf.ink.left(), 15, 0.3);
    EXPECT_FALSE(shop_.Names().contains("Printouts"));
}

TEST_F(OutputTest, APrinterThatIsMissingOrRefusesIsAFailure) {
    PrivateCups cups({"Front", "Back"});
    job_.printer = PrintingDevice("Gone,driver,port");
    EXPECT_EQ(FailureKind(job_.Print(content_)), Failure::Missing);

    job_.printer = PrintingDevice("Back");
    cups.Refuse("Back");
    EXPECT_EQ(FailureKind(job_.Print(content_)), Failure::Io);
    EXPECT_THAT(job_.ErrorText().toStdString(), testing::HasSubstr(PrivateCups::kRefusal));

    cups.Remove("Back");
    EXPECT_FALSE(job_.Print(content_)) << "it must not go to another printer";
}

} // namespace
} // namespace report
