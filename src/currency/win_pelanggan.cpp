#include "currency/win_pelanggan.h"

#include <QKeyEvent>

#include "currency/look.h"
#include "foundation/boxes.h"
#include "platform/runtime/text.h"
#include "ui/controls/date_fields.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/push_button.h"
#include "ui/controls/typed_fields.h"
#include "ui/framework/input_filter.h"
#include "ui/lists/b_browser.h"

namespace {

constexpr int kScreenful = 12;

/// A date row is keyed as a date; the others as their kind says.
enum class Kind {
    Plain,
    Phone,
    Completed, ///< completes what is typed from what earlier customers had
};

struct FormRow {
    const char *field, *indonesian, *english;
    Kind kind = Kind::Plain;
};

constexpr FormRow kRows[] = {
    {"NAMA", "Nama :", "Name :"},
    {"ALAMAT", "Alamat :", "Address :"},
    {"ID_NO", "No. Identitas :", "ID Number :"},
    {"ID_EXPIRED", "Berlaku Sampai :", "ID Expires :"},
    {"TMP_LAHIR", "Tempat Lahir :", "Place of Birth :", Kind::Completed},
    {"TGL_LAHIR", "Tanggal Lahir :", "Date of Birth :"},
    {"KEBANGSAAN", "Kebangsaan :", "Nationality :", Kind::Completed},
    {"USAHA", "Bidang Usaha :", "Business :", Kind::Completed},
    {"TELEPON", "Telepon / HP :", "Phone / Mobile :", Kind::Phone},
    {"ASAL", "Asal Dana :", "Source of Funds :", Kind::Completed},
    {"TUJUAN", "Tujuan Dana :", "Use of Funds :", Kind::Completed},
};

void CopyRecord(const BASPelanggan& from, BASPelanggan& to) {
    to.Reset();
    for (const gui::ServerField& field : from.Fields())
        to.FieldPut(field.name, from.FieldGet(field.name));
}

} // namespace

WinPelanggan::WinPelanggan(QWidget* owner)
    : DialogWindow(owner, {"WinPelanggan", 640, 310, {"Pelanggan", "Customer"}}),
      matches_({{"ID", Value::Type::Number, 8},
                {"NAMA", Value::Type::Text, 80},
                {"ID_NO", Value::Type::Text, 30},
                {"ALAMAT", Value::Type::Text, 80}}) {
    edited_.Reset();
    AddFields();
    Add<PushButtonBitmap>(
        {"ButtonSimpan", {416, 277, 110, 29}, {"SIMPAN  (F10)", "SAVE  (F10)"}, ButtonLook(kSaveFace)},
        &WinPelanggan::ButtonSimpan);
    Add<PushButtonBitmap>(
        {"ButtonTutup", {526, 277, 110, 29}, {"BATAL  (Esc)", "CANCEL  (Esc)"}, ButtonLook(kStopFace)},
        &WinPelanggan::ButtonTutup);
    Add<PushButtonBitmap>({"ButtonBaru", {4, 277, 110, 29}, {"BARU  (F5)", "NEW  (F5)"}, ButtonLook(kGoFace)},
                          &WinPelanggan::ButtonBaru);
    AddMatches();
    ShowCustomer();
}

void WinPelanggan::AddFields() {
    constexpr int kPitch = 22, kRowHeight = 18;
    Add<FixedText>({"Judul", {4, 4, 306, 23}, {"PELANGGAN", "CUSTOMER"}, kTitleLook});
    int y = 33;
    bool words_refused = false; // a No is not asked again for each row
    for (const FormRow& row : kRows) {
        const gui::ServerField& stored = edited_.Field(edited_.FieldPos(row.field));
        Add<FixedText>(
            {stored.name + "Text", {4, y, 84, kRowHeight}, {row.indonesian, row.english}, kLabelLook});
        const ControlSpec text{stored.name, {92, y, 218, kRowHeight}, {}, kEntryLook};
        if (stored.type == Value::Type::Date)
            fields_.push_back(&Add<SLEDateEntry>({stored.name, {92, y, 84, kRowHeight}, {}, kEntryLook}));
        else
            fields_.push_back(row.kind == Kind::Phone ? &Add<SLEPhone>(text) : &Add<SingleLineEdit>(text));
        if (stored.type == Value::Type::Text)
            fields_.back()->TextLimit(stored.length);
        if (row.kind == Kind::Completed && !words_refused) {
            const ::Result<QStringList> words = EarlierWords(stored.name);
            words_refused = !words;
            fields_.back()->AutoWords = words.ValueOr({});
        }
        y += kPitch;
    }
}

void WinPelanggan::AddMatches() {
    Add<FixedText>(
        {"JudulDaftar", {316, 4, 320, 23}, {"PELANGGAN TERDAFTAR", "KNOWN CUSTOMERS"}, kTitleLook});
    grid_ = &AddGrid(*this, "Daftar", {316, 33, 320, 222}, 10);
    hint_ = &Add<FixedText>({"Petunjuk", {316, 257, 320, 14}, {}, kHintLook});
    grid_->Use(matches_, {{"NAMA", Tr("Nama", "Name"), 170},
                          {"ID_NO", Tr("No. Identitas", "ID Number"), 135},
                          {"ALAMAT", Tr("Alamat", "Address"), 100}});
    connect(grid_, &BBrowser::RowActivated, this, &WinPelanggan::ButtonPilih);

    const auto pick = [this] {
        ButtonPilih();
        return false;
    };
    const auto up = [this] {
        if (matches_.RecNo() > 1)
            return true;
        TurnPage(-1) ? matches_.GoBottom() : fields_.front()->SetFocus();
        return false;
    };
    const auto down = [this] { return matches_.RecNo() < matches_.LastRec() || !TurnPage(1); };
    grid_->KeyCommands = {{Qt::Key_Return, pick}, {Qt::Key_Up, up}, {Qt::Key_Down, down}};
}

