#include "platform/system/file_system_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QScopeGuard>
#include "platform/system/file_system.h"
#include "platform/system/native.h"
#include "platform/system/seam.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/platform/system/support/second_process.h"

namespace {

using namespace sys;

/// Has every file taken for one on a file system of that type.
class AllOfType final : public FileSystemTypes {
public:
    explicit AllOfType(long type) : type_(type) {}
    long TypeOf(int) const override { return type_; }
    long TypeOfFolder(const QByteArray&) const override { return type_; }

private:
    long type_;
};

bool FailsAsInUse(const auto& result) {
    return !result && result.Error().kind == Failure::InUse;
}

// A flock on a share fails another descriptor's reads and writes (CIFS), or wants the file open for
// writing (NFS): there the share modes are range locks alone, and hold as before, in another process too.
TEST(ShareModes, OnANetworkShareAreTakenByRangeLocksAlone) {
    const struct {
        long type;
        bool byFlock;
    } cases[] = {{EXT4_SUPER_MAGIC, true},
                 {CIFS_SUPER_MAGIC, false},
                 {SMB2_SUPER_MAGIC, false},
                 {NFS_SUPER_MAGIC, false}};
    for (const auto& [type, by_flock] : cases) {
        SCOPED_TRACE(type);
        Sandbox box;
        const QString path = box.Write("Data/CopyPlm.rgt", "x"), other = box.Write("Data/other", "y");
        AllOfType types(type);
        const Seam<FileSystemTypes> seam(types);

        auto shared = Disk().Open(path, {Access::Read, Share::Shared});
        ASSERT_TRUE(shared);
        const Descriptor outside(::open(QFile::encodeName(path).data(), O_RDONLY));
        EXPECT_EQ(::flock(outside.Get(), LOCK_EX | LOCK_NB) < 0, by_flock);
        ::flock(outside.Get(), LOCK_UN);
        EXPECT_TRUE(Disk().Open(path, {Access::ReadWrite, Share::Shared}));
        EXPECT_TRUE(FailsAsInUse(Disk().Open(path, {Access::Read, Share::Exclusive})));
        EXPECT_TRUE(FailsAsInUse(Disk().Remove(path)));
        EXPECT_TRUE(FailsAsInUse(Disk().Rename(other, path)));
        // A share's client may keep a removed file's name.
        EXPECT_EQ(Disk().RemovesAtOnce(box.Path("Data")), by_flock);
        shared->reset();

        // Opened for reading alone, as a marker is.
        const auto alone = Disk().Open(path, {Access::Read, Share::Exclusive});
        ASSERT_TRUE(alone) << qPrintable(alone.Error().text);
        EXPECT_TRUE(FailsAsInUse(Disk().Open(path, {})));
        SecondProcess copy([&] { EXPECT_TRUE(FailsAsInUse(Disk().Open(path, {}))); });
        EXPECT_TRUE(copy.Join());
    }
}

/// Has the files of one device taken for a share's, and every other for what it is.
class ShareOnDevice final : public FileSystemTypes {
public:
    explicit ShareOnDevice(dev_t device) : device_(device) {}
    long TypeOf(int descriptor) const override {
        struct stat entry;
        return ::fstat(descriptor, &entry) == 0 && entry.st_dev == device_
                   ? CIFS_SUPER_MAGIC
                   : FileSystemTypes::TypeOf(descriptor);
    }

private:
    dev_t device_;
};

// While a file of a folder is open, the folder's file system is known without asking again; a file that a
// link there leads to on another one, a share, is claimed as a share's file all the same.
TEST(ShareModes, AFileThatALinkLeadsToOnAShareIsClaimedAsAShares) {
    Sandbox box;
    const QByteArray elsewhere = QFile::encodeName(QString("/dev/shm/vu-claim-%1").arg(::getpid()));
    struct stat shared_memory, here;
    if (::stat("/dev/shm", &shared_memory) != 0 || ::stat(QFile::encodeName(box.Path()).data(), &here) != 0 ||
        shared_memory.st_dev == here.st_dev)
        GTEST_SKIP() << "No second file system here";
    ASSERT_EQ(Descriptor(::open(elsewhere.data(), O_CREAT | O_WRONLY, 0666)).Get() >= 0, true);
    const auto gone = qScopeGuard([&] { ::unlink(elsewhere.data()); });
    ShareOnDevice types(shared_memory.st_dev);
    const Seam<FileSystemTypes> seam(types);
    const auto table = Disk().Open(box.Write("Data/M_TRANSA.QZ2", "x"), {Access::ReadWrite, Share::Shared});
    ASSERT_TRUE(table);
    ASSERT_EQ(::symlink(elsewhere.data(), QFile::encodeName(box.Path("Data/linked")).data()), 0);

    const auto linked = Disk().Open(box.Path("Data/linked"), {Access::Read, Share::Exclusive});
    ASSERT_TRUE(linked) << qPrintable(linked.Error().text);
    const Descriptor outside(::open(elsewhere.data(), O_RDWR));
    struct flock probe = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = File::kLockLimit, .l_len = 1};
    ASSERT_EQ(::fcntl(outside.Get(), F_OFD_GETLK, &probe), 0);
    EXPECT_NE(probe.l_type, F_UNLCK);
    EXPECT_EQ(::flock(outside.Get(), LOCK_EX | LOCK_NB), 0);
}

