#include "reports/print_settings.h"

#include "foundation/file_operations.h"
#include "foundation/registry_helpers.h"

namespace {

using Mode = report::PrinterMode;

struct ModeValue {
    const char* name;
    std::variant<QString Mode::*, quint16 Mode::*, qint16 Mode::*, quint32 Mode::*> field;
};

const ModeValue kModeValues[] = {
    {"DeviceName", &Mode::deviceName},
    {"FormName", &Mode::formName},
    {"SpecVersion", &Mode::specVersion},
    {"DriverVersion", &Mode::driverVersion},
    {"Size", &Mode::size},
    {"DriverExtra", &Mode::driverExtra},
    {"Fields", &Mode::fields},
    {"Orientation", &Mode::orientation},
    {"PaperSize", &Mode::paperSize},
    {"PaperLength", &Mode::paperLength},
    {"PaperWidth", &Mode::paperWidth},
    {"Scale", &Mode::scale},
    {"Copies", &Mode::copies},
    {"DefaultSource", &Mode::defaultSource},
    {"PrintQuality", &Mode::printQuality},
    {"Color", &Mode::color},
    {"Duplex", &Mode::duplex},
    {"YResolution", &Mode::yResolution},
    {"TTOption", &Mode::ttOption},
    {"Collate", &Mode::collate},
    {"LogPixels", &Mode::logPixels},
    {"BitsPerPel", &Mode::bitsPerPel},
    {"PelsWidth", &Mode::pelsWidth},
    {"PelsHeight", &Mode::pelsHeight},
    {"DisplayFlags", &Mode::displayFlags},
    {"DisplayFrequency", &Mode::displayFrequency},
    {"ICMMethod", &Mode::icmMethod},
    {"ICMIntent", &Mode::icmIntent},
    {"MediaType", &Mode::mediaType},
    {"DitherType", &Mode::ditherType},
    {"Reserved1", &Mode::reserved1},
    {"Reserved2", &Mode::reserved2},
};

void Read(const QString& key, const QString& name, QString& field) {
    field = VQRegGetString(key, name);
}

template <std::integral Number>
void Read(const QString& key, const QString& name, Number& field) {
    field = static_cast<Number>(VQRegGetDWord(key, name));
}

void Write(const QString& key, const QString& name, const QString& field) {
    VQRegWriteString(key, name, field);
}

template <std::integral Number>
void Write(const QString& key, const QString& name, Number field) {
    VQRegWriteDWord(key, name, static_cast<std::make_unsigned_t<Number>>(field));
}

/// An absurd margin stays absurdly large, for the paper to narrow; it never wraps round to a small one.
int StoredMargin(const QString& key, const QString& name, int fallback) {
    return int(std::min<quint32>(VQRegGetDWordEx(key, name, fallback), std::numeric_limits<qint16>::max()));
}

} // namespace

ListItems PrintToChoices() {
    return {
        {kNoneText, int(kAskPrintTo)},
        {Tr("Tanya: Preview (Yes)", "Ask: Preview (Yes)"), int(kAskPreview)},
        {Tr("Tanya: Printer (No)", "Ask: Printer (No)"), int(kAskPrinter)},
        {Tr("Tanya: Cancel", "Ask: Cancel"), int(kAskCancel)},
        {Tr("Langsung: Preview", "Direct: Preview"), int(kToPreview)},
        {Tr("Langsung: Printer", "Direct: Printer"), int(kToPrinter)},
    };
}

QString ReportSettingsKey(const QString& family, const QString& report_file, const QString& registry_file) {
    return family + '\\' + VORetFileName(registry_file.isEmpty() ? report_file : registry_file).toUpper();
}

int StoredPrintTo(const QString& key, int fallback) {
    return VQRegGetWordEx(key, "PrintTo", quint16(fallback));
}

int StoredCopies(const QString& key) {
    return std::max<int>(1, VQRegGetWordEx(key, "NumberCopies", 1));
}

QMargins StoredMargins(const QString& key, QMargins margins) {
    return {StoredMargin(key, "LeftMargin", margins.left()), StoredMargin(key, "TopMargin", margins.top()),
            StoredMargin(key, "RightMargin", margins.right()),
            StoredMargin(key, "BottomMargin", margins.bottom())};
}

std::optional<report::PrintingDevice> StoredPrinter(const QString& key) {
    const QStringList names = {VQRegGetString(key, "Device"), VQRegGetString(key, "Driver"),
                               VQRegGetString(key, "Port")};
    if (names.contains(QString()))
        return std::nullopt;
    return report::PrintingDevice(names.join(','));
}

bool ReadPrinterMode(const QString& key, report::PrinterMode& mode) {
    bool complete = true;
    for (const ModeValue& value : kModeValues) {
        std::visit([&](auto field) { Read(key, value.name, mode.*field); }, value.field);
        complete &= VQRegSuccess();
    }
    return complete;
}

std::optional<report::PrintingDevice> UsableStoredPrinter(const QString& key) {
    std::optional<report::PrintingDevice> printer = StoredPrinter(key);
    if (!printer || !printer->IsValid())
        return std::nullopt;
    ReadPrinterMode(key, printer->GetDevMode());
    return printer;
}

void WritePrinter(const QString& key, const report::PrintingDevice& printer) {
    VQRegWriteString(key, "Device", printer.Device());
    VQRegWriteString(key, "Driver", printer.Driver());
    VQRegWriteString(key, "Port", printer.Port());
    for (const ModeValue& value : kModeValues)
        std::visit([&](auto field) { Write(key, value.name, printer.GetDevMode().*field); }, value.field);
}

bool CRPEPrinterSelection(QWidget*, report::Job& job, const QString& key) {
    std::optional<report::PrintingDevice> printer = StoredPrinter(key);
    if (!printer)
        return true;
    if (printer->IsValid() && ReadPrinterMode(key, printer->GetDevMode()))
        job.printer = printer;
    job.layout.page.margins = StoredMargins(key, job.layout.page.margins);
    return true;
}
