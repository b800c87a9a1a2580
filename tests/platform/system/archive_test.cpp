#include "platform/system/archive.h"

#include <gmock/gmock.h>
#include <QRandomGenerator>

#include "platform/system/deflater.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/system/support/run_program.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

using namespace sys;

QByteArray Digits(int count) {
    QRandomGenerator random(1);
    QByteArray digits(count, '0');
    for (char& digit : digits)
        digit += char(random.bounded(10));
    return digits;
}

struct Archive : testing::Test {
    Archive() { box.Write("out/kept", "kept"); }

    /// Has Python write an archive whose members hold their own names.
    void ForeignArchive(const QStringList& names) {
        const QString script = "import sys, zipfile\n"
                               "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                               "    for name in sys.argv[2:]: z.writestr(name, name)";
        OutputOf("/usr/bin/python3", QStringList{"-c", script, zip} + names);
    }

    static Status CheckAll(const QString& path) { return CheckArchive(path, ListArchive(path).ValueOr({})); }

    Status ExtractAll(const ArchiveOptions& options = {}) {
        const auto names = ListArchive(zip);
        VU_TRY(names);
        return ExtractArchive(zip, *names, box.Path("out"), options);
    }

    Sandbox box;
    QByteArray large = Digits(600'000);
    QStringList files = {box.Write("in/Small", Digits(30'000)), box.Write("in/Empty", ""),
                         box.Write("in/Large", large)};
    QString zip = box.Write("back/day.zip", "old");
};

TEST_F(Archive, UnzipReadsWhatWeWriteAndSoDoWe) {
    QStringList events;
    qint64 bytes = 0;
    const ArchiveOptions options{[&](const ArchiveReport& report) {
        if (report.kind == ArchiveReport::Bytes)
            bytes += report.number;
        else if (report.kind != ArchiveReport::FileDone)
            events << report.name + QString::number(report.number);
        return false;
    }};
    const QStringList expected = {"3", "630000", "Small30000", "Empty0", "Large600000"};

    ASSERT_OK(WriteArchive(zip, files, options));
    EXPECT_EQ(std::exchange(events, {}), expected);
    EXPECT_EQ(std::exchange(bytes, 0), 630'000);
    OutputOf("unzip", {"-t", zip});
    EXPECT_TRUE(OutputOf("unzip", {"-p", zip, "Large"}) == large);
    EXPECT_LT(box.Read("back/day.zip").size(), large.size() * 2 / 3);

    ASSERT_OK(ExtractAll(options));
    EXPECT_EQ(events, expected);
    EXPECT_EQ(bytes, 630'000);
    EXPECT_EQ(box.Names("out"), (QStringList{"Empty", "Large", "Small", "kept"}));
    EXPECT_TRUE(box.Read("out/Large") == large);
}

TEST_F(Archive, PiecesDeflatedSideBySideJoinUpEvenWhenTheyGrow) {
    std::vector<quint32> words(Deflater::kBatch / sizeof(quint32));
    QRandomGenerator(1).fillRange(words.data(), std::ssize(words));
    const QByteArray noise(reinterpret_cast<const char*>(words.data()), Deflater::kBatch);
    for (const QByteArray& content : {noise, QByteArray(large + noise + large)}) {
        ASSERT_OK(WriteArchive(zip, {box.Write("in/Huge", content)}));
        EXPECT_TRUE(OutputOf("unzip", {"-p", zip}) == content);
        EXPECT_OK(CheckAll(zip));
    }
}

TEST_F(Archive, TheOldArchiveStaysWhereverTheWorkIsCancelled) {
    for (int n = 1;; ++n) {
        int left = n;
        const Status written = WriteArchive(zip, files, {[&](const ArchiveReport&) { return --left == 0; }});
        ASSERT_EQ(bool(written), left > 0) << n;
        EXPECT_EQ(box.Names("back"), QStringList{"day.zip"});
        if (written)
            break;
        EXPECT_EQ(box.Read("back/day.zip"), "old");
    }
}

TEST_F(Archive, AFailureOfAnyWriteIsReportedAndLeavesAWholeArchive) {
    for (int n = 1;; ++n) {
        FaultyDisk disk;
        disk.FailAt(n, FaultyDisk::Torn);
        const Status written = WriteArchive(zip, files.first(2));
        disk.CutPower();
        ASSERT_NE(bool(written), disk.HasStruck()) << n;
        EXPECT_TRUE(CheckAll(zip) || (!written && box.Read("back/day.zip") == "old")) << n;
        if (written)
            break;
        EXPECT_EQ(written.Error().kind, Failure::Io);
    }
}

TEST_F(Archive, NothingComesOutOfADamagedArchive) {
    ASSERT_OK(WriteArchive(zip, files));
    const QByteArray good = box.Read("back/day.zip");
    QByteArray garbled = good;
    garbled[good.size() - 1000] ^= 1; // in the last member
    const QByteArray no_members = QByteArray("PK\5\6") + QByteArray(18, '\0');
    for (const QByteArray& content :
         {good.chopped(10), good.first(good.size() / 2), garbled, no_members, {}}) {
        box.Write("back/day.zip", content);
        EXPECT_EQ(FailureKind(CheckAll(zip)), Failure::Damaged) << content.size();
        EXPECT_EQ(FailureKind(ExtractAll()), Failure::Damaged) << content.size();
        EXPECT_EQ(box.Names("out"), QStringList{"kept"});
    }
}

TEST_F(Archive, MembersCannotLeaveTheFolderOrOverwriteEachOther) {
    ForeignArchive({"folder/", "../up", "/tmp/absolute", "..\\back", QString(300, u'x') + "/long"});
    ASSERT_OK(ExtractAll());
    EXPECT_EQ(box.Names("out"), (QStringList{"absolute", "back", "kept", "long", "up"}));
    EXPECT_EQ(box.Read("out/up"), "../up");

    for (const QStringList& names : {QStringList{"a/same", "b/SAME"}, QStringList{"a/.."}}) {
        ForeignArchive(names);
        EXPECT_EQ(FailureKind(ExtractAll()), Failure::Damaged);
    }
}

TEST_F(Archive, OnlyPlainFilesComeOutAndNoneBeyondTheSizeItDeclares) {
    // A link, and a member of a million bytes that claims ten.
    OutputOf("/usr/bin/python3", {"-c", R"(
import struct, sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    link = zipfile.ZipInfo("link")
    link.external_attr = 0o120777 << 16
    z.writestr(link, "/etc/passwd")
    z.writestr("file", "plain")
    z.writestr("big", b"x" * 1_000_000)
data = bytearray(open(sys.argv[1], "rb").read())
for signature, at in ((b"PK", 22), (b"PK", 24)):
    start = data.rfind(signature)
    data[start + at:start + at + 4] = struct.pack("<I", 10)
open(sys.argv[1], "wb").write(data))",
                                  zip});
    const auto members = Must(DescribeArchive(zip, 4));
    ASSERT_EQ(members.size(), 3);
    EXPECT_THAT(members[0], testing::FieldsAre("link", 11, false, "", false));
    EXPECT_THAT(members[1], testing::FieldsAre("file", 5, true, "plai", false));
    EXPECT_THAT(members[2], testing::FieldsAre("big", 10, true, "xxxx", false));
    for (const char* member : {"link", "big"}) {
        EXPECT_EQ(FailureKind(ExtractArchive(zip, {member, "file"}, box.Path("out"))), Failure::Damaged);
        EXPECT_EQ(box.Names("out"), QStringList{"kept"});
    }
    ASSERT_OK(ExtractArchive(zip, {"file"}, box.Path("out")));
    EXPECT_EQ(box.Read("out/file"), "plain");
}

TEST_F(Archive, AShortLeadInIsPassedOver) {
    ForeignArchive({"a/one", "two"});
    const QByteArray plain = box.Read("back/day.zip");
    EXPECT_EQ(Must(ListArchive(box.Write("short", QByteArray(1000, 'x') + plain))),
              (QStringList{"a/one", "two"}));
    EXPECT_OK(CheckAll(box.Path("short")));
    EXPECT_FALSE(ListArchive(box.Write("long", QByteArray(70'000, 'x') + plain)));
}

TEST_F(Archive, APasswordIsNeededToGetTheFilesBack) {
    ASSERT_OK(WriteArchive(zip, files.first(1), {.password = "secret"}));
    EXPECT_TRUE(Must(DescribeArchive(zip)).at(0).isEncrypted);
    EXPECT_FALSE(ExtractAll());
    EXPECT_FALSE(ExtractAll({.password = "wrong"}));
    ASSERT_OK(ExtractAll({.password = "secret"}));
    EXPECT_TRUE(box.Read("out/Small") == box.Read("in/Small"));
}

} // namespace
