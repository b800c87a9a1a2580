#include "ui/dialogs/online_windows.h"

#include "foundation/globals.h"
#include "foundation/registry_helpers.h"
#include "platform/gui/status_bar.h"
#include "platform/network/http.h"

namespace {

constexpr int kPollMs = 500;

/// Empty while the setting is.
QUrl PageAddress(const QString& setting, const QString& query) {
    const QString address = VQRegGetString(kOnlineSection, setting);
    return address.isEmpty() ? QUrl() : QUrl(address + "?" + query);
}

QString LanguageQuery() {
    return "lang=" + QString::number(LanguageGet());
}

QString ChatQuery() {
    const QByteArray group = VQRegGetString(kOnlineSection, "ChatGroup").toUtf8().toBase64();
    return "group=" + group.toPercentEncoding("=") + "&lang=" + Tr("id", "en");
}

} // namespace

PageWindow::PageWindow(QWidget* owner, const WindowSpec& spec, QUrl address)
    : DialogWindow(owner, spec),
      oDCWebBrowser(Add<WebBrowser>({"WebBrowser", {0, 0, spec.width, spec.height}, {}, {}, gui::kFill})),
      address_(std::move(address)) {
    setWindowIcon(NamedIcon("Master_Icon"));
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!oDCWebBrowser.Busy())
            CloseWinTunggu();
    });
}

void PageWindow::DoAfterActive() {
    timer_.start(kPollMs);
    wait_box_ = std::make_unique<WinTunggu>(this);
    wait_box_->Show();
    oDCWebBrowser.Navigate(address_);
}

void PageWindow::CloseWinTunggu() {
    timer_.stop();
    if (wait_box_)
        wait_box_->EndDialog();
}

void PageWindow::Close() {
    CloseWinTunggu();
    DialogWindow::Close();
}

WinBugsReport::WinBugsReport(QWidget* owner)
    : PageWindow(owner,
                 {"WinBugsReport", 419, 356, {"Lapor Bugs / Beri Masukan", "Bugs Report / Send Suggestions"}},
                 PageAddress("BugsAddress", "versi=" + AppReleaseGet() + "&" + LanguageQuery())) {}

WinOnlineChat::WinOnlineChat(QWidget* owner)
    : PageWindow(owner, {"WinOnlineChat", 400, 356, "Online Chat", gui::kModeless | gui::kResizable},
                 PageAddress("ChatAddress", ChatQuery())) {}

bool WinOnlineChat::QueryClose() {
    CloseWinTunggu();
    if (!PageWindow::QueryClose())
        return false;
    WinTunggu wait_box(this);
    wait_box.Show();
    sys::HttpGet(PageAddress("ChatAddress", "close=1").toString());
    wait_box.EndDialog();
    return true;
}

WinCheckUpdate::WinCheckUpdate(QWidget* owner)
    : DialogWindow(owner, {"WinCheckUpdate", 266, 121, {"Cek Versi Update ...", "Check Version Update..."}}) {
    setWindowIcon(NamedIcon("Master_Icon"));
    FillWindow(*this, QColor(70, 70, 70));
    oCCButtonDownload.NamedBitmaps("BmpDocument");
}

WinCheckUpdate2::WinCheckUpdate2(QWidget* owner)
    : DataWindow(owner, {"WinCheckUpdate2", 456, 197, "Online", owner ? gui::kChild : gui::kModeless}) {
    setWindowIcon(NamedIcon("Master_Icon"));
    FillWindow(*this, Qt::black);
    setAutoFillBackground(true);
    if (gui::StatusBar* bar = StatusBar()) {
        FillWindow(*bar, QApplication::palette().window().color());
        bar->setAutoFillBackground(true);
    }
    lAllowedEscExit = false;
    oDCInfoText2.Caption(VQRegGetString(kOnlineSection, "SupportPhone"));
    for (PushButtonBitmap* button : {&oCCButtonChat, &oCCButtonBugs, &oCCButtonCekVersi})
        button->NamedBitmaps("BmpHistory");
}

void WinCheckUpdate2::PostInit() {
    DataWindow::PostInit();
    oDCWebBrowser.Navigate(PageAddress("InfoAddress", LanguageQuery()));
}

void WinCheckUpdate2::ButtonChat() {
    if (!chat_ || chat_->IsClosed())
        chat_ = std::make_unique<WinOnlineChat>(this);
    chat_->Show();
}
