#include "admin/user_forms.h"

#include "data/table_access.h"
#include "data/table_id.h"
#include "data/users.h"
#include "foundation/boxes.h"
#include "foundation/globals.h"
#include "foundation/user_interface.h"
#include "platform/runtime/text.h"
#include "ui/controls/group_box.h"
#include "ui/dialogs/error_mess.h"
#include "ui/lists/list_filling.h"

namespace {

/// A cashier's: he sees everybody's transactions, enters new ones, prints, and enters the opening cash.
QString NewUserRights() {
    QString rights(kRightCount, u'0');
    for (const Right right : {Right::UserProtect, Right::Transaksi, Right::Cetak, Right::KasAwal})
        rights[int(right) - 1] = u'1';
    return rights;
}

/// Releases the current record, unless that lock is the login lock.
void TableUnlockAll() {
    if (kSecuri.Int("ID") != UserActiveGet())
        VOUnlockRec(kSecuri);
}

/// Of the current record, what the editor shows and a save writes but for the password.
QStringList ChangeableFields() {
    return {kSecuri.Text("USER"), kSecuri.Text("PEMILIK"), Credentials::Of(kSecuri).rights};
}

/// The part that both dialogs share: a login name and an owner, each of them unique.
struct NameFields {
    Window& window;
    SingleLineEdit& user;
    SingleLineEdit& owner;

    void Load(bool is_new) const {
        user.TextLimit(VOFieldLen(kSecuri, "USER"));
        owner.TextLimit(VOFieldLen(kSecuri, "PEMILIK"));
        user.Value(is_new ? "" : AllTrim(kSecuri.Text("USER")));
        owner.Value(is_new ? "" : AllTrim(kSecuri.Text("PEMILIK")));
        user.SetFocus();
    }

    /// Appends a new user, or else writes the current record, locked again only now, with the password it
    /// holds then, and the rights of `credentials`: it is refused where the record no longer shows what
    /// `as_opened` holds. Shows the user in the owner's list. False, after a box, when nothing was written.
    bool Save(bool is_new, const Credentials& credentials, const QStringList& as_opened = {}) const {
        if (!AreValid(is_new))
            return false;
        if (is_new)
            return VOAppend(kSecuri, &window) && Write(true, credentials);
        // A login elsewhere meanwhile holds the record, and the refusal names him.
        const LockScope scope(kSecuri);
        if (!CheckRLock(kSecuri, &window))
            return false;
        if (ChangeableFields() != as_opened) {
            TableUnlockAll();
            BoxError(&window,
                     Tr("User ini telah diubah di komputer lain setelah jendela ini dibuka: data tidak "
                        "disimpan. Tutup, lalu buka user ini lagi.",
                        "This user was changed on another computer after this window opened: nothing "
                        "is saved. Close it, and open the user again."));
            return false;
        }
        Credentials stored = Credentials::Of(kSecuri);
        stored.rights = credentials.rights;
        return Write(false, stored);
    }

private:
    /// On the appended or locked record.
    bool Write(bool is_new, const Credentials& credentials) const {
        if (!TableID(kSecuri, &window, is_new, Counter::User)) {
            if (is_new)
                DropAppended(kSecuri);
            TableUnlockAll();
            return false;
        }
        UpdateSecInfo(kSecuri, is_new);
        VOFieldsPut(kSecuri, {{"USER", Typed(user)}, {"PEMILIK", Typed(owner)}});
        VOFieldPutBytes(kSecuri, "SECURI", credentials.Stored());
        if (is_new)
            VOFieldPut(kSecuri, "PASSRESET", true);
        if (!VOCommitDB(kSecuri))
            return false;
        TableUnlockAll();
        LVUpdateOwnerBrowser(window);
        return true;
    }

    /// Stored as it is looked up: behind a leading blank a second user of the name would not be noticed.
    static QString Typed(const SingleLineEdit& field) { return AllTrim(field.GetText()); }

    bool AreValid(bool is_new) const {
        ErrorMess errors(&window);
        // A No to another computer's latch drops the save, asking nothing more and showing no list.
        const int refusals = LatchRefusalsAnswered();
        const auto check_unique = [&](SingleLineEdit& field, const QString& tag, const QString& message) {
            if (LatchRefusalsAnswered() == refusals)
                VOCheckFoundEx(kSecuri, &window, true, &errors, tag, Typed(field), is_new, field.TextLimit(),
                               message, &field);
        };
        {
            const WaitPointer wait;
            errors.AddMessage(Tr("User belum diisi !", "User Empty !"), Typed(user).isEmpty(), &user);
            errors.AddMessage(Tr("Nama Pemilik belum diisi !", "Empty Owner !"), Typed(owner).isEmpty(),
                              &owner);
            check_unique(user, "USER", Tr("User ini sudah ada !", "This User already exist !"));
            check_unique(owner, "PEMILIK",
                         Tr("Nama Pemilik ini sudah ada !", "This Owner Name already exist !"));
        }
        return LatchRefusalsAnswered() == refusals && errors.ShowMessage().isEmpty();
    }
};

} // namespace

