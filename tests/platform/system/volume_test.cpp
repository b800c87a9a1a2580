#include "platform/system/volume.h"

#include <gtest/gtest.h>

namespace {

using namespace sys;

/// A mount table's line for a file system of that type, mounted at `point` with those options.
QByteArray Mount(const char* point, const char* type, const char* options, const char* super = "rw") {
    return QByteArray("41 29 0:52 / ") + point + " " + options + " shared:7 - " + type + " //server/books " +
           super + "\n";
}

// The locks of a share mounted to keep them at home reach no other computer: cifs's nobrl, nfs's
// local_lock=posix or all. The mount is the one with the longest mount point that holds the folder, and its
// names and options are read with their escapes undone.
TEST(MountTable, TellsAShareThatKeepsItsLocksAtHome) {
    const QByteArray root = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n";
    const struct {
        QByteArray mount;
        const char* folder;
        const char* option; ///< that keeps the locks at home; none where they reach the others
    } cases[] = {
        {Mount("/mnt/books", "cifs", "rw,relatime", "rw,vers=3.1.1,cache=strict,nobrl,uid=0"),
         "/mnt/books/QZ2DB", "nobrl"},
        {Mount("/mnt/books", "cifs", "rw,relatime", "rw,vers=3.1.1,cache=strict,uid=0"), "/mnt/books/QZ2DB",
         nullptr},
        {Mount("/mnt/books", "smb3", "rw,nobrl"), "/mnt/books", "nobrl"},
        {Mount("/mnt/books", "nfs4", "rw", "rw,vers=4.2,hard,local_lock=none,addr=10.0.0.2"),
         "/mnt/books/QZ2DB", nullptr},
        {Mount("/mnt/books", "nfs", "rw", "rw,vers=3,local_lock=posix"), "/mnt/books/QZ2DB",
         "local_lock=posix"},
        {Mount("/mnt/books", "nfs4", "rw", "rw,local_lock=all"), "/mnt/books/QZ2DB", "local_lock=all"},
        {Mount("/mnt/books", "nfs", "rw", "rw,local_lock=flock"), "/mnt/books/QZ2DB", nullptr},
        {Mount("/mnt/books", "ext4", "rw,nobrl"), "/mnt/books/QZ2DB", nullptr},
        // Not the folder's mount: only a prefix of its name, and one below it.
        {Mount("/mnt/book", "cifs", "rw,nobrl"), "/mnt/books/QZ2DB", nullptr},
        {Mount("/mnt/books/QZ2DB/sub", "cifs", "rw,nobrl"), "/mnt/books/QZ2DB", nullptr},
        {Mount(R"(/mnt/the\040books)", "cifs", "rw", "rw,nobrl"), "/mnt/the books/QZ2DB", "nobrl"},
        // The later of two mounts at one place covers the earlier.
        {Mount("/mnt/books", "cifs", "rw,nobrl") + Mount("/mnt/books", "cifs", "rw"), "/mnt/books", nullptr},
        {Mount("/mnt/books", "cifs", "rw") + Mount("/mnt/books", "cifs", "rw,nobrl"), "/mnt/books", "nobrl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mount.toStdString());
        const auto local = LocksKeptLocally(c.folder, root + c.mount);
        ASSERT_EQ(local.has_value(), c.option != nullptr);
        if (local) {
            EXPECT_EQ(local->option, c.option);
            EXPECT_TRUE(QString(c.folder).startsWith(local->mountPoint));
        }
    }
    EXPECT_FALSE(LocksKeptLocally("/", root));
    EXPECT_FALSE(LocksKeptLocally("/mnt", "a broken line\n\n"));
}

} // namespace
