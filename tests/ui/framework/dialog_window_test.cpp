#include "ui/framework/dialog_window.h"

#include <gmock/gmock.h>

#include <QTest>
#include <QTimer>

#include "foundation/globals.h"
#include "platform/gui/menu.h"
#include "platform/gui/status_bar.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/ui/framework/support/sample_window.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/framework/data_window.h"
#include "ui/framework/small_windows.h"

namespace {

class LoggingWindow : public SampleWindow {
public:
    using SampleWindow::SampleWindow;

    void InitDB() override { log << "InitDB"; }
    void PostShowDialog() override { log << "PostShowDialog"; }
    void DoAfterActive() override { log << "DoAfterActive"; }
    void CloseWindow(Window& closing) override { log << "CloseWindow " + closing.NameSym(); }
};

class Dialogs : public testing::Test {
protected:
    Sandbox sandbox;
    WindowDriver driver;
    LoggingWindow window;
};

TEST(ModalDialog, WaitsInShowAndStaysReadable) {
    SampleWindow window;
    QTimer::singleShot(50, &window, [&] {
        window.first.Value("typed");
        window.second.Hide();
        window.EndDialog(7);
    });
    window.Show();
    EXPECT_EQ(window.Result(), 7);
    EXPECT_EQ(window.first.ValueOnStateEx(), Value("typed"));
    EXPECT_FALSE(window.second.IsVisible());
    EXPECT_TRUE(window.GetAllControls().empty());

    SampleWindow box(nullptr, gui::kDialog | gui::kNoWait);
    box.Show();
    EXPECT_TRUE(box.isVisible());
}

TEST_F(Dialogs, AModalDialogCoversItsOwnerAndHandsItBack) {
    driver.Open(window);
    window.onSave = [&] { SampleWindow(&window).Show(); };
    driver.WhenOpens<SampleWindow>([&](SampleWindow& inner) {
        EXPECT_TRUE(window.save.dimmed);
        driver.Click(window.leave, {5, 5});
        driver.Type("a");
        EXPECT_EQ(inner.first.text(), "a");
        driver.Press(Qt::Key_Escape);
    });
    driver.Click("Save");

    EXPECT_FALSE(window.save.dimmed);
    EXPECT_EQ(driver.Focused(), "Save");
    EXPECT_EQ(window.log,
              (QStringList{"InitDB", "PostShowDialog", "DoAfterActive", "Save", "CloseWindow WinSample"}));

    SampleWindow modeless(&window, gui::kModeless);
    driver.Open(modeless);
    EXPECT_FALSE(window.save.dimmed);
}

TEST_F(Dialogs, FirstActivationWaitsForAnErrorReport) {
    GlobalErrorSet(true);
    driver.Open(window);
    EXPECT_FALSE(window.log.contains("DoAfterActive"));
    GlobalErrorSet(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.log.contains("DoAfterActive"); }));
}

TEST_F(Dialogs, PostedMethodsRunLaterInOrder) {
    window.PostSendMethod([&] { window.log << "1"; });
    window.PostSendMethod([&] { window.log << "2"; });
    window.log << "0";
    driver.Settle();
    EXPECT_EQ(window.log.join(""), "012");
}

TEST_F(Dialogs, ARefusedCloseLeavesTheEndedFlagSet) {
    UnclosedW note(nullptr, {"WinNote", 100, 50});
    DialogWindow page(&note, {"Page", 50, 20, {}, gui::kChild});
    driver.Open(note);
    note.close();
    EXPECT_FALSE(page.DialogEnded());
    driver.Press(Qt::Key_Escape);
    EXPECT_TRUE(note.isVisible());
    EXPECT_TRUE(page.DialogEnded());

    note.AllowClose(true);
    note.EndDialog();
    EXPECT_FALSE(note.isVisible());
    EXPECT_TRUE(page.IsClosed());
}

TEST_F(Dialogs, ClosingStopsAProcessAndAnEditDialogResetsOnce) {
    DWProcess process(nullptr, {"WinWork", 100, 50});
    EXPECT_FALSE(process.lContinueProcess);
    process.lContinueProcess = true;
    EXPECT_TRUE(process.RequestClose());
    EXPECT_FALSE(process.lContinueProcess);

    struct Edit : DWEdit {
        Edit() : DWEdit(nullptr, {"WinEdit", 100, 50}, true) {}
        void ButtonReset() override { resets += NewData(); }
        int resets = 0;
    } edit;
    edit.Init();
    driver.Open(edit);
    EXPECT_EQ(edit.resets, 1);
}

TEST_F(Dialogs, TheStatusBarAddsItsHeightAndMovesNothing) {
    auto& anchored = window.Add<SampleButton>({"Low", {140, 100, 50, 14}, {}, {}, gui::kBottom});
    driver.Open(window);
    const int height = window.height(), top = anchored.y();
    window.StatusBarShow(false);
    EXPECT_EQ(window.height(), height);
    window.StatusBarShow(true);
    window.StatusBarShow(true);
    window.StatusBarInfoText("ready");
    EXPECT_EQ(window.height(), height + 18);
    EXPECT_EQ(window.StatusBar()->y(), height);
    EXPECT_EQ(window.StatusBar()->Text("INFO"), " ready");
    EXPECT_EQ(anchored.y(), top);
    window.StatusBarShow(false);
    EXPECT_EQ(window.height(), height);
}

