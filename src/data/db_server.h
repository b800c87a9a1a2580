#pragma once

#include "data/area.h"
#include "data/table_id.h"

/// A table opened for one owner, with a position and locks of its own, and closed with it. It is an Area,
/// so every table function takes it: VOSeek(server, id), server.Text("NAMA"), server->Eof().
///
/// Its alias is made up and never used twice. CloseAllDB closes it like any other work area.
class DBServer : public Area {
public:
    /// Opens as VOOpen does; IsOpen tells the outcome.
    explicit DBServer(const QString& path, bool shared = true, bool readOnly = false);
    ~DBServer();
    DBServer(const DBServer&) = delete;
    DBServer& operator=(const DBServer&) = delete;

    /// The table's name in messages: no folder, no extension.
    const QString& FileName() const { return fileName_; }

    // The twins of the functions of the same names. Their messages name the file, not the alias.

    QString OrderName() const;
    qint64 TableID(QObject* owner, bool forceNew, Counter counter);
    qint64 TableID3(QObject* owner, bool forceNew, const QString& idField, Counter counter,
                    const Area& counters = kTablID);
    qint64 TableIDEx(QObject* owner, const QString& idField, Counter counter, const Area& counters = kTablID);
    bool UpdateSecInfo(bool isNew);
    bool UpdateSecInfo2(bool isNew, int user);
    bool CheckRLock(QObject* owner = nullptr, bool showMessage = true);
    /// One attempt, as VOCheckRLock.
    bool CheckRLockEx(QObject* owner, bool showMessage, bool checkDeleted);
    /// Date and time each default to now.
    bool DeleteMark(std::optional<Date> date = {}, std::optional<QString> time = {});
    bool DeleteEx();
    /// One attempt, without a message.
    bool UnlockRec();

private:
    QString fileName_;
};

/// The server that grids over a table use.
using BDBServer = DBServer;
