#include "maintenance/file_steps.h"

#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/language.h"
#include "foundation/user_interface.h"
#include "platform/system/files.h"

namespace {

constexpr int kPauseMs = 500;

} // namespace

bool CopyPatiently(QObject* owner, const QString& source, const QString& target, int tries) {
    for (int count = 1; count <= tries; ++count) {
        if (count > 1)
            Delay(kPauseMs);
        if (VOFCopy(owner, source, target, true))
            return true;
    }
    BoxError(
        owner,
        Tr("Tidak bisa copy file : %1\nke : %2 !", "Cannot copy file : %1\nto : %2 !").arg(source, target));
    return false;
}

bool CanEraseAll(QObject* owner, const QStringList& paths, const EraseRefusalWords& words) {
    for (const QString& path : paths) {
        Status removable;
        // Another program's hold (a scanner, a backup program) may end soon: the user may wait for it.
        while (!(removable = sys::CheckRemovable(path)) && removable.Error().byAnotherProgram &&
               AskToTryAgain(owner, words.cannot + NamedFailure(removable.Error()), removable.Error(),
                             words.if_not)) {
        }
        if (removable || removable.Error().kind == Failure::Missing)
            continue;
        if (removable.Error().byAnotherProgram)
            return false; // told already
        // Another copy's use of the books, on this computer or another, ends when its work is done.
        const QString advice =
            removable.Error().kind == Failure::InUse
                ? WhatToDo(removable.Error())
                : Tr("Tutup program yang memakai file ini, atau buang status read-only-nya, "
                     "lalu coba lagi.",
                     "Close the program that uses the file, or make it writable, and try again.");
        BoxError(owner, words.stopped + Tr(" File ini tidak bisa dihapus:\r\n%1\r\n%2\r\n%3",
                                           " This file cannot be deleted:\r\n%1\r\n%2\r\n%3")
                                            .arg(sys::Shown(path), removable.Error().text, advice));
        return false;
    }
    return true;
}

bool Succeeded(QObject* owner, const Status& outcome) {
    if (!outcome)
        BoxError(owner, "Error ..., " + WithWhatToDo(NamedFailure(outcome.Error()), outcome.Error()));
    return bool(outcome);
}
