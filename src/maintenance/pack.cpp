#include "maintenance/pack.h"

#include "data/books_hold.h"
#include "data/frame_timer.h"
#include "data/index_creation.h"
#include "data/sales_rewrite.h"
#include "data/table_access.h"
#include "data/table_structure.h"
#include "foundation/directories.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/user_interface.h"
#include "maintenance/file_steps.h"
#include "platform/system/files.h"
#include "ui/framework/win_process.h"

namespace {

/// Whether a pack keeps the current record: not deleted, with its key, and finished where the table marks
/// that. A sale refused before it was stored leaves a header without the mark, which no pack may keep.
bool IsUsable(const Area& table) {
    return !table->IsDeleted() && !VOFieldGet(table, table->Fields().front().name).IsEmpty() &&
           (!table.Has("DBF_VLD") || table.Text("DBF_VLD") == kAppendMark);
}

/// The new file that takes a table's place: in "Temp", with the table's fields and tags.
class Replacement {
public:
    /// `name` is the base name of the file, and its alias.
    Replacement(const Area& table, QObject* owner, const QString& name)
        : table_(table.Alias()),
          table_path_(table->Path()),
          owner_(owner),
          area_(name.toUpper()),
          path_(sys::JoinPath(Ret_Dir("Temp"), name + ".dbf")) {}

    bool Create();
    bool CopyUsableRecords();
    /// Leaves the table open again, also when it has not been replaced.
    bool SwapIn(bool keep_old);

private:
    bool Abandon();
    void MoveOver(const QString& extension);

    const Area table_;
    const QString table_path_;
    QObject* owner_;
    const Area area_;
    const QString path_;
};

bool Replacement::Create() {
    if (!DirMake_NoExist(owner_, sys::FolderOf(path_), true) || !VOCreate(owner_, path_, table_->Fields()) ||
        !VOOpen(path_, area_, {}, {}, false))
        return false;
    const IndexOrders orders = DBIndex::For(sys::BaseNameOf(table_path_));
    return orders.empty() ||
           IndexCreateOrders(area_, owner_, nullptr, orders, VOChangeExtFile(path_, "cdx")) || Abandon();
}

bool Replacement::CopyUsableRecords() {
    const std::unique_ptr<ProgressView> progress = WinProcess::Open(owner_);
    progress->ShowInfo("Pack Table: " + sys::Shown(table_path_));
    const PositionGuard guard(table_);
    VOSetOrder(table_, 0);
    const qint64 count = RecordCount(table_);
    // Handling events costs a round trip to the window system each time, more than the copy of a record.
    FrameTimer frame;
    const auto is_usable = [&] {
        if (frame.Due()) {
            progress->ShowRecord(QString("#Rec: %1/%2").arg(table_->Record()).arg(count));
            progress->ShowPercent(int(table_->Record() * qint64{100} / count));
            PumpEvents();
        }
        return IsUsable(table_);
    };
    return Succeeded(owner_, area_->AppendFrom(*table_, is_usable)) || Abandon();
}

bool Replacement::SwapIn(bool keep_old) {
    VOCommitDB(area_);
    VOCloseArea(table_);
    VOCloseArea(area_);
    // The old file is copied aside, not moved: at no moment is the folder without the table.
    const bool swapped =
        VOCopyMarkHeader(owner_, table_path_, path_) &&
        (!keep_old || CopyPatiently(owner_, table_path_, VOChangeExtFile(table_path_, "BAK"))) &&
        VOFEraseEx(owner_, VOChangeExtFile(table_path_, "CDX"), kFileTries) &&
        ReplaceBooksFile(owner_, table_path_,
                         [&] { return VOFRenameEx(owner_, path_, table_path_, kFileTries); });
    if (swapped) {
        MoveOver("FPT");
        MoveOver("CDX");
    }
    return VOOpen(table_path_, table_, {}, {}, false) && swapped;
}

bool Replacement::Abandon() {
    VOCloseArea(area_);
    return false;
}

void Replacement::MoveOver(const QString& extension) {
    if (const QString file = VOChangeExtFile(path_, extension); VOFile(file))
        VOFRenameEx(owner_, file, VOChangeExtFile(table_path_, extension), kFileTries);
}

/// A stopped change is put back before its records can move.
bool MayRewrite(const Area& area, QObject* owner) {
    return !IsSalesTable(area->Path()) || PutBackBeforeRewrite(owner);
}

/// The engine refuses a shared table, in its own words.
bool IsDoneInPlace(const Area& area) {
    return RecordCount(area) <= kMostRecordsPackedInPlace || area->IsShared();
}

/// Sets the delete flag of every record that IsUsable refuses, so that the engine's pack drops it too.
bool DeleteUnusable(const Area& area, QObject* owner) {
    const PositionGuard guard(area);
    VOSetOrder(area, 0);
    bool deleted = true;
    ForEachRecord(area, [&] { deleted = deleted && (IsUsable(area) || VODelete(area, owner)); });
    return deleted;
}

} // namespace

bool PackInPlace(const Area& area, QObject* owner) {
    // A shared table is refused before anything is marked: there another computer's sale in flight is
    // unusable only until it is revealed.
    if (area->IsShared())
        return Succeeded(owner, area->Pack());
    return MayRewrite(area, owner) && DeleteUnusable(area, owner) && Succeeded(owner, area->Pack());
}

bool VOPackDB(const Area& area, QObject* owner) {
    if (IsDoneInPlace(area))
        return PackInPlace(area, owner);
    Replacement packed(area, owner, "TmpPack");
    return MayRewrite(area, owner) && packed.Create() && packed.CopyUsableRecords() && packed.SwapIn(true);
}

bool VOZapDB(const Area& area, QObject* owner) {
    const QString path = area->Path();
    Replacement empty(area, owner, "TmpZap");
    if (!MayRewrite(area, owner) ||
        !(IsDoneInPlace(area) ? Succeeded(owner, area->Zap()) : empty.Create() && empty.SwapIn(false)))
        return false;
    for (const char* extension : {"BAK", "B01", "B02", "B03", "B04", "B05"})
        VOFEraseEx(owner, VOChangeExtFile(path, extension), kFileTries);
    return true;
}
