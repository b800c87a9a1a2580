#pragma once

#include <gtest/gtest.h>

#include "data/table_access.h"
#include "foundation/rights.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/runtime/support/scoped_separators.h"
#include "tests/platform/system/support/fake_clock.h"
#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/system/support/sandbox.h"

/// Creates, fills and indexes the ten tables in the data folder, and leaves them closed.
void CreateDataFolder();

/// An office on its first morning, 15 March 2024 at 10:30, in English: a new data folder in a sandbox, the
/// settings loaded, the users table and the shared tables open, and the administrator logged in with every
/// right. Nothing is really synced to the disk.
class Office {
public:
    // Some currencies of a new data folder.
    static constexpr int kIDR = 1, kSGD = 2, kMYR = 3, kUSD = 4, kJPY = 6, kKRW = 9, kEUR = 16;
    static inline const QString kAllRights = QString(kRightCount, u'1');
    static inline const QString kNoRights = QString(kRightCount, u'0');

    Office();
    ~Office();

    /// The file of a data table.
    static QString PathOf(const Area& table);
    /// Opens the tables as they are after start-up: after a test has ended the program, or in a
    /// SecondProcess.
    static void Reopen();
    /// Makes the user the active one, with the stored rights and the login lock.
    static void LogIn(int user_id);

    // These leave the open tables' orders, positions and locks alone.

    /// Appends a record with a creation stamp, and returns its number.
    static table::RecNo AddRecord(const Area& table, std::initializer_list<std::pair<QString, Value>> values);
    /// Each returns the new ID.
    static int AddCurrency(const QString& code, const QString& name, bool multiply = true, int decimals = 2,
                           int unit = 0);
    static int AddUser(const QString& name, const QString& rights = kAllRights,
                       const QString& password = "secret");
    static int AddCustomer(const QString& name);
    /// A line of a stored sale: `received` of `from` for `paid` of `to`. A removed line has a date.
    struct SaleLine {
        QString from;
        Decimal received, rate;
        QString to;
        Decimal paid;
        Date removed = {};
    };
    /// Appends the lines of the sale `sale_id`; its header is the caller's.
    static void AddSaleLines(int sale_id, std::initializer_list<SaleLine> lines);
    /// An empty date means today.
    static void AddRate(int currency_id, const Decimal& buying, const Decimal& selling, Date date = {});
    /// Writes fields of the settings record, and loads the settings again.
    static void Configure(std::initializer_list<std::pair<QString, Value>> values);
    /// As a writer stopped inside a write on another computer: while it lives, its latch keeps every read
    /// and write of the table out. It changes the table's first free record first, and puts it back, so
    /// that no reader can go on from what it read before.
    static std::unique_ptr<sys::File> StoppedWritersLatch(const Area& table);
    /// Runs `act` while such a latch keeps `table` out, answering No, and gives the texts of the boxes.
    QStringList RefusedWhileKeptOut(const Area& table, const std::function<void()>& act);

    Sandbox sandbox;
    FaultyDisk disk;
    FakeClock clock;
    ScriptedUser user;

private:
    ScopedSeparators separators_{{}};
};

class OfficeTest : public testing::Test, public Office {};
