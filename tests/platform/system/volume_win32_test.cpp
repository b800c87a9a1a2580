#include <gtest/gtest.h>

#include "platform/system/volume.h"

namespace {

using sys::Volume;

// The program refuses to run from a remote volume, so a share must never pass for a local drive.
TEST(Volumes, ASharedFolderIsRemoteWhetherOrNotItsServerAnswers) {
    const std::pair<QString, Volume::Kind> cases[] = {
        {"\\\\nowhere\\share\\VU-ROZID", Volume::Remote},
        {"//nowhere/share", Volume::Remote},
        {"C:\\windows\\system32", Volume::Fixed},
        {"C:\\no such folder\\VU-ROZID", Volume::Fixed},
        {"VU-ROZID", Volume::NoRoot},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(sys::VolumeOf(path).kind, kind) << qPrintable(path);
}

TEST(Volumes, ADriveGoesByItsLetterAndALetterAloneByItsRoot) {
    const std::tuple<QString, QString, QString> cases[] = {
        {"c", "C:/", "C"},
        {"C:", "C:/", "C"},
        {"c:\\windows\\system32", "C:/", "C"},
        {"\\\\nowhere\\share\\VU-ROZID", "//nowhere/share/", "\\\\nowhere\\share\\"},
    };
    for (const auto& [path, root, drive] : cases) {
        const Volume volume = sys::VolumeOf(path);
        EXPECT_NE(volume.kind, Volume::NoRoot) << qPrintable(path);
        EXPECT_EQ(volume.root.toUpper(), root.toUpper()) << qPrintable(path);
        EXPECT_EQ(volume.drive, drive) << qPrintable(path);
    }
}

} // namespace
