#include "maintenance/index_rebuild.h"

#include "data/exclusive_mode.h"
#include "data/frame_timer.h"
#include "data/index_creation.h"
#include "data/locks.h"
#include "data/open.h"
#include "data/position.h"
#include "data/records.h"
#include "data/table_access.h"
#include "data/table_structure.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/quit.h"
#include "foundation/system_info.h"
#include "foundation/user_interface.h"
#include "platform/system/files.h"

namespace {

using table::FieldType;

constexpr int kTries = 50;
const Area kFileIdx = "FILEIDX";
/// The old file of a table that is copied into a new one.
const Area kSource = "REIMPORT";

QString SkippedText() {
    return Tr("file ini dilewati.", "this file is skipped.");
}

/// What No leaves where nothing sound can go on.
QString ProgramEnds() {
    return Tr("program berhenti.", "the program ends.");
}

void OpenOrQuit(const QString& file, const Area& area, const QString& folder, bool shared) {
    if (!area.IsOpen() && !VOOpen(file, area, {}, folder, shared))
        VOQuit();
}

/// One rebuild of one index file.
class Rebuild {
public:
    Rebuild(const IndexFile& file, QObject* owner, IndexView& view)
        : file_(file), owner_(owner), view_(view) {}

    IndexOutcome Run(table::RecNo most_in_place);

private:
    void OpenNewFile();
    bool CreateTags();
    bool Reimport();
    QString BackupPath() const;

    const IndexFile& file_;
    QObject* owner_;
    IndexView& view_;
    const Area area_ = file_.Alias().trimmed().toUpper();
    const QString folder_ = VORetFullPath(file_.Path());
    const QString table_path_ = folder_ + file_.FileDB();
    const QString index_path_ = folder_ + file_.File();
    const QString new_path_ = folder_ + "N_" + VOChangeExtFile(file_.FileDB(), "NDB").mid(2);
};

IndexOutcome Rebuild::Run(table::RecNo most_in_place) {
    if (VOFile(index_path_)) {
        VOCloseArea(area_);
        if (!EraseOrAsk(owner_, kIndexBuildStep, index_path_,
                        Tr("file ini dilewati, index-nya tetap seperti semula.",
                           "this file is skipped, its index stays as it was.")))
            return IndexOutcome::Failed;
    }
    {
        const OpenRefusalKeeps keeps(
            Tr("index file ini dibuat lagi pada start berikutnya", "the next start builds this index file"));
        OpenOrQuit(table_path_, area_, folder_, false);
    }
    const table::RecNo count = RecordCount(area_);
    view_.ShowRecordCount(count);
    // A table and its memo file cannot change names in one step.
    const bool through_new_file = count > most_in_place && !VOFile(VOChangeExtFile(table_path_, "FPT"));
    if (through_new_file)
        OpenNewFile();

    IndexCreatedSet(index_path_);
    IndexOutcome outcome = IndexOutcome::Built;
    if (!CreateTags()) {
        BoxError(owner_,
                 "Couldn't create index file for " + area_.Alias() + ".DBF : " + sys::Shown(index_path_));
        outcome = IndexOutcome::Failed;
    } else if (through_new_file && !Reimport()) {
        BoxError(owner_, "Couldn't reimport data file: " + sys::Shown(table_path_));
        outcome = IndexOutcome::ReimportFailed;
    }
    IndexCreatedSet({});
    ErrorRemarkSet({});
    VOCloseArea(area_);
    VOCloseArea(kSource);
    if (outcome != IndexOutcome::Built) // the start builds an index file only when it is missing
        VOFErase(owner_, index_path_);
    else
        IndexBuiltAdd(index_path_);
    return outcome;
}

void Rebuild::OpenNewFile() {
    if (!EraseOrAsk(owner_, kIndexBuildStep, new_path_, ProgramEnds()))
        VOQuit();
    if (!VOCopyStruct2File(area_, owner_, new_path_)) {
        BoxError(owner_, "Error creating file: " + sys::Shown(new_path_));
        VOQuit();
    }
    VOCloseArea(area_);
    if (!VOCopyMarkHeader(owner_, table_path_, new_path_))
        VOQuit();
    OpenOrQuit(table_path_, kSource, folder_, false); // now, while there is no index file to open with it
    OpenOrQuit(new_path_, area_, folder_, false);
}

/// The tags are named one by one, and then built in a single pass over the table.
bool Rebuild::CreateTags() {
    view_.ShowCaption("Create file : " + sys::Shown(index_path_));
    IndexOrders orders = file_.Order();
    QStringList remarks;
    for (size_t i = 0; i < orders.size(); ++i) {
        IndexOrder& order = orders[i];
        if (order.cFor.isEmpty() && i < file_.Conds().size()) {
            order.cFor = file_.Conds()[i].condition;
            order.lDescend = file_.Conds()[i].descending;
        }
        view_.ShowInfo("Create index : " + file_.File() +
                       QString("   (%1/%2)").arg(i + 1).arg(orders.size()));
        view_.ShowTag(order.cOrder + ",  " + order.cKey);
        remarks << "Create Indexes: File: " + file_.File() + " Order: " + order.cOrder << order.cKey
                << order.cFor;
    }
    PumpEvents();
    ErrorRemarkSet(remarks.join("\r\n"));
    const bool created = IndexCreateOrders(area_, owner_, &view_, orders, index_path_);
    view_.ElapsedTime();
    return created;
}

bool Rebuild::Reimport() {
    view_.ShowTag("Reimport data: " + table_path_);
    const DeletedShown deleted_too;
    const table::RecNo count = RecordCount(kSource);
    const bool has_mark = kSource.Has("DBF_VLD");
    FrameTimer frame;
    const auto is_finished = [&] {
        if (frame.Due())
            IndexProgress(&view_, kSource->Record(), count);
        return !has_mark || kSource.Text("DBF_VLD") == kAppendMark;
    };
    if (!area_->AppendFrom(*kSource, is_finished) || !VOCloseArea(area_))
        return false;
    VOCloseArea(kSource);

    const QString backup = BackupPath();
    const QString unchanged = Tr("tabel ini tetap seperti semula.", "this table stays as it was.");
    if (!EraseOrAsk(owner_, kIndexBuildStep, backup, unchanged) ||
        !RenameOrAsk(owner_, kIndexBuildStep, table_path_, backup, unchanged))
        return false;
    const QuitCleanup rename_back([&] { VOFRename(owner_, backup, table_path_); });
    if (!RenameOrAsk(owner_, kIndexBuildStep, new_path_, table_path_,
                     Tr("tabel ini dikembalikan seperti semula, dan program berhenti.",
                        "this table is put back as it was, and the program ends.")))
        VOQuit();
    view_.ElapsedTime();
    return true;
}

QString Rebuild::BackupPath() const {
    for (const char* extension : {"B01", "B02", "B03"}) {
        if (const QString path = VOChangeExtFile(table_path_, extension); !VOFile(path))
            return path;
    }
    return VOChangeExtFile(table_path_, "B01");
}

} // namespace

