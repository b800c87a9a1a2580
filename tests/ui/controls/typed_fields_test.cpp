#include "ui/controls/typed_fields.h"

#include <QTest>

#include <QCoreApplication>
#include <QKeyEvent>

#include "tests/ui/controls/support/field_test.h"
#include "ui/controls/multi_line_edit.h"
#include "ui/controls/period_fields.h"
#include "ui/controls/spinner.h"
#include "ui/controls/time_fields.h"

namespace {

class TypedField : public FieldTest {
protected:
    /// Each row is the keys for a new field and what it then shows.
    template <class T>
    void ExpectShown(
        std::initializer_list<std::pair<const char*, const char*>> rows,
        const std::function<void(T&)>& set_up = [](T&) {}) {
        for (const auto& [keys, shown] : rows) {
            T& field = Add<T>();
            set_up(field);
            field.SetFocus();
            Keys(keys);
            EXPECT_EQ(field.CurrentText().trimmed(), shown) << keys;
        }
    }
};

TEST_F(TypedField, CharacterSets) {
    ExpectShown<SLENPWP>({{"01.234.567x8901234", "01 234 567 8 901 234"}});
    ExpectShown<SLEPhone>({{"+62 a812.345-", "+62 812.345"}});
    ExpectShown<SLEOnlyAsterik>({{"*a. *", "*. *"}});
    ExpectShown<SLEHexadecimal>({{"1zb7\t", "1B"}, {"1\t", ""}});
}

TEST_F(TypedField, Percentages) {
    ExpectShown<SLEPercentage>({{"12.345", "12,35%"},
                                {"99++", "100,00%"},
                                {"95{PgDn}", "100,00%"},
                                {"15{PgUp}-", "4,00%"},
                                {"5{PgUp}-7", "7,00%"},
                                {"250\t", "100,00%"}});
}

TEST_F(TypedField, Times) {
    ExpectShown<SLETime24>({{"000007-", "23:59:07"},
                            {"235907+", "00:00:07"},
                            {"001507{PgUp}", "23:15:07"},
                            {"231507{PgDn}x", "00:15:07"},
                            {"{F12}", "10:30:00"},
                            {"277580\t", "23:59:59"},
                            {"5.5\t", "05:50:00"}});
    ExpectShown<SLETime1>({{"{F12}+", "10:31"}, {"9\t", "09:00"}});
    ExpectShown<SLETime24>({{"", "11:15:00"}}, [](auto& field) { field.Value("10:75:00"); });
    ExpectShown<SLETime1>({{"", "01:10"}}, [](auto& field) { field.Value("25:10"); });
}

TEST_F(TypedField, RunningClockFollowsTheTime) {
    auto& field = Add<SLETime24Running>();
    EXPECT_TRUE(field.ReadOnly() && !field.HasStyle(Control::kTabStop));
    clock.Advance(std::chrono::seconds(5));
    EXPECT_TRUE(QTest::qWaitFor([&field] { return field.CurrentText() == "10:30:05"; }));
}

TEST_F(TypedField, MonthsAndDays) {
    ExpectShown<SLEMonthYear>({{"202412+", "202501"},
                               {"202501-", "202412"},
                               {"202405{PgDn}", "202505"},
                               {"190006{PgUp}", "190001"},
                               {"999905{PgDn}+", "999912"},
                               {"202413\t", "000000"}});
    ExpectShown<SLEMonthYear>({{"122024+\t", "012025"}}, [](auto& field) { field.FormatMMYYYY = true; });
    ExpectShown<SLEDay>({{"29\t", "29"}, {"30\t", "0"}}, [](auto& field) { field.YearMonth = "202402"; });

    auto& month = Add<SLEMonthYear>();
    month.Value("202503");
    EXPECT_EQ(month.ToolTipText(), "March 2025");
    auto& named = Add<SLEBulanTahun>();
    named.ValueBulan(3);
    named.ValueTahun(25);
    EXPECT_EQ(named.CurrentText() + '=' + named.ValueEx(), "March 0025=002503");
}

TEST_F(TypedField, HexadecimalKeepsItsByteAcrossModes) {
    auto& field = Add<SLEHexadecimal>();
    field.SetFocus();
    Paste("ZZ");
    EXPECT_EQ(field.CurrentText(), "");
    field.Value("ZZ");
    EXPECT_FALSE(field.IsValidEntry());

    field.Value("1b");
    field.ASCII(true);
    EXPECT_EQ(field.Value(), Value(27));
    field.ASCII(false);
    EXPECT_EQ(field.HexaValue(), "1B");
    driver.TypeInto("Field", "\b\bff");
    EXPECT_EQ(field.ASCIIValue(), 255);

    field.ASCII(true);
    Keys("{Del}300\t");
    EXPECT_EQ(field.Value(), Value(256));
    field.ASCII(false);
    EXPECT_EQ(field.CurrentText(), "");
}

TEST_F(TypedField, DependentControlFollowsTextAndState) {
    auto& field = Add<SLEDependPhone>();
    SingleLineEdit& child = Add("Child");
    field.SLEChild(child);
    driver.TypeInto("Field", " a");
    EXPECT_FALSE(child.IsEnable());
    Keys("1");
    EXPECT_TRUE(child.IsEnable());
    field.Disable();
    EXPECT_FALSE(child.IsEnable());
    field.Enable();
    EXPECT_TRUE(child.IsEnable());
}

TEST_F(TypedField, LinkedFieldsFollow) {
    auto& source = Add<SLEDuplicator>("Source");
    source.oSLEDuplicate1 = &Add();
    source.oSLEDuplicate8 = &Enter("own");
    driver.TypeInto("Source", "abc\b");
    EXPECT_EQ(source.oSLEDuplicate1->Value(), Value("ab"));
    EXPECT_EQ(source.oSLEDuplicate8->Value(), Value("own"));

    SingleLineEdit& week_later = Add();
    Add<SLEWeek>("Week").SLEEx(week_later);
    driver.TypeInto("Week", "+\t");
    EXPECT_EQ(week_later.Value(), Value(Date(2024, 3, 23)));

    SingleLineEdit& count = Enter(0, "99");
    auto& spinner = Add<VerticalSpinner>();
    spinner.SLE(count);
    spinner.Value(4);
    spinner.stepUp();
    EXPECT_EQ(count.Value(), Value(5));
}

TEST_F(TypedField, MultiLineEditStoresCrLfAndKeepsItsLimit) {
    auto& edit = Add<MultiLineEdit>();
    edit.Value("\r\n\r\none\r\ntwo\r\n");
    EXPECT_EQ(edit.ValueTrim(), "one\r\ntwo");
    edit.Value("");
    edit.TextLimit(6);
    driver.TypeInto("Field", "ab€\ncde");
    EXPECT_EQ(edit.GetValue(), Value("ab\r\ncd"));
    QKeyEvent with_alt(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, "x");
    QCoreApplication::sendEvent(&edit, &with_alt);
    EXPECT_EQ(edit.GetValue(), Value("ab\r\ncd"));
    edit.Disable();
    EXPECT_EQ(edit.GetValue(), Value(""));
}

} // namespace
