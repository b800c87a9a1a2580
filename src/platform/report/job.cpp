#include "platform/report/job.h"

#include "platform/report/fault.h"
#include "platform/report/output.h"
#include "platform/system/files.h"

namespace report {

template <class Outcome>
Outcome Job::Noted(Outcome outcome) {
    if (!outcome)
        error_text_ = outcome.Error().text;
    return outcome;
}

Result<Job> Job::Open(const QString& path) {
    Result<Layout> layout = LoadLayout(path);
    VU_TRY(layout);
    return Job(*std::move(layout));
}

Result<Parameter*> Job::ParameterFor(const QString& name, const Value& value, const QString& subreport) {
    Report* report = layout.FindReport(subreport);
    Parameter* parameter = report ? report->FindParameter(name) : nullptr;
    if (!parameter)
        return Fault{0, "there is no parameter " + name, Failure::Missing}.In(layout.path);
    if (value.Kind() != parameter->type)
        return Fault{0, "parameter " + name + " is of another type"}.In(layout.path);
    return parameter;
}

Status Job::SetParameter(const QString& name, const Value& value, const QString& subreport) {
    const Result<Parameter*> parameter = Noted(ParameterFor(name, value, subreport));
    VU_TRY(parameter);
    (*parameter)->current = value;
    return {};
}

Status Job::SetParameterDefault(const QString& name, int index, const Value& value,
                                const QString& subreport) {
    const Result<Parameter*> parameter = Noted(ParameterFor(name, value, subreport));
    VU_TRY(parameter);
    std::vector<Value>& defaults = (*parameter)->defaults;
    if (index < 0 || index > std::ssize(defaults))
        return Noted<Status>(
            Fault{0, QString("parameter %1 has no default %2").arg(name).arg(index)}.In(layout.path));
    defaults.resize(std::max<size_t>(defaults.size(), index + 1));
    defaults[index] = value;
    return {};
}

Status Job::Verify() {
    return Noted(report::Verify(layout));
}

Result<Content> Job::Read(const std::function<void()>& tick) {
    return Noted(Compose(layout, language, tick));
}

PrintingDevice Job::Device() const {
    if (printer)
        return *printer;
    PrintingDevice device;
    if (layout.page.size.isValid())
        device.GetDevMode().SetPaper({layout.page.size, layout.page.orientation});
    return device;
}

Document Job::Pages(const Content& content) const {
    return Paginate(content, layout.page, Device().ChosenPaper());
}

Status Job::Print(const Content& content, int copies) {
    const PrintingDevice device = Device();
    return Noted(device.Print(Paginate(content, layout.page, device.ChosenPaper()), Title(), copies));
}

Status Job::Export(const Content& content, const QString& path) {
    if (path.endsWith(".pdf", Qt::CaseInsensitive))
        return Noted(SavePdf(Pages(content), path, Title()));
    return Noted(SaveWorkbook(content, path, Title()));
}

QString Job::Title() const {
    return caption.isEmpty() ? sys::BaseNameOf(layout.path) : caption;
}

} // namespace report