// CBSecurityOption

void CBSecurityOption::ShowRight(const QString& rights) {
    Value(CheckSecurity(nullptr, rights, option_.right, false) != option_.inverted);
}

QString CBSecurityOption::AddTo(const QString& rights) const {
    return AddSecurity(rights, {Name(), wSecurityPos, Checked()}, option_.inverted);
}

// WinSecurityE

WinSecurityE::WinSecurityE(QWidget* owner, bool new_data)
    : DWEdit(owner, {"WinSecurityE", 283, 278, "User"}, new_data) {
    setWindowIcon(NamedIcon("Icon_Setup"));
    Add<GroupBox>({"Frame", {2, 0, 279, 256}}).lower();
    Add<FixedText>({"IDText", {10, 10, 34, 12}, "ID :"});
    oDCID.Picture(QString(VOFieldLen(kSecuri, "ID"), u'9'));
    oDCID.BeReadOnly(true);
    oDCID.TextColor(Qt::black);
    oDCID.Background(QColor(128, 255, 128));
}

CBSecurityOption& WinSecurityE::AddRight(Right right, const gui::Place& place) {
    const RightOption& option = RightOptions()[int(right) - 1];
    return *right_boxes_.emplace_back(
        &AddWith<CBSecurityOption>({option.name, place, option.caption}, option));
}

gui::Place WinSecurityE::Row(int row, bool indented) {
    return {indented ? 57 : 45, 56 + 13 * row, 200, 12};
}

void WinSecurityE::ButtonReset() {
    credentials_ = NewData() ? Credentials::Temporary(NewUserRights()) : Credentials::Of(kSecuri);
    as_opened_ = NewData() ? QStringList() : ChangeableFields();
    edit_rec_no_ = NewData() ? 0 : kSecuri->Record();
    oDCID.Value(NewData() ? Value("???") : kSecuri.Int("ID"));
    for (CBSecurityOption* box : right_boxes_)
        box->ShowRight(credentials_.rights);

    const bool administrator = !NewData() && kSecuri.Int("ID") == kAdministratorID;
    oDCUserProfile.ReadOnly(administrator);
    if (administrator)
        oDCUserProfile.Value(true);
    NameFields{*this, oDCUser, oDCPemilik}.Load(NewData());
}

void WinSecurityE::ButtonSimpan() {
    // Kept out by another computer's latch, No leaves the window with what was keyed, and nothing written.
    if (!NewData() && !GotoOrAsk(kSecuri, EditRecNo(), kNothingSavedYet.Text()))
        return;
    credentials_.rights.fill(u'0', kRightCount);
    for (const CBSecurityOption* box : right_boxes_)
        credentials_.rights = box->AddTo(credentials_.rights);
    if (!NameFields{*this, oDCUser, oDCPemilik}.Save(NewData(), credentials_, as_opened_))
        return;

    if (kSecuri.Int("ID") == UserActiveGet())
        refreshUserLogin();
    if (NewData()) {
        BoxInfo(this, "Info", "Password sementara adalah '" + credentials_.password + "'");
        ButtonReset();
    } else {
        ButtonTutup();
    }
}

// WinSecurityDuplicateE

WinSecurityDuplicateE::WinSecurityDuplicateE(QWidget* owner)
    : DialogWindow(owner, {"WinSecurityDuplicateE", 272, 65, {"Duplikasi User", "User Duplicate"}}),
      rights_(Credentials::Of(kSecuri).rights) {
    setWindowIcon(NamedIcon("Icon_Setup"));
    Add<GroupBox>({"Frame", {2, 0, 267, 44}}).lower();
    Add<FixedText>({"UserText", {13, 12, 32, 12}, "User :"});
    NameFields{*this, oDCUser, oDCPemilik}.Load(false);
}

void WinSecurityDuplicateE::ButtonSimpan() {
    if (NameFields{*this, oDCUser, oDCPemilik}.Save(true, Credentials::Temporary(rights_)))
        ButtonTutup();
}
