#include <QFontMetricsF>

#include "tests/platform/report/support/shop.h"
#include "tests/platform/runtime/support/results.h"

namespace report {
namespace {

QStringList TextsOf(const Page& page) {
    QStringList texts;
    for (const Text& text : page.texts)
        texts.append(text.text);
    return texts;
}

/// Every text lies on the paper, fits its box and covers no other.
void ExpectNothingCropped(const Document& document) {
    for (const Page& page : document.pages) {
        QRegion taken;
        for (const Text& text : page.texts) {
            const QFontMetricsF metrics(FontOf(document.font, text.fontHeight, text.bold));
            EXPECT_LE(metrics.horizontalAdvance(text.text), text.box.width() + 2) << qPrintable(text.text);
            EXPECT_TRUE(QRect(QPoint(), document.pageSize).contains(text.box)) << qPrintable(text.text);
            EXPECT_FALSE(taken.intersects(text.box)) << qPrintable(text.text);
            taken += text.box;
        }
    }
}

TEST(Paginate, PutsEveryRowOnceBetweenHeaderAndFooter) {
    const Content content = NumberedRows(150);
    const Document document = Paginate(content, {}, {});
    ASSERT_EQ(document.pages.size(), 3u);
    QStringList rows;
    for (int page = 0; page < 3; ++page) {
        QStringList texts = TextsOf(document.pages[page]);
        EXPECT_EQ(texts.takeFirst(), "Heading");
        EXPECT_EQ(texts.takeLast(), QString("Page %1/3").arg(page + 1));
        rows += texts;
    }
    EXPECT_EQ(rows, TextOf(content.body));
    ExpectNothingCropped(document);
}

TEST(Paginate, BreaksBeforeWhatBelongsTogetherAndMakesNoBlankPage) {
    const int per_page = int(Paginate(NumberedRows(150), {}, {}).pages[0].texts.size()) - 2;
    EXPECT_EQ(Paginate(NumberedRows(per_page), {}, {}).pages.size(), 1u);

    Content content = NumberedRows(per_page + 2);
    content.body.front().style.startsPage = true;
    content.body[per_page - 1].keepWithNext = true;
    content.body.back().style.startsPage = true;
    const Document document = Paginate(content, {}, {});
    ASSERT_EQ(document.pages.size(), 3u);
    EXPECT_EQ(TextsOf(document.pages[1]).mid(1, 2), TextOf(content.body).mid(per_page - 1, 2));
}

TEST(Paginate, TakesAHeaderToThePageOfItsFirstRow) {
    Shop shop;
    Job job = shop.JobOf(R"("table": {"file": "SALE.DBF"}, "header": [{"cells": [{"text": "Sales"}]}],
                            "detail": [{"cells": [{"value": "ID"}]}])");
    const int per_page = int(Paginate(NumberedRows(150), {}, {}).pages[0].texts.size()) - 2;
    Content content = NumberedRows(per_page - 1);
    std::ranges::copy(Must(job.Read()).body, std::back_inserter(content.body));
    EXPECT_EQ(TextsOf(Paginate(content, {}, {}).pages.at(1)).mid(1, 2), QStringList({"Sales", "1"}));
}

TEST(Paginate, WrapsTextsAndShrinksNumbersEvenWithAbsurdMargins) {
    const QString words = QString("Jalan Panjang ").repeated(200) + "\r\n" + QString(90, 'W');
    const Content content{.body = {{.cells = {{words, words, 3, Qt::AlignLeft, true, false},
                                              {0, "999.999.999.999,99", 1, Qt::AlignRight, false, true}}}}};
    const Document document = Paginate(content, {.margins = QMargins() + 32767}, {});
    ExpectNothingCropped(document);

    QStringList texts;
    for (const Page& page : document.pages)
        texts += TextsOf(page);
    EXPECT_GT(document.pages.size(), 1u);
    EXPECT_TRUE(texts.removeOne("999.999.999.999,99"));
    EXPECT_EQ(texts.join("").remove(' '), words.simplified().remove(' '));
}

TEST(Paginate, ARollIsOnePageAsLongAsItsContentAndAsWideAsThePrintHead) {
    for (const auto& [roll, head] : {std::pair{80, 72}, {72, 72}, {58, 48}, {48, 48}}) {
        for (const int rows : {1, 300}) {
            const Document document = Paginate(NumberedRows(rows), {.margins = {}}, {Paper::Roll(roll)});
            ASSERT_EQ(document.pages.size(), 1u);
            const QRect footer = document.pages[0].texts.back().box;
            EXPECT_NEAR(footer.width(), TwipsOfMillimetres(head), kTwipsPerPoint);
            EXPECT_NEAR(footer.bottom(), document.pageSize.height(), 2 * kTwipsPerPoint);
            ExpectNothingCropped(document);
        }
    }
}

} // namespace
} // namespace report
