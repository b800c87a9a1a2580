#pragma once

#include "platform/report/preview.h"
#include "ui/controls/clickable_texts.h"
#include "ui/controls/push_button.h"
#include "ui/framework/data_window.h"
#include "ui/framework/plain_dialog.h"

/// Opens the report in a viewer window, which deletes itself when it is closed. False, after a box, when the
/// report cannot be read.
bool CRPEPreview(QWidget* owner, const report::Job& job, const QString& title, bool group_tree,
                 bool print_button, bool quit_on_close);

/// The maker's name, as a link to the web page in the setting `About\Website`, if that is set.
class VantrelHyperLink : public FixedTextHyperLink {
public:
    explicit VantrelHyperLink(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

/// "Wait": stands over the viewer while it loads. Show returns at once.
class WinCRPETunggu : public PlainDialog {
public:
    explicit WinCRPETunggu(QWidget* owner);

    FixedText& oDCInfo;
};

/// The report viewer.
class WinCRPEXI : public DataWindow {
public:
    explicit WinCRPEXI(QWidget* owner);

    /// Also opens the wait box, which SetReport closes.
    void Show() override;
    /// False, after a box, when the report cannot be read.
    bool SetReport(report::Job job, const QString& title, bool group_tree, bool print_button);

    // The buttons are off until there is a report.
    void ButtonExport() { viewer_->Export(); }
    void ButtonSetup();
    void ButtonCetak() { viewer_->Print(); }
    /// Opens the search dialog.
    void ButtonCari();

    /// Shows the report's comments.
    void CRPEViewerHelpButtonClicked();
    /// Whether the viewer's own print button goes on to print.
    virtual bool CRPEViewerPrintButtonClicked() { return true; }
    void CRPEViewerDownloadFinished() { TutupCRPETunggu(); }
    /// Closes the wait box, if one is open.
    void TutupCRPETunggu();

    PushButton& oCCButtonExport =
        Add<PushButton>({"ButtonExport", {2, 2, 59, 17}, "&Export"}, &WinCRPEXI::ButtonExport);
    PushButton& oCCButtonSetup =
        Add<PushButton>({"ButtonSetup", {64, 2, 58, 17}, "Page &Setup"}, &WinCRPEXI::ButtonSetup);
    PushButton& oCCButtonCetak =
        Add<PushButton>({"ButtonCetak", {125, 2, 59, 17}, {"&Cetak", "&Print"}}, &WinCRPEXI::ButtonCetak);
    VantrelHyperLink& oDCVantrel =
        Add<VantrelHyperLink>({"Vantrel",
                               {362, 9, 88, 10},
                               "Vantrel",
                               {{"Verdana", 8}, QColor(0, 0, 64), {}, Qt::AlignRight},
                               gui::kRight});
    ControlOf<QFrame>& oDCCRPEViewer =
        Add<ControlOf<QFrame>>({"CRPEViewer", {2, 22, 448, 234}, {}, {}, gui::kFill});

protected:
    void Close() override;

private:
    void OpenWaitBox();
    void EnableButtons(bool has_report, bool print_button);

    std::unique_ptr<report::Preview> viewer_;
    std::unique_ptr<WinCRPETunggu> oCRPETunggu;
    QString comments_;
};
