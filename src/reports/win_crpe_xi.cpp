#include "reports/win_crpe_xi.h"

#include <QBoxLayout>

#include "foundation/boxes.h"
#include "foundation/registry_helpers.h"
#include "platform/report/page_view.h"
#include "reports/report_output.h"
#include "reports/win_crpe_xi_dialogs.h"
#include "ui/framework/images.h"

bool CRPEPreview(QWidget* owner, const report::Job& job, const QString& title, bool group_tree,
                 bool print_button, bool quit_on_close) {
    auto* window = new WinCRPEXI(owner);
    QObject::connect(window, &gui::Form::Closed, window, &QObject::deleteLater);
    if (quit_on_close)
        QObject::connect(window, &gui::Form::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    window->Show();
    if (window->SetReport(job, title, group_tree, print_button))
        return true;
    window->EndWindow();
    return false;
}

VantrelHyperLink::VantrelHyperLink(QWidget* parent) : FixedTextHyperLink(parent) {
    Link = VQRegGetString("About", "Website");
    if (Link.isEmpty())
        unsetCursor();
}

void VantrelHyperLink::mousePressEvent(QMouseEvent* event) {
    // The base would take the caption for an address.
    if (!Link.isEmpty())
        FixedTextHyperLink::mousePressEvent(event);
}

WinCRPETunggu::WinCRPETunggu(QWidget* owner)
    : PlainDialog(owner, {"WinCRPETunggu", 262, 45, "Dialog Caption", gui::kCenter | gui::kNoWait}),
      oDCInfo(Add<FixedText>(
          {"Info",
           {5, 4, 253, 37},
           {"MOHON TUNGGU SEBENTAR, LAGI PROSES...", "PLEASE WAIT, IN PROCESS..."},
           {gui::Bold("Microsoft Sans Serif", 8), QColor(128, 255, 128), Qt::black, Qt::AlignCenter}})) {
    FillWindow(*this, Qt::black);
    setCursor(Qt::WaitCursor);
}

WinCRPEXI::WinCRPEXI(QWidget* owner)
    : DataWindow(owner, {"WinCRPEXI", 453, 259, "DataWindow Caption",
                         gui::kModeless | gui::kResizable | gui::kMinimizeBox}) {
    setWindowIcon(NamedIcon("Icon_CRPE"));
    TrapEnterKey = TrapCursorKey = false; // they search and scroll
    (new QVBoxLayout(&oDCCRPEViewer))->setContentsMargins({});
    EnableButtons(false, false);
}

void WinCRPEXI::Show() {
    DataWindow::Show();
    OpenWaitBox();
}

bool WinCRPEXI::SetReport(report::Job job, const QString& title, bool group_tree, bool print_button) {
    Caption(title);
    job.caption = title;
    Result<report::Content> content = job.Read();
    CRPEViewerDownloadFinished();
    if (!content) {
        BoxError(this, content.Error().text);
        return false;
    }

    report::PreviewOptions options = StandardPreviewOptions();
    options.groupTree = group_tree;
    options.groupTreeButton = true;
    options.printButton = print_button;
    options.mayPrint = [this] { return CRPEViewerPrintButtonClicked(); };
    options.closeButton = options.refreshButton = options.setupButton = false;
    comments_ = job.layout.summary[report::kComments];
    viewer_ = std::make_unique<report::Preview>(&oDCCRPEViewer, std::move(job), *std::move(content), options);
    oDCCRPEViewer.layout()->addWidget(viewer_.get());
    viewer_->View().setFocus();
    EnableButtons(true, print_button);
    return true;
}

void WinCRPEXI::EnableButtons(bool has_report, bool print_button) {
    oCCButtonExport.setEnabled(has_report);
    oCCButtonSetup.setEnabled(has_report);
    oCCButtonCetak.setEnabled(print_button);
}

void WinCRPEXI::ButtonSetup() {
    viewer_->PageSetup();
    OpenWaitBox();
    viewer_->Refresh();
    CRPEViewerDownloadFinished();
}

void WinCRPEXI::ButtonCari() {
    if (viewer_)
        WinCRPEXICari(this, viewer_->View()).Show();
}

void WinCRPEXI::CRPEViewerHelpButtonClicked() {
    BoxInfo(this, Caption(), comments_);
}

void WinCRPEXI::OpenWaitBox() {
    TutupCRPETunggu();
    oCRPETunggu = std::make_unique<WinCRPETunggu>(this);
    oCRPETunggu->Show();
}

void WinCRPEXI::TutupCRPETunggu() {
    if (const auto box = std::move(oCRPETunggu))
        box->EndDialog();
}

void WinCRPEXI::Close() {
    TutupCRPETunggu();
    DataWindow::Close();
}
