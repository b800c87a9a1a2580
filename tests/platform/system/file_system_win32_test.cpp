#include <gtest/gtest.h>

#include "platform/system/file_system.h"
#include "platform/system/native_win32.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

// A listing tells hidden and system files by what Windows keeps of them, not by their names.
TEST(WindowsFileSystem, AListingGivesTheSystemsAttributes) {
    Sandbox box;
    const QString path = box.Write("Data/boot.ini", "x");
    box.Write("Data/plain.txt", "x");
    constexpr DWORD kMarked = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(SetFileAttributesW(sys::WidePath(path).c_str(), kMarked));

    const auto listed = sys::Disk().List(box.Path("Data"));
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ(listed->at(0).attributes & (kMarked | FILE_ATTRIBUTE_READONLY), kMarked);
    EXPECT_EQ(listed->at(1).attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u);
    EXPECT_EQ(sys::Disk().Info(path)->attributes & kMarked, kMarked);
    EXPECT_TRUE(sys::Disk().Info(box.Path("Data"))->attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace
