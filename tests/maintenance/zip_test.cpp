#include "maintenance/zip.h"

#include <gmock/gmock.h>
#include <QDir>
#include <QScopedValueRollback>
#include <QTimer>

#include "maintenance/win_zip.h"
#include "platform/system/files.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/platform/system/support/shell_program.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

struct Zip : testing::Test {
    Zip() {
        for (const QString& name : tables)
            box.Write("Data/" + name, name.toUtf8());
        box.Write("Restored/M_ONE.QZ2", "older");
    }

    Sandbox box;
    WindowDriver driver;
    QStringList tables = {"M_TWO.QZ2", "M_ONE.QZ2"};
    QString archive = box.Write("Back/20250422.zip", "old");
};

TEST_F(Zip, ABackupReplacesTheDaysArchiveAndComesBackWhole) {
    ASSERT_TRUE(ZipCompress(nullptr, box.Path("Back\\20250422.Zip"), tables, box.Path("Data")));
    EXPECT_EQ(box.Names("Back"), QStringList{"20250422.zip"});
    EXPECT_EQ(ZipGetDirList(nullptr, archive), tables);

    ASSERT_TRUE(ZipUncompressAll(nullptr, archive, "Restored"));
    for (const QString& name : tables)
        EXPECT_EQ(box.Read("Restored/" + name), name.toUtf8());
    EXPECT_TRUE(driver.User().boxes.empty());
    EXPECT_FALSE(driver.User().waitPointer);
}

TEST_F(Zip, AMissingOrDamagedArchiveIsAFailureWithOneBox) {
    EXPECT_FALSE(ZipUncompressAll(nullptr, box.Path("none.zip"), "Restored"));
    EXPECT_EQ(driver.User().TakeTexts(),
              QStringList{"Error opening file " + QDir::toNativeSeparators(box.Path("none.zip"))});
    EXPECT_FALSE(ZipUncompressAll(nullptr, archive, "Restored"));
    EXPECT_EQ(driver.User().TakeTexts(),
              QStringList{"Error ..., " + QDir::toNativeSeparators(archive) + ": Not a zip archive"});
}

TEST_F(Zip, TheExternalArchiverReplacesTheArchiveOnlyWhenItSucceeds) {
    const QScopedValueRollback external(use_external_archiver, true);
    const auto compress_with = [&](const QByteArray& script) {
        WriteShellProgram(box.Path("7za.exe"), script);
        return ZipCompress(nullptr, archive, tables, box.Path("Data"));
    };
    EXPECT_FALSE(ZipCompress(nullptr, archive, tables, box.Path("Data")));
    EXPECT_FALSE(compress_with("echo half > temp7zip.zip; exit 2"));
    EXPECT_FALSE(compress_with("exit 0"));
    EXPECT_THAT(driver.User().TakeTexts(),
                testing::ElementsAre("Missing file/file hilang: " + sys::Shown(box.Path("7za.exe")),
                                     "Fatal error, coba restart komputer anda !", "Proses compress gagal !"));
    EXPECT_EQ(box.Read("Back/20250422.zip"), "old");

    EXPECT_TRUE(compress_with("{ echo $*; cat temp7zip.txt; } > temp7zip.zip"));
    EXPECT_EQ(box.Read("Back/20250422.zip"),
              "a -tzip -ssw -y -aoa -r- temp7zip.zip @temp7zip.txt\nM_TWO.QZ2\nM_ONE.QZ2\n");
    EXPECT_THAT(box.Names("Data"), testing::UnorderedElementsAreArray(tables));
}

TEST_F(Zip, OnlyTheCancelButtonStopsABackupAndItSaysNothingMore) {
    WinCompress window(nullptr);
    window.aFiles = tables;
    window.cFilesPath = box.Path("Data");
    window.TargetFile(archive);
    driver.Open(window);
    driver.Press(Qt::Key_Escape);
    EXPECT_FALSE(window.RequestClose());

    QTimer::singleShot(0, &window, [&] { driver.Click("ButtonBatal"); });
    EXPECT_FALSE(window.StartCompress());
    EXPECT_TRUE(driver.User().boxes.empty());
    EXPECT_EQ(box.Read("Back/20250422.zip"), "old");
    EXPECT_EQ(driver.LayoutFaults(window), QStringList());

    window.ButtonTutup();
    EXPECT_TRUE(window.IsClosed());
}

} // namespace
