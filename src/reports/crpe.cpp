#include "reports/crpe.h"

#include "ui/controls/fixed_text.h"

namespace {

/// The preview lies this many pixels above the placeholder.
constexpr int kPreviewLift = 5;

} // namespace

CRPE::CRPE(QWidget& owner, QPoint origin, QSize size) : ReportJob(&owner), origin_(origin), size_(size) {
    auto* text = new FixedText(&owner);
    text->setGeometry(Rectangle());
    text->SetUp({"Empty", {}, "***  EMPTY  ***", {gui::Bold("Tahoma", 8), {}, Qt::white, Qt::AlignCenter}});
    text->hide();
    placeholder_ = text;
}

void CRPE::Destroy() {
    delete placeholder_;
    ReportJob::Destroy();
}

QRect CRPE::Rectangle() const {
    return {QPoint(origin_.x(), owner_->height() - size_.height() - origin_.y()), size_};
}

bool CRPE::StandBy() {
    if (placeholder_)
        placeholder_->show();
    return true;
}

bool CRPE::PreviewClose() {
    CloseWindow();
    ClosePrintJob();
    if (placeholder_)
        placeholder_->hide();
    return true;
}

report::Preview* CRPE::PrintToEx(report::Content content, const report::PreviewOptions& options) {
    if (!IsPrintToEx())
        return ReportJob::PrintToEx(std::move(content), options);
    placeholder_->hide();
    auto* preview = new report::Preview(owner_, *job_, std::move(content), options);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setGeometry(Rectangle().adjusted(0, -kPreviewLift, 0, -kPreviewLift - 1));
    preview->show();
    preview->setFocus();
    return preview;
}

void CRPE::PrintToEnd() {
    if (!IsPrintToEx())
        ReportJob::PrintToEnd();
}
