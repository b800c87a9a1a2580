#include "ui/controls/date_fields.h"

#include <QTableView>

#include "tests/ui/controls/support/field_test.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/month_calendar.h"

namespace {

class DateField : public FieldTest {
protected:
    MonthCalendar& OpenCalendar(SLEDateEntry& field) {
        field.SetFocus();
        driver.Press(Qt::Key_Return, Qt::ControlModifier);
        return driver.Find<MonthCalendar>("Tanggal");
    }
};

TEST_F(DateField, KeysTypeAndStepTheDate) {
    const struct {
        const char *start, *keys, *shown;
    } cases[] = {
        {"", "05082025", "05/08/2025"},
        {"01/01/2020", "5/8/25\t", "05/08/2025"},
        {"01/01/2020", "31022025\t", "  /  /    "},
        {"01/01/2020", "{Home}17", "17/01/2020"},
        {"", "31122024+", "01/01/2025"},
        {"", "{F12}-", "14/03/2024"},
        {"", "+", "01/01/1900"},
        {"", "{PgDn}-", "01/01/1900"},
        {"15/01/1900", "{PgUp}", "01/01/1900"},
        {"31/01/2024", "{PgDn}", "29/02/2024"},
        {"31/01/2024", "{PgDn}{PgDn}", "31/03/2024"},
        {"30/04/2024", "{PgUp}", "31/03/2024"},
        {"30/01/2023", "{PgDn}", "28/02/2023"},
        {"15/12/2024", "{PgDn}", "15/01/2025"},
        {"31/12/9999", "+{PgDn}", "31/12/9999"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.keys);
        SingleLineEdit& field = Enter(Date::FromText(QString(test.start)));
        Keys(test.keys);
        EXPECT_EQ(field.CurrentText(), test.shown);
        EXPECT_EQ(field.Value(), Value(Date::FromText(field.CurrentText())));
    }
}

TEST_F(DateField, CalendarChoosesADayAndEscapeKeepsTheOldOne) {
    auto& field = Add<SLETanggal>();
    OpenCalendar(field);
    Keys("{PgDn}");
    driver.Press(Qt::Key_Escape);
    EXPECT_EQ(field.Value(), Value(Date(2024, 3, 15)));
    EXPECT_FALSE(field.IsChoiceOpen() || window.IsClosed());

    OpenCalendar(field);
    Keys("{Right}\n");
    EXPECT_FALSE(field.IsChoiceOpen());
    EXPECT_EQ(driver.Focused(), "Field");
    EXPECT_EQ(field.selectedText(), "16/03/2024");
}

TEST_F(DateField, AClickOnADayChoosesIt) {
    auto& field = Add<SLETanggal>();
    QTableView& days = *OpenCalendar(field).findChild<QTableView*>();
    const QModelIndex week_later = days.currentIndex().siblingAtRow(days.currentIndex().row() + 1);
    driver.Click(*days.viewport(), days.visualRect(week_later).center());
    EXPECT_FALSE(field.IsChoiceOpen());
    EXPECT_EQ(field.selectedText(), "22/03/2024");
}

TEST_F(DateField, EmptyDateOpensTheCalendarAtTheEndOfItsRange) {
    auto& field = Add<SLEDateEntry>();
    field.OutRange = {Date()};
    field.SLERange(Range(Date(), Date(2020, 5, 6)));
    const MonthCalendar& calendar = OpenCalendar(field);
    EXPECT_EQ(calendar.Value(), Value(Date(2020, 5, 6)));
    EXPECT_EQ(calendar.minimumDate(), QDate(1900, 1, 1));
    field.Hide();
    EXPECT_FALSE(field.IsChoiceOpen());
    EXPECT_EQ(field.Choice(), nullptr);
}

TEST_F(DateField, ButtonOpensNothingWhileReadOnlyAndTellsAGridTheOutcome) {
    struct Grid : QWidget, CellEditorOwner {
        using QWidget::QWidget;
        void CellChoiceClosed(bool accepted) override { outcomes.push_back(accepted); }
        std::vector<bool> outcomes;
    } grid(&window);
    SLEDateEntry editor(&grid);
    editor.resize(90, 20);
    grid.resize(90, 20);
    grid.show();
    editor.ReadOnly(true);
    driver.Click(editor, editor.GetButtonArea().center());
    EXPECT_FALSE(editor.IsChoiceOpen());

    editor.ReadOnly(false);
    driver.Click(editor, editor.GetButtonArea().center());
    EXPECT_TRUE(editor.HasWindowOpen());
    Keys("\n");
    EXPECT_EQ(editor.Value(), Value(Date(2024, 3, 15)));
    EXPECT_EQ(grid.outcomes, std::vector{true});
}

TEST_F(DateField, LinkedTextsAndTheSecondDateFollowOnLeaving) {
    auto& from = Add<SLETanggalSearch>("From");
    auto &to = Add("To"), &info = Add("Info");
    auto &day = Add<FixedText>("Day"), &words = Add<FixedText>("Words");
    from.SLETanggal2(to);
    from.SLEInfoEx(info);
    from.FTInfoHari(day);
    from.FTInfoEx(words);
    driver.TypeInto("From", "+");
    EXPECT_EQ(info.Value(), Value("Friday, 15 March 2024"));
    Leave();
    EXPECT_EQ(day.Caption() + ' ' + words.Caption(), "SATURDAY 16 MARCH 2024");
    EXPECT_EQ(to.Value(), Value(Date(2024, 3, 15)));

    to.Value(Date());
    driver.TypeInto("From", "\t");
    EXPECT_EQ(to.Value(), from.Value());
    from.Value(Date());
    EXPECT_EQ(info.CurrentText() + day.Caption() + words.Caption(), "");
}

TEST_F(DateField, MonthCalendarTellsItsListenersAndCanHideOnLeaving) {
    struct Counter : ControlListener {
        void ReSelChange(Control&) override { ++changes; }
        int changes = 0;
    } counter;
    auto& calendar = Add<MonthCalendar>();
    calendar.ReSelChangeAdd(counter);
    calendar.HideLostFocus = true;
    calendar.SetFocus();
    driver.Press(Qt::Key_Down);
    EXPECT_EQ(calendar.Value(), Value(Date(2024, 3, 22)));
    EXPECT_EQ(counter.changes, 1);
    Leave();
    EXPECT_FALSE(calendar.IsVisible());
}

} // namespace
