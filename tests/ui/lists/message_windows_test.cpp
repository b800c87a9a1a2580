#include "tests/ui/lists/support/list_window.h"
#include "ui/lists/error_windows.h"
#include "ui/lists/key_help.h"

namespace {

class MessageWindows : public ListTest {
protected:
    MessageWindows() { driver.Open(window); }

    /// Two complaints, of which the second names the list.
    QString Complain(ErrorCollector& errors) {
        EXPECT_FALSE(errors.AddMessage("fine", false, &window.field));
        EXPECT_TRUE(errors.AddMessage("one\r\nmore", true));
        errors.AddMessage("two", true, &list);
        return errors.ShowMessage();
    }
};

TEST_F(MessageWindows, OneBoxShowsAllAndTheFirstControlGetsTheFocus) {
    ErrorMess errors(&window, true);
    EXPECT_EQ(errors.ShowMessage(), "");
    EXPECT_EQ(Complain(errors), "List");
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].kind, Box::Warning);
    EXPECT_EQ(user.LastText(), "one\r\nmore\r\ntwo");
    EXPECT_EQ(user.clipboard, user.LastText());
    EXPECT_EQ(driver.Focused(), "List");
    EXPECT_EQ(errors.ShowMessage(), kErrorFound);
}

TEST_F(MessageWindows, TheWindowsShowRowsOrParagraphs) {
    ErrorMessage rows(&window);
    driver.WhenOpens<ErrorMessage>([&](ErrorMessage& shown) {
        EXPECT_EQ(driver.Focused(), "ListView1");
        EXPECT_EQ(driver.LayoutFaults(shown), QStringList());
        driver.Press(Qt::Key_Escape);
    });
    EXPECT_EQ(Complain(rows), "List");
    EXPECT_EQ(user.clipboard, "one  more\r\ntwo");

    ErrorMessMLE paragraphs(&window, true);
    driver.WhenOpens<ErrorMessMLE>([&](ErrorMessMLE& shown) {
        EXPECT_EQ(shown.Caption(), "Warning...");
        driver.Press(Qt::Key_Return);
    });
    EXPECT_EQ(Complain(paragraphs), "List");
    EXPECT_EQ(user.clipboard, "one\r\nmore\r\n\r\ntwo");
    EXPECT_EQ(ErrorMessage(&window).ShowErrorMessage(), "");
}

TEST_F(MessageWindows, F1ListsTheKeysOfAField) {
    InstallKeyHelp();
    DialogWindow form(nullptr, {"WinForm", 100, 40});
    auto& amount = form.Add<SingleLineEdit>({"Amount", {2, 2, 90, 12}});
    amount.Picture("9,999");
    amount.Value(0);
    driver.Open(form);
    driver.WhenOpens<KeyHelp>([&](KeyHelp& help) {
        EXPECT_EQ(Shown(help.oDCLVHelp, "KUNCI"), "Key F1,Key F2,Key F4,Key F12");
        EXPECT_EQ(driver.LayoutFaults(help), QStringList());
        driver.Click("ButtonTutup");
    });
    driver.Press(Qt::Key_F1);
}

} // namespace
