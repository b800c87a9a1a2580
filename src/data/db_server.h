#pragma once

#include "data/area.h"
#include "data/child_records.h"
#include "data/table_id.h"

/// A table opened for one owner, with a position and locks of its own, and closed with it. It is an Area,
/// so every table function takes it: VOSeek(server, id), server.Text("NAMA"), server->Eof().
///
/// Its alias is made up and never used twice. CloseAllDB closes it like any other work area.
class DBServer : public Area {
public:
    /// Opens as VOOpen does; IsOpen tells the outcome.
    explicit DBServer(const QString& path, bool shared = true, bool read_only = false);
    ~DBServer();
    DBServer(const DBServer&) = delete;
    DBServer& operator=(const DBServer&) = delete;

    /// The table's name in messages: no folder, no extension.
    const QString& FileName() const { return file_name_; }
    /// Fields count from 1.
    int FieldLen(int field) const { return (*this)->Fields().at(field - 1).length; }

    // The twins of the functions of the same names. Their messages name the file, not the alias.

    QString OrderName() const;
    qint64 TableID(QObject* owner, bool force_new, Counter counter);
    qint64 TableID3(QObject* owner, bool force_new, const QString& id_field, Counter counter,
                    const Area& counters = kTablID);
    qint64 TableIDEx(QObject* owner, const QString& id_field, Counter counter,
                     const Area& counters = kTablID);
    bool UpdateSecInfo(bool is_new);
    bool UpdateSecInfo2(bool is_new, int user);
    bool CheckRLock(QObject* owner = nullptr, bool show_message = true);
    /// One attempt, as VOCheckRLock.
    bool CheckRLockEx(QObject* owner, bool show_message, bool check_deleted);
    /// Date and time each default to now.
    bool DeleteMark(std::optional<Date> date = {}, std::optional<QString> time = {});
    bool DeleteEx();
    /// One attempt, without a message.
    bool UnlockRec();

    /// Locks the current record, soft-deletes it, commits and unlocks. False when the lock or the commit is
    /// refused.
    bool DBRecordHapus(QObject* owner);
    /// Soft-deletes the current record with all its children; or, when one of them cannot be locked, or the
    /// user would not wait for another computer's latch on the way, nothing: what was written by then is put
    /// back. The record is locked once its children are, unless the caller holds it already. No box waits
    /// with a lock held: where a write is kept out, every lock is let go of before the question, and Yes
    /// goes again from the start, as the records then stand. Either way the records end unlocked.
    bool DBChildHapus(QObject* owner, const QString& key_field, const QString& child_key_field,
                      const std::vector<ChildTable>& children);

    /// How many keys the tag holds. Nothing, after a box, when the server's table is not open.
    std::optional<int> VOOrderKeyCount(const QString& tag);
    /// Why the last VOOrderKeyCount gave nothing.
    const Status& LastError() const { return last_error_; }

private:
    QString file_name_;
    Status last_error_;
};

/// The server that grids over a table use.
using BDBServer = DBServer;
