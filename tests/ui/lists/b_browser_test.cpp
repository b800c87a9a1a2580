#include "ui/lists/b_browser.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScrollBar>

#include "data/db_server.h"
#include "platform/system/seam.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/controls/date_fields.h"
#include "ui/controls/user_look.h"
#include "ui/framework/table_server.h"
#include "ui/lists/grid_column_configuration.h"
#include "ui/lists/list_tools.h"

namespace {

class RatesWindow : public DialogWindow {
public:
    RatesWindow() : DialogWindow(nullptr, {"WinRates", 320, 140}) {
        rates.Append({"USD", 15000, Date(2024, 3, 1)});
        rates.Append({"SGD", 9500.5_d});
        rates.GoTop();
        grid.Use(rates, {{.name = "CODE", .caption = "Code", .width = 60, .picture = "@!"},
                         {"BUY", "Buy", 120},
                         {"DAY", "Day", 100},
                         {"OPEN", "Open", 50}});
        grid.OpenColumn(grid.AddColumn(gui::AutoNumberColumn("NO", "No.", 40, ".")), 1);
        grid.SetContextMenu();
        grid.SetableColumnShow();
        grid.Editable = true;
    }

    QString Layout() const {
        QStringList columns;
        for (const gui::DataColumn* column : grid.OpenColumns()) {
            columns << column->name + ':' + QString::number(grid.ColumnWidth(*column));
        }
        return columns.join(' ');
    }

    BArrayServer rates{{{"CODE", Value::Type::Text, 3},
                        {"BUY", Value::Type::Number, 9, 2},
                        {"DAY", Value::Type::Date, 8},
                        {"OPEN", Value::Type::Logic, 1}}};
    BBrowser& grid = Add<BBrowser>({"Rates", {4, 4, 310, 100}});
    SingleLineEdit& after = Add<SingleLineEdit>({"After", {4, 110, 90, 12}});
};

class BBrowserTest : public OfficeTest {
protected:
    BBrowserTest() { driver.Open(window); }

    /// "NAME 100" to "NAME 399", the first of them current in the order of names.
    static void AddCustomers(const DBServer& customers) {
        for (int number = 100; number < 400; ++number) {
            VOAppend(customers);
            VOFieldsPut(customers, {{"ID", number}, {"NAMA", QString("NAME %1").arg(number)}});
        }
        VOUnlockDB(customers);
        VOSetOrder(customers, "NAMA");
        VOGoTop(customers);
    }
    void ClickCaption(int section) {
        QHeaderView& captions = *grid.horizontalHeader();
        driver.Click(*captions.viewport(), {captions.sectionViewportPosition(section) + 20, 5});
    }

