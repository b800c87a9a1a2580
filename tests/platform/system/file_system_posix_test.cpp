#include "platform/system/file_system_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <unistd.h>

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

} // namespace
