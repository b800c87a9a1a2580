#include <QApplication>
#include <QKeyEvent>

#include "tests/platform/runtime/support/scoped_separators.h"
#include "tests/ui/controls/support/field_test.h"

namespace {

using NumberField = FieldTest;

TEST_F(NumberField, KeysBuildTheNumberUnderBothSeparatorConventions) {
    const struct {
        const char* picture;
        Decimal start;
        const char *keys, *shown;
        Decimal value;
    } cases[] = {
        {kAmount, 99, "1234", "1,234.00", 1234},
        {kAmount, 0, "12.5", "12.50", 12.5_d},
        {kAmount, 0, "12.579", "12.59", 12.59_d},
        {kAmount, 0, "12.57\b", "12.50", 12.5_d},
        {kAmount, 0, "12.57\b\b\b", "12.00", 12},
        {kAmount, 0, "12.57\b\b\b\b", "1.00", 1},
        {kAmount, 0, "12.57\b\b\b\b\b\b", "0.00", 0},
        {kAmount, 0, "12.57.1", "12.17", 12.17_d},
        {kAmount, 0, "123456789012", "23,456,789,012.00", 23456789012},
        {kAmount, 99, ".05", "0.05", 0.05_d},
        {kAmount, 99, "\b", "0.00", 0},
        {kAmount, 0, "12 x{Home}{Left}3", "123.00", 123},
        {kAmount, 0, "5-", "5.00", 5},
        {kAmount, -5, "+", "5.00", 5},
        {kAmount, -5, "+-1234", "-1,234.00", -1234},
        {kAmount, -5, ".05", "-0.05", -0.05_d},
        {kAmount, -5, "1.5{Del}7", "7.00", 7},
        {kAmount, 3, "12.5{F2}", "3.00", 3},
        {kAmount, 3, "12.5{F2}7", "7.00", 7},
        {kAmount, 3, "12.5{F4}7", "7.00", 7},
        {"999,999.9999", 0, "1234567.0001", "234,567.0001", 234567.0001_d},
        {"999", 8, ".12\b3", "13", 13},
        {"999", -1, "123", "-23", -23},
        {"999.99%", 0, "1.234", "1.24%", 1.24_d},
        {"Left 99 character(s)", 1, "12", "Left 12 character(s)", 12},
        {"", 8, "12", "0", 0},
    };
    for (const Separators separators : {Separators{u'.', u','}, Separators{u',', u'.'}}) {
        const ScopedSeparators in_force(separators);
        for (const auto& test : cases) {
            SCOPED_TRACE(test.keys);
            QString shown = test.shown;
            for (QChar& mark : shown) {
                mark = mark == u'.' ? separators.decimal : mark == u',' ? separators.thousands : mark;
            }
            SingleLineEdit& field = Enter(test.start, test.picture);
            Keys(test.keys);
            EXPECT_EQ(field.CurrentText().trimmed(), shown);
            EXPECT_EQ(field.Value(), Value(test.value));
            EXPECT_EQ(field.selectedText(), field.text());
        }
    }
}

TEST_F(NumberField, TheDecimalSeparatorInForceStartsTheDecimalsAsThePointDoes) {
    const Separators indonesian{u',', u'.'}, english{u'.', u','};
    const struct {
        Separators separators;
        const char *picture, *keys;
        Decimal value;
    } cases[] = {
        {indonesian, kAmount, "12,5", 12.5_d},
        {indonesian, kAmount, ",05", 0.05_d},
        {indonesian, kAmount, "12,5,7", 12.7_d},
        {indonesian, kAmount, "12.5,7", 12.7_d},
        {indonesian, "999,999.9999", "1,23456", 1.2346_d},
        {indonesian, "999", ",12", 12},
        {english, kAmount, "12,5", 125},
        {english, kAmount, "1,234.5", 1234.5_d},
        {english, "999,999.9999", "1,234.5678", 1234.5678_d},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.keys);
        const ScopedSeparators in_force(test.separators);
        SingleLineEdit& field = Enter(99, test.picture);
        Keys(test.keys);
        EXPECT_EQ(field.Value(), Value(test.value));
    }
}

TEST_F(NumberField, KeypadDecimalKeyAndInputMethodsFollowTheKeyRules) {
    for (const Separators separators : {Separators{u'.', u','}, Separators{u',', u'.'}}) {
        const ScopedSeparators in_force(separators);
        for (const QChar keypad_point : {u',', u'.'}) {
            SingleLineEdit& field = Enter(0, kAmount);
            QInputMethodEvent composed;
            composed.setCommitString("1x2");
            QApplication::sendEvent(&field, &composed);
            QKeyEvent keypad(QEvent::KeyPress, keypad_point == u',' ? Qt::Key_Comma : Qt::Key_Period,
                             Qt::KeypadModifier, keypad_point);
            QApplication::sendEvent(&field, &keypad);
            Keys("5");
            for (const Qt::Key editing : {Qt::Key_Z, Qt::Key_U, Qt::Key_K, Qt::Key_D}) {
                driver.Press(editing, Qt::ControlModifier);
            }
            EXPECT_EQ(field.Value(), Value(12.5_d)) << separators.decimal << keypad_point;
            EXPECT_FALSE(field.acceptDrops());
        }
    }
}

