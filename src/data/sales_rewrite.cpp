#include "data/sales_rewrite.h"

#include "data/area.h"
#include "data/open.h"
#include "data/sale_journal.h"
#include "foundation/folders.h"
#include "platform/system/files.h"

bool IsSalesTable(const QString& path) {
    return std::ranges::any_of(std::array{kTransa, kTranEx}, [&](const Area& table) {
        return sys::IsSameFile(path, sys::JoinPath(Ret_Dir_DB(), TableFileName(table)));
    });
}

bool PutBackBeforeRewrite(QObject* owner) {
    if (sys::FindFiles(sys::JoinPath(Ret_Dir_DB(), kChangeJournals)).empty())
        return true;
    std::vector<Area> opened;
    bool done = true;
    for (const Area& table : {kTransa, kTranEx}) {
        if (IsOpened(table))
            continue;
        if (!(done = VOOpen(TableFileName(table), table, {}, Ret_Dir_DB())))
            break;
        opened.push_back(table);
    }
    done = done && PutBackStoppedChanges(owner);
    for (const Area& table : opened)
        VOCloseArea(table);
    return done;
}
