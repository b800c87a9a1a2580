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

const QString kStep = "Pack";

/// What No leaves once the table's index file is erased.
QString WithoutIndex() {
    return Tr(", tanpa file index-nya, yang dibuat lagi pada start berikutnya.",
              ", without its index file, which the next start builds.");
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
    // The old file is copied aside, not moved: at no moment is the folder without the table. Its index goes
    // first, for none may lie beside the other table; a table without one has it built at the next start.
    const QString unchanged = keep_old ? Tr("tabel ini tidak di-pack dan tetap seperti semula",
                                            "this table is not packed and stays as it was")
                                       : Tr("tabel ini tidak dikosongkan dan tetap seperti semula",
                                            "this table is not emptied and stays as it was");
    const QString replaced = keep_old ? Tr("tabel ini sudah di-pack", "this table is packed")
                                      : Tr("tabel ini sudah dikosongkan", "this table is emptied");
    const bool swapped =
        VOCopyMarkHeader(owner_, table_path_, path_) &&
        (!keep_old || CopyPatiently(owner_, table_path_, VOChangeExtFile(table_path_, "BAK"))) &&
        EraseOrAsk(owner_, kStep, VOChangeExtFile(table_path_, "CDX"), unchanged + ".") &&
        ReplaceBooksFile(owner_, table_path_, [&] {
            return RenameOrAsk(owner_, kStep, path_, table_path_, unchanged + WithoutIndex());
        });
    const QString index = VOChangeExtFile(path_, "CDX");
    const bool moved =
        swapped && (!VOFile(index) || RenameOrAsk(owner_, kStep, index, VOChangeExtFile(table_path_, "CDX"),
                                                  replaced + WithoutIndex()));
    return VOOpen(table_path_, table_, {}, {}, false) && moved;
}

bool Replacement::Abandon() {
    VOCloseArea(area_);
    return false;
}

/// A stopped change is put back before its records can move.
bool MayRewrite(const Area& area, QObject* owner) {
    return !IsSalesTable(area->Path()) || PutBackBeforeRewrite(owner);
}

/// The engine refuses a shared table, in its own words. A table and its memo file cannot change names in one
/// step, and a stop between the two would leave them apart.
bool IsDoneInPlace(const Area& area) {
    return RecordCount(area) <= kMostRecordsPackedInPlace || area->IsShared() ||
           VOFile(VOChangeExtFile(area->Path(), "FPT"));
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
    // The older generations are no part of the books: one left stays until the next zap.
    std::ignore =
        std::ranges::all_of(std::array{"BAK", "B01", "B02", "B03", "B04", "B05"}, [&](const char* extension) {
            return EraseOrAsk(owner, kStep, VOChangeExtFile(path, extension),
                              Tr("tabel ini sudah dikosongkan; file ini dan yang sesudahnya tetap ada.",
                                 "this table is emptied; this file and those after it stay."));
        });
    return true;
}
