#include <gmock/gmock.h>
#include <QCoreApplication>
#include <QFileInfo>

#include "platform/system/facilities.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

using namespace sys;

TEST(WindowsFacilities, TellTheVersionOfALoadedLibraryOnly) {
    const auto kernel = TheFacilities().VersionOf("KERNEL32.DLL");
    ASSERT_TRUE(kernel) << qPrintable(kernel.Error().text);
    EXPECT_GE(kernel->major, 5u);
    EXPECT_EQ(kernel->platform, 2u);
    // Nothing is loaded for the asking.
    EXPECT_EQ(TheFacilities().VersionOf("msi.dll").Error().kind, Failure::Missing);
}

TEST(WindowsFacilities, TheMemoryDumpIsWrittenAndItsRegionsListed) {
    Sandbox box;
    const auto regions = TheFacilities().MemoryDump(5000);
    ASSERT_TRUE(regions) << qPrintable(regions.Error().text);
    EXPECT_GT(QFileInfo(box.Path("VU-ROZID.dmp")).size(), 0);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(std::ranges::any_of(*regions, [&](const MemoryRegistration& region) {
        return region.byCompiler && region.name.endsWith(program, Qt::CaseInsensitive);
    }));
}

TEST(WindowsFacilities, AShareThatIsNowhereIsNotMapped) {
    const MappingResult result = TheFacilities().MapDrive({"Q:", "\\\\nowhere\\share", {}, {}});
    EXPECT_NE(result.code, MappingResult::kMapped);
}

} // namespace
