#include "ui/lists/error_dialog.h"

#include "data/db_kontro.h"
#include "foundation/error_handler.h"
#include "foundation/mail.h"
#include "foundation/registry_helpers.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/mail_client.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

class ErrorDialogTest : public OfficeTest {
protected:
    ErrorDialogTest() { sandbox.Write("VOError.log", "the log"); }
    ~ErrorDialogTest() override { MAPIExit(); }

    /// Presses the button with "delete the log" ticked, and tells whether the log is still there.
    bool LogSurvives(void (ErrorDialog::*button)()) {
        ErrorDialog dialog(nullptr, nullptr, "Broken");
        dialog.oDCDeleteError.setChecked(true);
        EXPECT_THROW((dialog.*button)(), ProgramEnded);
        return sandbox.Names().contains("VOError.log");
    }

    MailClientStandIn mail_client{sandbox};
    WindowDriver driver;
};

TEST_F(ErrorDialogTest, ListsTheErrorAndWhoReportedIt) {
    const RuntimeError error{.description = "Disk full", .tries = 3, .area = &*kMaUang};
    ErrorDialog dialog(nullptr, &error, "While saving");
    driver.Open(dialog);
    QStringList rows;
    for (const ListRow& row : dialog.oDCListView1.aDataLV())
        rows << row.cells[0].AsText() + row.cells[1].AsText();
    EXPECT_THAT(rows, testing::IsSupersetOf({"Description:Disk full", "Error:While saving", "Alias:M_MAUANG",
                                             "System Tries:3"}));
    EXPECT_TRUE(rows.value(rows.indexOf("Call Stack: ") + 1).startsWith("error_dialog_test:"))
        << qPrintable(rows.join('\n'));
    EXPECT_EQ(driver.LayoutFaults(dialog), QStringList());
}

TEST_F(ErrorDialogTest, DeletesTheLogOnlyAfterAGoodCopy) {
    VQRegWriteString(kErrorReportSection, "Drive", sandbox.Path("disk"));
    user.Answer(Reply::No);
    user.Answer(Reply::Yes);
    ErrorDialog(nullptr, nullptr, {}).ButtonCopyError();
    EXPECT_EQ(user.LastText(), "Cancel Copy Error LOG into drive A: ?");

    sandbox.Write("disk/VOError.log/in the way", "");
    EXPECT_TRUE(LogSurvives(&ErrorDialog::ButtonCopyError));
    EXPECT_EQ(user.boxes.back().kind, Box::Error);

    sandbox.Write("other/VOError.log", "older");
    VQRegWriteString(kErrorReportSection, "Drive", sandbox.Path("other"));
    EXPECT_FALSE(LogSurvives(&ErrorDialog::ButtonCopyError));
    EXPECT_EQ(sandbox.Read("other/VOError.log"), "the log");
}

TEST_F(ErrorDialogTest, DeletesTheLogOnlyAfterTheMailClientHasIt) {
    VQRegWriteString(kErrorReportSection, "Mailbox", "help@maker.example");
    DBKontroGet().cNama = "$(id) 'Co'";
    EXPECT_TRUE(LogSurvives(&ErrorDialog::ButtonMailError));
    EXPECT_TRUE(user.LastText().startsWith("Error loading"));

    mail_client.Install(4);
    EXPECT_TRUE(LogSurvives(&ErrorDialog::ButtonMailError));
    EXPECT_TRUE(user.LastText().contains("Failure / Gagal !"));

    mail_client.Install(0);
    EXPECT_FALSE(LogSurvives(&ErrorDialog::ButtonMailError));
    EXPECT_EQ(
        QString(sandbox.Read("mail")),
        MailClientStandIn::Record({"$(id) 'Co' Error 15/03/2024",
                                   "$(id) 'Co'\r\nVU-ROZID\r\nDate : Friday, 15 Mar 2024\r\nTime : 10:30:00",
                                   {sandbox.Path("Temp_QZ2/VOError.log")},
                                   {"help@maker.example"}}));
    EXPECT_EQ(sandbox.Read("Temp_QZ2/VOError.log"), "the log");
}

TEST_F(ErrorDialogTest, AMailThatIsWrongNeverReachesTheClient) {
    mail_client.Install(0);
    EXPECT_FALSE(VOSendMail(nullptr, "", "", {}, QStringList(101, "a@b.example")));
    EXPECT_EQ(user.LastText(), "Too many recipients!!!");
    EXPECT_FALSE(VOSendMail(nullptr, "", "", {}, {"--attach"}));
    EXPECT_TRUE(user.LastText().contains("Invalid Recipient !"));
    EXPECT_FALSE(VOSendMail(nullptr, "", "", {sandbox.Path("none")}, {}));
    EXPECT_TRUE(user.LastText().contains("Attachment Not Found"));
    EXPECT_FALSE(sandbox.Names().contains("mail"));
}

} // namespace
