#include <gmock/gmock.h>

#include "platform/system/archive.h"
#include "platform/system/launcher.h"
#include "tests/platform/system/support/run_program.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

// The advice is typed into a shell, so it must work there with any folder name the office chose.
TEST(UnpackCommand, UnpacksOverTheFolderWhateverItsName) {
    Sandbox box;
    for (const QString folder : {"plain", "it's a $HOME `x`", "back\\slash"}) {
        const QString table = box.Write(folder + "/data/A.QZ2", "backed up");
        const QString zip = box.Path(folder + "/back/20250422.Zip");
        box.Write(folder + "/back/.keep", "");
        ASSERT_TRUE(sys::WriteArchive(zip, {table}));
        box.Write(folder + "/data/A.QZ2", "damaged");

        OutputOf("/bin/sh", {"-c", sys::UnpackCommand(zip, box.Path(folder + "/data")) + " >/dev/null"});
        EXPECT_EQ(box.Read(folder + "/data/A.QZ2"), "backed up") << qPrintable(folder);
    }
}

} // namespace
