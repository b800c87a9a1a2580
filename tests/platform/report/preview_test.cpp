#include "platform/report/preview.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include "platform/report/page_view.h"
#include "tests/platform/report/support/no_printers.h"
#include "tests/platform/report/support/pdf_reader.h"
#include "tests/platform/report/support/printer_dialog_script.h"
#include "tests/platform/report/support/shop.h"
#include "tests/platform/runtime/support/results.h"

namespace report {
namespace {

class PreviewTest : public testing::Test {
protected:
    ~PreviewTest() override { delete preview_; }

    PageView& Open(Content content, PreviewOptions options = {}, QWidget* owner = nullptr) {
        options.showFailure = [this](QWidget*, const Failure& failure) { failures_.append(failure.text); };
        preview_ = Preview::Open(owner, job_, std::move(content), options);
        EXPECT_TRUE(QTest::qWaitForWindowActive(preview_));
        return preview_->View();
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers held = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, held);
    }

    /// Works the printer dialog that `key` opens, and closes it with Enter. The keys are then the preview's
    /// again.
    void InPrinterDialog(Qt::Key key, std::function<void(QWidget&)> script) {
        WhenPrinterDialogOpens([script](QDialog& dialog) {
            script(dialog);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        Press(key, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitForWindowActive(preview_));
    }

    NoPrinters machine_;
    Shop shop_;
    Job job_ = shop_.JobOf(R"("table": {"file": "SALE.DBF"}, "groups": [{"by": "ID"}],
                              "detail": [{"newPage": true, "cells": [{"text": "sale {ID}"}]}])");
    QPointer<Preview> preview_;
    QStringList failures_;
};

TEST_F(PreviewTest, PagesZoomsAndClosesByKeyboard) {
    PageView& view = Open(NumberedRows(5000));
    const auto* page = preview_->findChild<QSpinBox*>("Page");
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(page->text(), QString("2 / %1").arg(view.PageCount()));

    Press(Qt::Key_End);
    Press(Qt::Key_Plus);
    EXPECT_EQ(preview_->findChild<QComboBox*>("Zoom")->currentText(), "125%");
    EXPECT_EQ(page->value(), view.PageCount());
    EXPECT_EQ(view.PagesInView(), std::pair(view.PageCount() - 1, view.PageCount()));

    Press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview_.isNull(); }));
}

TEST_F(PreviewTest, ClosingGivesTheOwnerBackTheFieldThatHadTheFocus) {
    QWidget owner;
    auto* layout = new QVBoxLayout(&owner);
    QLineEdit first, second;
    layout->addWidget(&first);
    layout->addWidget(&second);
    owner.show();
    second.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));

    Open(NumberedRows(1), {}, &owner);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &preview_->View(); }));
    Press(Qt::Key_Escape);
    owner.activateWindow(); // as the window manager would
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }));
    EXPECT_EQ(QApplication::focusWidget(), &second);
}

TEST_F(PreviewTest, SearchGoesOnAndRound) {
    PageView& view = Open(NumberedRows(150));
    Press(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "PAGE");
    for (const int page : {0, 1, 2, 0}) {
        Press(Qt::Key_Return);
        EXPECT_EQ(view.CurrentPage(), page);
    }
    QTest::keyClicks(QApplication::focusWidget(), "?");
    Press(Qt::Key_F3);
    EXPECT_EQ(preview_->findChild<QLabel*>("Notice")->text(), "Tidak ditemukan");
}

TEST_F(PreviewTest, PrintsWhatItShowsOnTheChosenPaperUntilItIsRefreshed) {
    PageView& view = Open(NumberedRows(1), {.groupTree = true});
    InPrinterDialog(Qt::Key_U,
                    [](QWidget& dialog) { dialog.findChild<QComboBox*>("Paper")->setCurrentText("A5"); });
    InPrinterDialog(Qt::Key_P, [](QWidget& dialog) { dialog.findChild<QSpinBox*>("Copies")->setValue(2); });
    const Pdf pdf = ReadPdf(shop_.Path("Printouts/" + shop_.Names("Printouts").value(0)));
    EXPECT_EQ(pdf.lines.count("row 1"), 2);
    EXPECT_EQ(pdf.size.toSize(), QSize(148, 210));

    preview_->Refresh();
    preview_->findChild<QListWidget*>()->setCurrentRow(2);
    EXPECT_EQ(view.Shown().pages[view.CurrentPage()].texts[0].text, "sale 2");

    QFile::remove(shop_.Path("SALE.DBF"));
    preview_->Refresh();
    EXPECT_EQ(failures_.size(), 1);
    EXPECT_EQ(view.PageCount(), 4);
}

} // namespace
} // namespace report
