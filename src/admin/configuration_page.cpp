#include "admin/configuration_page.h"

#include "data/table_access.h"
#include "foundation/boxes.h"
#include "platform/report/printing_device.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/group_box.h"

namespace {

constexpr char kShortcutKeys[] = "ASDFGH";
/// In the drawer's command a byte is two hexadecimal digits and a blank.
constexpr int kByteDigits = 2, kByteWidth = 3;

Value WithoutTrailingBlanks(const Value& value) {
    return value.IsText() ? RTrim(value.AsText()) : value;
}

QChar TypedOr(const SingleLineEdit& field, QChar if_empty) {
    const QString typed = RTrim(field.GetText());
    return typed.isEmpty() ? if_empty : typed.front();
}

bool CanSeparate(QChar separator) {
    return !separator.isDigit() && separator != u'-';
}

} // namespace

WinSistemKonfigurasi1::WinSistemKonfigurasi1(QWidget* owner, std::function<void()> need_restart)
    : WinSistemKonfigurasiPage(owner, {"WinSistemKonfigurasi1", 458, 226, {}, gui::kChild}),
      settings_{{"BAHASA", &oDCBahasa, true},
                {"TOUCH_SCR", &oDCTouchScreen, true},
                {"TANYA_CTK", &oDCTanyaCetak},
                {"NAMA", &oDCNama},
                {"NPWP", &oDCNPWP},
                {"KURS_TIPE2", &oDCKursTipe2},
                {"KURS_BOARD", &oDCKursBoard},
                {"KURS_BOEXT", &oDCKursBoardExtended},
                {"NON_EXTMON", &oDCNonExtended},
                {"SYS_AUTDEL", &oDCAutoDelete},
                {"SEP_THO", &oDCPembatasRibuan, true},
                {"SEP_DEC", &oDCPembatasDesimal, true}},
      need_restart_(std::move(need_restart)) {
    AddLabels();
    for (int i = 0; i < std::ssize(oDCOpenDrawer); ++i)
        oDCOpenDrawer[i] =
            &Add<SLEHexadecimal>({QString("OpenDrawer%1").arg(i + 1), {98 + 18 * i, 176, 16, 12}});
    for (int row = 0; row < std::ssize(oDCShortcutMU); ++row)
        AddShortcut(row);

    oDCBahasa.FillUsing({{"Indonesia", kIndonesian}, {"English", kEnglish}});
    oDCNama.TextLimit(VOFieldLen(kKontro, "NAMA"));
    oDCAlamat.TextLimit(VOFieldLen(kKontro, "ALAMAT"));
    oDCKursBoard.Picture(VOFieldPicture(kKontro, "KURS_BOARD") + Tr(" detik", " secs"));
    oDCAutoDelete.Picture(VOFieldPicture(kKontro, "SYS_AUTDEL") + Tr(" hari", " days"));
    oDCPembatasRibuan.TextLimit(1);
    oDCPembatasDesimal.TextLimit(1);
    // The caption ends in an ellipsis, which reads as cut off: the rest of the rule is here.
    oDCKursTipe2.ToolTipText(
        Tr("Yang diterima dengan kurs beli, yang dibayar dengan kurs jual; tanpa centang "
           "keduanya dengan kurs beli",
           "The currency received at its buying rate, the one paid at its selling rate; "
           "unticked, both at their buying rates"));
}

void WinSistemKonfigurasi1::AddLabels() {
    const ControlSpec frames[] = {
        {"GeneralFrame", {2, 0, 454, 121}},
        {"DrawerFrame", {2, 123, 244, 101}},
        {"ShortcutFrame", {248, 123, 208, 101}, " Shortcut : "},
    };
    const ControlSpec labels[] = {
        {"NamaText", {10, 10, 39, 12}, {"Nama :", "Name :"}},
        {"AlamatText", {10, 24, 39, 12}, {"Alamat :", "Address :"}},
        {"NPWPText", {10, 88, 39, 12}, "NPWP :"},
        {"BahasaText", {10, 102, 39, 12}, {"Bahasa :", "Language :"}},
        {"KursBoardText",
         {250, 74, 120, 12},
         {"Kurs Board tampil setelah idle :", "Rate Board show after idle :"}},
        {"AutoDeleteText", {250, 88, 120, 12}, {"Hapus data yg sudah lewat :", "Clear data that passed :"}},
        {"PembatasRibuanText", {250, 102, 82, 12}, {"Pembatas Ribuan :", "Thousand Separator :"}},
        {"PembatasDesimalText", {368, 102, 36, 12}, {"Desimal :", "Decimal :"}},
        {"PrinterText",
         {10, 136, 230, 10},
         {"Drawer Buka Lewat Printer (RAW Data) :", "Drawer Open via Printer (sending RAW data) :"}},
        {"OpenDrawerText", {10, 176, 87, 12}, "Command Open Drawer :"},
    };
    for (const ControlSpec& frame : frames)
        Add<GroupBox>(frame).lower();
    for (const ControlSpec& label : labels)
        Add<FixedText>(label);
}

