#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "designer/designer_window.h"
#include "foundation/folders.h"
#include "platform/report/page_view.h"
#include "platform/table/aliases.h"
#include "platform/table/work_area.h"
#include "tests/data/support/office.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/report/support/no_printers.h"
#include "tests/platform/report/support/shop.h"
#include "tests/platform/runtime/support/results.h"

namespace {

const QByteArray kLayout = R"({"parameters": {"Sale": "number"},
"table": {"file": "elsewhere/SALE.DBF", "tag": "ID", "key": "Sale"},
"detail": [{"cells": [{"text": "sale {ID}"}]}]})";

class Designer : public testing::Test {
protected:
    Designer() {
        const QString file = shop_.Write("Rep/Sale.rp3", kLayout);
        RP3Setup(nullptr, "SALE.DIC", file, shop_.Path());
        user_.boxes.clear();
        window_.emplace(DesignCommand{2, "SALE.DIC", file});
        window_->show();
    }

    template <class T>
    T& Find(const QString& name = {}) {
        return *window_->findChild<T*>(name);
    }
    QPlainTextEdit& Text() { return Find<QPlainTextEdit>(); }
    QString Previewed() { return Find<report::PageView>().Shown().pages.at(0).texts.at(0).text; }
    QByteArray Stored() { return shop_.Read("Rep/Sale.rp3"); }

    void Replace(const QString& old_text, const QString& new_text) {
        Text().moveCursor(QTextCursor::Start);
        ASSERT_TRUE(Text().find(old_text));
        Text().insertPlainText(new_text);
    }

    Shop shop_;
    ScriptedUser user_;
    NoPrinters machine_;
    std::optional<DesignerWindow> window_;
};

TEST_F(Designer, ThePreviewFollowsTheTextAndTheParameters) {
    EXPECT_EQ(Previewed(), "sale 1");
    Find<QLineEdit>("Sale").selectAll();
    QTest::keyClicks(&Find<QLineEdit>("Sale"), "3");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Previewed() == "sale 3"; }));

    ASSERT_TRUE(Text().find("{ID"));
    Text().insertPlainText("{");
    QTreeWidget& fields = Find<QTreeWidget>();
    fields.setCurrentItem(fields.topLevelItem(0)->child(1));
    QTest::keyClick(&fields, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Previewed() == "sale 03/05/2025"; }));

    EXPECT_OK(table::WorkArea::Open(shop_.Path("SALE.DBF"), {.share = sys::Share::Exclusive}));
}

TEST_F(Designer, AMistakeIsShownAtItsLineAndNeverSaved) {
    const std::tuple<QString, QString, int> mistakes[] = {
        {"\"table\":", "\"table\" ", 2}, {"{ID}", "{NOFIELD}", 3}, {"SALE.DBF", "GONE.DBF", 2}};
    for (const auto& [right, wrong, line] : mistakes) {
        Replace(right, wrong);
        EXPECT_FALSE(window_->Save());
        const QString shown = Find<QLabel>("Outcome").text();
        EXPECT_TRUE(shown.startsWith(QString("Line %1: ").arg(line))) << shown.toStdString();
        EXPECT_EQ(user_.LastText(), "The report was not saved.\n" + shown);
        EXPECT_EQ(Text().textCursor().blockNumber(), line - 1);
        EXPECT_EQ(Previewed(), "sale 1");
        EXPECT_EQ(Stored(), kLayout);
        Replace(wrong, right);
    }
}

TEST_F(Designer, AHugeReportIsNotPreviewedButCanBeSaved) {
    // Each link multiplies the rows by the four lines.
    QStringList links;
    for (int link = 1; link <= 9; ++link)
        links.append(QString(R"({"file": "LINE.DBF", "alias": "L%1", "many": true})").arg(link));
    Replace("\"key\": \"Sale\"", "\"links\": [" + links.join(',') + ']');
    window_->Refresh();
    EXPECT_EQ(Find<QLabel>("Outcome").text(), "Too many records for a preview: narrow the parameters.");
    EXPECT_TRUE(window_->Save());
}

TEST_F(Designer, ClosingLosesNoChangeUnasked) {
    Replace("{ID}", "{NOFIELD}");
    for (const Reply reply : {Reply::Cancel, Reply::Yes}) {
        user_.Answer(reply);
        EXPECT_FALSE(window_->close());
    }

    Replace("NOFIELD", "NOTE");
    user_.Answer(Reply::Yes);
    EXPECT_TRUE(window_->close());
    EXPECT_EQ(Stored(), QByteArray(kLayout).replace("{ID}", "{NOTE}"));
}

TEST_F(OfficeTest, TheDesignerShowsNumbersAsTheOfficePrintsThem) {
    const NoPrinters machine;
    const QString file = sandbox.Write(
        "Sum.rp3", R"({"table": {"file": "M_KONTRO.QZ2"}, "detail": [{"cells": [{"value": "1234.5"}]}]})");
    RP3Setup(nullptr, "SUM.DIC", file, Ret_Dir_DB());
    Configure({{"SEP_DEC", "."}, {"SEP_THO", ","}});
    ASSERT_OK(table::CloseAll());
    const ScopedSeparators as_in_a_new_process({});

    DesignerWindow window({2, "SUM.DIC", file});
    EXPECT_EQ(window.findChild<report::PageView*>()->Shown().pages.at(0).texts.at(0).text, "1,234.5");
}

} // namespace
