#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "foundation/language.h"
#include "reports/rp3_setup.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

const QByteArray kHeading = ";Created by: VU-ROZID\r\n\r\n[TABLES]\r\n";

class DesignLaunch : public testing::Test {
protected:
    bool Launch(const QString& report) { return RP3Setup(nullptr, "RP3REP05.DIC", report, "/data"); }

    Sandbox sandbox_;
    ScriptedUser user_;
};

TEST_F(DesignLaunch, TheDictionaryListsTheTablesDepthFirstAndIsReplaced) {
    EXPECT_TRUE(Launch(sandbox_.Write("a.rp3", R"({"table": {"file": "../DB/A.QZ2", "links": [
        {"file": "B.QZ2", "links": [{"file": "C.QZ2", "alias": "OTHER"}]}, {"file": "D.QZ2"}]}})")));
    EXPECT_EQ(sandbox_.Read("DIC/RP3REP05.DIC"),
              kHeading + "RDD1=A,, /data/A.QZ2, DBFCDX\r\nRDD2=B,, /data/B.QZ2, DBFCDX\r\n"
                         "RDD3=OTHER,, /data/C.QZ2, DBFCDX\r\nRDD4=D,, /data/D.QZ2, DBFCDX\r\n\r\n\r\n");
    EXPECT_EQ(ReadDictionary("RP3REP05.DIC").at(2).path, "/data/C.QZ2");
    EXPECT_EQ(user_.TakeTexts(),
              QStringList{"Missing file : " + QDir::toNativeSeparators(sandbox_.Path("VQRP3DS2.VO")) + " !"});

    EXPECT_TRUE(Launch(sandbox_.Write("broken.rp3", "{")));
    EXPECT_EQ(sandbox_.Read("DIC/RP3REP05.DIC"), kHeading + "\r\n\r\n");
}

TEST_F(DesignLaunch, TheDesignerGetsOneUntouchedArgument) {
    const QString designer = sandbox_.Path(kDesignerFile);
    ASSERT_TRUE(QFile::copy(
        QStandardPaths::findExecutable("record_arguments", {QCoreApplication::applicationDirPath()}),
        designer));
    // Of what a shell or a command line would take apart, all that a file name may hold on either system.
    const QString report = sandbox_.Write("Form '$(x)' & %OS%; Kas.rp3", "{}");
    LanguageSet(kIndonesian);

    EXPECT_TRUE(Launch(report));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(designer + ".seen"); }));
    const QString seen = sandbox_.Read(kDesignerFile + ".seen");
    EXPECT_EQ(seen, "OPENLAYOUT1RP3REP05.DIC" + report + '|');
    EXPECT_TRUE(user_.boxes.empty());

    const auto command = DesignCommand::FromText(seen.chopped(1));
    ASSERT_TRUE(command);
    EXPECT_EQ(std::tie(command->language, command->dictionary, command->reportFile),
              std::make_tuple(kIndonesian, QString("RP3REP05.DIC"), report));
    EXPECT_FALSE(DesignCommand::FromText(report));
    const auto on_a_drive = DesignCommand::FromText("OPENLAYOUT2RP3REP05.DICC:\\Kas.rp3");
    ASSERT_TRUE(on_a_drive);
    EXPECT_EQ(std::tie(on_a_drive->dictionary, on_a_drive->reportFile),
              std::make_tuple(QString("RP3REP05.DIC"), QString("C:\\Kas.rp3")));
}

TEST_F(DesignLaunch, WithoutADictionaryNothingStarts) {
    const QString blocker = sandbox_.Write("DIC", "a file");
    EXPECT_FALSE(Launch("/a.rp3"));
    EXPECT_TRUE(user_.boxes.empty());

    QFile::remove(blocker);
    sandbox_.Write("DIC/RP3REP05.DIC/in the way", "");
    EXPECT_FALSE(Launch("/a.rp3"));
    EXPECT_EQ(user_.LastText(), "Failed creating file : RP3REP05.DIC");
}

} // namespace