TEST_F(NumberField, ShowsNewSeparatorsAtOnceWithoutAnEdit) {
    SingleLineEdit& amount = Enter(1234.5_d, kAmount);
    SingleLineEdit& rate = Add();
    rate.Picture("999,999.9999");
    rate.Value(0);
    int edits = 0;
    for (SingleLineEdit* field : {&amount, &rate}) {
        QObject::connect(field, &QLineEdit::textChanged, [&edits] { ++edits; });
    }
    {
        const ScopedSeparators english({u'.', u','});
        EXPECT_EQ(amount.text().trimmed(), "1,234.50");
        EXPECT_EQ(rate.text().trimmed(), "0.0000");
        EXPECT_EQ(amount.selectedText(), amount.text());
        EXPECT_EQ(amount.Value(), Value(1234.5_d));
        driver.Press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(driver.User().clipboard, "1,234.50");
    }
    EXPECT_EQ(amount.text().trimmed(), "1.234,50");
    EXPECT_EQ(edits, 0);
    Keys(",5");
    EXPECT_EQ(amount.Value(), Value(0.5_d));
}

TEST_F(NumberField, LeavesTheFunctionKeysToTheWindow) {
    SingleLineEdit& field = Enter(0, kAmount);
    for (const Qt::Key key : {Qt::Key_F5, Qt::Key_F7, Qt::Key_F8, Qt::Key_F10, Qt::Key_F12}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        static_cast<QObject&>(field).event(&press);
        EXPECT_FALSE(press.isAccepted()) << key;
    }
}

TEST_F(NumberField, ClipboardCarriesTheNumberAsShown) {
    SingleLineEdit& field = Enter(1234.5_d, kAmount);
    driver.Press(Qt::Key_V, Qt::ControlModifier);
    driver.Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(driver.User().clipboard);
    driver.Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(driver.User().clipboard, "1.234,50");
    EXPECT_EQ(field.Value(), Value(0));
    Paste("Rp 1.234,505");
    EXPECT_EQ(field.Value(), Value(1234.51_d));
    field.ReadOnly(true);
    Paste("7");
    Keys("8{Del}{F2}");
    EXPECT_EQ(field.Value(), Value(1234.51_d));
}

TEST_F(NumberField, RefusesToPasteMoreDigitsThanItCanShow) {
    SingleLineEdit& field = Enter(5, "999.99");
    for (const char* text : {"1000", "999,995", "-100"}) {
        Paste(text);
        EXPECT_EQ(field.Value(), Value(5)) << text;
    }
    field.SLERange(Range(1, 50));
    Paste("1000");
    EXPECT_EQ(field.Value(), Value(50));
}

TEST_F(NumberField, ShrinksItsFontRatherThanHideADigit) {
    SingleLineEdit& field = Enter(0, kAmount);
    const QFont large = gui::Bold("Arial", 20);
    field.Font(large);
    field.setAlignment(Qt::AlignRight);
    const auto all_digits_show = [&field] {
        field.grab(); // Qt scrolls as it paints
        const int blanks = int(field.text().size() - field.text().trimmed().size());
        return field.cursorPositionAt({3, 5}) <= blanks &&
               field.cursorPositionAt({field.width() - 3, 5}) == field.text().size();
    };
    for (int digits = 1; digits <= 11; ++digits) {
        Keys("8");
        EXPECT_TRUE(all_digits_show()) << digits;
    }
    field.resize(field.width() * 2 / 3, field.height());
    EXPECT_TRUE(all_digits_show());

    field.Value(12);
    EXPECT_EQ(field.font().pointSizeF(), large.pointSizeF());
    field.ReadOnly(true);
    Keys("{Home}");
    EXPECT_TRUE(all_digits_show());
}

TEST_F(NumberField, ANewNumberNeverGoesOnInTheDecimalsOfTheLast) {
    SingleLineEdit& field = Enter(0, kAmount);
    const std::function<void()> fresh_starts[] = {
        [&] { field.SetFocus(); },
        [&] { field.FirstTime(true); },
        [&] { driver.Press(Qt::Key_X, Qt::ControlModifier); },
    };
    for (const auto& start_afresh : fresh_starts) {
        Keys("12.5");
        start_afresh();
        Keys("7");
        EXPECT_EQ(field.Value(), Value(7));
    }
}

TEST_F(NumberField, RangeHoldsOnLeavingAndOnAssignment) {
    SingleLineEdit& field = Enter(0, "999");
    field.SLERange(Range(10, 50));
    EXPECT_EQ(field.Value(), Value(10));
    Keys("99");
    EXPECT_EQ(field.Value(), Value(99));
    Leave();
    EXPECT_EQ(field.Value(), Value(50));

    field.SLERange(Range(10, 0));
    EXPECT_EQ(field.Value(), Value(50));
    field.OutRange = {3};
    field.MinRangeValue = 1;
    field.ValueIfProtected = 14;
    field.ProtectValue({13});
    for (const auto& [assigned, held] : {std::pair{999, 999}, {3, 3}, {4, 1}, {13, 14}}) {
        field.Value(assigned);
        EXPECT_EQ(field.Value(), Value(held));
    }
}

TEST_F(NumberField, AnAssignmentResetsTheRightToAMinus) {
    SingleLineEdit& field = Enter(5, "999");
    field.AllowMinus(true);
    Keys("-");
    EXPECT_EQ(field.Value(), Value(-5));
    EXPECT_FALSE(field.NotEmpty());
    field.Value(7);
    Keys("-");
    EXPECT_EQ(field.Value(), Value(7));
    EXPECT_TRUE(field.HasValue());
}

} // namespace
