#include "data/user_accounts.h"

#include "data/default_password.h"
#include "data/scramble.h"
#include "foundation/boxes.h"
#include "foundation/error_handler.h"
#include "foundation/globals.h"
#include "foundation/random_text.h"
#include "platform/runtime/code_page.h"
#include "platform/runtime/text.h"

namespace {

constexpr int kSaltLength = 4;
constexpr QChar kPasswordFill = u'#';

QString WithoutFill(QString password) {
    while (password.endsWith(kPasswordFill))
        password.chop(1);
    return password;
}

QString Overwritten(const QString& rights, int position, const QString& flags) {
    return rights.left(std::max(position - 1, 0)) + flags + rights.mid(position - 1 + flags.size());
}

} // namespace

Credentials Credentials::Temporary(const QString& rights) {
    return {RetRandomString(kSaltLength), DefaultPassword(), rights};
}

Credentials Credentials::FromStored(QByteArrayView securi) {
    const QString plain = cp850::Decode(PassDecrypt(securi));
    return {plain.left(kSaltLength), WithoutFill(plain.mid(kSaltLength, kPasswordLength)),
            plain.mid(kSaltLength + kPasswordLength, kRightCount)};
}

Credentials Credentials::Of(const Area& users) {
    return FromStored(users.Bytes("SECURI"));
}

QByteArray Credentials::Stored() const {
    const std::optional<QByteArray> plain =
        cp850::Encode(PadR(salt, kSaltLength) + PadR(password, kPasswordLength, kPasswordFill) +
                      PadR(rights, kRightCount, u'0'));
    if (!plain)
        SystemError("The password has a character that the users table cannot hold");
    return PassEncrypt(*plain);
}

bool Credentials::Accepts(const QString& typed) const {
    return WithoutFill(typed.left(kPasswordLength)) == WithoutFill(password);
}

std::span<const RightOption> RightOptions() {
    static const RightOption kOptions[kRightCount] = {
        {Right::UserProtect,
         "UserProtect",
         {"User hanya bisa melihat transaksinya sendiri", "User only allowed to see his/her transaction"},
         true},
        {Right::UserProfile, "UserProfile", "User Profile"},
        {Right::CreateIndexes, "CreateIndexes", {"Buat File Indexes", "Create Indexes"}},
        {Right::PerbaikiDatabase, "PerbaikiDatabase", {"Perbaiki Database", "Repair Databases"}},
        {Right::BackupData, "BackupData", "Backup Data"},
        {Right::RestoreData, "RestoreData", "Restore Data"},
        {Right::MataUang, "MataUang", {"Mata Uang", "Currencies"}},
        {Right::KursMataUang, "KursMataUang", {"Kurs Mata Uang", "Currency Rate"}},
        {Right::Konfigurasi, "Konfigurasi", {"Konfigurasi", "Configuration"}},
        {Right::Transaksi, "Transaksi", {"Transaksi", "Transaction"}},
        {Right::TransaksiBatal, "TransaksiBatal", {"Batal Transaksi", "Cancel Transaction"}},
        {Right::Cetak, "Cetak", {"Cetak", "Print"}},
        {Right::CetakDesign, "CetakDesign", {"Design Laporan", "Report Design"}},
        {Right::HapusData, "HapusData", {"Hapus Data", "Delete Data"}},
        {Right::KasAwal, "KasAwal", {"Isi Kas Awal", "Entry Beginning Balance of Cash"}},
    };
    return kOptions;
}

QString AddSecurity(const QString& rights, const RightChoice& box, bool inverted) {
    if (box.position == 0)
        BoxError(nullptr, box.name);
    return Overwritten(rights, box.position, box.checked != inverted ? "1" : "0");
}

QString AddSecurityEx(const QString& rights, int number, int position, int width) {
    return Overwritten(rights, position, PadL(QString::number(number), width, u'0'));
}

bool IsShowOnlyUser() {
    return !CheckSecurity(nullptr, ActiveRightsGet(), Right::UserProtect, false);
}

bool VOCheckUserProtect(const Area& area) {
    if (!IsShowOnlyUser())
        return true;
    const int user = UserActiveGet();
    const int creator = area.Has("INPUT_OLEH") ? area.Int("INPUT_OLEH") : user;
    const int changer = area.Has("UBAH_OLEH") ? area.Int("UBAH_OLEH") : 0;
    return creator == user && (changer <= 0 || changer == user);
}
