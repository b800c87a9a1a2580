#include "counter/update_info.h"

#include "foundation/registry_helpers.h"
#include "tests/data/support/office.h"
#include "tests/platform/network/support/web_server.h"

namespace {

TEST(UpdateInfoTest, ReadsThePageThatTheSettingsName) {
    const Sandbox sandbox;
    const ScriptedUser user;
    EXPECT_FALSE(GetUpdateInfo().lSuccess);

    WebServer server;
    VQRegWriteString("About", "UpdateAddress", server.Address());

    server.reply = "HTTP/1.0 200 OK\r\n\r\nVER=37 beta\r\nDATE=20260105";
    const VQUpdateInfo info = GetUpdateInfo();
    EXPECT_TRUE(info.lSuccess);
    EXPECT_EQ(info.cVersi, "37 beta");
    EXPECT_EQ(info.dDate, Date(2026, 1, 5));

    server.reply = "HTTP/1.0 404 Not Found\r\n\r\nVER=1\n";
    EXPECT_FALSE(GetUpdateInfo().lSuccess);
}

} // namespace
