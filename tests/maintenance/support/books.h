#pragma once

#include <QDir>
#include <QMap>

#include "data/db_server.h"
#include "data/shared_tables.h"
#include "platform/system/files.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/data/support/office.h"

/// An office with sales, whose files a test can note and put back.
class BooksTest : public OfficeTest {
protected:
    using Files = QMap<QString, QByteArray>;

    /// A header with two lines.
    static void AddSale(int id, Date day = Date(2024, 3, 15)) {
        AddRecord(kTransa, {{"ID", id}, {"TANGGAL", day}});
        for (const char* currency : {"USD", "SGD"})
            AddRecord(kTranEx, {{"TRANSA_ID", id}, {"MU_DARI", currency}});
    }

    /// The field in every record that the file holds, deleted or not.
    static QList<int> Stored(const Area& table, const QString& field) {
        const DeletedShown deleted_too;
        const DBServer server(PathOf(table));
        VOSetOrder(server, 0);
        QList<int> values;
        ForEachRecord(server, [&] { values << server.Int(field); });
        return values;
    }

    Files FilesIn(const QString& folder) const {
        Files files;
        for (const QString& name : sandbox.Names(folder))
            files[name] = sandbox.Read(folder + "/" + name);
        return files;
    }

    void PutBack(const QString& folder, const Files& files) {
        disk.CutPower(); // or a later cut would bring back what an earlier run left unsynced
        QDir(sandbox.Path(folder)).removeRecursively();
        for (auto file = files.begin(); file != files.end(); ++file)
            sandbox.Write(folder + "/" + file.key(), file.value());
    }
};