IndexOutcome RebuildIndexFile(const IndexFile& file, QObject* owner, IndexView& view,
                              table::RecNo most_in_place) {
    return Rebuild(file, owner, view).Run(most_in_place);
}

bool VOCopyStruct2File(const Area& area, QObject* owner, const QString& file, const QStringList& exclude) {
    return VOCreate(owner, file, VORetAllStruct(area, exclude));
}

QString IndexCoordination::TablePath() const {
    return VORetFullPath(cShareFolder) + kFileName;
}

bool IndexCoordination::ProsesPreOk() {
    if (cShareFolder.isEmpty() || !VOFile(TablePath()))
        return false;
    OpenOrQuit(kFileName, kFileIdx, cShareFolder, true);
    return true;
}

Result<bool> IndexCoordination::Locate(const IndexFile& file) {
    VU_TRY(GoTopOrAsk(kFileIdx, SkippedText()));
    const Status located = TryPastOthersLatch(kFileIdx, "locate", SkippedText(), [&] {
        return kFileIdx->Locate(
            [&] { return kFileIdx.Text("FILEINDEX").trimmed().toUpper() == file.File().toUpper(); });
    });
    if (!located && located.Error().kind != Failure::InUse)
        RaiseError(located.Error(), "Locate", &*kFileIdx);
    VU_TRY(located);
    return kFileIdx->Found();
}

bool IndexCoordination::ProsesCheck(const IndexFile& file) {
    if (!ProsesPreOk())
        return true;
    // The test of the lock reads the record again, so it goes before the flag.
    return Locate(file).ValueOr(false) && !IsRecordLockedByOthers(kFileIdx) && !kFileIdx.Logic("CREATED");
}

bool IndexCoordination::ProsesUpdate(const IndexFile& file, bool begin, bool created) {
    if (!ProsesPreOk())
        return true;
    const Result<bool> located = Locate(file);
    if (!located && !begin) // not noted, the file is let go of all the same
        std::ignore = kFileIdx->UnlockAll();
    if (!located.ValueOr(false))
        return false;
    // Taken at the beginning, the lock is held at the end.
    if (!WaitForRLockOrAsk(kFileIdx, owner_, kTries, SkippedText()))
        return false;
    VOFieldsPut(kFileIdx, {{"PROSES", VOGetComputerName()}, {"CREATED", !begin && created}});
    if (VOCommitDB(kFileIdx))
        return begin || VOUnlockRec(kFileIdx);
    // Not noted, the file is let go of all the same: another computer may build it then.
    std::ignore = kFileIdx->Unlock(kFileIdx->Record());
    return false;
}

bool IndexCoordination::ProsesAnnounce(const std::vector<IndexFile>& files) {
    if (cShareFolder.isEmpty())
        return true;
    NeedShared(owner_);
    if (ProsesPreOk())
        return true;
    const table::Structure fields = {{"FILEINDEX", FieldType::Character, 20},
                                     {"PROSES", FieldType::Character, 30},
                                     {"CREATED", FieldType::Logic, 1}};
    if (!VOCreate(owner_, TablePath(), fields) || !ProsesPreOk())
        VOQuit();
    const auto take_away = [&] {
        ProsesLeave();
        std::ignore = sys::Disk().Remove(TablePath());
        return false;
    };
    for (const IndexFile& file : files) {
        if (!AppendOrAsk(kFileIdx, owner_,
                         Tr("tidak ada file index yang dibuat.", "no index file is built.")))
            return take_away();
        VOFieldPut(kFileIdx, "FILEINDEX", file.File().toUpper());
        // Each row is committed before the next, so that a refusal leaves no row half written behind.
        if (!VOCommitDB(kFileIdx))
            return take_away();
    }
    VOUnlockDB(kFileIdx);
    return true;
}

void IndexCoordination::ProsesLeave() {
    VOCloseArea(kFileIdx);
}

void IndexCoordination::ProsesEnd() {
    ProsesLeave();
    if (cShareFolder.isEmpty() || sys::Disk().Remove(TablePath()) || !VOFile(TablePath()))
        return;
    BoxInfo(owner_, "Index",
            Tr("Proses Index masih berjalan di PC/Komputer yang lain!\r\nProgram berhenti.",
               "Index Process still running on other PC/Computer!\r\nThe program ends."));
    VOQuit();
}
