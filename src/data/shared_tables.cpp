#include "data/shared_tables.h"

#include "data/db_server.h"
#include "data/open.h"
#include "data/records.h"
#include "data/table_access.h"
#include "foundation/error_handler.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/quit.h"
#include "foundation/system_info.h"
#include "platform/system/files.h"
#include "platform/table/aliases.h"

namespace {

constexpr int kLoginLockTries = 50;
const Area kWorkingTables[] = {kTransa, kTranEx, kKasAwl, kKursMa, kMaUang, kTablID};

/// Never destroyed: closing uses the disk, which may be gone when the process ends.
std::optional<BDBServer>& Customers() {
    static auto& customers = *new std::optional<BDBServer>;
    return customers;
}

/// False, with the table closed, only where the caller's OpenRefusalDrops lets the open fail.
bool Reopen(const Area& area, bool shared) {
    VOCloseArea(area);
    if (VOOpen(TableFileName(area), area, {}, Ret_Dir_DB(), shared))
        return true;
    if (!OpenRefusalDrops::InForce())
        VOQuit();
    return false;
}

void OpenCustomers(bool shared) {
    const BDBServer& customers =
        Customers().emplace(sys::JoinPath(Ret_Dir_DB(), TableFileName(kPelang)), shared);
    if (!customers.IsOpen())
        VOQuit();
    // The open stands on the first record, and every look for a customer seeks its own.
    VOSetOrder(customers, "ID");
}

/// Opens the table exclusively at one try. False, without a word, when another has it open; any other
/// failure has the usual boxes.
bool OpenIfAlone(const Area& area) {
    const auto opened =
        table::Use(sys::JoinPath(Ret_Dir_DB(), TableFileName(area)), area.Alias(), {sys::Share::Exclusive});
    if (!opened && opened.Error().kind == Failure::InUse)
        return false;
    if (!opened)
        Reopen(area, false);
    return true;
}

bool IsInUse(const QString& path) {
    const auto alone = sys::Disk().Open(path, {sys::Access::Read, sys::Share::Exclusive});
    return !alone && alone.Error().kind == Failure::InUse;
}

} // namespace

void TakeLoginLock() {
    const QString if_not = Tr("anda tetap masuk di sini, tetapi user ini bisa masuk juga di komputer lain.",
                              "you stay logged in here, but this user can log in on another computer too.");
    const Status located = TryPastOthersLatch(kSecuri, "find the logged-in user", if_not, []() -> Status {
        VU_TRY(kSecuri->GoTop());
        return kSecuri->Locate([] { return kSecuri.Int("ID") == UserActiveGet(); });
    });
    if (!located && located.Error().kind != Failure::InUse)
        RaiseError(located.Error(), "Locate", &*kSecuri);
    if (!located || !kSecuri->Found() || !WaitForRLockOrAsk(kSecuri, nullptr, kLoginLockTries, if_not))
        return;
    VOFieldPut(kSecuri, "WORKSTAT", VOGetComputerName());
    std::ignore = VOCommitDB(kSecuri);
}

bool DBSharedOpen(QObject* owner, bool shared) {
    DBSharedClose(owner);
    for (const Area& area : kWorkingTables)
        Reopen(area, shared);
    OpenCustomers(shared);
    return true;
}

bool DBTakeAlone(QObject* owner) {
    DBSharedClose(owner);
    DBKontroClose();
    const QString customers = sys::JoinPath(Ret_Dir_DB(), TableFileName(kPelang));
    if (OpenIfAlone(kKontro) && std::ranges::all_of(kWorkingTables, OpenIfAlone) && !IsInUse(customers)) {
        OpenCustomers(false);
        return true;
    }
    DBSharedClose(owner);
    DBKontroClose();
    return false;
}

bool DBSharedClose(QObject* /*owner*/) {
    for (const Area& area : kWorkingTables)
        VOCloseArea(area);
    Customers().reset();
    return true;
}

DBServer* SharedCustomers() {
    auto& customers = Customers();
    return customers && customers->IsOpen() ? &*customers : nullptr;
}

bool DBSecuriOpen(bool shared) {
    Reopen(kSecuri, shared);
    if (shared && UserActiveGet() > 0)
        TakeLoginLock();
    return true;
}

bool DBSecuriClose() {
    return VOCloseArea(kSecuri);
}

bool DBKontroOpen(bool shared) {
    return Reopen(kKontro, shared);
}

bool DBKontroClose() {
    return VOCloseArea(kKontro);
}

bool CloseAllDB() {
    (void)table::CloseAll();
    return true;
}
