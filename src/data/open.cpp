#include "data/open.h"

#include "data/books_hold.h"
#include "data/records.h"
#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/quit.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"
#include "platform/table/aliases.h"
#include "platform/table/index_damage.h"

namespace {

bool always_exclusive = false;
TableRepair table_repair;
QString kept_at_refusal;
QString dropped_at_refusal;

/// Trying again cannot mend a damaged table, and the repair of the maintenance menu may lie out of reach
/// behind a refused start: it is offered here. The program ends either way, and its next start builds the
/// index that the repair erased.
[[noreturn]] void OfferRepair(const Failure& failure) {
    const QString name = sys::FileNameOf(failure.path), old = VOChangeExtFile(name, "OLD");
    const QString question = Tr(
        "Tabel " + name + " rusak, mencoba lagi tidak menolong. Perbaiki sekarang? Perbaikan menyimpan " +
            "tabel seperti adanya sebagai " + old + " dan hanya membuang yang tidak bisa dibaca; lalu " +
            "program berhenti, dan membuat indeks lagi saat dijalankan berikutnya.\r\nBila tidak, program " +
            "berhenti: ",
        "The table " + name + " is damaged and trying again will not help. Repair it now? The repair " +
            "keeps the table as it is as " + old + " and drops only what cannot be read; the program " +
            "then ends, and builds the index again when it is started next.\r\nIf not, the program " +
            "ends: ");
    if (BoxAsk(nullptr, "Open failed", NamedFailure(failure) + "\r\n" + question + RestoreAdvice(),
               Reply::Yes))
        table_repair(failure.path);
    VOQuit();
}

/// False where the user has dropped a refused open.
bool UseUntilOpen(const QString& path, const QString& alias, table::OpenOptions options) {
    for (;;) {
        const auto opened = table::Use(path, alias, options);
        if (opened)
            return true;
        const Failure& failure = opened.Error();
        if (table::IsIndexDamage(failure))
            VOOpenFailed(failure.path, true, failure.text);
        if (failure.kind == Failure::Damaged && table_repair)
            OfferRepair(failure);
        if (failure.kind == Failure::InUse && !dropped_at_refusal.isEmpty()) {
            if (!AskToOpenAgain(failure, dropped_at_refusal))
                return false;
            continue;
        }
        RaiseOpenError(failure, kept_at_refusal);
    }
}

[[noreturn]] void OrderRefused(const Area& area, const QString& order, const QString& why) {
    const QString head = "Cannot set order to \"" + order + "\", ";
    if (!area.IsOpen())
        SystemError(head + "empty alias name !");
    SystemError(head + "alias " + area.Alias() + ", " + why, 2, &*area);
}

} // namespace

bool IsOpened(const Area& area) {
    return area.IsOpen();
}

bool VOOpen(const QString& file, const Area& area, const QStringList& index_files, const QString& folder,
            bool shared) {
    return VOOpen2(file, area, index_files, folder, shared, false);
}

bool VOOpen2(const QString& file, const Area& area, const QStringList& index_files, const QString& folder,
             bool shared, bool read_only) {
    const bool has_folder = sys::FileNameOf(file) != file;
    const QString path = has_folder ? file : sys::JoinPath(folder.isEmpty() ? "/" : folder, file);
    if (!VOFile(path)) {
        BoxError(nullptr, "Missing file : " + sys::Shown(path) + " !" + CallStack());
        return false;
    }
    const QString own_index = sys::WithExtension(path, ".CDX");
    if (VOFile(own_index) && VOFileSize(own_index) == 0)
        VOOpenFailed(own_index, true);

    LastOpenDBSet(path);
    WatchBooksRewrites();
    const auto share = shared && !always_exclusive ? sys::Share::Shared : sys::Share::Exclusive;
    if (!UseUntilOpen(path, area.Alias(), {share, read_only}))
        return false;

    for (const QString& index : index_files) {
        if (!VOSetIndex(area, sys::JoinPath(sys::FolderOf(path), index))) {
            VOCloseArea(area);
            return false;
        }
    }
    return index_files.isEmpty() || VOSetOrder(area, 1);
}