    WindowDriver driver;
    RatesWindow window;
    BBrowser& grid = window.grid;
};

TEST_F(BBrowserTest, CellsFollowTheSeparatorsAndTheDateFormat) {
    EXPECT_EQ(grid.CellText(2, "BUY"), "9.500,50");
    EXPECT_EQ(grid.CellText(1, "DAY"), "01/03/2024");
    EXPECT_EQ(grid.CellText(2, "DAY"), "");
    EXPECT_EQ(grid.CellText(2, "NO"), "2.");
}

TEST_F(BBrowserTest, EveryKindOfCellIsKeyedWithoutTheMouse) {
    driver.Type("euro\n16250.75\n16032024\n \n\n9600");
    driver.Press(Qt::Key_Up);

    const gui::ServerRow first = window.rates.Row(1);
    EXPECT_EQ(first["CODE"], Value("EUR"));
    EXPECT_EQ(first["BUY"], Value(16250.75_d));
    EXPECT_EQ(first["DAY"], Value(Date(2024, 3, 16)));
    EXPECT_EQ(first["OPEN"], Value(true));
    EXPECT_EQ(window.rates.Row(2)["BUY"], Value(9600));
    EXPECT_EQ(grid.CurrentRow(), 1);

    grid.GoToCell(2, "OPEN");
    driver.Type("\n");
    EXPECT_EQ(driver.Focused(), "After");
}

TEST_F(BBrowserTest, ARefusedEntryStaysUntilEscapeWhichLeavesTheWindowOpen) {
    int refusals = 0;
    grid.AcceptEdit = [&](const gui::DataColumn&, const Value&) { return ++refusals == 0; };
    driver.Type("\n7\n");
    driver.Press(Qt::Key_Down);
    driver.Click("After");
    EXPECT_EQ(refusals, 3);
    ASSERT_TRUE(grid.Editor());
    EXPECT_EQ(grid.Editor()->Value(), Value(7));
    EXPECT_EQ(driver.Focused(), "BUY");

    driver.Press(Qt::Key_Escape);
    EXPECT_EQ(window.rates.Row(1)["BUY"], Value(15000));
    EXPECT_EQ(driver.Focused(), "Rates");
    EXPECT_FALSE(window.IsClosed());
    driver.Press(Qt::Key_Escape);
    EXPECT_TRUE(window.IsClosed());
}

TEST_F(BBrowserTest, LeavingTheGridStoresTheEntryButAMovedServerDropsIt) {
    driver.Type("\n7");
    driver.Click("After");
    EXPECT_EQ(window.rates.Row(1)["BUY"], Value(7));
    EXPECT_EQ(driver.Focused(), "After");

    driver.TypeInto("Rates", "8");
    window.rates.Skip();
    EXPECT_FALSE(grid.Editor());
    EXPECT_EQ(window.rates.Row(2)["BUY"], Value(9500.5_d));
}

TEST_F(BBrowserTest, ADayPickedFromTheCalendarIsStoredAndMovesOn) {
    grid.AutoEdit = BBrowser::EditMode::Sensitive;
    driver.Type("\n\n");
    auto& editor = dynamic_cast<SLEDateEntry&>(*grid.Editor());
    editor.TampilList();
    driver.Settle();
    editor.DateSelect(Date(2024, 5, 2));
    editor.ChoiceClosed(true);
    driver.Settle();
    EXPECT_EQ(window.rates.FieldGet("DAY"), Value(Date(2024, 5, 2)));
    EXPECT_EQ(grid.CurrentColumn()->name, "OPEN");
}

TEST_F(BBrowserTest, CaptionsSortOnlyWhereAllowed) {
    ClickCaption(1);
    EXPECT_EQ(grid.CellText(1, "CODE"), "USD");
    grid.SortOnCaptionClick = true;
    ClickCaption(0);
    EXPECT_EQ(grid.CellText(1, "CODE"), "SGD");
    ClickCaption(0);
    EXPECT_EQ(grid.CellText(1, "CODE"), "USD");
}

TEST_F(BBrowserTest, TheMenuOpensAnywhereOrOnTheRowsAlone) {
    const auto opens = [&](QWidget& part, QPoint at) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, part.mapToGlobal(at));
        QCoreApplication::sendEvent(&part, &click);
        const bool open = grid.ContextMenu()->isVisible();
        grid.ContextMenu()->hide();
        return open;
    };
    const auto on_captions_row_and_below = [&] {
        return std::array{opens(*grid.horizontalHeader()->viewport(), {5, 5}),
                          opens(*grid.viewport(), {5, 5}),
                          opens(*grid.viewport(), {5, grid.viewport()->height() - 2})};
    };
    EXPECT_EQ(on_captions_row_and_below(), (std::array{true, true, true}));
    grid.ContextMenuArea = BBrowser::MenuArea::Rows;
    EXPECT_EQ(on_captions_row_and_below(), (std::array{false, true, false}));
    grid.EnableContextMenu(false);
    grid.ContextMenuArea = BBrowser::MenuArea::Anywhere;
    EXPECT_EQ(on_captions_row_and_below(), (std::array{false, false, false}));
}

TEST_F(BBrowserTest, TheUsersLookAndLayoutSurviveARestart) {
    struct : LookDialogs {
        std::optional<QFont> AskFont(QWidget*, const QFont&) override { return gui::Bold("Tahoma", 20); }
        std::optional<QColor> AskColor(QWidget*, const QColor&) override { return QColor(1, 2, 3); }
    } dialogs;
    const Seam<LookDialogs> seam(dialogs);
    driver.ChooseFromMenu("Rates", kLVFont);
    driver.ChooseFromMenu("Rates", kLVBackground);
    grid.horizontalHeader()->resizeSection(1, 77);
    grid.horizontalHeader()->moveSection(1, 3);
    window.RequestClose();

    const RatesWindow again;
    EXPECT_EQ(again.Layout(), "NO:40 BUY:77 DAY:100 CODE:60 OPEN:50");
    EXPECT_EQ(again.grid.Background(), QColor(1, 2, 3));
    EXPECT_EQ(again.grid.font().pointSize(), 20);
    EXPECT_GT(again.grid.rowHeight(0), again.grid.fontMetrics().height());
}

