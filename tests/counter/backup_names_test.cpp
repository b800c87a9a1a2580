#include <gmock/gmock.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include "counter/daily_backup.h"
#include "foundation/directories.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "maintenance/backup_files.h"
#include "maintenance/books_snapshot.h"
#include "platform/system/archive.h"
#include "platform/system/files.h"
#include "platform/system/own_entries.h"
#include "tests/counter/support/planted_entries.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/forwarding_disk.h"

namespace {

using testing::HasSubstr;

/// The day's backup of the office's first morning, as the exit and the Backup button name it.
const QString kDay = "20240315.Zip";

/// Where the program meets the names.
struct Moment {
    const char* name;
    std::function<bool()> run;
};

const Moment kMoments[] = {
    {"the start",
     [] {
         RemoveStoppedSnapshots();
         RemoveLeftSafetyCopy();
         return true;
     }},
    {"the Backup button",
     [] {
         return BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), kDay), ListDBFilesGet(), Ret_Dir_DB());
     }},
    {"the exit",
     [] {
         AutoBackup(nullptr);
         return sys::KindOf(sys::JoinPath(Ret_Dir_Back(), kDay)) == sys::EntryKind::File;
     }},
};

class BackupNames : public OfficeTest {
protected:
    BackupNames() {
        ListDBFilesSet(VODirList(sys::JoinPath(Ret_Dir_DB(), kBackedUpFiles)));
        Must(sys::MakeFolders(Ret_Dir_Back()));
        Must(sys::ReplaceFile(sys::JoinPath(Ret_Dir_Back(), "20240301.Zip"), "an earlier backup"));
        Must(sys::ReplaceFile(sys::JoinPath(elsewhere_.path(), "a.txt"), "not the program's"));
    }

    /// What must come through unchanged: the books, the earlier backup, and what lies outside.
    struct Kept {
        std::map<QString, QByteArray> books, elsewhere;
        QByteArray earlier;
        bool operator==(const Kept&) const = default;
    };
    Kept Now() const {
        QFile earlier(sys::JoinPath(Ret_Dir_Back(), "20240301.Zip"));
        return {ContentOf(Ret_Dir_DB()), ContentOf(elsewhere_.path()),
                earlier.open(QIODevice::ReadOnly) ? earlier.readAll() : QByteArray()};
    }

    QTemporaryDir elsewhere_;
};

// Whatever stands under a snapshot's name, its marker's or the packed archive's, at the start, the Backup
// button and the exit: nothing of the books, the backups or elsewhere is removed or written through, and
// the backup is made unless a folder is in its way, which its box then names.
TEST_F(BackupNames, NothingIsReachedThroughAPlantedName) {
    const QString names[] = {"SNAPSHOT_0000000000000001", "SNAPSHOT_0000000000000001.HELD",
                             PackedArchiveName(kDay)};
    for (const QString& name : names) {
        for (const Form& form : kForms) {
            for (const Moment& moment : kMoments) {
                SCOPED_TRACE(QString("%1 as %2 at %3").arg(form.name, name, moment.name).toStdString());
                const QString path = sys::JoinPath(Ret_Dir_Back(), name);
                if (!form.plant(path, elsewhere_.path()))
                    continue; // under Wine: see Link

                const Kept before = Now();
                const bool made = moment.run();
                EXPECT_EQ(Now(), before);
                const QString told = user.TakeTexts().join(u'|');
                const bool is_folder = form.name == std::string("a folder with a file");
                const bool in_the_way =
                    name == PackedArchiveName(kDay) && is_folder && moment.name != std::string("the start");
                if (in_the_way) {
                    EXPECT_THAT(told.toStdString(), HasSubstr(sys::Shown(path).toStdString()));
                    EXPECT_THAT(told.toStdString(), HasSubstr("No new backup was made"));
                } else {
                    EXPECT_TRUE(made) << told.toStdString();
                    EXPECT_EQ(told, "");
                }
                // A plain file under a marker's name, with no folder beside it, is a stopped backup's marker.
                const bool is_marker =
                    name.endsWith(".HELD") && form.name == std::string("a sparse file of a terabyte");
                if (name.startsWith("SNAPSHOT") && !is_marker) {
                    EXPECT_NE(sys::KindOf(path), sys::EntryKind::Missing) << "a planted entry stays";
                }
                RemovePlanted(path); // each case begins anew
                QFile::remove(sys::JoinPath(Ret_Dir_Back(), kDay));
            }
        }
    }
    EXPECT_THAT(sys::FindFiles(sys::JoinPath(Ret_Dir_Back(), "SNAPSHOT_*")), testing::IsEmpty());
}

