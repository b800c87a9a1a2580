#include "tests/ui/controls/support/choices_test.h"
#include "ui/controls/check_box.h"
#include "ui/controls/radio_button.h"
#include "ui/controls/remembered_default.h"
#include "ui/framework/images.h"

namespace {

struct Toggles : ChoicesTest {
    CheckBoxObject& box = window.Next<CheckBoxObject>("Box", {"&Urut", "&Sort"});
    RadioButton& first = window.Next<RadioButton>("First", "One");
    RadioButton& second = window.Next<RadioButton>("Second", "Two");

    static bool StartsChecked() { return WinChoices().Next<CheckBox>("Box").Checked(); }
};

TEST_F(Toggles, EachSettingIsPostedOnce) {
    driver.Open(window);
    for (const bool changes : {true, false}) {
        box.Value(true);
        EXPECT_EQ(box.ValChanged, changes);
        EXPECT_EQ(window.Heard(), QStringList());
        driver.Settle();
        EXPECT_EQ(window.Heard(), QStringList{"toggled Box"});
    }
    driver.Click("Box");
    EXPECT_TRUE(box.ValChanged && !box.Checked());
    EXPECT_EQ(window.Heard(), QStringList{"toggled Box"});
}

TEST_F(Toggles, CaptionAndDependentsFollowTheState) {
    box.CaptionChecked("A..Z");
    box.AddObject(first);
    EXPECT_EQ(box.text(), "&Sort");
    EXPECT_FALSE(first.IsEnable());
    box.CaptionUnchecked("Z..A");
    driver.Open(window);
    driver.Type(" ");
    EXPECT_EQ(box.text(), "A..Z");
    EXPECT_TRUE(first.IsEnable());

    box.SetIndeterminate({true, false});
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(box.Value(), Value(false));
    EXPECT_EQ(box.text(), "Z..A");
    box.SetIndeterminate({true, true});
    EXPECT_TRUE(box.Checked());
    driver.Type("  ");
    EXPECT_TRUE(box.Checked()) << "the user never gets the mixed state";
}

TEST_F(Toggles, ReadOnlyRefusesAllInputButCanBeLeft) {
    box.ReadOnly(true);
    box.ReadOnly(true);
    driver.Open(window);
    EXPECT_EQ(driver.Focused(), "First");
    driver.Click("Box");
    EXPECT_EQ(driver.Focused(), "Box");
    driver.Type(" ");
    driver.Press(Qt::Key_S, Qt::AltModifier);
    driver.Press(Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(StoredDefault(box), kNoDefault);
    driver.Type("\t");
    EXPECT_EQ(driver.Focused(), "First");

    box.ReadOnly(false);
    EXPECT_TRUE(box.TabStop());
    box.TabStop(false);
    box.ReadOnly(true);
    box.ReadOnly(false);
    EXPECT_FALSE(box.TabStop());
    box.ReadOnlyTabStop(false);
    EXPECT_TRUE(box.TabStop());
}

TEST_F(Toggles, HiddenOrDisabledReadsFalse) {
    box.Value(true);
    box.Disable();
    EXPECT_FALSE(box.GetValue());
    EXPECT_TRUE(box.GetValue(false));
    box.Hide();
    EXPECT_FALSE(box.GetValue(false));
}

TEST_F(Toggles, TheDefaultSurvivesARestartUntilItIsReset) {
    driver.Open(window);
    driver.Type(" ");
    driver.Press(Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(driver.User().LastText(), "CHECKBOX: &Sort\r\nCurrent Value set as default !");
    {
        ASSERT_TRUE(sys::Settings().Flush());
        sys::SettingsFile reread(sandbox.Write("copy.ini", sandbox.Read("../settings.ini")));
        const Seam<sys::SettingsStore> restarted(reread);
        EXPECT_TRUE(StartsChecked());
    }
    driver.ChooseFromMenu("Box", kLVMenu_ResetDefaultValue);
    EXPECT_EQ(driver.User().LastText(), "CHECKBOX: &Sort\r\nDefault Value was reset !");
    EXPECT_FALSE(StartsChecked());

    box.ErrorTextSetDefault("Not here");
    driver.ChooseFromMenu("Box", kLVMenu_SetDefaultValue);
    EXPECT_EQ(driver.User().LastText(), "Not here");
    EXPECT_FALSE(StartsChecked());
}

TEST_F(Toggles, ADefaultThatWasNotWrittenIsNotConfirmed) {
    sys::SettingsFile unwritable(sandbox.Write("file", "") + "/settings.ini");
    const Seam<sys::SettingsStore> seam(unwritable);
    box.SetDefaultValue();
    box.ResetDefaultValue();
    EXPECT_EQ(driver.User().TakeTexts(), QStringList(2, "Default Value could not be saved !"));
}

TEST_F(Toggles, ImagesFollowTheState) {
    const QPixmap on = NamedBitmap("BmpOk"), off = NamedBitmap("BmpClose");
    box.Image(on);
    box.Image({});
    EXPECT_EQ(box.ShownImage().cacheKey(), on.cacheKey());
    box.ImageUnchecked(off);
    EXPECT_EQ(box.ShownImage().cacheKey(), off.cacheKey());

    first.ImagePressed(on);
    first.ImageUnpressed(off);
    driver.Open(window);
    driver.Click("First");
    EXPECT_EQ(first.Image().cacheKey(), on.cacheKey());
    first.Disable();
    driver.Click("Second");
    EXPECT_TRUE(first.Image().isNull());
    first.Enable();
    EXPECT_EQ(first.Image().cacheKey(), off.cacheKey());
}

TEST_F(Toggles, TextPressesAndReleasesARadioButton) {
    first.TextValue(".F.");
    EXPECT_FALSE(first.Modified);
    second.Value(true);
    first.TextValue(".T.");
    EXPECT_TRUE(first.Pressed() && first.Modified && !second.Pressed());
    first.TextValue(".t.");
    EXPECT_FALSE(first.Pressed());
}

} // namespace
