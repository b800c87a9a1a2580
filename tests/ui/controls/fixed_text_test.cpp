#include <gtest/gtest.h>

#include "foundation/globals.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/fake_clock.h"
#include "ui/controls/animated_texts.h"

namespace {

struct Labels : testing::Test {
    ScriptedUser user;
    QWidget window;
};

TEST_F(Labels, KeepBothCaptionsAndShowTheLastOneGiven) {
    FixedText label(&window);
    LanguageSet(kIndonesian);
    label.SetUp({"Label", {}, {"Kurs", "Rate"}});
    EXPECT_EQ(label.text(), "Kurs");

    LanguageSet(kEnglish);
    label.RefreshCaption();
    EXPECT_EQ(label.text(), "Rate");
    label.Caption("Nilai");
    EXPECT_EQ(label.text(), "Nilai");
    label.CapEnglish("");
    label.RefreshCaption();
    EXPECT_EQ(label.text(), "Nilai");
}

TEST_F(Labels, ATransparentOneShowsTheWindowAndABorderedOneItsFrame) {
    window.resize(60, 20);
    FixedText label(&window, QFrame::Box);
    label.resize(window.size());
    label.Background(Qt::red);
    const auto at = [&](int x) { return window.grab().toImage().pixelColor(x, 10); };
    EXPECT_EQ(at(0), Qt::black);
    EXPECT_EQ(at(5), Qt::red);
    label.Transparent(true);
    EXPECT_EQ(at(5), window.palette().window().color());
}

TEST_F(Labels, LinesAndSuffixesAreAdded) {
    FixedText lines(&window);
    PrintLine(lines, "A");
    PrintLine(lines, "B");
    EXPECT_EQ(lines.Caption(), " A\r\n B\r\n");

    FixedTextEx suffixed(&window);
    suffixed.CaptionTextEnd(" :");
    suffixed.Caption("Total");
    EXPECT_EQ(suffixed.text(), "Total :");
}

TEST_F(Labels, BlinkingStopsWhileHiddenOrAnErrorIsReported) {
    FixedTextBlinking label(&window);
    label.resize(80, 20);
    label.Background(Qt::green);
    const QImage empty = label.grab().toImage();
    label.Caption("WAIT");
    const auto lit = [&] { return label.grab().toImage() != empty; };
    EXPECT_TRUE(lit());
    label.Tick();
    EXPECT_FALSE(lit());

    GlobalErrorSet(true);
    label.Tick();
    GlobalErrorSet(false);
    EXPECT_FALSE(lit());
    label.Hide();
    label.Tick();
    label.Show();
    EXPECT_FALSE(lit());
    label.Tick();
    EXPECT_TRUE(lit());
}

TEST_F(Labels, ARunningTextComesRoundAfterItsGap) {
    FixedTextMoving label(&window);
    label.Caption("AB");
    QString first_characters;
    for (int tick = 0; tick < 14; ++tick) {
        label.Tick();
        first_characters += label.text().front();
    }
    EXPECT_EQ(first_characters, "AB          AB");
}

TEST_F(Labels, TheClockIgnoresCaptions) {
    const FakeClock clock;
    FTTime24Running label(&window);
    label.Caption("Noon");
    EXPECT_EQ(label.text(), "10:30:00");
}

} // namespace