#ifndef Q_OS_WIN
// The platform's removal of an own folder reaches nothing through a link, whatever the caller checked.
TEST_F(BackupNames, AnOwnFolderIsRemovedOnlyAsItself) {
    const QString link = sys::JoinPath(Ret_Dir_Back(), "SNAPSHOT_LINK");
    ASSERT_TRUE(Link(elsewhere_.path(), link));
    EXPECT_FALSE(sys::RemoveOwnFolder(link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(sys::IsFile(elsewhere_.path() + "/a.txt"));
    const QString own = sys::JoinPath(Ret_Dir_Back(), "SNAPSHOT_OWN");
    sandbox.Write("QZ2Back/SNAPSHOT_OWN/M_TRANSA.QZ2", "copied");
    ASSERT_TRUE(Link(elsewhere_.path() + "/a.txt", own + "/M_TRANEX.QZ2"));
    Must(sys::RemoveOwnFolder(own));
    EXPECT_EQ(sys::KindOf(own), sys::EntryKind::Missing);
    EXPECT_TRUE(sys::IsFile(elsewhere_.path() + "/a.txt"));
}
#endif

/// Shows the entries of those names as reparse points, as Windows does a junction.
class ReparseDisk final : public ForwardingDisk {
public:
    explicit ReparseDisk(std::set<QString> names) : names_(std::move(names)) {}

    Result<sys::FileInfo> Info(const QString& path) override {
        auto info = Inner().Info(path);
        if (info && names_.contains(sys::FileNameOf(path)))
            info->attributes |= sys::kAttrReparsePoint;
        return info;
    }

private:
    std::set<QString> names_;
    Seam<sys::FileSystem> seam_{*this};
};

// A snapshot's name that the system calls a reparse point (a junction, where the test cannot make one) is
// left alone with what it leads to; a plain folder of a stopped backup beside it goes.
TEST_F(BackupNames, AReparsePointUnderASnapshotsNameIsLeftAlone) {
    const QString junction = sys::JoinPath(Ret_Dir_Back(), "SNAPSHOT_JUNCTION"),
                  stopped = sys::JoinPath(Ret_Dir_Back(), "SNAPSHOT_STOPPED");
    for (const QString& snapshot : {junction, stopped}) {
        Must(sys::MakeFolders(snapshot));
        Must(sys::ReplaceFile(snapshot + "/M_TRANSA.QZ2", "copied"));
        Must(sys::ReplaceFile(snapshot + ".HELD", ""));
    }
    const ReparseDisk disk({"SNAPSHOT_JUNCTION"});
    RemoveStoppedSnapshots();
    EXPECT_TRUE(sys::IsFile(junction + "/M_TRANSA.QZ2"));
    EXPECT_EQ(sys::KindOf(stopped), sys::EntryKind::Missing);
    EXPECT_EQ(sys::KindOf(stopped + ".HELD"), sys::EntryKind::Missing);
}

// The backup folder's name taken by anything but a folder: the exit and the Backup button each give one box
// that names it, says what to do and that no backup was made, and leave it as it is. A link to a folder
// serves as the backup folder, the books' own too, and loses nothing of them.
TEST_F(BackupNames, ABackupFolderThatIsNoFolderIsNamedOnce) {
    QDir(Ret_Dir_Back()).removeRecursively();
    for (const Form& form : kForms) {
        for (const Moment& moment : kMoments) {
            if (moment.name == std::string("the start") || !form.plant(Ret_Dir_Back(), elsewhere_.path()))
                continue;
            SCOPED_TRACE(QString("%1 at %2").arg(form.name, moment.name).toStdString());
            const std::map<QString, QByteArray> books = ContentOf(Ret_Dir_DB());
            const bool made = moment.run();
            const QStringList told = user.TakeTexts();
            if (QFileInfo(Ret_Dir_Back()).isDir()) {
                EXPECT_TRUE(made) << told.join(u'|').toStdString();
                auto now = ContentOf(Ret_Dir_DB());
                std::erase_if(now, [](const auto& entry) { return !entry.first.startsWith("M_"); });
                EXPECT_EQ(now, books);
            } else {
                EXPECT_FALSE(made);
                ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
                EXPECT_THAT(told[0].toStdString(), HasSubstr(sys::Shown(Ret_Dir_Back()).toStdString()));
                EXPECT_THAT(told[0].toStdString(), HasSubstr("not a folder"));
                EXPECT_THAT(told[0].toStdString(), HasSubstr("Move or rename that file"));
                EXPECT_THAT(told[0].toStdString(), HasSubstr("No backup was made"));
                EXPECT_NE(sys::KindOf(Ret_Dir_Back()), sys::EntryKind::Missing);
            }
            EXPECT_EQ(ContentOf(elsewhere_.path()).count("a.txt"), 1);
            RemovePlanted(Ret_Dir_Back());
            QFile::remove(sys::JoinPath(Ret_Dir_DB(), kDay));
        }
    }
}

// What stands under a journal's name and is no journal (no plain file, or larger than any) stays out of the
// backup, which is made, with a box that names it; the room check does not count it, and a FIFO is not
// waited on. A link or a folder there is no file that a listing of journals gives.
TEST_F(BackupNames, AJournalThatIsNoneIsLeftOutAndNamed) {
    const QString journal = sys::JoinPath(Ret_Dir_DB(), "CHANGE_22.JNL");
    for (const Form& form : kForms) {
        const std::string name = form.name;
        if (name != "a FIFO" && name != "a sparse file of a terabyte")
            continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(form.plant(journal, elsewhere_.path()));
        const QString archive = sys::JoinPath(Ret_Dir_Back(), kDay);
        ASSERT_TRUE(BackupBooks(nullptr, archive, ListDBFilesGet(), Ret_Dir_DB()));
        EXPECT_THAT(*sys::ListArchive(archive), testing::Not(testing::Contains("CHANGE_22.JNL")));
        const QString told = user.TakeTexts().join(u'|');
        EXPECT_THAT(told.toStdString(), HasSubstr(sys::Shown(journal).toStdString()));
        EXPECT_THAT(told.toStdString(), HasSubstr("Move them away or remove them"));
        QFile::remove(journal);
    }
}

// A link that someone puts into the snapshot folder as the copy begins is not written through.
TEST_F(BackupNames, ALinkPutIntoTheSnapshotMeanwhileIsNotWrittenThrough) {
    const Kept before = Now();
    bool planted = false;
    const HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call == HookedDisk::Call::OpenForWriting && !planted &&
            sys::FileNameOf(sys::FolderOf(path)).startsWith("SNAPSHOT_"))
            planted = Link(sys::JoinPath(elsewhere_.path(), "a.txt"), path) &&
                      sys::KindOf(path) == sys::EntryKind::Other; // Wine says yes and makes none
        return {};
    });
    const bool made =
        BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), kDay), ListDBFilesGet(), Ret_Dir_DB());
    if (!planted)
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_FALSE(made);
    EXPECT_EQ(Now(), before);
    user.TakeTexts();
}

