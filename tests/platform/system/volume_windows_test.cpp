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

} // namespace
