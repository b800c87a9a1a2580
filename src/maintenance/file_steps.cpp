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

bool Succeeded(QObject* owner, const Status& outcome) {
    if (!outcome)
        BoxError(owner, "Error ..., " + WithWhatToDo(NamedFailure(outcome.Error()), outcome.Error()));
    return bool(outcome);
}
