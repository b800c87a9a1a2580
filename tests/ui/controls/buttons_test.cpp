#include "foundation/registry_helpers.h"
#include "tests/data/support/office.h"
#include "tests/ui/controls/support/choices_test.h"
#include "ui/controls/chooser_buttons.h"
#include "ui/controls/command_buttons.h"

namespace {

using Buttons = ChoicesTest;

TEST_F(Buttons, ShowTheCaptionOfTheLanguageAndMakeItTheToolTip) {
    auto& button = window.Next<PushButton>("Close", "&Tutup  ");
    EXPECT_EQ(button.toolTip(), "Tutup");
    button.CapEnglish("Clos&e");
    EXPECT_EQ(button.text(), "Clos&e");
    button.Caption("&Keluar");
    EXPECT_EQ(button.text(), "Clos&e");

    LanguageSet(kIndonesian);
    button.RefreshCaption();
    button.CapEnglish("E&xit");
    EXPECT_EQ(button.text(), "&Keluar");
    EXPECT_EQ(button.toolTip(), "Keluar");
}

TEST_F(Buttons, ReadyMadeOnesKeepTheirOwnTexts) {
    auto& close = window.Next<PBClose1>("Close", {"TUTUP", "QUIT"});
    EXPECT_EQ(close.text(), "Clos&e");
    EXPECT_EQ(close.toolTip(), "Close");
    EXPECT_EQ(window.Next<PBGoNext2>("Next", "On").text(), "On");

    auto& image_only = window.Next<PBNew2>("Image", "Ignored");
    EXPECT_EQ(image_only.text(), "");
    EXPECT_EQ(image_only.toolTip(), "New");

    LanguageSet(kIndonesian);
    auto& print = window.Next<ButtonPrint>("Print", "Other");
    print.ToolTipText("Other");
    EXPECT_EQ(print.text(), "&Cetak");
    EXPECT_EQ(print.toolTip(), "Mencetak...");
}

TEST_F(Buttons, TheResetButtonNamesTheConfiguredPassword) {
    VQRegWriteString("Security", "DefaultPassword", "4711");
    EXPECT_EQ(window.Next<ButtonResetPassword>("Reset").toolTip(), "Reset password to be '4711'...");
}

TEST_F(Buttons, TheBitmapFollowsTheState) {
    const auto filled = [](QColor color) {
        QPixmap bitmap(10, 10);
        bitmap.fill(color);
        return bitmap;
    };
    auto& button = window.Next<PushButtonBitmap>("Button");
    button.resize(100, 30);
    button.Bitmap(filled(Qt::red));
    const auto at = [&](int x, int y) { return button.grab().toImage().pixelColor(x, y); };
    EXPECT_EQ(at(43, 10), Qt::red);
    EXPECT_NE(at(53, 20), Qt::red);

    button.OwnerLostFocusDisable(true);
    EXPECT_EQ(at(43, 10), Qt::red);
    button.BitmapDisabled(filled(Qt::blue));
    EXPECT_EQ(at(43, 10), Qt::blue);
    button.setDown(true);
    EXPECT_EQ(at(53, 20), Qt::red);
}

TEST_F(Buttons, KeyHintsJoinTheCaptionAndShrinkWithIt) {
    auto& button =
        window.AddWith<PushButtonBitmap>({"Pair", {0, 0, 70, 20}, "USD-IDR", {gui::Bold("Arial", 14)}});
    button.CaptionHotKeyLeft("(A)");
    button.CaptionHotKeyRight("(F7)");
    EXPECT_EQ(button.PaintedText(), "(A) USD-IDR (F7)");
    EXPECT_LE(button.fontMetrics().horizontalAdvance(button.PaintedText()), button.width());
}

TEST_F(OfficeTest, TheCurrencyButtonHoldsOnlyListedValues) {
    WinChoices window;
    auto& button = window.Next<PBMataUang>("Currency", "?");
    button.cText4ToolTip = "Choose";
    for (const int id : {kUSD, 0, 9999}) {
        button.Value(id);
        EXPECT_EQ(button.Value(), Value(kUSD));
    }
    EXPECT_EQ(button.text(), "USD");
    EXPECT_EQ(button.toolTip(), "Choose");

    button.Hide();
    button.PutNone(true);
    EXPECT_EQ(button.Value(), Value(0));
    EXPECT_EQ(button.ID(), kUSD);
    EXPECT_FALSE(button.IsValueExist(0));

    button.Show();
    button.PutNone(true);
    button.Value(0);
    EXPECT_EQ(button.text(), "---");
    EXPECT_EQ(button.List().back(), (ListItem{"---", 0}));
    EXPECT_EQ(button.ID(), 0);
}

} // namespace
