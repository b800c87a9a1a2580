#include <QScopedValueRollback>

#include "tests/ui/controls/support/field_test.h"
#include "ui/controls/sle_character.h"

namespace {

using EntryField = FieldTest;

TEST_F(EntryField, HiddenOrDisabledItReadsAsEmpty) {
    for (const Value& value : {Value(250), Value(Date(2024, 1, 2)), Value("text")}) {
        SingleLineEdit& field = Enter(value);
        const Value empty = Value::Blank(value.Kind());
        EXPECT_EQ(field.GetValue(), value);
        field.Disable();
        EXPECT_EQ(field.GetValue(), empty);
        EXPECT_EQ(field.GetText() + field.CurrentTextEx(), "");
        EXPECT_EQ(field.GetValue(false), value);
        field.Hide();
        EXPECT_EQ(field.GetValue(false), empty);
    }
}

TEST_F(EntryField, F2IsTheValueOfTheFirstVisitAndF4TheLastThatWasNotEmpty) {
    SingleLineEdit& field = Enter("first");
    Keys("second");
    Leave();
    field.Value("");
    field.SetFocus();
    Keys("{F4}");
    EXPECT_EQ(field.selectedText(), "second");
    Keys("{F2}");
    EXPECT_EQ(field.Value(), Value("first"));
}

TEST_F(EntryField, F1ListsTheKeysOfTheFirstValuesType) {
    QStringList rows;
    const QScopedValueRollback restore(FieldWindows::showKeyList);
    FieldWindows::showKeyList = [&rows](QWidget*, const KeyList& keys) {
        for (const KeyDescription& row : keys) {
            rows << row.key + '=' + row.description;
        }
    };
    SingleLineEdit& field = Enter(Date());
    field.DefineNewKey("f2", "Undo");
    field.ReadOnly(true);
    Keys("{F1}");
    EXPECT_EQ(rows, QStringList({"F1=Show Single Line Edit Set Key list", "f2=Undo", "F4=Repeat Last Value",
                                 "F12=Set Value to Today"}));
}

TEST_F(EntryField, ListenersSeeTheCurrentValueAndWhoSetIt) {
    struct Log : ControlListener {
        void ReEditChange(Control& field) override {
            lines << field.Value().ToText() + (dynamic_cast<SingleLineEdit&>(field).SystemEntry ? "!" : "");
        }
        void ReKillFocus(Control&) override { lines << "left"; }
        QStringList lines;
    } log;
    SingleLineEdit& field = Enter(0, "999");
    field.ReEditChangeAdd(log);
    field.ReKillFocusAdd(log);
    Keys("12");
    field.ValueSystemEntry(5);
    Leave();
    EXPECT_EQ(log.lines, QStringList({"1", "12", "5!", "left"}));
    field.Destroy();
}

TEST_F(EntryField, MasksAreTypedOver) {
    const struct {
        const char *keys, *shown;
    } cases[] = {{"123x45", "12-345"}, {"1234567", "12-345"},      {"1-2", "1 -2  "},
                 {"12-3", "12-3  "},   {"123\b\b", "1 -   "},      {"x", "99-999"},
                 {"{Del}", "  -   "},  {"{Home}1{Del}", "1 -999"}, {"{End}{Left}0", "99-990"}};
    for (const auto& test : cases) {
        SingleLineEdit& field = Enter("99-999", "99-999");
        Keys(test.keys);
        EXPECT_EQ(field.CurrentText(), test.shown) << test.keys;
        EXPECT_EQ(field.EmptyValuePicture(), field.CurrentText() == "  -   ");
        EXPECT_EQ(field.EmptyValuePicture(true), field.CurrentText().contains(' '));
    }
}

TEST_F(EntryField, TextTakesOnlyWhatIsAllowedAndWhatTheTablesHold) {
    SingleLineEdit& field = Enter("");
    field.TextLimit(5);
    Paste(" é€\n1234");
    EXPECT_EQ(field.Value(), Value("é123"));

    field.AllowedChr("AB");
    Keys("aBC");
    field.UpperCase(true);
    Keys("{End}acbb\b");
    EXPECT_EQ(field.Value(), Value("ABAB"));

    field.Password(true);
    field.SelectFull();
    driver.Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_NE(driver.User().clipboard, "ABAB");
}

TEST_F(EntryField, TextRulesApplyOnLeaving) {
    SingleLineEdit& code = Enter("", "99999");
    code.NotAllowedSpace = true;
    for (const auto& [typed, held] : {std::pair{"47\t", ""}, {"47815\t", "47815"}}) {
        code.SetFocus();
        Keys(typed);
        EXPECT_EQ(code.Value(), Value(held));
    }
    SingleLineEdit& name = Enter("");
    name.MakeNiceUpper = true;
    name.DefaultChr("none");
    for (const auto& [typed, held] : {std::pair{"\b\t", "None"}, {"budi SANTOSO\t", "Budi Santoso"}}) {
        name.SetFocus();
        Keys(typed);
        EXPECT_EQ(name.Value(), Value(held));
    }
}

TEST_F(EntryField, CompletesWhatIsTypedButNotWhatIsDeletedOrAssigned) {
    SingleLineEdit& field = Enter("");
    field.AutoWords = {"Bandung", "Bali"};
    Keys("ba");
    EXPECT_EQ(field.Value(), Value("Bandung"));
    EXPECT_EQ(field.selectedText(), "ndung");
    Keys("l");
    EXPECT_EQ(field.Value(), Value("Bali"));
    Keys("\b");
    EXPECT_EQ(field.Value(), Value("Bal"));
    field.Value("Band");
    EXPECT_EQ(field.Value(), Value("Band"));
}

TEST_F(EntryField, CtrlF8AppendsSpecialCharacters) {
    SingleLineEdit& field = Enter("10");
    driver.WhenOpens<SLECharacter>([this](SLECharacter& characters) {
        EXPECT_EQ(driver.LayoutFaults(characters), QStringList());
        for (const char* button : {"Button07", "Button03", "ButtonTutup"}) {
            driver.Click(button);
        }
    });
    driver.Press(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(field.selectedText(), "10²½");
}

TEST_F(EntryField, OnlyTheFirstClickSelectsAText) {
    SingleLineEdit& field = Enter("text  ");
    driver.Click("Field");
    EXPECT_EQ(field.selectedText(), "text");
    driver.Click(field, {4, 4});
    EXPECT_EQ(field.selectedText(), "");
}

TEST_F(EntryField, TabPassesOverFieldsThatOptOut) {
    Add("Passing").DisableTabStop = true;
    SingleLineEdit& locked = Add("Locked");
    Add("Last").HideLostFocus = true;
    locked.ReadOnlyTS(true);
    locked.ReadOnlyTS(true);
    Leave();
    Keys("\t");
    EXPECT_EQ(driver.Focused(), "Last");
    driver.Press(Qt::Key_Up);
    EXPECT_EQ(driver.Focused(), "Elsewhere");
    EXPECT_FALSE(driver.Find("Last").IsVisible());
    locked.ReadOnlyTS(false);
    Keys("\t");
    EXPECT_EQ(driver.Focused(), "Locked");
}

TEST_F(EntryField, BackgroundFollowsTheFocusUnlessReadOnly) {
    SingleLineEdit& field = Add();
    field.BkGotFocus = QBrush(Qt::yellow);
    field.BkLostFocus = QBrush(Qt::cyan);
    field.SetFocus();
    EXPECT_EQ(field.Background(), QColor(Qt::yellow));
    Leave();
    field.ReadOnly(true);
    field.SetFocus();
    EXPECT_EQ(field.Background(), QColor(Qt::cyan));
}

TEST_F(EntryField, ReadOnlyVariants) {
    SingleLineEdit& field = Add();
    field.BeReadOnly(true, {.text = 4}, {}, false);
    EXPECT_TRUE(field.ReadOnly() && field.HasStyle(Control::kTabStop));
    EXPECT_EQ(field.TextColor(), QColor(Qt::red));
    field.Disable();
    field.BeReadOnly(false);
    EXPECT_TRUE(field.ReadOnly());
    field.ForceReadOnly(true);
    field.ClrEnable();
    EXPECT_TRUE(field.ReadOnly() && field.IsEnable());
}

TEST_F(EntryField, RemembersItsTextForTheNextWindow) {
    for (const char* expected : {"unset", "typed"}) {
        DialogWindow dialog(nullptr, {"WinRemember", 100, 30});
        auto& field = dialog.Add<SingleLineEdit>({"Name", {4, 4, 90, 12}});
        field.Value("unset");
        field.RegSavedValue(true);
        EXPECT_EQ(field.Value(), Value(expected));
        field.Value("typed");
    }
}

TEST_F(EntryField, FlatDrawsAFrameAndBottomLineOnlyItsLastRow) {
    SingleLineEdit& field = Add();
    const auto black_top_and_bottom = [&field] {
        const QImage image = field.grab().toImage();
        return std::pair(image.pixelColor(9, 0) == Qt::black,
                         image.pixelColor(9, image.height() - 1) == Qt::black);
    };
    field.Flat = true;
    EXPECT_EQ(black_top_and_bottom(), std::pair(true, true));
    field.BottomLine = true;
    EXPECT_EQ(black_top_and_bottom(), std::pair(false, true));
    field.Disable();
    EXPECT_EQ(black_top_and_bottom(), std::pair(false, false));
}

} // namespace
