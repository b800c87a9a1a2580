#include "data/exclusive_mode.h"

#include <optional>

#include "data/table_access.h"
#include "foundation/boxes.h"
#include "foundation/error_handler.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "platform/runtime/text.h"

namespace {

const QString kMarkerName = "CopyPlm.rgt";

std::unique_ptr<sys::File> held_marker;
/// Why the last CheckExclusiveMode could not hold the marker as it asked, if it could not.
std::optional<Failure> refusal;

/// A failure shows when the marker is opened.
void CreateIfMissing(const QString& path) {
    const sys::OpenMode mode = {sys::Access::ReadWrite, sys::Share::Shared, sys::Creation::MustBeNew};
    if (const auto created = sys::Disk().Open(path, mode))
        (void)(*created)->Write(0, QByteArray("Held open by every running copy of the program."));
}

bool Hold(const QString& path, sys::Share share) {
    auto opened = sys::Disk().Open(path, {sys::Access::Read, share});
    if (opened)
        held_marker = *std::move(opened);
    else if (!refusal)
        refusal = opened.Error();
    return held_marker != nullptr;
}

/// The last by ID of the users who are logged in elsewhere; empty when there is none. See SeekOrAsk: a
/// refusal is never "nobody".
Result<QString> LoggedInUserNote(const QString& if_not) {
    const Area users = AliasSecuriGet();
    QString note;
    if (!users.IsOpen())
        return note;
    VOSetOrder(users, "ID");
    VU_TRY(GoTopOrAsk(users, if_not));
    while (!users->Eof()) {
        if (IsRecordLockedByOthers(users))
            note = "\r\n" + AllTrim(users.Text("USER")) + " >>> PC: " + AllTrim(users.Text("WORKSTAT"));
        VU_TRY(SkipOrAsk(users, if_not));
    }
    return note;
}

/// CheckExclusiveMode, tried again for as long as the user asks while another program holds the marker: a
/// virus scanner or a backup program is no other user.
bool CheckPatiently(QObject* owner, bool exclusive, const QString& if_not) {
    const Bilingual refused = exclusive
                                  ? Bilingual{"System gagal memasuk Mode Exclusive: file penanda dipakai "
                                              "program lain, bukan oleh user lain.",
                                              "System failed enter to Exclusive Mode: another program, "
                                              "not another user, is using the marker file."}
                                  : Bilingual{"System gagal memasuk Mode Shared: file penanda dipakai "
                                              "program lain, bukan oleh user lain.",
                                              "System failed enter to Shared Mode: another program, not "
                                              "another user, is using the marker file."};
    for (;;) {
        if (CheckExclusiveMode(exclusive))
            return true;
        if (!refusal || !refusal->byAnotherProgram ||
            !AskToTryAgain(
                owner, refused.Text() + "\r\n" + NamedFailure(*refusal), *refusal,
                if_not.isEmpty() ? Tr("perintah ini tidak dijalankan.", "this is not done.") : if_not))
            return false;
    }
}

} // namespace

bool CheckExclusiveMode(bool exclusive) {
    return CheckExclusiveMode2(exclusive, Ret_Dir(kMarkerName));
}

bool CheckExclusiveMode2(bool exclusive, const QString& marker_path) {
    CreateIfMissing(marker_path);
    CloseCheckHandle();
    refusal.reset();
    if (exclusive && Hold(marker_path, sys::Share::Exclusive))
        return true;
    // Another program's hold was waited for already; a second wait would only put the box off.
    if (exclusive && refusal && refusal->byAnotherProgram)
        return false;
    return Hold(marker_path, sys::Share::Shared) && !exclusive;
}

bool CloseCheckHandle() {
    held_marker.reset();
    return true;
}

bool NeedExclusive(QObject* owner, const QString& if_not) {
    const bool alone = CheckPatiently(owner, true, if_not);
    if (!alone && refusal && refusal->byAnotherProgram)
        return false; // the user was asked, and said no
    // Another computer has a program folder and a marker of its own: its login lock is what shows it.
    const Result<QString> logged_in = LoggedInUserNote(if_not.isEmpty() ? kStepNotDone.Text() : if_not);
    if (alone && logged_in && logged_in->isEmpty())
        return true;
    if (alone)
        CheckExclusiveMode(false); // a refused copy holds the marker shared
    if (!logged_in)
        return false; // the user was asked, and said no
    BoxError(owner, Tr("System gagal memasuk Mode Exclusive!\r\n"
                       "Masih ada user lain yang menggunakan aplikasi tersebut!\r\n",
                       "System failed enter to Exclusive Mode!\r\n"
                       "There is another user still opening this application!\r\n") +
                        *logged_in);
    return false;
}

bool NeedShared(QObject* owner) {
    if (CheckPatiently(owner, false, {}))
        return true;
    if (refusal && refusal->byAnotherProgram)
        return false; // the user was asked, and said no
    BoxError(owner, Tr("System gagal memasuk Mode Shared!\r\n"
                       "Ada user lain yang menggunakan aplikasi tersebut secara exclusive!",
                       "System failed enter to Shared Mode!\r\n"
                       "Another user is opening this application exclusively!"));
    return false;
}