void WinSistemKonfigurasi1::AddShortcut(int row) {
    const QString number = QString::number(row + 1);
    const int y = 136 + 14 * row;
    const auto add_currency = [&](const QString& side, int x) {
        auto& combo = Add<CBMataUang>({"ShortcutMU" + number + side, {x, y, 78, 13}});
        settings_.push_back({"SC_MU_" + number + side, &combo});
        return &combo;
    };
    Add<FixedText>({"ShortcutText" + number, {255, y, 20, 13}, QString("(%1) :").arg(kShortcutKeys[row])});
    Add<FixedText>({"ShortcutToText" + number, {357, y, 13, 13}, ">>"});
    oDCShortcutMU[row] = {add_currency("A", 276), add_currency("B", 371)};
}

// The record

void WinSistemKonfigurasi1::DataLoad() {
    for (Setting& setting : settings_) {
        setting.control->Value(WithoutTrailingBlanks(VOFieldGet(kKontro, setting.field)));
        setting.shown = setting.control->Value();
    }
    oDCAlamat.Value(kKontro.Text("ALAMAT"));
    for (int number = 1; SLEHexadecimal * field : oDCOpenDrawer)
        AssignASCII(*field, kKontro.Text("DRAWER_COM"), number++);
    CheckState();
    ShowPrinter(kKontro.Text("PRINTER"));
    as_loaded_ = SavedFields();
}

QStringList WinSistemKonfigurasi1::SavedFields() const {
    QStringList fields;
    for (const Setting& setting : settings_)
        fields << VOFieldGet(kKontro, setting.field).ToText();
    for (const char* field : {"PRINTER", "DRAWER_COM", "ALAMAT"})
        fields << kKontro.Text(field);
    return fields;
}

bool WinSistemKonfigurasi1::IsValidEntry() {
    const auto same_twice = [](const auto& pair) { return pair[0]->Value() == pair[1]->Value(); };
    if (std::ranges::none_of(oDCShortcutMU, same_twice))
        return true;
    BoxError(this, Tr("Pengisian shortcut salah, ada yg sama !", "Invalid shortcut entry !"));
    return false;
}

bool WinSistemKonfigurasi1::AreSeparatorsValid() {
    const auto readable_with = [this](const Separators& if_empty) {
        const QChar thousands = TypedOr(oDCPembatasRibuan, if_empty.thousands);
        const QChar decimal = TypedOr(oDCPembatasDesimal, if_empty.decimal);
        return thousands != decimal && CanSeparate(thousands) && CanSeparate(decimal);
    };
    // An empty field stands for the separator in force today, and for the standard one at the next start.
    if (readable_with(CurrentSeparators()) && readable_with(Separators()))
        return true;
    BoxError(this, Tr("Isi pembatas ribuan dan desimal dengan dua tanda yang berbeda, bukan angka atau '-' !",
                      "Enter two different signs as thousand and decimal separator, no digit and no '-' !"));
    return false;
}

void WinSistemKonfigurasi1::DataSimpan() {
    for (const Setting& setting : settings_) {
        // A value left alone stays as it is stored, though the control shows it otherwise: a tax number
        // written with dots keeps them.
        if (setting.control->Value() == setting.shown)
            continue;
        const Value entered = WithoutTrailingBlanks(setting.control->Value());
        if (setting.needs_restart && entered != WithoutTrailingBlanks(VOFieldGet(kKontro, setting.field)))
            need_restart_();
        VOFieldPut(kKontro, setting.field, entered);
    }
    VOFieldsPut(
        kKontro,
        {{"PRINTER", cPrinterName}, {"DRAWER_COM", DrawerCommand()}, {"ALAMAT", oDCAlamat.ValueTrim()}});
}

// The drawer

void WinSistemKonfigurasi1::ButtonPrinter() {
    BoxInfo(this, Tr("Informasi", "Information"),
            Tr("Silahkan pilih nama printernya, kemudian tekan tombol OK\r\n"
               "Tekan tombol CANCEL untuk membatalkan fungsi ini.",
               "Please choose printer, then press OK\r\nPress CANCEL to cancel this process."));
    report::PrintingDevice device(cPrinterName);
    const bool chosen = device.Setup(
        window(), LanguageGet() == kEnglish ? report::Language::English : report::Language::Indonesian);
    // The device that stands in for a missing printer writes files, and has no drawer.
    ShowPrinter(chosen && device.IsValid() && !device.WritesFiles() ? device.Device() : QString());
}

void WinSistemKonfigurasi1::ShowPrinter(const QString& name) {
    cPrinterName = name;
    oCCButtonPrinter.Captions(name.isEmpty() ? "..." : QString(name).replace('&', "&&"));
}

void WinSistemKonfigurasi1::AssignASCII(SLEHexadecimal& field, const QString& command, int number) {
    const QString digits = command.mid((number - 1) * kByteWidth, kByteDigits);
    field.Value(digits.size() == kByteDigits ? digits : QString());
}

void WinSistemKonfigurasi1::Event_EditChange(Control& edit) {
    if (Shown() && dynamic_cast<SLEHexadecimal*>(&edit))
        CheckState();
}

void WinSistemKonfigurasi1::CheckState() {
    for (size_t i = 1; i < oDCOpenDrawer.size(); ++i)
        oDCOpenDrawer[i]->Enable(oDCOpenDrawer[i - 1]->IsValidEntryEx());
}

QString WinSistemKonfigurasi1::DrawerCommand() const {
    QString command;
    for (const SLEHexadecimal* field : oDCOpenDrawer) {
        if (field->IsValidEntryEx())
            command += field->HexaValue() + ' ';
    }
    return command;
}