void WinPelanggan::ASPelanggan(BASPelanggan& customer) {
    customer_ = &customer;
    CopyRecord(customer, edited_);
    ShowCustomer();
}

void WinPelanggan::ShowCustomer() {
    for (SingleLineEdit* field : fields_) {
        const Value value = edited_.FieldGet(field->Name());
        field->ValueSystemEntry(value.IsText() ? RTrim(value.AsText()) : value);
    }
    stored_name_ = edited_.Name();
    Search(0);
}

void WinPelanggan::ReadFields() {
    for (const SingleLineEdit* field : fields_)
        edited_.FieldPut(field->Name(), field->Value());
}

// The search

void WinPelanggan::Event_EditChange(Control& edit) {
    if (grid_ && &edit == fields_.front() && !fields_.front()->SystemEntry)
        Search(0);
}

// Where another computer's latch keeps the customers out, No leaves the list and its hint as they were.
void WinPelanggan::Search(int skip) {
    ::Result<std::vector<CustomerMatch>> matches =
        FindCustomers(fields_.front()->Value().AsText(), skip, kScreenful + 1);
    if (!matches)
        return;
    std::vector<CustomerMatch>& found = *matches;
    skipped_ = skip;
    has_more_ = std::ssize(found) > kScreenful;
    if (has_more_)
        found.pop_back();

    const gui::SuspendedNotification quiet(matches_);
    matches_.Zap();
    for (const CustomerMatch& match : found)
        matches_.Append({match.id, match.name, match.identity_number, match.address.simplified()});
    matches_.GoTop();

    const QString more = has_more_ ? Tr("   PgDn: berikutnya", "   PgDn: more") : QString();
    hint_->Caption(found.empty()
                       ? Tr("Belum ada pelanggan dengan nama ini.", "No customer has this name yet.")
                       : Tr("↓: ke daftar   Enter: pilih", "↓: to the list   Enter: choose") + more);
}

bool WinPelanggan::TurnPage(int pages) {
    if (pages > 0 ? !has_more_ : skipped_ == 0)
        return false;
    Search(skipped_ + pages * kScreenful);
    return true;
}

void WinPelanggan::ButtonPilih() {
    ReadFields();
    if (const ::Result<bool> loaded = edited_.Load(matches_.FieldGet("ID").AsInt()); !loaded || !*loaded)
        return;
    ShowCustomer();
    GetObject("ASAL")->SetFocus();
}

// Commands

void WinPelanggan::ButtonBaru() {
    edited_.Reset();
    ShowCustomer();
    fields_.front()->SetFocus();
}

void WinPelanggan::ButtonSimpan() {
    ReadFields();
    if (edited_.Name() == kPlaceholderName) {
        BoxError(this, Tr("Nama Ini Tidak Boleh !", "Invalid Name !"));
        fields_.front()->SetFocus();
        return;
    }
    if (edited_.Name().isEmpty())
        edited_.Reset();
    else if (!ConfirmDates() || !ConfirmRenaming() || !edited_.Store(this))
        return;
    if (customer_)
        CopyRecord(edited_, *customer_);
    EndDialog(1);
}

// F10 does not leave the field, so a date that names no day may still be standing in it.
bool WinPelanggan::ConfirmDates() {
    for (SingleLineEdit* field : fields_) {
        if (field->Value() == Value(Date()) &&
            std::ranges::any_of(field->text(), [](QChar c) { return c.isDigit(); })) {
            BoxError(this, Tr("Tanggal tidak benar !", "Invalid Date !"));
            field->SetFocus();
            return false;
        }
    }
    return true;
}

// Typing over a chosen customer may be a correction, or somebody else: only the cashier knows.
bool WinPelanggan::ConfirmRenaming() {
    if (edited_.FieldGet("PELANG_ID").IsEmpty() || Upper(edited_.Name()) == Upper(stored_name_))
        return true;
    const QString question =
        Tr("Ganti nama pelanggan \"%1\" menjadi \"%2\" ?\nTidak: simpan sebagai pelanggan lain.",
           "Rename the customer \"%1\" to \"%2\" ?\nNo: save as another customer.");
    const Reply reply = BoxAskEx(this, Caption(), question.arg(stored_name_, edited_.Name()),
                                 BoxButtons::YesNoCancel, Reply::No);
    if (reply == Reply::No)
        edited_.FieldPut("PELANG_ID", 0);
    return reply != Reply::Cancel;
}

bool WinPelanggan::CheckKeyEvent(const QKeyEvent& key) {
    if (IsKey(key, Qt::Key_F10))
        GetObject("ButtonSimpan")->Click();
    else if (IsKey(key, Qt::Key_F5))
        GetObject("ButtonBaru")->Click();
    else if (IsKey(key, Qt::Key_PageDown) || IsKey(key, Qt::Key_PageUp))
        TurnPage(key.key() == Qt::Key_PageDown ? 1 : -1);
    else if (IsKey(key, Qt::Key_Down) && fields_.front()->IsGotFocus() && matches_.LastRec() > 0)
        grid_->SetFocus();
    else
        return DialogWindow::CheckKeyEvent(key);
    return true;
}
