#include "platform/system/mail_handler.h"

#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/mail_client.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

// A user's name, and so the folder of the error log, may be in any script; a client of the ANSI calls
// alone gets the file by a name that it can take.
TEST(MailHandler, AnAttachmentInAFolderNamedInAnyScriptReachesTheClient) {
    Sandbox sandbox;
    MailClientStandIn client(sandbox);
    const sys::Mail mail{"Error 15/03/2024",
                         "See the log.",
                         {sandbox.Write("Дмитрий Ĳ/VOError.log", "log")},
                         {"help@maker.example"}};
    for (const auto calls : {MailClientStandIn::Calls::kWide, MailClientStandIn::Calls::kAnsiOnly}) {
        client.Install(0, calls);
        const Result<QString> handler = sys::FindMailHandler();
        ASSERT_OK(handler);
        EXPECT_OK(sys::HandOverMail(*handler, mail)) << int(calls);
        EXPECT_EQ(QString::fromUtf8(sandbox.Read("mail")), MailClientStandIn::Record(mail)) << int(calls);
    }
}

} // namespace
