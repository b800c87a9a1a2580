#include "platform/report/printer_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "platform/gui/form.h"

namespace report {
namespace {

constexpr int kMostCopies = 999;

class PrinterDialog : public QDialog {
public:
    PrinterDialog(QWidget* owner, const PrintingDevice& device, PrinterQuestion question, Language language)
        : QDialog(owner), device_(device), language_(language) {
        const bool prints = question == PrinterQuestion::Print;
        setObjectName("PrinterDialog");
        setWindowTitle(prints ? Say("Cetak", "Print") : Say("Pengaturan Printer", "Printer Setup"));

        AddRow("Printer", "&Printer :", printer_);
        AddRow("Paper", Say("&Kertas :", "P&aper :"), paper_);
        AddRow("Orientation", Say("&Arah :", "O&rientation :"), orientation_);
        AddRow("Copies", Say("&Rangkap :", "Copie&s :"), copies_);
        form_.setRowVisible(&copies_, prints);
        form_.addRow(&buttons_);
        form_.setSizeConstraint(QLayout::SetFixedSize);
        buttons_.addButton(prints ? Say("&Cetak", "Pri&nt") : "&OK", QDialogButtonBox::AcceptRole);
        buttons_.addButton(Say("&Batal", "&Cancel"), QDialogButtonBox::RejectRole);

        const Paper paper = device.GetDevMode().Override({});
        printer_.setMinimumContentsLength(28);
        printer_.addItems(PrintingDevice::Names());
        printer_.setCurrentText(device.Device());
        orientation_.addItems({Say("Tegak", "Portrait"), Say("Mendatar", "Landscape")});
        orientation_.setCurrentIndex(paper.orientation);
        copies_.setRange(1, kMostCopies);
        copies_.setValue(device.GetDevMode().copies);
        ShowPrinter(paper.size);

        connect(&printer_, &QComboBox::currentIndexChanged, this, [this] { ShowPrinter(ChosenSize()); });
        connect(&buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(&buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

    PrintingDevice Choice() const {
        PrintingDevice device = device_;
        device.GetDevMode().SetPaper({ChosenSize(), QPageLayout::Orientation(orientation_.currentIndex())});
        device.GetDevMode().copies = qint16(copies_.value());
        return device;
    }

private:
    QString Say(const QString& indonesian, const QString& english) const {
        return InLanguage(language_, indonesian, english);
    }

    void AddRow(const QString& name, const QString& label, QWidget& field) {
        field.setObjectName(name);
        form_.addRow(label, &field);
    }

    QPageSize ChosenSize() const { return sizes_[paper_.currentIndex()]; }

    /// Offers the printer's papers, staying with `wanted` if it has that, and else taking its own.
    void ShowPrinter(const QPageSize& wanted) {
        if (device_.Device() != printer_.currentText())
            device_ = PrintingDevice(printer_.currentText());
        sizes_ = device_.PaperSizes();
        const QPageSize own = device_.GetDevMode().Override({}).size;
        if (PositionOf(own) < 0)
            sizes_.append(own);

        paper_.clear();
        for (const QPageSize& size : sizes_)
            paper_.addItem(size.name());
        paper_.setCurrentIndex(PositionOf(wanted) >= 0 ? PositionOf(wanted) : PositionOf(own));
    }

    int PositionOf(const QPageSize& wanted) const {
        const auto found =
            std::ranges::find_if(sizes_, [&](const QPageSize& size) { return size.isEquivalentTo(wanted); });
        return found == sizes_.end() ? -1 : int(found - sizes_.begin());
    }

    PrintingDevice device_;
    Language language_;
    QList<QPageSize> sizes_;
    QFormLayout form_{this};
    QComboBox printer_, paper_, orientation_;
    QSpinBox copies_;
    QDialogButtonBox buttons_;
};

} // namespace

bool AskForPrinter(QWidget* owner, PrintingDevice& device, PrinterQuestion question, Language language) {
    PrinterDialog dialog(owner, device, question, language);
    if (gui::ExecDialog(dialog) != QDialog::Accepted)
        return false;
    device = dialog.Choice();
    return true;
}

} // namespace report