// Only a file system that the kernel keeps on this computer lets go of a removed file's name at once: one in
// user space (sshfs, gvfs, GlusterFS), another computer's (9p, Ceph) and one that cannot be told keep the
// journal's retiring rename.
TEST(RemovesAtOnce, OnlyOnAKnownLocalFileSystem) {
    const struct {
        long type;
        bool atOnce;
    } cases[] = {
        {EXT4_SUPER_MAGIC, true},  {XFS_SUPER_MAGIC, true}, {BTRFS_SUPER_MAGIC, true}, {TMPFS_MAGIC, true},
        {FUSE_SUPER_MAGIC, false}, {V9FS_MAGIC, false},     {CEPH_SUPER_MAGIC, false}, {0, false}};
    Sandbox box;
    box.Write("Data/x", "x");
    for (const auto& [type, at_once] : cases) {
        SCOPED_TRACE(type);
        AllOfType types(type);
        const Seam<FileSystemTypes> seam(types);
        EXPECT_EQ(Disk().RemovesAtOnce(box.Path("Data")), at_once);
    }
}

/// Refuses a conflicting range lock with EACCES, as the CIFS client does.
class ShareClientLocks final : public RangeLockCall {
public:
    int Set(int descriptor, struct flock& range) const override {
        const int refused = RangeLockCall::Set(descriptor, range);
        return refused == EAGAIN ? EACCES : refused;
    }
};

// A lock that another computer holds is in use, whatever words a share's client has for it: not a missing
// right, which would have the user ask for one.
TEST(RangeLocks, RefusedAsOnAShareAreInUse) {
    Sandbox box;
    const QString path = box.Write("Data/M_TRANSA.QZ2", "x");
    AllOfType types(CIFS_SUPER_MAGIC);
    const Seam<FileSystemTypes> on_share(types);
    ShareClientLocks locks;
    const Seam<RangeLockCall> seam(locks);

    auto shared = Disk().Open(path, {Access::ReadWrite, Share::Shared});
    ASSERT_TRUE(shared);
    const auto alone = Disk().Open(path, {Access::Read, Share::Exclusive});
    EXPECT_TRUE(FailsAsInUse(alone));
    EXPECT_EQ(alone.Error().osCode, EWOULDBLOCK);

    auto other = Disk().Open(path, {Access::ReadWrite, Share::Shared});
    ASSERT_TRUE(other);
    ASSERT_TRUE((*shared)->Lock(qint64{1} << 48, 1, LockKind::Exclusive, Wait::No));
    const Status locked = (*other)->Lock(qint64{1} << 48, 1, LockKind::Shared, Wait::No);
    EXPECT_TRUE(FailsAsInUse(locked));
    EXPECT_EQ(locked.Error().osCode, EWOULDBLOCK);
}

/// Refuses every range lock as a share's client may that keeps none: with ENOLCK.
class NoLocks final : public RangeLockCall {
public:
    int Set(int, struct flock&) const override { return ENOLCK; }
};

