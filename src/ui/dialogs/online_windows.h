#pragma once

#include <QTimer>

#include "ui/controls/command_buttons.h"
#include "ui/dialogs/wait_texts.h"
#include "ui/dialogs/web_browser.h"
#include "ui/framework/bitmaps.h"
#include "ui/framework/data_window.h"

/// The section of the settings with the maker's pages: "BugsAddress", "ChatAddress", "ChatGroup",
/// "InfoAddress" and "SupportPhone". A page without an address is not asked for.
inline const QString kOnlineSection = "Online";

/// A window that is one page, covered by a wait box while that loads.
class PageWindow : public DialogWindow {
public:
    /// Ends the wait box.
    void CloseWinTunggu();

    WebBrowser& oDCWebBrowser;

protected:
    PageWindow(QWidget* owner, const WindowSpec& spec, QUrl address);

    void DoAfterActive() override;
    void Close() override;

private:
    QUrl address_;
    std::unique_ptr<WinTunggu> wait_box_;
    QTimer timer_;
};

class WinBugsReport : public PageWindow {
public:
    explicit WinBugsReport(QWidget* owner);
};

/// Modeless. Closing it tells the chat service so.
class WinOnlineChat : public PageWindow {
public:
    explicit WinOnlineChat(QWidget* owner);

protected:
    bool QueryClose() override;
};

/// A form for the installed version and the one on the internet, which its opener fills in.
class WinCheckUpdate : public DialogWindow {
    static gui::Look OnBlack(const QColor& text) {
        return {{}, text, Qt::black, Qt::AlignLeft | Qt::AlignVCenter};
    }

    FixedText& frame_ = Add<FixedText>({"Frame", {2, 2, 262, 12}, {}, OnBlack(Qt::white)});

public:
    explicit WinCheckUpdate(QWidget* owner);

    // Versi lama is the old version, versi baru the new one.
    FixedText& oDCVersiLamaText = Add<FixedText>({"VersiLamaText",
                                                  {2, 14, 100, 24},
                                                  {"Versi Anda Sekarang :", "Your Current Version :"},
                                                  OnBlack(Qt::cyan)});
    FixedText& oDCVersiBaruText = Add<FixedText>({"VersiBaruText",
                                                  {2, 38, 100, 24},
                                                  {"Versi di Internet :", "Version on Internet :"},
                                                  OnBlack(Qt::cyan)});
    FixedText& oDCVersiLama = Add<FixedText>({"VersiLama", {102, 14, 162, 24}, "...", OnBlack(Qt::green)});
    FixedText& oDCVersiBaru = Add<FixedText>({"VersiBaru", {102, 38, 162, 24}, "...", OnBlack(Qt::yellow)});
    FixedTextBlinking& oDCInfo = Add<FixedTextBlinking>(
        {"Info",
         {2, 62, 262, 37},
         "...",
         {gui::Bold("Microsoft Sans Serif", 8), Qt::white, Qt::black, Qt::AlignCenter}});
    PushButtonBitmap& oCCButtonDownload = Add<PushButtonBitmap>(
        {"ButtonDownload", {2, 102, 160, 17}, {"Download Versi Terbaru", "Download Latest Version"}});
    PBClose1& oCCButtonTutup =
        Add<PBClose1>({"ButtonTutup", {162, 102, 102, 17}}, &WinCheckUpdate::ButtonTutup);
};

/// A panel inside its owner: the product's page, the support contact, and buttons for the windows above.
class WinCheckUpdate2 : public DataWindow {
    static inline const gui::Look kText{{}, Qt::white, Qt::black, Qt::AlignCenter};
    static inline const gui::Look kButton{gui::Bold("Tahoma", 8)};

public:
    explicit WinCheckUpdate2(QWidget* owner);

    void ButtonChat();
    void ButtonBugs() { WinBugsReport(this).Show(); }
    /// "Check the version".
    void ButtonCekVersi() { WinCheckUpdate(this).Show(); }

    FixedBitmap& oDCFixedBitmap1 = AddWith<FixedBitmap>({"FixedBitmap1", {28, 14, 43, 40}}, "Bmp_Chat1");
    FixedBitmap& oDCFixedBitmap2 = AddWith<FixedBitmap>({"FixedBitmap2", {83, 14, 43, 40}}, "Bmp_Chat2");
    FixedText& oDCInfoText1 =
        Add<FixedText>({"InfoText1", {2, 62, 150, 13}, "Support via Messenger :", kText});
    FixedText& oDCInfoText2 = Add<FixedText>({"InfoText2", {2, 75, 150, 13}, {}, kText});
    FixedText& oDCInfoText3 =
        Add<FixedText>({"InfoText3",
                        {2, 88, 150, 13},
                        {"Nomor ini tidak bisa menerima SMS/Telp", "This number cannot receive SMS/Call"},
                        kText});
    WebBrowser& oDCWebBrowser = Add<WebBrowser>({"WebBrowser", {154, 2, 300, 193}});
    PushButtonBitmap& oCCButtonChat = Add<PushButtonBitmap>(
        {"ButtonChat", {2, 132, 150, 21}, "Live Chat", kButton}, &WinCheckUpdate2::ButtonChat);
    PushButtonBitmap& oCCButtonBugs =
        Add<PushButtonBitmap>({"ButtonBugs",
                               {2, 153, 150, 21},
                               {"Lapor Bugs / Beri Masukan", "Bugs Report / Send Suggestions"},
                               kButton},
                              &WinCheckUpdate2::ButtonBugs);
    PushButtonBitmap& oCCButtonCekVersi = Add<PushButtonBitmap>(
        {"ButtonCekVersi", {2, 174, 150, 21}, {"Cek Versi Terbaru", "Check Latest Version"}, kButton},
        &WinCheckUpdate2::ButtonCekVersi);

protected:
    void PostInit() override;

private:
    std::unique_ptr<WinOnlineChat> chat_;
};