TEST_F(BBrowserTest, TheConfigurationHidesWidensMovesAndResets) {
    const QString declared = window.Layout();
    driver.WhenOpens<GridColumnConfiguration>([&](GridColumnConfiguration& dialog) {
        EXPECT_EQ(driver.LayoutFaults(dialog), QStringList());
        driver.Type(" \n\n\n85");
        driver.Click("ButtonDown");
        driver.Click("ButtonSimpan");
    });
    driver.ChooseFromMenu("Rates", kLVColumnConfiguration);
    EXPECT_EQ(window.Layout(), "NO:0 BUY:120 CODE:85 DAY:100 OPEN:50");
    EXPECT_EQ(RatesWindow().Layout(), window.Layout());

    driver.WhenOpens([&](Window&) { driver.Click("ButtonReset"); });
    driver.ChooseFromMenu("Rates", kLVColumnConfiguration);
    EXPECT_EQ(window.Layout(), declared);
    EXPECT_EQ(RatesWindow().Layout(), declared);
}

TEST_F(BBrowserTest, ATableIsReadAsFarAsItIsShownAndEditedUnderItsLock) {
    DBServer customers(PathOf(kPelang));
    AddCustomers(customers);
    TableServer server(customers);
    grid.Use(server, {{"NAMA", "Name", 200}});
    EXPECT_LT(grid.LastRecNo(), 300);

    driver.Press(Qt::Key_End);
    EXPECT_EQ(customers.Text("NAMA"), "NAME 399");
    EXPECT_EQ(grid.MyGetRowNo(), grid.LastRecNo());
    grid.verticalScrollBar()->setValue(0);
    EXPECT_EQ(grid.MyGetRowNo(), std::nullopt);

    grid.SortOnCaptionClick = true;
    ClickCaption(0);
    ClickCaption(0);
    server.Refresh();
    EXPECT_EQ(grid.CellText(grid.CurrentRow(), "NAMA"), "NAME 399");
    EXPECT_EQ(grid.CellText(grid.CurrentRow() + 1, "NAMA"), "NAME 398");

    server.Scope("NAME 25");
    EXPECT_EQ(grid.LastRecNo(), 10);
    DBServer other(PathOf(kPelang));
    VOGoto(other, customers->Record());
    ASSERT_TRUE(other.CheckRLock());
    driver.Type("Ann\n");
    EXPECT_EQ(user.TakeTexts().size(), 1);
    other.UnlockRec();
    driver.Type("\n");
    VOSkip(other, 0);
    EXPECT_EQ(other.Text("NAMA"), "Ann");
    EXPECT_EQ(other.Day("TGL_UBAH"), Date(2024, 3, 15));
    EXPECT_TRUE(customers->LockedRecords().empty());

    server.Scope("Z");
    EXPECT_EQ(grid.LastRecNo(), 0);
    driver.Type("\n");
    EXPECT_EQ(driver.Focused(), "After");
}

// Another computer stopped in a write of the table keeps a grid's rows out, as it reads them again or reads
// on as it scrolls: No is asked once each time, and the rows stay as they were, never fewer or none.
TEST_F(BBrowserTest, AGridKeptOutByAnotherComputerKeepsItsRowsOnNo) {
    DBServer customers(PathOf(kPelang));
    AddCustomers(customers);
    TableServer server(customers);
    grid.Use(server, {{"NAMA", "Name", 200}});
    const int rows = grid.LastRecNo();
    ASSERT_LT(rows, 300);
    const QString first = grid.CellText(1, "NAMA");
    const std::function<void()> reads[] = {[&] { server.Refresh(); }, [&] { server.Reach(rows + 1); },
                                           [&] { server.Scope("NAME 3"); }};
    for (const auto& read : reads) {
        EXPECT_THAT(RefusedWhileKeptOut(kPelang, read),
                    testing::ElementsAre(Holds("If not, the list stays as it was, not read again.")));
        EXPECT_EQ(grid.LastRecNo(), rows);
        EXPECT_EQ(grid.CellText(1, "NAMA"), first);
        EXPECT_TRUE(server.NotRead());
    }
    driver.Press(Qt::Key_End);
    EXPECT_EQ(customers.Text("NAMA"), "NAME 399");
    EXPECT_FALSE(server.NotRead());
}

TEST_F(BBrowserTest, AnArrayServerGivesThePicturesOfItsNumbers) {
    EXPECT_EQ(window.rates.FieldPicture("buy"), "999,999.99");
    EXPECT_EQ(window.rates.FieldPicture(1), "");
    EXPECT_THROW(window.rates.FieldPicture("SELL"), ProgramEnded);
    EXPECT_TRUE(user.LastText().startsWith("[FieldPicture] Missing Field: \"SELL"));
}

} // namespace
