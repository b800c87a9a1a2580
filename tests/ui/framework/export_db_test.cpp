#include "ui/framework/export_db.h"

#include <QProgressBar>
#include <QTimer>

#include "data/table_structure.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/framework/dialog_window.h"

namespace {

class Export : public OfficeTest {
protected:
    Export() {
        VOCreate(nullptr, "NOTES.TAB",
                 {{"NAME", table::FieldType::Character, 5}, {"NOTE", table::FieldType::Memo, 10}});
        VOOpen("NOTES.TAB", kNotes, {}, sandbox.Path(), false);
        for (const char* name : {"b", "c", "a"}) {
            VOAppend(kNotes);
            VOFieldsPut(kNotes, {{"NAME", name}, {"NOTE", QString(name).repeated(2)}});
        }
        EXPECT_OK(kNotes->CreateTags(std::vector<table::Tag>{{"NAME", "NAME"}}));
        for (const char* old : {"out/NOTES.DBF", "out/NOTES.FPT", "out/NOTES.CDX"})
            sandbox.Write(old, "old");
    }

    QStringList Exported(const QString& field) {
        const Area copy = "COPY";
        VOOpen("NOTES.DBF", copy, {}, sandbox.Path("out"));
        QStringList values;
        ForEachRecord(copy, [&] { values << copy.Text(field); });
        VOCloseArea(copy);
        return values;
    }

    const Area kNotes = "NOTES";
    WindowDriver driver;
    DialogWindow window{nullptr, {"Window", 100, 100}};
};

TEST_F(Export, ReplacesTheOldTargetWithItsMemoAndIndex) {
    ExportDB(window, kNotes, "NAME", sandbox.Path("out"), {}, {{"EXTRA", table::FieldType::Character, 10}});
    EXPECT_EQ(sandbox.Names("out"), QStringList({"NOTES.DBF", "NOTES.FPT"}));
    EXPECT_EQ(Exported("NOTE"), QStringList({"aa", "bb", "cc"}));
    EXPECT_EQ(Exported("EXTRA"), QStringList(3, ""));
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

TEST_F(Export, ShowsItsProgressOnTheWindowWhichCanStopIt) {
    QProgressBar bar;
    auto& info = window.Add<ControlOf<QLabel>>({"Info", {0, 0, 100, 20}});
    QObject::connect(&bar, &QProgressBar::valueChanged,
                     [&](int percent) { window.lContinueProcess = percent < 66; });
    ExportDB(window, kNotes, 0, sandbox.Path("out"), {&bar, &info, "Notes:"});
    EXPECT_EQ(info.Caption(), "Notes: Process No. 2 / 3");
    EXPECT_EQ(Exported("NAME"), QStringList({"b", "c"}));
}

TEST_F(Export, IsNotLedAstrayByWhatTheUserDoesMeanwhile) {
    QProgressBar bar;
    QTimer::singleShot(0, &bar, [&] {
        ExportDB(window, kNotes, 0, sandbox.Path("out"));
        VOSetOrder(kNotes, 0);
        VOGoBottom(kNotes);
    });
    ExportDB(window, kNotes, "NAME", sandbox.Path("out"), {&bar});
    EXPECT_EQ(user.TakeTexts(), QStringList{"Another export is still running !"});
    EXPECT_EQ(Exported("NAME"), QStringList({"a", "b", "c"}));
}

TEST_F(Export, KeepsTheOldTargetAndNoWorkFileWhenItsSourceIsClosedMeanwhile) {
    QProgressBar bar;
    QTimer::singleShot(0, &bar, [&] { VOCloseArea(kNotes); });
    ExportDB(window, kNotes, "NAME", sandbox.Path("out"), {&bar});
    EXPECT_TRUE(user.LastText().startsWith("Export failed"));
    EXPECT_EQ(sandbox.Read("out/NOTES.DBF"), "old");
    EXPECT_EQ(sandbox.Names("out"), QStringList({"NOTES.CDX", "NOTES.DBF", "NOTES.FPT"}));
}

// Another computer's latch keeps out the count of a shared table, in its own order and in a tag's: No asks
// nothing more, and the export is dropped with no file of it left and the old target as it was.
TEST_F(Export, RefusedAtAnotherComputersLatchLeavesNothingOnNo) {
    sandbox.Write("out/M_MAUANG.DBF", "old");
    const QStringList before = sandbox.Names("out");
    for (const std::variant<QString, int>& order : {std::variant<QString, int>(0), {"KODE"}}) {
        SCOPED_TRACE(order.index());
        EXPECT_THAT(
            RefusedWhileKeptOut(kMaUang, [&] { ExportDB(window, kMaUang, order, sandbox.Path("out")); }),
            testing::ElementsAre(Holds("Try again? If not, this step is not done.")));
        EXPECT_EQ(sandbox.Names("out"), before);
        EXPECT_EQ(sandbox.Read("out/M_MAUANG.DBF"), "old");
    }
}

TEST_F(Export, LeavesTheFilesOfADataTableAlone) {
    const QStringList before = sandbox.Names("QZ2DB");
    ExportDB(window, kMaUang, 1, sandbox.Path("QZ2DB"));
    EXPECT_EQ(sandbox.Names("QZ2DB"), before);
    EXPECT_TRUE(user.LastText().startsWith("Cannot export into a data folder"));

    const QStringList beside_source = sandbox.Names("");
    ExportDB(window, kNotes, 1, sandbox.Path());
    EXPECT_EQ(sandbox.Names(""), beside_source);
}

} // namespace
