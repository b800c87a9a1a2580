#include "ui/dialogs/online_windows.h"

#include "foundation/registry_helpers.h"
#include "tests/platform/network/support/web_server.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

/// With the maker's site on the loopback interface.
class OnlineWindows : public testing::Test {
protected:
    OnlineWindows() {
        for (const QString page : {"Bugs", "Chat", "Info"})
            VQRegWriteString(kOnlineSection, page + "Address", site.Address(page));
    }

    static bool Shows(const WebBrowser& browser, const QString& text) {
        return QTest::qWaitFor([&] { return browser.toPlainText().startsWith(text); });
    }

    Sandbox sandbox;
    WindowDriver driver;
    WebServer site;
};

TEST_F(OnlineWindows, AWaitBoxCoversThePageUntilItHasLoaded) {
    WinBugsReport window(nullptr);
    driver.Open(window);
    const auto* wait_box = window.findChild<QWidget*>("WinTunggu");
    ASSERT_TRUE(wait_box);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wait_box->isVisible(); }));
    EXPECT_EQ(window.oDCWebBrowser.toPlainText(), "Welcome");
    EXPECT_EQ(site.requests, QStringList{"/Bugs?versi=36 Build 2025.04.22&lang=2"});
}

TEST_F(OnlineWindows, TheChatSaysGoodbyeOnce) {
    VQRegWriteString(kOnlineSection, "ChatGroup", "help");
    LanguageSet(kIndonesian);
    WinOnlineChat window(nullptr);
    driver.Open(window);
    EXPECT_TRUE(Shows(window.oDCWebBrowser, "Welcome"));
    window.EndDialog();
    window.EndDialog();
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(site.requests, QStringList({"/Chat?group=aGVscA==&lang=id", "/Chat?close=1"}));
}

TEST_F(OnlineWindows, ThePanelShowsTheProductPageAndNoLocalFile) {
    for (const int language : {kIndonesian, kEnglish}) {
        LanguageSet(language);
        WinCheckUpdate2 panel(nullptr);
        driver.Open(panel);
        EXPECT_TRUE(Shows(panel.oDCWebBrowser, "Welcome"));
        EXPECT_EQ(driver.LayoutFaults(panel), QStringList());
        driver.WhenOpens<WinCheckUpdate>([&](WinCheckUpdate& form) {
            EXPECT_EQ(driver.LayoutFaults(form), QStringList());
            driver.Press(Qt::Key_Escape);
        });
        driver.Click("ButtonCekVersi");

        panel.oDCWebBrowser.Navigate(QUrl::fromLocalFile(sandbox.Write("secret", "secret")));
        EXPECT_TRUE(Shows(panel.oDCWebBrowser, "Not a web address"));
    }
    EXPECT_EQ(site.requests, QStringList({"/Info?lang=1", "/Info?lang=2"}));
}

TEST_F(OnlineWindows, WithoutAnAddressNothingIsAskedFor) {
    VQRegDeleteKey(kOnlineSection);
    WinOnlineChat window(nullptr);
    driver.Open(window);
    EXPECT_EQ(window.oDCWebBrowser.toPlainText(), "No address is set for this page.");
    EXPECT_TRUE(window.RequestClose());
    EXPECT_EQ(site.requests, QStringList());
}

} // namespace
