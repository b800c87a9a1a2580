#include "data/init_database.h"

#include "data/open.h"
#include "data/table_structure.h"
#include "foundation/file_operations.h"
#include "foundation/globals.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"
#include "platform/table/aliases.h"
#include "platform/table/index_damage.h"

namespace {

const QString kMarkerName = "INITDB.PRS";
const Area kMarker = "INITDBPRS";
constexpr int kPassPauseMs = 500;

class InfoLine : public ChangeView {
    void ShowRecord(const QString& text) override { MainInfoShow(text); }
};

} // namespace

InitDatabase::InitDatabase(QObject* owner, WindowOpener open_window)
    : StructureCheck({.sharedWork = true,
                      .renamesMemo = false,
                      .showsCallStack = false,
                      .upgradeHeading = "Modifikasi File Table : ",
                      .aliasInUse = {"Inisialisasi Database Gagal, Table Alias : %1 sudah dipakai !",
                                     "Initialize Database Failed, Table Alias : %1 already being used !"}}),
      owner_(owner),
      open_window_(std::move(open_window)) {}

ChangeView& InitDatabase::View() {
    static InfoLine info_line;
    return window_ ? static_cast<ChangeView&>(*window_) : info_line;
}

QString InitDatabase::InfoText(const QString& text) {
    View().ShowRecord(text);
    return text;
}

QString InitDatabase::Info2(const QString& text) {
    View().ShowChange(text);
    return text;
}

bool InitDatabase::CheckDB() {
    const QString dir = VORetFullPath(dir_db_);
    for (bool first = true; CheckDBEx(dir, true); first = false) {
        if (!first) // most likely a table is in the hands of another computer
            Delay(kPassPauseMs);
        Update(dir);
    }
    if (window_)
        window_->Finish();
    if (data_file_)
        DeleteMarker(dir);
    window_ = nullptr; // the user may close it from now on
    return true;
}

void InitDatabase::Update(const QString& dir) {
    if (!window_ && open_window_) {
        window_ = open_window_();
        window_->ShowFolder("Folder: " + dir_db_);
    }
    const WaitPointer waiting;
    if (data_file_)
        HoldMarker(dir);
    DBCheck1();
    DBCheck2();
    CheckDBEx(dir, false);
    if (data_file_)
        VOCloseArea(kMarker);
}

/// A table that is passed over would keep its old structure under the new version number.
bool InitDatabase::OpenOldTable(const InitDBTable& table, const QString& dir) {
    const auto opened = table::Use(dir + table.FileName(), kOldTable.Alias());
    if (opened)
        return true;
    // The check needs no index, and a missing one is built after it. A table in use can be waited for.
    const Failure& failure = opened.Error();
    const bool try_again =
        table::IsIndexDamage(failure) ? VOFErase(Window(), failure.path) : failure.kind == Failure::InUse;
    if (!try_again || !StructureCheck::OpenOldTable(table, dir))
        DBChangeError(table, "System couldn't open database file !\r\n" + failure.text);
    return true;
}

void InitDatabase::HoldMarker(const QString& dir) {
    if (!VOFile(dir + kMarkerName)) {
        if (!CheckExclusive()) {
            BoxError(Window(), Tr("Database mesti di-updated, tetapi sistem tidak dapat memasuki Mode "
                                  "Exclusive !\r\nMasih ada user lain yang lagi aktif !",
                                  "Database must be updated, but system could not get in Exclusive Mode !\r\n"
                                  "Other user might be active !"));
            VOQuit();
        }
        if (!VOCreate(Window(), dir + kMarkerName, {{"INITDB", table::FieldType::Character, 12}}))
            VOQuit();
        CheckShared();
    }
    if (!VOOpen(kMarkerName, kMarker, {}, dir))
        VOQuit();
}

void InitDatabase::DeleteMarker(const QString& dir) {
    if (!VOFile(dir + kMarkerName) || sys::Disk().Remove(dir + kMarkerName) || !VOFile(dir + kMarkerName))
        return;
    BoxInfo(Window(), "Init DB",
            Tr("Proses Perubahan Database masih berjalan di PC/Komputer yang lain !",
               "Process Updating Database still running on other PC/Computer !"));
    VOQuit();
}