// The room check counts the journals that the backup copies, not only the tables.
TEST_F(BackupNames, TheRoomCheckCountsTheJournals) {
    qint64 tables = 0;
    for (const QString& name : ListDBFilesGet())
        tables += QFileInfo(sys::JoinPath(Ret_Dir_DB(), name)).size();
    Must(sys::ReplaceFile(sys::JoinPath(Ret_Dir_DB(), "CHANGE_7.JNL"), QByteArray(4 << 20, 'j')));
    disk.FullAfter(tables + (2 << 20));
    EXPECT_FALSE(BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), kDay), ListDBFilesGet(), Ret_Dir_DB()));
    EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(), HasSubstr("not room enough"));
}

// What a stopped backup or restore left goes at the next start: the archive that a backup packed whole
// but did not put in place takes its place, and stale unfinished packings and a safety copy without its
// marker go. A packed copy that the user was told is kept stays, and so does a packing that is written now.
TEST_F(BackupNames, LeftoversOfAStopGo) {
    const QString back = Ret_Dir_Back(), day = sys::JoinPath(back, kDay);
    const QDateTime hour_ago = QDateTime::currentDateTimeUtc().addSecs(-3600);
    // A backup stopped between packing and putting the archive in place, over an earlier one of the day.
    Must(sys::ReplaceFile(day, "the day's first"));
    Must(sys::ReplaceFile(sys::JoinPath(back, "SNAPSHOT_STOPPED.HELD"), kDay.toUtf8()));
    sandbox.Write("QZ2Back/SNAPSHOT_STOPPED/M_TRANSA.QZ2", "copied");
    ASSERT_TRUE(sandbox.SetModified("QZ2Back/SNAPSHOT_STOPPED.HELD", hour_ago));
    Must(sys::ReplaceFile(PackedArchivePath(day), "packed whole"));
    // A packed copy kept for the user an earlier day, whose archive could not be replaced; a later backup of
    // that archive was stopped before it packed.
    const QString kept_day = sys::JoinPath(back, "20240314.Zip");
    Must(sys::ReplaceFile(PackedArchivePath(kept_day), "kept for the user"));
    ASSERT_TRUE(sandbox.SetModified("QZ2Back/" + PackedArchiveName("20240314.Zip"), hour_ago.addSecs(-60)));
    Must(sys::ReplaceFile(sys::JoinPath(back, "SNAPSHOT_LATER.HELD"), "20240314.Zip"));
    ASSERT_TRUE(sandbox.SetModified("QZ2Back/SNAPSHOT_LATER.HELD", hour_ago));
    // Unfinished packings, one stale, one being written; the restore's copy of a safety backup.
    Must(sys::ReplaceFile(sys::JoinPath(back, "20240310-new.Zip.part"), "stopped"));
    ASSERT_TRUE(sandbox.SetModified("QZ2Back/20240310-new.Zip.part", hour_ago));
    Must(sys::ReplaceFile(sys::JoinPath(back, "20240312-new.Zip.part"), "being written"));
    Must(sys::ReplaceFile(Ret_File_BackupTemp(), "safety copy"));

    RemoveStoppedSnapshots();
    RemoveLeftSafetyCopy();
    EXPECT_EQ(sandbox.Read("QZ2Back/" + kDay), "packed whole");
    EXPECT_EQ(sandbox.Read("QZ2Back/" + PackedArchiveName("20240314.Zip")), "kept for the user");
    EXPECT_THAT(sandbox.Names("QZ2Back"),
                testing::UnorderedElementsAre("20240301.Zip", kDay, PackedArchiveName("20240314.Zip"),
                                              "20240312-new.Zip.part"));

    // With the restore's marker there, the start puts its copy back, and it stays till then.
    Must(sys::ReplaceFile(Ret_File_BackupTemp(), "safety copy"));
    Must(sys::ReplaceFile(Ret_File_SystemFailed(), "A restore is under way."));
    RemoveLeftSafetyCopy();
    EXPECT_TRUE(sys::IsFile(Ret_File_BackupTemp()));
}

} // namespace
