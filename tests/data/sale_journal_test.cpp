#include "data/sale_journal.h"

#include <gmock/gmock.h>
#include <QFileInfo>
#include <filesystem>
#include <fstream>

#include "data/books_hold.h"
#include "data/db_server.h"
#include "data/shared_tables.h"
#include "data/table_access.h"
#include "foundation/boxes.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/seam.h"
#ifndef _WIN32
#include <sys/stat.h>
#include <QScopeGuard>

#include "platform/system/file_system_posix.h"
#include "platform/system/native.h"
#include "platform/table/bytes.h"
#include "tests/platform/system/support/second_process.h"
#endif
#include "platform/table/aliases.h"
#include "platform/table/work_area.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/other_program.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using namespace std::chrono_literals;

TEST(ChangeJournal, CutOrGarbledIsRefused) {
    const ChangeJournal journal{
        .id = 12345678901234,
        .linesBefore = 7,
        .images = {{false, 3, false, "header"}, {true, 7, true, QByteArray("li\0ne", 5)}}};
    const QByteArray bytes = EncodeJournal(journal);
    EXPECT_EQ(DecodeJournal(bytes), journal);
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(DecodeJournal(bytes.first(at)), std::nullopt);
        QByteArray garbled = bytes;
        garbled[at] = char(garbled[at] ^ 0x10);
        EXPECT_EQ(DecodeJournal(garbled), std::nullopt);
    }
    EXPECT_EQ(DecodeJournal(bytes + 'x'), std::nullopt);
}

