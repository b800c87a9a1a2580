#pragma once

#include "reports/report_job.h"

/// A print job whose preview can lie in a rectangle of the owner, where a placeholder stands meanwhile.
class CRPE : public ReportJob {
public:
    /// Without a rectangle it previews in a window of its own.
    explicit CRPE(QObject* owner = nullptr) : ReportJob(owner) {}
    /// In pixels. `origin` is the lower left corner, with y counted up from the owner's bottom edge.
    CRPE(QWidget& owner, QPoint origin, QSize size);
    ~CRPE() override { CRPE::Destroy(); }

    void Destroy() override;

    // The next preview follows these; the placeholder stays where it is.
    QPoint Origin() const { return origin_; }
    void Origin(QPoint origin) { origin_ = origin; }
    QSize Size() const { return size_; }
    void Size(QSize size) { size_ = size; }

    /// Sends the preview into the rectangle; the job then stays open after an output. Off from the start.
    void PreviewOwnWindow(bool inside) { inside_ = inside; }
    bool IsPrintToEx() const override { return placeholder_ && inside_; }

    /// Shows the placeholder.
    virtual bool StandBy();
    /// Closes the preview and the job, and hides the placeholder.
    virtual bool PreviewClose();

protected:
    report::Preview* PrintToEx(report::Content content, const report::PreviewOptions& options) override;
    void PrintToEnd() override;

private:
    /// Counted from the owner's top left corner.
    QRect Rectangle() const;

    QPoint origin_;
    QSize size_;
    QPointer<QWidget> placeholder_;
    bool inside_ = false;
};