TEST_F(Dialogs, TheBusyLockRestoresOnlyWhatItChanged) {
    window.second.ReadOnly(true);
    window.leave.Disable();
    driver.Open(window);
    window.ItemDisable();
    window.ItemDisable();
    window.close(); // the close box
    EXPECT_TRUE(window.first.isReadOnly() && !window.save.IsEnable() && !window.IsClosed());

    window.ItemEnable();
    EXPECT_TRUE(!window.first.ReadOnly() && window.save.IsEnable() && window.IsSysMenuEnable(gui::kSysClose));
    EXPECT_TRUE(window.second.ReadOnly() && !window.leave.IsEnable());

    window.BeReadOnlyAllControls({&window.first});
    EXPECT_TRUE(!window.first.ReadOnly() && window.check.ReadOnly());
}

TEST_F(Dialogs, ControlsAreFoundInTheListTakenAtPostInit) {
    window.Init();
    window.Add<SampleField>({"Late"});
    EXPECT_EQ(window.GetObject("SECOND"), &window.second);
    EXPECT_EQ(window.GetObject("Late"), nullptr);
    EXPECT_EQ(window.GetObject("", false), nullptr);
    EXPECT_TRUE(driver.User().boxes.empty());
    window.GetObject("");
    EXPECT_TRUE(driver.User().LastText().startsWith("[_DialogWindow:GetObject] Empty field symVar !"));
}

TEST_F(Dialogs, TheSystemMenuResetsTheSettingsOfAWindowAndAllBelowIt) {
    SampleWindow inner(&window.save);
    DataWindow data(&window, {"WinData", 100, 50});
    EXPECT_EQ(inner.first.RegistryKey(), "WINSAMPLE\\WINSAMPLE\\FIRST");
    EXPECT_EQ(SampleWindow(&data).RegistryKey(), "WINSAMPLE");
    inner.RegistryWriteWord("Width", 12);

    const auto reset = [&] {
        driver.Press(Qt::Key_Space, Qt::AltModifier);
        driver.Press(Qt::Key_Up);
        driver.Press(Qt::Key_Return);
        return driver.User().TakeTexts().join('|');
    };
    driver.Open(window);
    IsLVColumnConfigurationSet(false);
    EXPECT_TRUE(reset().startsWith("Registry cannot be reset!"));
    EXPECT_EQ(inner.RegistryGetWord("Width", 0), 12);
    IsLVColumnConfigurationSet(true);
    EXPECT_EQ(reset(), "Registry reset successfully...");
    EXPECT_EQ(inner.RegistryGetWord("Width", 5), 5);
    EXPECT_TRUE(reset().endsWith("\r\nKey: WINSAMPLE"));

    // Unlike most texts, these are Indonesian for code 1 alone.
    LanguageSet(kIndonesian);
    EXPECT_TRUE(reset().startsWith("Registry gagal direset"));
    window.RegistryWriteWord("Width", 12);
    EXPECT_EQ(reset(), "Registry berhasil direset...");
    LanguageSet(0);
    EXPECT_TRUE(reset().startsWith("Registry reset failed"));
}

TEST_F(Dialogs, ADataWindowHasItsOwnKeysAndStatusBar) {
    struct Records : DataWindow {
        Records(QWidget* owner, gui::FormStyle style) : DataWindow(owner, {"WinData", 400, 100, {}, style}) {
            insertCommand = [this] { ++inserts; };
            Add<SampleField>({"Field", {4, 4, 90, 12}});
        }
        int inserts = 0;
    };
    Records alone(nullptr, gui::kModeless);
    driver.Open(alone);
    alone.ShowInfo("3 records");
    EXPECT_EQ(alone.StatusBar()->Text("Info"), "3 records");
    driver.Press(Qt::Key_Insert);
    driver.Press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(alone.inserts, 1);
    driver.Press(Qt::Key_Escape);
    EXPECT_TRUE(alone.IsClosed() && alone.DialogEnded());

    Records pane(&window, gui::kChild);
    EXPECT_EQ(pane.StatusBar(), nullptr);
    driver.Open(window);
    driver.TypeInto("Field", "a");
    driver.Press(Qt::Key_Escape);
    EXPECT_TRUE(window.IsClosed());
}

TEST_F(Dialogs, LongCaptionsShrinkAndHopelessLayoutsAreReported) {
    using Label = ControlOf<QLabel>;
    auto& label =
        window.Add<Label>({"Long", {100, 4, 90, 14}, "KEMBALI : 1.000.000,00", {gui::Bold("Tahoma", 14)}});
    driver.Open(window);
    EXPECT_EQ(driver.LayoutFaults(window), QStringList());
    EXPECT_LT(label.font().pointSizeF(), 14);
    label.Caption("0");
    EXPECT_EQ(label.font().pointSizeF(), 14);

    window.Add<Label>({"Tiny", {186, 10, 20, 8}, "far too much text for this little room"});
    EXPECT_EQ(driver.LayoutFaults(window),
              (QStringList{"Tiny: caption cut off", "Tiny: sticks out", "Tiny: overlaps Long"}));
}

} // namespace
