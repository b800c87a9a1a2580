#include "data/sales_rewrite.h"

#include "data/area.h"
#include "data/open.h"
#include "data/sale_journal.h"
#include "foundation/boxes.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "platform/system/files.h"

bool IsSalesTable(const QString& path) {
    return std::ranges::any_of(std::array{kTransa, kTranEx}, [&](const Area& table) {
        return sys::IsSameFile(path, sys::JoinPath(Ret_Dir_DB(), TableFileName(table)));
    });
}

bool PutBackBeforeRewrite(QObject* owner) {
    const std::vector<sys::FileInfo> journals = sys::FindFiles(sys::JoinPath(Ret_Dir_DB(), kChangeJournals));
    if (journals.empty())
        return true;
    std::vector<Area> opened;
    for (const Area& table : {kTransa, kTranEx}) {
        if (IsOpened(table))
            continue;
        if (!VOOpen(TableFileName(table), table, {}, Ret_Dir_DB())) {
            const QString text = Tr("Perubahan transaksi ID: %1 yang terhenti\n"
                                    "belum dapat dikembalikan:\ntabel transaksi tidak terbuka.",
                                    "The stopped change to transaction ID: %1\n"
                                    "cannot be put back:\nthe transaction tables do not open.");
            QStringList sales;
            for (const sys::FileInfo& journal : journals)
                sales << QString::number(SaleOfJournal(journal.name));
            BoxWarning(owner, kRecovery.Text(), text.arg(sales.join(", ")));
            break;
        }
        opened.push_back(table);
    }
    const bool done = IsOpened(kTransa) && IsOpened(kTranEx) && PutBackStoppedChanges(owner);
    for (const Area& table : opened)
        VOCloseArea(table);
    return done;
}
