#include "maintenance/indexes.h"

#include "data/shared_tables.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "maintenance/file_steps.h"
#include "maintenance/win_indexes.h"
#include "ui/framework/win_process.h"

namespace {

QString InDataFolder(const QString& name) {
    return VORetFullPath(Ret_Dir_DB()) + name;
}

void ShowPreparing(WinProcess& process) {
    process.ShowInfo(Tr("Persiapan untuk create indexes...", "Create Indexes preparing..."));
    process.Show();
}

void ListIndexFiles(WinIndexes& window, WinProcess& process, bool all) {
    const QStringList aliases = Indexes_Files();
    for (qsizetype position = 0; const QString& alias : aliases) {
        ++position;
        const IndexFile file = DataIndexFile(alias);
        if (!all && !file.IsMustCreate())
            continue;
        process.ShowRecord("Index File: " + alias + ".CDX");
        process.ShowStep(position, aliases.size());
        window.AddIndex(file);
    }
}

/// What a rebuild of every index file erases, opens alone or renames.
QStringList RebuiltFiles() {
    QStringList paths;
    for (const QString& alias : Indexes_Files())
        paths << InDataFolder(TableFileName(alias)) << InDataFolder(alias + ".CDX");
    return paths;
}

} // namespace

IndexFile DataIndexFile(const QString& alias) {
    IndexFile file;
    file.File(alias);
    file.FileDB(TableFileName(alias));
    file.Path(InDataFolder({}));
    file.Order(DBIndex::For(alias));
    return file;
}

bool EraseIndexFile(QObject* owner, const QString& alias, const QString& step, const QString& if_not) {
    return EraseOrAsk(owner, step, InDataFolder(alias + ".CDX"), if_not);
}

bool Indexes_Create(QWidget* owner, bool all, bool no_erase, bool automatic) {
    WinProcess process(owner);
    ShowPreparing(process);
    process.ShowInfo(Tr("Tutup database...", "Close database..."));
    CloseAllDB();
    if (all && !no_erase) {
        const QString if_not = Tr("tidak ada index yang dibuat: file index yang belum dihapus tetap seperti "
                                  "semula, dan start membuat yang tidak ada.",
                                  "no index is built: the index files not yet deleted stay as they were, and "
                                  "the start builds the missing ones.");
        for (const QString& alias : Indexes_Files()) {
            if (!EraseIndexFile(owner, alias, kIndexBuildStep, if_not))
                return false;
        }
    }
    return Indexes_CreateEx(owner, &process, all, automatic);
}

bool Indexes_CreateAlone(QWidget* owner) {
    CloseAllDB();
    const QString not_done = Tr("Create Indexes dibatalkan, tidak ada file index yang dihapus.",
                                "Create Indexes was stopped, no index file was deleted.");
    if (!CanEraseAll(
            owner, RebuiltFiles(),
            {Tr("Create Indexes: file ini tidak bisa dihapus: ", "Create Indexes cannot delete this file: "),
             Tr("tidak ada index yang dibuat.", "no index is built."), not_done}))
        return false;
    return Indexes_Create(owner, true, true, false);
}

bool Indexes_CreateEx(QWidget* owner, WinProcess* process, bool all, bool automatic) {
    std::optional<WinProcess> own_process;
    if (!process) {
        process = &own_process.emplace(owner);
        ShowPreparing(*process);
    }
    CloseAllDB();
    process->ShowInfo(Tr("Memproses index-order...", "Process index-order..."));

    const std::unique_ptr<WinIndexes> window =
        automatic ? std::make_unique<WinIndexes2>(owner) : std::make_unique<WinIndexes>(owner);
    window->cShareFolder = Ret_Dir_DB();
    ListIndexFiles(*window, *process, all);
    process->EndDialog();
    window->Show();
    if (automatic) {
        window->ButtonStart();
        window->ButtonStart(); // which by now is "Close"
    }
    return true;
}

bool IsProsesIndexes() {
    return VOFile(InDataFolder(IndexCoordination::kFileName));
}