// Only another's lock is waited for: one that the system refuses otherwise is told at once, as it is.
TEST(RangeLocks, OnlyAnothersAreWaitedFor) {
    Sandbox box;
    const QString path = box.Write("Data/M_TRANSA.QZ2", "x");
    RangeLockCall system;
    NoLocks no_locks;
    const struct {
        const char* name;
        Access access;
        RangeLockCall* call;
        int code;
    } cases[] = {
        {"a write lock on a file open for reading", Access::Read, &system, EBADF},
        {"no locks available", Access::ReadWrite, &no_locks, ENOLCK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Disk().Open(path, {c.access, Share::Shared});
        ASSERT_TRUE(file);
        const Seam<RangeLockCall> seam(*c.call);
        const auto began = std::chrono::steady_clock::now();
        const Status locked = (*file)->Lock(qint64{1} << 48, 1, LockKind::Exclusive, Wait::Yes);
        // Midway between at once and the wait for another's lock.
        EXPECT_LT(std::chrono::steady_clock::now() - began, File::kLockPatience / 2);
        ASSERT_FALSE(locked);
        EXPECT_EQ(locked.Error().kind, Failure::Io);
        EXPECT_EQ(locked.Error().osCode, c.code);
    }
}

/// Refuses the flag of a rename that replaces nothing, as NFS does.
class NoFlagsRename final : public NoReplaceRename {
public:
    int Rename(const char*, const char*) const override { return EINVAL; }
};

// Where the system's own rename cannot refuse an existing name, its stand-in does, and moves nothing.
TEST(RenameNew, WhereTheSystemTakesNoFlagStillNeverReplaces) {
    Sandbox box;
    const QString journal = box.Write("QZ2DB/CHANGE_5.JNL", "before"),
                  set_aside = box.Write("QZ2DB/CHANGE_5.BAD", "bad");
    const QString unfinished = box.Write("QZ2DB/CHANGE_5.TMP", "new");
    NoFlagsRename nfs;
    const Seam<NoReplaceRename> seam(nfs);
    for (const QString& taken : {journal, set_aside, box.Path("QZ2DB/change_5.jnl")}) {
        SCOPED_TRACE(qPrintable(taken));
        const Status refused = Disk().RenameNew(unfinished, taken);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.Error().osCode, EEXIST);
    }
    EXPECT_EQ(box.Read("QZ2DB/CHANGE_5.JNL"), "before");
    EXPECT_EQ(box.Read("QZ2DB/CHANGE_5.BAD"), "bad");
    ASSERT_TRUE(Disk().RenameNew(unfinished, box.Path("QZ2DB/CHANGE_6.JNL")));
    EXPECT_EQ(box.Names("QZ2DB"), (QStringList{"CHANGE_5.BAD", "CHANGE_5.JNL", "CHANGE_6.JNL"}));
    EXPECT_EQ(box.Read("QZ2DB/CHANGE_6.JNL"), "new");
}

/// Takes every file for one on a CIFS share and, at its first look, puts a link to `table` in the place of
/// `path`, as someone could between the open and the claim.
class SwappedForALink final : public FileSystemTypes {
public:
    SwappedForALink(QString path, QString table) : path_(std::move(path)), table_(std::move(table)) {}
    long TypeOf(int) const override {
        if (!std::exchange(swapped_, true)) {
            ::unlink(QFile::encodeName(path_).data());
            swapped_ = ::symlink(QFile::encodeName(table_).data(), QFile::encodeName(path_).data()) == 0;
        }
        return CIFS_SUPER_MAGIC;
    }

private:
    QString path_, table_;
    mutable bool swapped_ = false;
};

// On a share an exclusive File is opened anew for writing; that open too reaches nothing through a link.
TEST(ShareModes, TheExclusiveReopenOnAShareFollowsNoLink) {
    Sandbox box;
    const QString marker = box.Write("QZ2DB/M_SECURI.TMP", "marker"),
                  table = box.Write("QZ2DB/M_TRANSA.QZ2", "records");
    SwappedForALink types(marker, table);
    {
        const Seam<FileSystemTypes> seam(types);
        const auto opened =
            Disk().Open(marker, {Access::Read, Share::Exclusive, Creation::MustExist, Links::Refuse});
        EXPECT_FALSE(opened);
    }
    ASSERT_TRUE(QFileInfo(marker).isSymLink());
    AllOfType share(CIFS_SUPER_MAGIC);
    const Seam<FileSystemTypes> seam(share);
    EXPECT_TRUE(Disk().Open(table, {Access::Read, Share::Exclusive})) << "the table is held";
    EXPECT_EQ(box.Read("QZ2DB/M_TRANSA.QZ2"), "records");
}

} // namespace