bool VOOpenEx(const std::vector<TableToOpen>& tables, const QString& folder, bool shared) {
    QStringList opened;
    for (const TableToOpen& table : tables) {
        if (!VOOpen(table.file, table.alias, table.index_files, folder, shared)) {
            for (const QString& alias : opened)
                VOCloseArea(alias);
            return false;
        }
        opened << table.alias;
    }
    return true;
}

OpenRefusalKeeps::OpenRefusalKeeps(const QString& kept) : before_(std::exchange(kept_at_refusal, kept)) {}

OpenRefusalKeeps::~OpenRefusalKeeps() {
    kept_at_refusal = before_;
}

OpenRefusalDrops::OpenRefusalDrops(const QString& if_not)
    : before_(std::exchange(dropped_at_refusal, if_not)) {}

OpenRefusalDrops::~OpenRefusalDrops() {
    dropped_at_refusal = before_;
}

bool OpenRefusalDrops::InForce() {
    return !dropped_at_refusal.isEmpty();
}

void SetExclusive(bool exclusive) {
    always_exclusive = exclusive;
}

void SetTableRepair(TableRepair repair) {
    table_repair = std::move(repair);
}

void VOOpenFailed(const QString& index_file, bool all_indexes, const QString& extra) {
    // The lines above it are English whatever the language; a cashier who reads Indonesian is told the same.
    QStringList told{extra, Tr(kStartAgainForIndex.indonesian, "")};
    told.removeAll("");
    BoxError(nullptr, "Invalid File Index \"" + sys::Shown(index_file) +
                          "\"\r\nPlease re-open this application...\r\n"
                          "System will automatically run \"File Index Creating...\"\r\n" +
                          told.join("\r\n") + CallStack());
    (void)table::CloseAll();
    VOFErase(nullptr, index_file);
    if (all_indexes) {
        for (const QString& name : IndexFilesGet())
            VOFErase(nullptr, sys::JoinPath(Ret_Dir_DB(), name + ".CDX"));
    }
    VOQuit();
}

bool VOSetIndex(const Area& area, const QString& index_path) {
    return bool(area->AddIndex(index_path));
}

bool VOSetOrder(const Area& area, const QString& tag) {
    if (AllTrim(tag).isEmpty())
        OrderRefused(area, tag, "empty order name");
    if (!area.IsOpen() || !area->SetOrder(tag))
        OrderRefused(area, tag, "please run Create Indexes");
    return true;
}

bool VOSetOrder(const Area& area, int position) {
    if (!area.IsOpen() || !area->SetOrder(position))
        OrderRefused(area, QString::number(position), "please run Create Indexes");
    return true;
}

QString VOOrderName(const Area& area) {
    return area->OrderName();
}

bool VOCloseArea(const Area& area) {
    // An area that its opener keeps to itself may have the same alias as one of the program's.
    if (!area.IsOpen() || &*area != table::Find(area.Alias()))
        return true;
    return bool(table::Close(area.Alias()));
}

table::Structure VORetAllStruct(const Area& area, const QStringList& skip_fields) {
    table::Structure fields = area->Fields();
    std::erase_if(fields,
                  [&](const auto& field) { return skip_fields.contains(field.name, Qt::CaseInsensitive); });
    return fields;
}

QString VODBDesc(const Area& area, RecordKind kind) {
    const auto id = [&](const char* field) { return ": ID# " + VOFieldGet(area, field).ToText(); };
    const auto date = [&] { return Tr(", Tanggal: ", ", Date: ") + area.Day("TANGGAL").ToText(); };
    switch (kind) {
        case RecordKind::Rate: return Tr("Kurs Mata Uang", "Exchange Rate") + id("MAUANG_ID") + date();
        case RecordKind::Transaction: return Tr("Transaksi", "Transaction") + id("ID") + date();
        case RecordKind::TransactionLine: return Tr("Transaksi", "Transaction") + id("TRANSA_ID");
        case RecordKind::User: return "User Profile" + id("ID") + ", User: " + AllTrim(area.Text("USER"));
    }
    return "VODBDescription->Empty, Alias ID: " + QString::number(int(kind));
}
