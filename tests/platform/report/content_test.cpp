#include "platform/report/fault.h"
#include "platform/system/files.h"
#include "platform/table/aliases.h"
#include "tests/platform/report/support/shop.h"
#include "tests/platform/runtime/support/results.h"

namespace report {
namespace {

const QByteArray kSalesWithLines = R"(
    "table": {"file": "SALE.DBF", "tag": "ID", "links": [
        {"file": "CLERK.DBF", "tag": "ID", "key": "SALE.CLERK"},
        {"file": "LINE.DBF", "tag": "SALE", "key": "SALE.ID", "many": true}]},)";

class ContentTest : public testing::Test {
protected:
    QStringList Body(const QByteArray& members) { return TextOf(Must(shop_.JobOf(members).Read()).body); }

    Shop shop_;
};

TEST_F(ContentTest, LinksGiveEveryMatchOrBlanks) {
    EXPECT_EQ(Body(kSalesWithLines + R"(
        "detail": [{"cells": [{"value": "ID"}, {"value": "NAME"}, {"value": "LINE->ITEM"}, {"value": "AMOUNT"}]}])"),
              QStringList({"1|Ani|tea|1.000,50", "1|Ani|rice|20,25", "2||rice|300,00", "3|Budi|tea|4,00",
                           "4|Ani||0,00"}));
}

TEST_F(ContentTest, ReadsOnlyTheRangeOfTheTag) {
    const std::pair<QByteArray, QStringList> cases[] = {
        {R"("tag": "")", {"1", "3", "2", "4"}},
        {R"("tag": "ID", "key": "3")", {"3"}},
        {R"("tag": "ID", "key": "0")", {}},
        {R"("tag": "ID", "from": "3")", {"3", "4"}},
        {R"-("tag": "DAY", "from": "SToD('20250430')", "to": "SToD('20250502')")-", {"1", "2"}},
        {R"("tag": "LATEST", "from": "'20250502'", "to": "'20250503'")", {"3", "2"}},
        {R"("tag": "LATEST", "key": "'202505'")", {"4", "3", "2", "1"}},
    };
    for (const auto& [range, ids] : cases) {
        const QByteArray members =
            R"("detail": [{"cells": [{"value": "ID"}]}], "table": {"file": "SALE.DBF", )";
        EXPECT_EQ(Body(members + range + '}'), ids) << range.data();
    }
}

TEST_F(ContentTest, GroupsGatherTheirRowsAndSumThem) {
    EXPECT_EQ(Body(kSalesWithLines + R"-(
        "selection": "not Empty(ITEM)", "sort": ["-AMOUNT"],
        "sums": {"Total": "AMOUNT"}, "formulas": {"Mean": "Total / Count"},
        "groups": [{"by": "ITEM", "header": [{"cells": [{"text": "{ITEM}: {Total}"}]}],
                    "footer": [{"when": "Total > 500", "cells": [{"value": "Mean", "picture": "9,999.9"}]}]},
                   {"by": "SALE.ID", "footer": [{"cells": [{"value": "DAY"}, {"value": "Total"}]}]}],
        "total": [{"cells": [{"value": "Count"}, {"value": "Total"}]}])-"),
              QStringList({"tea: 1.004,50", "01/05/2025|1.000,50", "03/05/2025|4,00", "502,3", "rice: 320,25",
                           "02/05/2025|300,00", "01/05/2025|20,25", "4|1.324,75"}));
}

TEST_F(ContentTest, ASubreportRunsForEachRowOfItsParent) {
    EXPECT_EQ(Body(R"-(
        "table": {"file": "SALE.DBF", "tag": "ID", "from": "2"},
        "detail": [{"cells": [{"text": "sale {ID}"}]}, {"subreport": "Lines"}],
        "subreports": {"Lines": {
            "table": {"file": "LINE.DBF", "tag": "SALE", "key": "SALE.ID"}, "repeat": 2,
            "detail": [{"cells": [{"value": "IIf(Pass = 1, ITEM, DToC(DAY))"}]}],
            "whenEmpty": [{"cells": [{"text": "none"}]}]}})-"),
              QStringList({"sale 2", "rice", "02/05/2025", "sale 3", "tea", "03/05/2025", "sale 4", "none"}));
}

TEST_F(ContentTest, TheProgramSetsParametersFormulasAndLanguage) {
    Job job = shop_.JobOf(R"(
        "parameters": {"Day": "date"}, "formulas": {"Label": "'old'"},
        "table": {"file": "SALE.DBF", "tag": "DAY", "key": "Day", "links": [{"file": "CLERK.DBF"}]},
        "pageHeader": [{"cells": [{"value": "NAME"}]}],
        "detail": [{"cells": [{"text": ["jual {ID}", "sale {ID}"]}, {"value": "Label"}]}])");
    const Content empty = Must(job.Read());
    EXPECT_EQ(TextOf(empty.body), QStringList());
    EXPECT_EQ(TextOf(empty.pageHeader), QStringList("Ani")) << "a report without rows keeps its heading";

    ASSERT_OK(job.SetParameterDefault("day", 0, Date(2025, 5, 1)));
    EXPECT_EQ(TextOf(Must(job.Read()).body), QStringList("jual 1|old"));

    ASSERT_OK(job.SetParameter("DAY", Date(2025, 5, 2)));
    EXPECT_EQ(FailureKind(job.SetParameter("Day", 5)), Failure::Invalid);
    EXPECT_EQ(FailureKind(job.SetParameter("Night", 5)), Failure::Missing);
    EXPECT_TRUE(job.ErrorText().endsWith("there is no parameter Night"));
    job.language = Language::English;
    job.layout.main.FindFormula(" label")->text = "'new'";
    EXPECT_EQ(TextOf(Must(job.Read()).body), QStringList("sale 2|new"));
}

TEST_F(ContentTest, LeavesTheProgramsWorkAreasAloneAndClosesItsOwn) {
    table::WorkArea* sale = Must(table::Use(shop_.Path("SALE.DBF"), "SALE"));
    Must(sale->SetOrder(u"DAY"));
    Must(sale->GoTo(3));
    Must(sale->LockRecord());

    EXPECT_EQ(Body(kSalesWithLines + R"("total": [{"cells": [{"value": "Count"}]}])"), QStringList("5"));
    EXPECT_EQ(sale->Record(), 3);
    EXPECT_EQ(sale->OrderName(), "DAY");
    EXPECT_TRUE(sale->IsLocked(3));
    Must(table::CloseAll());
    EXPECT_OK(table::WorkArea::Open(shop_.Path("SALE.DBF"), {.share = sys::Share::Exclusive}));
}

TEST_F(ContentTest, EveryMistakeIsReportedWithFileAndLine) {
    const std::pair<QByteArray, QString> mistakes[] = {
        {R"("detail" [])", "name separator"},
        {R"("detial": [])", R"("detial" is none of)"},
        {R"("sort": [], "sort": [])", "twice"},
        {R"("detail": {})", "must be a list"},
        {R"("page": {"size": "B9"})", "must be one of"},
        {R"("page": {"margins": [1, 2, 3, 9999]})", "from 0 to 500"},
        {R"("table": {"tag": "ID"})", R"(needs "file")"},
        {R"("table": {"file": "SALE.DBF", "key": "1"})", R"(needs "tag")"},
        {R"("table": {"file": "A", "links": [{"file": "B", "links": [{"file": "C", "links": [{}]}]}]})",
         "too deep"},
        {R"("subreports": {"A": {"total": [{"subreport": "A"}]}})", "no subreport"},
        {R"("table": {"file": "GONE.DBF"})", "GONE.DBF"},
        {R"("table": {"file": "SALE.DBF", "tag": "NOTAG"})", "NOTAG"},
        {R"("table": {"file": "SALE.DBF", "tag": "ID", "key": "'one'"})", "is a text, not a number"},
        {R"("whenEmpty": [{"cells": [{"value": "NOFIELD"}]}])", "NOFIELD"},
        {R"("detail": [{"cells": [{"text": ["fine", "{NOFIELD}"]}]}])", "NOFIELD"},
        {R"("selection": "1")", "not a logic"},
        {R"("formulas": {"A": "B + 1", "B": "A"})", "depends on itself"},
    };
    for (const auto& [member, complaint] : mistakes) {
        const QString path =
            shop_.Write("bad.rp3", "{\r\n\"summary\": {\"title\": \"a \\\" [b\"},\r\n" + member + "\r\n}");
        Result<Job> job = Job::Open(path);
        const Status verdict = job ? job->Verify() : job.Error();
        ASSERT_FALSE(verdict) << member.data();
        EXPECT_THAT(verdict.Error().text.toStdString(),
                    testing::AllOf(testing::StartsWith((sys::Shown(path) + ", line 3: ").toStdString()),
                                   testing::HasSubstr(complaint.toStdString())));
        EXPECT_EQ(LineOf(verdict.Error()), 3);
    }
}

} // namespace
} // namespace report