/// Sale 999 (header 1, lines 1 and 2) and sale 1000 (header 2, line 3), and a change of sale 999 that was
/// stopped after it had changed its header and first line and appended a line (4).
class SaleJournalTest : public OfficeTest {
protected:
    SaleJournalTest() {
        AddRecord(kTransa, {{"ID", 999}, {"TANGGAL", Date(2024, 3, 15)}, {"CATATAN", "old"}});
        AddRecord(kTransa, {{"ID", 1000}, {"TANGGAL", Date(2024, 3, 15)}, {"CATATAN", "other"}});
        AddSaleLines(999, {{"USD", 100, 15000, "IDR", 1'500'000}, {"SGD", 10, 11000, "IDR", 110'000}});
        AddSaleLines(1000, {{"AUD", 1600, 15650, "IDR", 25'040'000}});
        journal = ImageAt(kTransa, 1);
        journal.images.push_back(ImageAt(kTranEx, 1).images[0]);
        journal.images.push_back(ImageAt(kTranEx, 2).images[0]);
        journal.images[1].isLine = journal.images[2].isLine = true;
        journal.id = 999;
        journal.linesBefore = 3;
        before = Records();

        Change(kTransa, 1, "CATATAN", "new");
        Change(kTranEx, 1, "MU_DARI_N", 200);
        AddSaleLines(999, {{"USD", 10, 15000, "IDR", 150'000}});
        stopped = Records();
    }

    static ChangeJournal ImageAt(const Area& table, table::RecNo record) {
        VOGoto(table, record);
        return {.images = {ImageOf(table, false)}};
    }

    static void Change(const Area& table, table::RecNo record, const QString& field, const Value& value) {
        VOGoto(table, record);
        Must(table->LockRecord());
        VOFieldPut(table, field, value);
        VOCommitDB(table);
        VOUnlockDB(table);
    }

    /// Every record of both tables, deleted ones too, byte for byte.
    static QStringList Records() {
        QStringList records;
        for (const Area& table : {kTransa, kTranEx}) {
            for (table::RecNo record = 1; record <= RecordCount(table); ++record) {
                VOGoto(table, record);
                records << QString::number(record) + ":" + QString::fromLatin1(ImageOf(table, false).fields) +
                               (table->IsDeleted() ? "*" : "");
            }
        }
        return records;
    }

    QString WriteJournal(const QByteArray& bytes, qint64 id = 999) const {
        const QString path = JournalPath(id);
        Must(sys::ReplaceFile(path, bytes));
        return path;
    }

    QString Folder() const { return sys::FolderOf(JournalPath(999)); }
    QStringList Files(const QString& mask = "CHANGE_*") const {
        QStringList names;
        for (const sys::FileInfo& entry : sys::FindFiles(sys::JoinPath(Folder(), mask)))
            names << entry.name;
        return names;
    }

    /// Changes the note of sale 999, with its header locked, as a reopened sale is changed; `during` runs
    /// within the change, once its journal is written.
    bool ChangeNote(const QString& note, const std::function<void()>& during = {}) {
        VOGoto(kTransa, 1);
        Must(kTransa->LockRecord());
        const bool done = ChangeWhole(nullptr, 999, {}, [&] {
            if (during)
                during();
            VOFieldPut(kTransa, "CATATAN", note);
        });
        VOUnlockDB(kTransa);
        return done;
    }

    /// Puts a symbolic link to `target` in the place of sale 999's journal; why not, where it cannot.
    static std::string LinkJournalTo(const QString& target) {
        std::error_code made;
        std::filesystem::create_symlink(target.toStdString(), JournalPath(999).toStdString(), made);
        return made ? made.message() : std::string();
    }

    /// Whether the call takes the journal of sale 999 away: its removal, or its rename first where removals
    /// may leave the name.
    static bool Retires(HookedDisk::Call call, const QString& at) {
        return (call == HookedDisk::Call::Remove || call == HookedDisk::Call::Rename) &&
               sys::FileNameOf(at) == "CHANGE_999.JNL";
    }

    ChangeJournal journal;
    QStringList before, stopped;
};

TEST_F(SaleJournalTest, AStoppedChangeIsPutBackWithTheLinesItAppended) {
    // Also where its last line before the change is the table's last then, which is no line it appended.
    for (const table::RecNo lines_before : {3, 2}) {
        SCOPED_TRACE(lines_before);
        journal.linesBefore = lines_before;
        WriteJournal(EncodeJournal(journal));
        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        const QStringList now = Records();
        EXPECT_EQ(now.first(5), before.first(5));
        EXPECT_TRUE(now[5].endsWith('*')) << now[5].toStdString(); // the appended line, blanked and deleted
        EXPECT_THAT(user.LastText().toStdString(),
                    HasSubstr("The change to transaction ID: 999 was not saved"));
        EXPECT_EQ(sys::FindFiles(JournalMask()).size(), 0u);
    }
}

#ifndef _WIN32
/// Refuses a conflicting range lock with EACCES, as the CIFS client of a Linux share does.
class ShareClientLocks final : public sys::RangeLockCall {
public:
    int Set(int descriptor, struct flock& range) const override {
        const int refused = RangeLockCall::Set(descriptor, range);
        return refused == EAGAIN ? EACCES : refused;
    }
};
#endif

// Each append writes out the record before it, so that the stopped change's records past the first carry
// the append's marks and no sale yet: they go too, but not one whose append goes on elsewhere.
TEST_F(SaleJournalTest, TheRecordsOfItsAppendsGoUnlessAnAppendGoesOnElsewhere) {
    const table::RecNo first = AddRecord(kTranEx, {});
    AddRecord(kTranEx, {});
    const table::RecNo elsewhere = AddRecord(kTranEx, {});
    const auto other = Must(table::WorkArea::Open(PathOf(kTranEx)));
    ASSERT_OK(other->GoTo(elsewhere));
    ASSERT_OK(other->LockRecord());
    WriteJournal(EncodeJournal(journal));
    EXPECT_TRUE(PutBackStoppedChanges(nullptr));
    // Of M_TRANEX, record n is the nth after the two headers.
    const QStringList now = Records();
    EXPECT_EQ(now.first(5), before.first(5));
    for (table::RecNo record = first - 1; record < elsewhere; ++record)
        EXPECT_TRUE(now[record + 1].endsWith('*')) << record;
    EXPECT_FALSE(now[elsewhere + 1].endsWith('*'));
}

// The sale of the journal is held by the computer whose change goes on: a start leaves it to that computer
// without a word, anything else names the sale; neither puts it back or ends the program, also on a share
// whose client refuses a lock in words of its own.
// A box left open on one computer keeps no backup out: each box comes once the books' hold has ended.
TEST_F(SaleJournalTest, NoBoxIsShownWhileTheBooksAreHeld) {
    ASSERT_TRUE(kTransa->IsShared());
    int boxes = 0;
    user.onBox = [&](const Box& box) {
        SCOPED_TRACE(box.text.toStdString());
        ++boxes;
        EXPECT_TRUE(BooksFreeze::Take(Folder()));
    };
    const auto put_back = [&] { EXPECT_TRUE(PutBackStoppedChanges(nullptr)); };
    const auto changed_over_it = [&] { EXPECT_FALSE(ChangeNote("over a stopped change")); };
    const auto not_removed = [&] {
        const HookedDisk disk([&](HookedDisk::Call call, const QString& at) -> Status {
            if (Retires(call, at))
                return Failure{Failure::Io, "Operation not permitted", at, EPERM};
            return {};
        });
        EXPECT_FALSE(PutBackStoppedChanges(nullptr));
    };
    const struct {
        const char* name;
        std::function<void()> run;
        int boxes;
    } cases[] = {
        {"the put-back's box", put_back, 1},
        {"a change over a journal it did not see", changed_over_it, 2},
        {"a journal that cannot be removed", not_removed, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteJournal(EncodeJournal(journal));
        boxes = 0;
        c.run();
        EXPECT_EQ(boxes, c.boxes) << user.TakeTexts().join(u'|').toStdString();
        std::ignore = sys::Disk().Remove(JournalPath(999));
    }
}

TEST_F(SaleJournalTest, ASaleThatAnotherComputerHoldsIsLeftToIt) {
    const QString path = WriteJournal(EncodeJournal(journal));
    const auto other = Must(table::WorkArea::Open(PathOf(kTransa)));
    ASSERT_OK(other->GoTo(1));
    ASSERT_OK(other->LockRecord());
#ifndef _WIN32
    ShareClientLocks locks;
    const Seam<sys::RangeLockCall> on_share(locks);
#endif
    EXPECT_FALSE(PutBackStoppedChanges(nullptr, BusyJournals::Left));
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_FALSE(PutBackStoppedChanges(nullptr, BusyJournals::Named));
    EXPECT_EQ(user.TakeTexts(), QStringList({"Transaction ID: 999 is being changed on another computer.\n"
                                             "Wait until that change is over, then try again."}));
    EXPECT_EQ(Records(), stopped);
    EXPECT_TRUE(sys::IsFile(path));
}

#ifndef _WIN32
// Another copy froze in the middle of a change of sale 999, in a write of its lines, whose table it holds: a
// start beside it leaves the change to it without a word, and no read of those lines waits for it for good.
//
// The copy stays in its write by waiting for the test to kill it. A stopped one would go on at a SIGCONT,
// which the system sends to the stopped processes of a group whose shell has ended: it would end its change
// and let go of the table before the read.
TEST_F(SaleJournalTest, AStartBesideACopyFrozenMidChangeGoesOn) {
    SecondProcess frozen([&](Channel& test) {
        DBSharedOpen();
        VOGoto(kTransa, 1);
        Must(kTransa->LockRecord());
        const table::RecNo lines[] = {1};
        ChangeWhole(nullptr, 999, lines, [&] {
            VOGoto(kTranEx, 1);
            Must(kTranEx->LockRecord());
            VOFieldPut(kTranEx, "MU_DARI_N", 300);
            const bool committed = VOCommitDB(kTranEx);
            const auto table = Must(sys::Disk().Open(PathOf(kTranEx), {sys::Access::ReadWrite}));
            Must(table->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
            test.Send(committed ? "in its write" : "not committed");
            test.Receive(); // held until the test kills it
        });
    });
    // Else the copy ended or never wrote: no reader would then have anything to wait for.
    ASSERT_EQ(frozen.Receive(), "in its write");
    const auto kill = qScopeGuard([&] { frozen.Kill(); });
    EXPECT_FALSE(PutBackStoppedChanges(nullptr, BusyJournals::Left));
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_TRUE(sys::IsFile(JournalPath(999)));

    // The read asks once it has waited, and ends the program only on the user's word.
    const auto began = std::chrono::steady_clock::now();
    user.Answer(Reply::No);
    EXPECT_THROW(RecordCount(kTranEx), ProgramEnded);
    // The read gives up, and so does the closing of the tables that ends the program: two waits. Its log
    // tells the table without a third, which the bound, midway, tells apart on a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5 * sys::File::kLockPatience / 2);
    const QStringList told = user.TakeTexts();
    ASSERT_EQ(told.size(), 2);
    EXPECT_THAT(told[0].toStdString(), HasSubstr("Cannot count records on alias : M_TRANEX"));
    EXPECT_THAT(told[1].toStdString(), HasSubstr(sys::kLockHeldTooLong));
}
#endif

TEST_F(SaleJournalTest, AJournalThatIsNotOfItsSaleIsSetAsideUnapplied) {
    // As sale 1000 was before a later change of its own.
    const QByteArray other_header = ImageAt(kTransa, 2).images[0].fields;
    VOGoto(kTranEx, 3);
    const QByteArray other_line = ImageOf(kTranEx, true).fields;
    Change(kTransa, 2, "CATATAN", "later");
    Change(kTranEx, 3, "MU_DARI_N", 1700);
    const QStringList expected = Records();
    const struct {
        const char* name;
        std::function<QByteArray(ChangeJournal)> craft;
        qint64 named = 999;
    } cases[] = {
        {"the other sale's header",
         [&](ChangeJournal j) { return EncodeJournal((j.images[0].fields = other_header, j)); }},
        {"the other sale's header in its place",
         [&](ChangeJournal j) {
             j.images[0] = {false, 2, false, other_header};
             return EncodeJournal(j);
         }},
        {"the other sale's line in its place",
         [&](ChangeJournal j) {
             j.images[1] = {true, 3, false, other_line};
             return EncodeJournal(j);
         }},
        {"the other sale's line",
         [&](ChangeJournal j) { return EncodeJournal((j.images[1].fields = other_line, j)); }},
        {"onto the other sale's line",
         [](ChangeJournal j) { return EncodeJournal((j.images[1].record = 3, j)); }},
        {"onto the other sale's header",
         [](ChangeJournal j) { return EncodeJournal((j.images[0].record = 2, j)); }},
        {"a negative record", [](ChangeJournal j) { return EncodeJournal((j.images[1].record = -1, j)); }},
        {"a line after the last one before",
         [](ChangeJournal j) { return EncodeJournal((j.images[2].record = 4, j)); }},
        {"negative lines before", [](ChangeJournal j) { return EncodeJournal((j.linesBefore = -5, j)); }},
        {"lines before beyond the table",
         [](ChangeJournal j) { return EncodeJournal((j.linesBefore = 99, j)); }},
        {"no header", [](ChangeJournal j) { return EncodeJournal((j.images.erase(j.images.begin()), j)); }},
        {"two headers", [](ChangeJournal j) { return EncodeJournal((j.images.push_back(j.images[0]), j)); }},
        {"another sale's name", [](ChangeJournal j) { return EncodeJournal(j); }, 1000},
    };
    for (const auto& crafted : cases) {
        SCOPED_TRACE(crafted.name);
        const QByteArray bytes = crafted.craft(journal);
        const QString path = WriteJournal(bytes, crafted.named);
        user.TakeTexts();

        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        EXPECT_EQ(Records(), expected);
        EXPECT_THAT(
            user.LastText().toStdString(),
            HasSubstr(
                QString("change to transaction ID: %1 cannot be put back").arg(crafted.named).toStdString()));
        const QString aside = QString("CHANGE_%1.BAD").arg(crafted.named);
        EXPECT_THAT(user.LastText().toStdString(), HasSubstr(aside.toStdString()));
        EXPECT_EQ(sys::ReadFile(sys::JoinPath(Folder(), aside)), bytes);
        EXPECT_FALSE(sys::IsFile(path));
        Must(sys::Disk().Remove(sys::JoinPath(Folder(), aside)));
    }
}

TEST_F(SaleJournalTest, ASecondJournalSetAsideKeepsTheFirst) {
    for (const char* name : {"CHANGE_1000.BAD", "CHANGE_1000_2.BAD"}) {
        WriteJournal(EncodeJournal(journal), 1000);
        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        EXPECT_THAT(user.LastText().toStdString(), HasSubstr(name));
    }
    EXPECT_EQ(sys::FindFiles(sys::JoinPath(Folder(), "CHANGE_*")).size(), 2u);
}

TEST_F(SaleJournalTest, AJournalThatCannotBeRemovedIsNamedAndTheStartGoesOn) {
    const QString path = WriteJournal(EncodeJournal(journal));
    const HookedDisk disk([&](HookedDisk::Call call, const QString& at) -> Status {
        if (Retires(call, at))
            return Failure{Failure::Io, "Operation not permitted", at, EPERM};
        return {};
    });
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        EXPECT_FALSE(PutBackStoppedChanges(nullptr));
        const QStringList now = Records();
        EXPECT_EQ(now.first(5), before.first(5));
        EXPECT_THAT(user.LastText().toStdString(),
                    HasSubstr("The change to transaction ID: 999 was not saved"));
        EXPECT_THAT(user.LastText().toStdString(), HasSubstr("Its journal cannot be removed"));
        EXPECT_THAT(user.LastText().toStdString(), HasSubstr(sys::Shown(path).toStdString()));
        EXPECT_TRUE(sys::IsFile(path));
    }
    // Nor can the sale be changed under it.
    VOGoto(kTransa, 1);
    Must(kTransa->LockRecord());
    bool changed = false;
    EXPECT_FALSE(ChangeWhole(nullptr, 999, {}, [&] { changed = true; }));
    EXPECT_FALSE(changed);
}

TEST_F(SaleJournalTest, TheSaleStaysLockedUntilItsJournalIsGone) {
    WriteJournal(EncodeJournal(journal));
    int tries = 0;
    const HookedDisk disk([&](HookedDisk::Call call, const QString& at) -> Status {
        if (Retires(call, at)) {
            const auto other = Must(table::WorkArea::Open(PathOf(kTransa)));
            EXPECT_OK(other->GoTo(1));
            EXPECT_FALSE(other->LockRecord()) << "another computer could change the sale now";
            ++tries;
        }
        return {};
    });
    EXPECT_TRUE(PutBackStoppedChanges(nullptr));
    EXPECT_EQ(tries, 1);
}

TEST_F(SaleJournalTest, LinesAppendedUntilTheSaleIsLockedAreTakenOutToo) {
    WriteJournal(EncodeJournal(journal));
    HookedDisk disk;
    (void)table::CloseAll();
    Office::Reopen(); // through the hook
    // The computer whose change goes on holds the sale, appends one more line before it is locked here, and
    // dies.
    auto other = Must(table::WorkArea::Open(PathOf(kTransa)));
    ASSERT_OK(other->GoTo(1));
    ASSERT_OK(other->LockRecord());
    disk.SetHook([&](HookedDisk::Call call, const QString& at) -> Status {
        if (call == HookedDisk::Call::Lock && sys::FileNameOf(at) == "M_TRANSA.QZ2" && other) {
            AddSaleLines(999, {{"EUR", 5, 17000, "IDR", 85'000}});
            other.reset();
        }
        return {};
    });
    EXPECT_TRUE(PutBackStoppedChanges(nullptr));
    EXPECT_EQ(other, nullptr);
    const QStringList now = Records();
    ASSERT_EQ(now.size(), 7);
    EXPECT_EQ(now.first(5), before.first(5));
    EXPECT_TRUE(now[5].endsWith('*') && now[6].endsWith('*')) << now.join('\n').toStdString();
    (void)table::CloseAll(); // before the hook goes
}

TEST_F(SaleJournalTest, ARemovalHeldElsewhereIsWaitedForOnceThenTheChangeIsGivenUp) {
    // Each try of a removal that another program holds takes the file layer's own wait on Windows; one that
    // another of our programs holds is refused at once. Nor can the change be marked finished here: it is
    // given up, and told once the books are let go.
    const QString mark = sys::JoinPath(Folder(), "CHANGE_999_FIN.JNL");
    for (const auto each_try : {2000ms, 0ms}) {
        SCOPED_TRACE(each_try.count());
        std::optional<std::chrono::milliseconds> told;
        bool refusing = true;
        const HookedDisk disk([&](HookedDisk::Call call, const QString& at) -> Status {
            if (!Retires(call, at) || !refusing)
                return {};
            if (!sys::IsFolder(mark))
                Must(sys::MakeFolders(sys::JoinPath(mark, "in the way")));
            clock.Advance(each_try);
            return Failure{Failure::InUse, "The file is in use", at};
        });
        user.onBox = [&](const Box&) { told = clock.Ticks(); };
        const QStringList before = Records();
        const int boxes_while_held = BoxesWhileHeld();
        const auto began = clock.Ticks();
        VOGoto(kTransa, 1);
        Must(kTransa->LockRecord());
        EXPECT_FALSE(ChangeWhole(nullptr, 999, {}, [] { VOFieldPut(kTransa, "CATATAN", "again"); }));
        VOUnlockDB(kTransa);
        ASSERT_TRUE(told);
        EXPECT_GE(*told - began, std::max(each_try, 1000ms));
        EXPECT_LE(*told - began, std::max(each_try, 1050ms));
        EXPECT_THAT(user.LastText().toStdString(), HasSubstr("this change is given up"));
        EXPECT_EQ(BoxesWhileHeld(), boxes_while_held);
        EXPECT_EQ(Records(), before);
        // The journal left fits the books: its put-back changes nothing.
        refusing = false;
        user.onBox = {};
        std::filesystem::remove_all(mark.toStdString());
        EXPECT_TRUE(PutBackStoppedChanges(nullptr, BusyJournals::Left));
        EXPECT_EQ(Records(), before);
        EXPECT_FALSE(sys::IsFile(JournalPath(999)));
        user.TakeTexts();
    }
}

TEST_F(SaleJournalTest, ALinkedJournalIsSetAsideUnread) {
    const QString elsewhere = sys::JoinPath(sandbox.Path(), "CHANGE_999.JNL");
    Must(sys::ReplaceFile(elsewhere, EncodeJournal(journal)));
    for (const QString& target : {elsewhere, sys::JoinPath(sandbox.Path(), "gone")}) {
        SCOPED_TRACE(target.toStdString());
        if (const std::string refused = LinkJournalTo(target); !refused.empty())
            GTEST_SKIP() << "no symbolic links here: " << refused;
        user.TakeTexts();

        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        EXPECT_EQ(Records(), stopped);
        EXPECT_THAT(user.LastText().toStdString(), HasSubstr("link"));
        EXPECT_THAT(user.LastText().toStdString(), HasSubstr("CHANGE_999.BAD"));
        const QString aside = sys::JoinPath(Folder(), "CHANGE_999.BAD");
        EXPECT_TRUE(QFileInfo(aside).isSymLink());
        EXPECT_EQ(Files(), QStringList("CHANGE_999.BAD"));
        std::filesystem::remove(aside.toStdString());
    }
    EXPECT_EQ(sys::ReadFile(elsewhere), EncodeJournal(journal));
}

// A change makes its journal new: it writes through no link in its place, wherever that leads.
TEST_F(SaleJournalTest, AChangeWritesNoJournalThroughALink) {
    const QString elsewhere = sys::JoinPath(sandbox.Path(), "CHANGE_999.JNL");
    Must(sys::ReplaceFile(elsewhere, "another file"));
    for (const QString& target : {elsewhere, sys::JoinPath(sandbox.Path(), "gone")}) {
        SCOPED_TRACE(target.toStdString());
        if (const std::string refused = LinkJournalTo(target); !refused.empty())
            GTEST_SKIP() << "no symbolic links here: " << refused;

        EXPECT_FALSE(ChangeNote("through a link"));
        EXPECT_EQ(Records(), stopped);
        EXPECT_EQ(sys::ReadFile(elsewhere), "another file");
        EXPECT_FALSE(QFileInfo::exists(sys::JoinPath(sandbox.Path(), "gone")));
        std::filesystem::remove(sys::JoinPath(Folder(), "CHANGE_999.BAD").toStdString());
    }
}

TEST_F(SaleJournalTest, NoJournalSetAsideIsWrittenOver) {
    Must(sys::ReplaceFile(sys::JoinPath(Folder(), "CHANGE_1000.BAD"), "1"));
    for (int n = 2; n <= 100; ++n)
        Must(sys::ReplaceFile(sys::JoinPath(Folder(), QString("CHANGE_1000_%1.BAD").arg(n)),
                              QByteArray::number(n)));
    const QString path = WriteJournal(EncodeJournal(journal), 1000);

    EXPECT_FALSE(PutBackStoppedChanges(nullptr));
    EXPECT_THAT(user.LastText().toStdString(), HasSubstr("Its journal could not be moved"));
    EXPECT_EQ(sys::ReadFile(path), EncodeJournal(journal));
    EXPECT_EQ(sys::ReadFile(sys::JoinPath(Folder(), "CHANGE_1000.BAD")), "1");
    for (int n = 2; n <= 100; ++n)
        EXPECT_EQ(sys::ReadFile(sys::JoinPath(Folder(), QString("CHANGE_1000_%1.BAD").arg(n))),
                  QByteArray::number(n));
}

TEST_F(SaleJournalTest, ManyJournalsSetAsideAreToldInOneBox) {
    for (int id = 1; id <= 30; ++id)
        WriteJournal(EncodeJournal(journal), id); // each of sale 999
    user.TakeTexts();

    EXPECT_TRUE(PutBackStoppedChanges(nullptr));
    const QStringList texts = user.TakeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_THAT(texts[0].toStdString(), HasSubstr("Stopped changes to 30 transactions cannot be put back"));
    EXPECT_THAT(texts[0].toStdString(),
                HasSubstr("ID 1: its journal is damaged, or of other books. Kept as CHANGE_1.BAD."));
    EXPECT_THAT(texts[0].toStdString(), HasSubstr("... and 10 more."));
    EXPECT_THAT(texts[0].toStdString(), HasSubstr(sys::Shown(Folder()).toStdString()));
    EXPECT_EQ(Files("CHANGE_*.BAD").size(), 30);
    EXPECT_EQ(Files("CHANGE_*.JNL"), QStringList());
}

TEST_F(SaleJournalTest, AnUnfinishedJournalGoesWithoutAWordUnlessItIsBeingWritten) {
    for (const char* name : {"CHANGE_999.TMP", "CHANGE_1000.TMP", "CHANGE_7.TMP"})
        Must(sys::ReplaceFile(sys::JoinPath(Folder(), name), EncodeJournal(journal).first(10)));
    const auto written = Must(sys::Disk().Open(sys::JoinPath(Folder(), "CHANGE_7.TMP"),
                                               {sys::Access::ReadWrite, sys::Share::Exclusive}));
    user.TakeTexts();

    EXPECT_TRUE(PutBackStoppedChanges(nullptr));
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_EQ(Records(), stopped);
    EXPECT_EQ(Files(), QStringList("CHANGE_7.TMP"));
    // A change leaves no name of its own behind.
    EXPECT_TRUE(ChangeNote("next"));
    EXPECT_EQ(Files(), QStringList("CHANGE_7.TMP"));
}

// A journal that fails its checksum was never acted on, since a change syncs it whole before its first
// write, and goes without a word; but not while its sale is held, since its change may be writing it still
// (as an earlier build's unfinished journal, which nothing held between its closing and its naming). The sale
// is found by the ID in the name, also record by record where the table is open without its index, as a
// repair opens it.
TEST_F(SaleJournalTest, AJournalCutShortGoesWithoutAWordOnceItsSaleIsNotHeld) {
    QByteArray garbled = EncodeJournal(journal);
    garbled[20] = char(garbled[20] ^ 1);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"CHANGE_999.TMP", EncodeJournal(journal)},
        {"CHANGE_999.TMP", EncodeJournal(journal).first(10)},
        {"CHANGE_999.JNL", EncodeJournal(journal).chopped(1)},
        {"CHANGE_999.JNL", garbled},
        {"CHANGE_999.JNL", ""},
        {"CHANGE_999.JNL", "not a journal"},
    };
    for (const bool indexed : {true, false}) {
        // Without the index, of the sale whose header comes second.
        const table::RecNo header = indexed ? 1 : 2;
        if (!indexed) {
            const QString index = kTransa->IndexPath();
            VOCloseArea(kTransa);
            ASSERT_OK(sys::Disk().Rename(index, index + ".away"));
            ASSERT_TRUE(VOOpen(TableFileName(kTransa), kTransa, {}, sys::FolderOf(PathOf(kTransa))));
            ASSERT_EQ(kTransa->IndexPath(), "");
        }
        for (const auto& [mask, bytes] : cases) {
            const QString name = QString(mask).replace("999", indexed ? "999" : "1000");
            SCOPED_TRACE(QString("%1 of %2 bytes").arg(name).arg(bytes.size()).toStdString());
            Must(sys::ReplaceFile(sys::JoinPath(Folder(), name), bytes));
            {
                const auto other = Must(table::WorkArea::Open(PathOf(kTransa)));
                ASSERT_OK(other->GoTo(header));
                ASSERT_OK(other->LockRecord());
                (void)PutBackStoppedChanges(nullptr, BusyJournals::Left);
                EXPECT_EQ(Files(), QStringList(name));
            }
            EXPECT_TRUE(PutBackStoppedChanges(nullptr));
            EXPECT_EQ(Files(), QStringList());
            EXPECT_EQ(user.TakeTexts(), QStringList());
            EXPECT_EQ(Records(), stopped);
        }
    }
    // Of a sale these books do not hold, too.
    WriteJournal("cut", 7);
    EXPECT_TRUE(PutBackStoppedChanges(nullptr));
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

// Another computer stopped inside a write of the sales table keeps the look for a journal's sale out: the
// tidy-up of a journal cut short, an unfinished one or one whose change is marked finished tries once and
// leaves it for a later look, asking nothing and ending nothing, never taking the sale for one without a
// header (its change may still be writing the journal). Once the other has gone on, the next start takes it.
TEST_F(SaleJournalTest, AJournalWhoseSaleIsKeptOutStaysForALaterLook) {
    const QByteArray whole = EncodeJournal(journal);
    const struct {
        const char* name;
        QStringList files;
        std::function<void()> put;
    } cases[] = {
        {"cut short", {"CHANGE_999.JNL"}, [&] { WriteJournal(whole.first(10)); }},
        {"unfinished",
         {"CHANGE_999.TMP"},
         [&] { Must(sys::ReplaceFile(sys::JoinPath(Folder(), "CHANGE_999.TMP"), whole.first(10))); }},
        {"marked finished",
         {"CHANGE_999.JNL", "CHANGE_999_FIN.JNL"},
         [&] {
             WriteJournal(whole);
             Must(sys::ReplaceFile(sys::JoinPath(Folder(), "CHANGE_999_FIN.JNL"), whole.last(32)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.put();
        const int boxes_while_held = BoxesWhileHeld();
        {
            const std::unique_ptr<sys::File> latch = StoppedWritersLatch(kTransa);
            (void)PutBackStoppedChanges(nullptr, BusyJournals::Left);
        }
        EXPECT_EQ(user.TakeTexts(), QStringList());
        EXPECT_EQ(BoxesWhileHeld(), boxes_while_held);
        EXPECT_EQ(Files(), c.files);
        const QStringList records = Records(); // the latch's writer stamped its record
        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        EXPECT_EQ(Files(), QStringList());
        EXPECT_EQ(user.TakeTexts(), QStringList());
        EXPECT_EQ(Records(), records);
    }
}

// Each journal that does not decode is of the sale in its name, found through the order of IDs: what a start
// reads of the sales table beside many of them does not grow with the table.
TEST_F(SaleJournalTest, AStartBesideJournalsCutShortReadsNoMoreOfALargerTable) {
    constexpr int kJournals = 40;
    std::vector<int> reads;
    for (const int sales : {100, 1000}) {
        SCOPED_TRACE(sales);
        {
            const DBServer headers(PathOf(kTransa));
            for (int id = 2000 + RecordCount(headers); id < 2000 + sales; ++id) {
                VOAppend(headers);
                VOFieldsPut(headers, {{"ID", id}, {"TANGGAL", Date(2024, 3, 15)}});
            }
            VOCommitDB(headers);
        }
        // The sales a search record by record reaches last, and some of no sale.
        for (int n = 1; n <= kJournals; ++n) {
            const QString name = QString("CHANGE_%1.%2").arg(n % 4 ? 2000 + sales - n : 9000 + n);
            Must(sys::ReplaceFile(sys::JoinPath(Folder(), name.arg(n % 3 ? "JNL" : "TMP")), "cut short"));
        }
        HookedDisk disk;
        (void)table::CloseAll();
        Office::Reopen(); // through the hook
        int count = 0;
        disk.SetHook([&](HookedDisk::Call call, const QString& at) -> Status {
            count += call == HookedDisk::Call::Read &&
                     sys::BaseNameOf(at).compare("M_TRANSA", Qt::CaseInsensitive) == 0;
            return {};
        });
        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        EXPECT_EQ(Files(), QStringList());
        EXPECT_EQ(user.TakeTexts(), QStringList());
        (void)table::CloseAll(); // before the hook goes
        Office::Reopen();
        reads.push_back(count);
    }
    // At most a deeper level of the index for each; record by record, each would read some 900 headers more.
    EXPECT_LE(reads[1], reads[0] + kJournals) << reads[0];
}

TEST_F(SaleJournalTest, AJournalThatFailsBeforeItIsWholeLeavesNothing) {
    // Its file is made, written and synced, and the folder synced.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        disk.FailAt(n);
        user.TakeTexts();
        EXPECT_FALSE(ChangeNote("new"));
        EXPECT_TRUE(disk.HasStruck());
        disk.Heal();
        EXPECT_THAT(user.LastText().toStdString(), HasSubstr("The change could not be saved"));
        EXPECT_EQ(Records(), stopped);
        EXPECT_EQ(Files(), QStringList());
    }
}

// Both the removal of a journal put back and the move of one set aside.
TEST_F(SaleJournalTest, APutBacksRemovalOfItsJournalSurvivesAPowerCut) {
    ChangeJournal foreign = journal;
    foreign.id = 1000; // of another sale than its name's: set aside
    for (const auto& [bytes, left] : {std::pair{EncodeJournal(journal), QStringList()},
                                      std::pair{EncodeJournal(foreign), QStringList("CHANGE_999.BAD")}}) {
        SCOPED_TRACE(left.join("").toStdString());
        WriteJournal(bytes);
        disk.LoseUnsyncedEntries();
        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        (void)table::CloseAll();
        disk.CutPower();
        disk.Heal();
        Office::Reopen();
        EXPECT_EQ(Files(), left);
    }
}

// Whole or cut short when it was read: by the time the sale is locked, another start may have put it back
// or removed it and a later change written its own.
TEST_F(SaleJournalTest, AJournalThatChangesBeforeItsSaleIsLockedIsLeftToItsChange) {
    ChangeJournal later = journal;
    later.images[0].fields.replace("old", "new");
    for (const QByteArray& first : {EncodeJournal(journal), EncodeJournal(journal).first(10)}) {
        SCOPED_TRACE(first.size());
        WriteJournal(first);
        HookedDisk disk;
        (void)table::CloseAll();
        Office::Reopen(); // through the hook
        disk.SetHook([&](HookedDisk::Call call, const QString& at) -> Status {
            if (call == HookedDisk::Call::Lock && sys::FileNameOf(at) == "M_TRANSA.QZ2")
                Must(sys::ReplaceFile(JournalPath(999), EncodeJournal(later)));
            return {};
        });
        user.TakeTexts();

        EXPECT_FALSE(PutBackStoppedChanges(nullptr));
        EXPECT_EQ(Records(), stopped);
        EXPECT_THAT(user.LastText().toStdString(), HasSubstr("Transaction ID: 999 is being changed"));
        EXPECT_EQ(sys::ReadFile(JournalPath(999)), EncodeJournal(later));
        (void)table::CloseAll(); // before the hook goes
        Office::Reopen();
    }
}

// A finished change is never put back, whether a removal takes the journal's name at once (a local disk on
// Linux) or the file layer says it may leave it behind. DeleteFileW "marks a file for deletion on close.
// Therefore, the file deletion does not occur until the last handle to the file is closed", as while a virus
// scanner holds it with delete sharing, and a share or an older Windows keeps the name so too. Where Windows
// then refuses to open the file ("Subsequent calls to CreateFile to open the file fail with
// ERROR_ACCESS_DENIED"), Wine reads it, and so may a share's client: so there every removal leaves the file,
// and a reader may read it.
TEST_F(SaleJournalTest, AChangeOnTheDiskIsNotPutBackWhereverItsJournalsNameOutlivesTheRemoval) {
    const bool local = sys::Disk().RemovesAtOnce(Folder());
    for (const bool keeps_name : {false, true}) {
        SCOPED_TRACE(keeps_name);
        WriteJournal(EncodeJournal(journal));
        HookedDisk disk;
        if (keeps_name)
            disk.KeepRemovedFiles();
        EXPECT_EQ(disk.RemovesAtOnce(Folder()), local && !keeps_name);
        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        EXPECT_THAT(user.LastText().toStdString(),
                    HasSubstr("The change to transaction ID: 999 was not saved"));
        ASSERT_TRUE(ChangeNote("saved"));
        const QStringList saved = Records();
        user.TakeTexts();

        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        PutBackStoppedChange(nullptr, 999); // as a reopen of the sale does
        EXPECT_EQ(Records(), saved);
        EXPECT_EQ(user.TakeTexts(), QStringList());
        EXPECT_EQ(Files("CHANGE_*.JNL"), QStringList());
        EXPECT_TRUE(ChangeNote("again"));
        for (const QString& name : Files())
            Must(sys::Disk().Remove(sys::JoinPath(Folder(), name)));
    }
}

// Where a removed journal's name stays pending deletion, as on Windows while a scanner holds the file with
// delete sharing, that name can be neither opened nor renamed onto: no later change nor start may need it.
TEST_F(SaleJournalTest, AJournalsNamePendingDeletionStopsNoLaterChange) {
    WriteJournal(EncodeJournal(journal));
    {
        HookedDisk disk;
        disk.PendRemovals();
        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        EXPECT_THAT(user.LastText().toStdString(),
                    HasSubstr("The change to transaction ID: 999 was not saved"));
        user.TakeTexts();
        for (const char* note : {"first", "second", "third"})
            ASSERT_TRUE(ChangeNote(note)) << user.LastText().toStdString();
        const QStringList saved = Records();
        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        PutBackStoppedChange(nullptr, 999); // as a reopen of the sale does
        EXPECT_EQ(Records(), saved);
        EXPECT_EQ(user.TakeTexts(), QStringList());
        EXPECT_EQ(Files("CHANGE_*.JNL"), QStringList());
        EXPECT_EQ(Files("CHANGE_*.DEL").size(), 4);
    }
    // Once the files are let go, a start takes their names away without a word.
    EXPECT_TRUE(PutBackStoppedChanges(nullptr));
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

// The mark of a finished change left without its journal goes before the next change of the sale, in any
// case of its name and as a link to nowhere too: a journal of that change would otherwise be taken for one
// whose change is over, and never put back.
TEST_F(SaleJournalTest, AChangeClearsAMarkLeftWithoutItsJournal) {
    for (const char* name : {"CHANGE_999_FIN.JNL", "change_999_fin.jnl"}) {
        for (const bool link : {false, true}) {
            SCOPED_TRACE(name + std::string(link ? " as a link to nowhere" : ""));
            const std::string at = sys::JoinPath(Folder(), name).toStdString();
            std::error_code made;
            if (link)
                std::filesystem::create_symlink(at + ".gone", at, made);
            else
                std::ofstream(at) << "left";
            if (made)
                continue; // no symbolic links here, as on Windows without the right to make them
            ASSERT_TRUE(ChangeNote(name)) << user.TakeTexts().join('|').toStdString();
            EXPECT_EQ(Files(), QStringList());
        }
    }
}

// Forms that a careless or hostile user may leave under each name of a journal: none ends the start, is
// read or written through, or blocks a change of its sale for good.
TEST_F(SaleJournalTest, NoFormPlantedUnderAJournalsNameStopsTheStartOrTheChange) {
    const QString lines_table = PathOf(kTranEx);
    const QByteArray lines_bytes = Must(sys::ReadFile(lines_table));
    using Plant = std::function<void(const std::string& at)>;
    const struct {
        const char* name;
        Plant plant;
        const char* told; ///< by the start's box about it, under the journal's name
    } forms[] = {
        {"a link to a table",
         [&](const std::string& at) {
             std::error_code made;
             std::filesystem::create_symlink(lines_table.toStdString(), at, made);
         },
         "link"},
        {"a link to nowhere",
         [&](const std::string& at) {
             std::error_code made;
             std::filesystem::create_symlink(lines_table.toStdString() + ".gone", at, made);
         },
         "link"},
        {"a folder",
         [](const std::string& at) {
             std::filesystem::create_directory(at);
             std::ofstream(at + "/kept.txt") << "kept";
         },
         "no plain file"},
#ifndef _WIN32
        {"a pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "no plain file"},
#endif
        {"a sparse file",
         [](const std::string& at) {
             std::ofstream(at).put('x');
             // Windows makes no file sparse unless asked to, and then has no room for a terabyte.
             std::error_code made;
             std::filesystem::resize_file(at, std::uintmax_t{1} << 40, made);
             if (made)
                 std::filesystem::resize_file(at, 2 * kMaxJournalBytes);
         },
         "more than a file of its kind can"},
    };
    for (const auto& form : forms) {
        for (const char* extension : {".JNL", ".TMP", ".DEL", ".BAD"}) {
            for (const bool at_start : {true, false}) {
                const QString name =
                    QString("CHANGE_999") + (extension == QString(".DEL") ? "_1" : "") + extension;
                SCOPED_TRACE(form.name + (" as " + name).toStdString() + (at_start ? " at a start" : ""));
                const QString at = sys::JoinPath(Folder(), name);
                form.plant(at.toStdString());
                if (sys::FindFiles(at).empty())
                    continue; // no symbolic links here, as on Windows without the right to make them
                user.TakeTexts();

                if (at_start) {
                    EXPECT_NO_THROW(EXPECT_TRUE(PutBackStoppedChanges(nullptr)));
                    EXPECT_EQ(Records(), stopped);
                    if (extension == QString(".JNL")) {
                        EXPECT_THAT(user.LastText().toStdString(), HasSubstr(form.told));
                        EXPECT_THAT(user.LastText().toStdString(), HasSubstr("CHANGE_999.BAD"));
                    }
                }
                // A change over a journal that it did not see is refused once, as that journal is set aside.
                const bool done = ChangeNote("over " + name);
                if (!at_start && extension == QString(".JNL")) {
                    EXPECT_FALSE(done);
                    EXPECT_THAT(user.LastText().toStdString(), HasSubstr("Open transaction ID: 999 again"));
                    EXPECT_TRUE(ChangeNote("over " + name)) << user.TakeTexts().join('|').toStdString();
                } else {
                    EXPECT_TRUE(done) << user.TakeTexts().join('|').toStdString();
                }
                EXPECT_EQ(Must(sys::ReadFile(lines_table)), lines_bytes);
                EXPECT_EQ(Files("CHANGE_*.JNL"), QStringList());
                const QStringList changed = Records();
                EXPECT_EQ(changed.mid(1), stopped.mid(1));
                EXPECT_NO_THROW(EXPECT_TRUE(PutBackStoppedChanges(nullptr)));
                EXPECT_EQ(Records(), changed);
                // What was planted stays, as itself, or is kept for a supervisor.
                if (form.name == std::string("a folder")) {
                    const QStringList kept = Files("CHANGE_999*");
                    ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
                    EXPECT_TRUE(sys::IsFile(sys::JoinPath(Folder(), kept[0] + "/kept.txt")));
                }
                for (const QString& left : Files())
                    std::filesystem::remove_all(sys::JoinPath(Folder(), left).toStdString());
                Change(kTransa, 1, "CATATAN", "new");
            }
        }
    }
}

TEST_F(SaleJournalTest, ABigOrStrangeJournalIsSetAsideNamingIt) {
    const QString path = WriteJournal("x");
    std::filesystem::resize_file(path.toStdString(), kMaxJournalBytes + 1);
    EXPECT_TRUE(PutBackStoppedChanges(nullptr));
    EXPECT_THAT(user.LastText().toStdString(), HasSubstr(sys::Shown(path).toStdString()));
    EXPECT_THAT(user.LastText().toStdString(), HasSubstr("more than a file of its kind can"));
    EXPECT_THAT(user.LastText().toStdString(), HasSubstr("CHANGE_999.BAD"));
    EXPECT_EQ(Records(), stopped);
    // The largest that a sale can need is read, and each of its records fits the room counted for it.
    EXPECT_LE(kTransa->RecordLength(), kMostHeaderBytes);
    EXPECT_LE(kTranEx->RecordLength(), kMostLineBytes);
    ChangeJournal largest = journal;
    largest.images.resize(1 + kMostSaleLines, journal.images[1]);
    for (RecordImage& image : largest.images)
        image.fields.resize(image.isLine ? kMostLineBytes : kMostHeaderBytes);
    EXPECT_LE(EncodeJournal(largest).size(), kMaxJournalBytes);
}

TEST_F(SaleJournalTest, ANameOfNoSaleIsLeftAlone) {
    for (const char* name : {"CHANGE_99999999999999999999.JNL", "CHANGE_0999.JNL", "CHANGE_+999.JNL",
                             "CHANGE_0.JNL", "CHANGE_-999.JNL"}) {
        SCOPED_TRACE(name);
        const QString path = sys::JoinPath(Folder(), name);
        Must(sys::ReplaceFile(path, EncodeJournal(journal)));
        user.TakeTexts();
        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        EXPECT_EQ(user.TakeTexts(), QStringList());
        EXPECT_EQ(Records(), stopped);
        EXPECT_EQ(Files(), QStringList(name));
        Must(sys::Disk().Remove(path));
    }
    EXPECT_EQ(SaleOfJournal("CHANGE_12.JNL"), 12);
}

// Another program holds the journal, sharing nothing, as a scanner does: on Windows a real hold, which the
// file layer waits for before it tells the file in use by another program. The start asks whether to try
// again, and says what No does: the start goes on and the change is put back later, by the next start; Yes
// once the other program has let go puts it back at once.
TEST_F(SaleJournalTest, AJournalThatAnotherProgramHoldsAtTheStartIsAskedAbout) {
    for (const Reply reply : {Reply::No, Reply::Yes}) {
        SCOPED_TRACE(reply == Reply::No ? "No" : "Yes");
        const QString path = WriteJournal(EncodeJournal(journal));
        std::optional<OtherProgramsHold> scanner(std::in_place, path);
        user.TakeTexts();
        user.onBox = [&](const Box&) {
            if (reply == Reply::Yes)
                scanner.reset();
        };
        user.Answer(reply);
        bool all = PutBackStoppedChanges(nullptr, BusyJournals::Left);
        ASSERT_FALSE(user.boxes.empty());
        EXPECT_THAT(user.boxes.front().text.toStdString(),
                    AllOf(HasSubstr("The stopped change to transaction ID: 999 cannot be put back yet"),
                          HasSubstr("Another program is using the file"),
                          HasSubstr("If not, the program goes on, and that change is put back when the "
                                    "transaction is opened or the program starts again.")));
        if (reply == Reply::No) {
            EXPECT_FALSE(all);
            EXPECT_EQ(user.boxes.size(), 1u);
            EXPECT_EQ(Records(), stopped);
            EXPECT_EQ(Files(), QStringList("CHANGE_999.JNL"));
            scanner.reset();
            all = PutBackStoppedChanges(nullptr, BusyJournals::Left);
        }
        EXPECT_TRUE(all);
        EXPECT_EQ(Records().first(5), before.first(5));
        EXPECT_THAT(user.LastText().toStdString(),
                    HasSubstr("The change to transaction ID: 999 was not saved"));
        EXPECT_EQ(Files(), QStringList());
        user.onBox = {};
    }
}

// At a change's end another program holds its journal, from the moment the change has written it and for
// longer than the file layer waits: the change is marked finished, nothing is asked (a question would fail
// the test), and no start undoes it, neither while the journal is held nor once it is let go, when it is
// retired. Where no mark can be made either, the change is given
// up within the books' hold and told after it, and the program goes on; a start while that journal is held
// asks, and No leaves the books as they are.
TEST_F(SaleJournalTest, AChangeWhoseJournalAnotherProgramHoldsIsNeverUndone) {
    // The file layer's wait for the other program passes on the machine's clock, which the retries then
    // count.
    sys::Clock machine;
    const Seam<sys::Clock> passing(machine);
    std::optional<OtherProgramsHold> scanner;
    const auto hold_journal = [&] { scanner.emplace(JournalPath(999)); };
    user.TakeTexts();
    ASSERT_TRUE(ChangeNote("saved", hold_journal));
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_EQ(Files(), QStringList({"CHANGE_999.JNL", "CHANGE_999_FIN.JNL"}));
    const QStringList saved = Records();
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "let go");
        if (!held)
            scanner.reset();
        EXPECT_TRUE(PutBackStoppedChanges(nullptr, BusyJournals::Left));
        PutBackStoppedChange(nullptr, 999); // as a reopen of the sale does
        EXPECT_EQ(Records(), saved);
        EXPECT_EQ(user.TakeTexts(), QStringList());
    }
    EXPECT_EQ(Files(), QStringList());

    const QString mark = sys::JoinPath(Folder(), "CHANGE_999_FIN.JNL");
    const int boxes_while_held = BoxesWhileHeld();
    EXPECT_NO_THROW(EXPECT_FALSE(ChangeNote("given up", [&] {
        hold_journal();
        Must(sys::MakeFolders(sys::JoinPath(mark, "in the way")));
    })));
    EXPECT_THAT(user.LastText().toStdString(),
                AllOf(HasSubstr("Another program is using the file"), HasSubstr("this change is given up")));
    EXPECT_EQ(BoxesWhileHeld(), boxes_while_held);
    EXPECT_EQ(Records(), saved);
    user.TakeTexts();
    user.Answer(Reply::No);
    EXPECT_FALSE(PutBackStoppedChanges(nullptr, BusyJournals::Left));
    const QStringList asked = user.TakeTexts();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_THAT(asked[0].toStdString(), HasSubstr("If not, the program goes on"));
    EXPECT_EQ(Records(), saved);
    scanner.reset();
    std::filesystem::remove_all(mark.toStdString());
    EXPECT_TRUE(PutBackStoppedChanges(nullptr, BusyJournals::Left));
    EXPECT_EQ(Records(), saved);
    EXPECT_EQ(Files(), QStringList());
}

// A hard link to a file elsewhere, put under the journal's name as the change makes it, is not written
// through: taken for a journal there already, it is removed as itself, since it is none of a change that
// began.
TEST_F(SaleJournalTest, AJournalIsWrittenAsANewFile) {
    const QString elsewhere = sys::JoinPath(sandbox.Path(), "elsewhere.txt");
    Must(sys::ReplaceFile(elsewhere, "kept"));
    std::error_code made;
    bool planted = false;
    const HookedDisk planter([&](HookedDisk::Call call, const QString& at) -> Status {
        if (call == HookedDisk::Call::OpenForWriting && sys::FileNameOf(at) == "CHANGE_999.JNL" &&
            !std::exchange(planted, true))
            std::filesystem::create_hard_link(elsewhere.toStdString(), at.toStdString(), made);
        return {};
    });
    const bool done = ChangeNote("through a link");
    if (made)
        GTEST_SKIP() << "no hard links here: " << made.message();
    EXPECT_FALSE(done);
    EXPECT_THAT(user.LastText().toStdString(), HasSubstr("This change was not saved"));
    EXPECT_EQ(sys::ReadFile(elsewhere), QByteArray("kept"));
    EXPECT_EQ(Records(), stopped);
    EXPECT_TRUE(ChangeNote("next"));
    EXPECT_EQ(sys::ReadFile(elsewhere), QByteArray("kept"));
    EXPECT_EQ(Files(), QStringList());
}

// A retiring that another start holds up for a moment tells nothing of it.
TEST_F(SaleJournalTest, ARetiringThatAnotherStartHoldsForAMomentIsQuiet) {
    WriteJournal(EncodeJournal(journal));
    int refused = 0;
    const HookedDisk disk([&](HookedDisk::Call call, const QString& at) -> Status {
        if (!Retires(call, at) || refused++ > 0)
            return {};
        return Failure{Failure::InUse, "The file is in use", at};
    });
    user.TakeTexts();
    EXPECT_TRUE(PutBackStoppedChanges(nullptr));
    EXPECT_EQ(user.TakeTexts(), QStringList({"The change to transaction ID: 999 was not saved:\n"
                                             "the program stopped while saving it.\n"
                                             "That transaction is as it was before the change."}));
    EXPECT_EQ(Files(), QStringList());
}

// A repair that dropped the line where the change's own lines begin moved them all.
TEST_F(SaleJournalTest, AJournalWhoseLinesARepairMovedIsSetAside) {
    for (const table::RecNo first_moved : {journal.linesBefore + 1, journal.linesBefore}) {
        SCOPED_TRACE(first_moved);
        WriteJournal(EncodeJournal(journal));
        SetAsideMovedJournals(nullptr, Folder(), true, first_moved);
        EXPECT_EQ(Files(),
                  QStringList(first_moved > journal.linesBefore ? "CHANGE_999.JNL" : "CHANGE_999.BAD"));
    }
}

#ifdef Q_OS_WIN
TEST_F(SaleJournalTest, AJournalRemovedWhileAnotherProgramSharesItsDeletionIsNotPutBack) {
    std::shared_ptr<void> held;
    VOGoto(kTransa, 1);
    Must(kTransa->LockRecord());
    ASSERT_TRUE(ChangeWhole(nullptr, 999, {}, [&] {
        held = sandbox.HoldSharingDeletion(JournalPath(999));
        VOFieldPut(kTransa, "CATATAN", "saved");
    }));
    VOUnlockDB(kTransa);
    ASSERT_TRUE(held);
    const QStringList saved = Records();
    user.TakeTexts();

    PutBackStoppedChange(nullptr, 999); // as a reopen of the sale does
    EXPECT_TRUE(PutBackStoppedChanges(nullptr));
    EXPECT_EQ(Records(), saved);
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_EQ(Files("CHANGE_*.JNL"), QStringList());
    held.reset();
    EXPECT_EQ(Files(), QStringList());
}
#endif

} // namespace
