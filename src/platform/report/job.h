#pragma once

#include "platform/report/document.h"
#include "platform/report/printing_device.h"

namespace report {

/// One use of a layout: open it, set it up, Read the content, then print, export or preview that.
/// A job holds no file open, and copies of it are independent.
class Job {
public:
    /// Fails as LoadLayout does.
    static Result<Job> Open(const QString& path);
    explicit Job(Layout loaded) : layout(std::move(loaded)) {}

    Layout layout;
    Language language = Language::Indonesian;
    /// Names the preview, the print job and the sheet.
    QString caption;
    /// Its paper holds over the layout's. Without one, the default printer takes the layout's paper.
    std::optional<PrintingDevice> printer;

    /// Of the main report, unless a subreport is named. Missing when there is no such parameter,
    /// Invalid for a value of another type.
    Status SetParameter(const QString& name, const Value& value, const QString& subreport = {});
    /// The same for a default value; an index just past the last adds one.
    Status SetParameterDefault(const QString& name, int index, const Value& value,
                               const QString& subreport = {});

    /// See report::Verify and report::Compose.
    Status Verify();
    Result<Content> Read(const std::function<void()>& tick = [] {});

    /// The printer in use, set to the paper in use.
    PrintingDevice Device() const;
    Document Pages(const Content& content) const;
    Status Print(const Content& content, int copies = 1);
    /// A PDF file when the path ends in ".pdf", else a workbook.
    Status Export(const Content& content, const QString& path);

    /// Why this job last failed; empty when it never has.
    const QString& ErrorText() const { return error_text_; }

private:
    Result<Parameter*> ParameterFor(const QString& name, const Value& value, const QString& subreport);
    QString Title() const;
    template <class Outcome>
    Outcome Noted(Outcome outcome);

    QString error_text_;
};

} // namespace report
