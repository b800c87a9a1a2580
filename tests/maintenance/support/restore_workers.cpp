#include "tests/maintenance/support/restore_workers.h"

#include <gtest/gtest.h>

#include "data/restore_claim.h"
#include "data/shared_tables.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "maintenance/index_rebuild.h"
#include "maintenance/indexes.h"
#include "maintenance/zip_job.h"
#include "tests/data/support/office.h"
#include "tests/platform/runtime/support/results.h"

namespace {

bool RunZip(bool (ZipJob::*start)(), const QString& archive, const QStringList& files,
            const QString& folder) {
    ZipJob job;
    job.TargetFile(archive);
    job.aFiles = files;
    job.cFilesPath = folder;
    return (job.*start)();
}

} // namespace

bool Pack(const QString& archive, const QStringList& files, const QString& folder) {
    return RunZip(&ZipJob::StartCompress, archive, files, folder);
}

bool Unpack(const QString& archive, const QStringList& members, const QString& folder) {
    return RunZip(&ZipJob::StartUncompress, archive, members, folder);
}

void BuildMissingIndexes() {
    IndexView unseen;
    for (const QString& alias : Indexes_Files()) {
        if (DataIndexFile(alias).IsMustCreate())
            RebuildIndexFile(DataIndexFile(alias), nullptr, unseen);
    }
}

void RestartAfterRestore() {
    CloseAllDB();
    ASSERT_TRUE(AwaitStoppedOrRunningRestore(nullptr));
    if (VOFile(Ret_File_SystemFailed())) {
        if (Must(IsSafetyBackupDue())) {
            ASSERT_TRUE(PutSafetyBackupBack(nullptr, Unpack));
            for (const QString& alias : Indexes_Files())
                ASSERT_TRUE(EraseIndexFile(nullptr, alias, "The start", {}));
        }
        Must(DropStoppedRestoreMark(Ret_Dir_DB()));
        VOFErase(nullptr, Ret_File_SystemFailed());
    }
    BuildMissingIndexes();
    Office::Reopen();
}
