#include <QMouseEvent>

#include "platform/gui/menu.h"
#include "tests/ui/controls/support/choices_test.h"
#include "tests/ui/controls/support/opened_urls.h"
#include "ui/controls/clickable_texts.h"
#include "ui/controls/group_box.h"
#include "ui/controls/rich_edit.h"
#include "ui/controls/styled_texts.h"

namespace {

using ActiveTexts = ChoicesTest;

TEST_F(ActiveTexts, ALinkOpensItsTargetOrElseItsCaption) {
    OpenedUrls browser("http");
    auto& link = window.Next<FixedTextHyperLink>("Link", "www.example.org");
    driver.Open(window);
    driver.Click("Link");
    link.Link = "http://example.net/";
    driver.Click("Link");
    EXPECT_EQ(browser.places, (QStringList{"www.example.org", "example.net"}));

    link.SelTextColor = Qt::red;
    link.MouseEnter();
    EXPECT_EQ(link.palette().color(QPalette::WindowText), Qt::red);
    link.MouseExit();
    EXPECT_EQ(link.palette().color(QPalette::WindowText), Qt::blue);
}

TEST_F(ActiveTexts, ACommandLabelRunsItsCommandOrElseItsMethod) {
    auto& back = window.Next<FTPBBackToMainMenu>("Back");
    back.symMethod = [this] { window.log << "method"; };
    driver.Open(window);
    driver.Click("Back");
    back.Command([this] { window.log << "command"; });
    driver.Click("Back");
    EXPECT_EQ(window.Heard(), (QStringList{"click Back", "method", "click Back", "command"}));
    EXPECT_EQ(back.text(), "Back To Main Menu");
}

TEST_F(ActiveTexts, ACommandPictureSinksAndClicksOnlyWhenReleasedOnIt) {
    auto& picture = window.Next<FixedBitmapPB>("Picture");
    picture.Origin({20, 30});
    const auto send = [&](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, at, at, Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(&picture, &event);
    };
    for (const QPoint released_at : {QPoint(-5, 2), QPoint(2, 2)}) {
        send(QEvent::MouseButtonPress, {2, 2});
        EXPECT_EQ(picture.pos(), QPoint(21, 31));
        send(QEvent::MouseButtonRelease, released_at);
        EXPECT_EQ(picture.pos(), QPoint(20, 30));
    }
    EXPECT_EQ(window.Heard(), QStringList{"click Picture"});
}

TEST_F(ActiveTexts, AChosenLookComesBackGroupByGroup) {
    ScriptedLook look;
    const ControlSpec spec{"Name", {0, 0, 200, 40}, "Office", {gui::kFormFont, Qt::white, Qt::black}};
    auto& label = window.Add<FixedTextSetFont2>(spec);
    driver.Open(window);
    driver.ChooseFromMenu("Name", FixedTextSetFont::kSetFontColor);
    EXPECT_EQ(look.offered, Qt::white);
    EXPECT_FALSE(WinChoices().Add<FixedTextSetFont2>(spec).lSetFromRegistry);

    look.font = gui::NearestFont("Verdana", 14, true);
    look.color = QColor(10, 20, 30);
    driver.ChooseFromMenu("Name", FixedTextSetFont::kSetFont);
    driver.ChooseFromMenu("Name", FixedTextSetFont::kSetBackground);
    EXPECT_FALSE(look.offered.isValid());

    WinChoices again;
    for (const FixedText* styled : {&label, &again.Add<FixedTextSetFont2>(spec)}) {
        EXPECT_EQ(styled->Font(), look.font);
        EXPECT_EQ(styled->Background(), look.color);
        EXPECT_EQ(styled->TextColor(), Qt::white);
    }
    auto& font_only = again.Add<FixedTextSetFont1>(spec);
    EXPECT_EQ(font_only.Background(), Qt::black);
    EXPECT_EQ(font_only.ContextMenu()->actions().size(), 1);
}

TEST_F(ActiveTexts, TheRichEditMenuFormatsAndMarksTheAlignment) {
    ScriptedLook look;
    auto& edit = window.Next<RichEdit>("Rich");
    driver.Open(window);
    driver.ChooseFromMenu("Rich", kRichEdit_Set_AlignCenter);
    EXPECT_TRUE(edit.ContextMenu()->Item(kRichEdit_Set_AlignLeft)->isChecked());
    look.color = Qt::red;
    driver.ChooseFromMenu("Rich", kRichEdit_Set_TextColor);
    EXPECT_FALSE(edit.ContextMenu()->Item(kRichEdit_Set_AlignLeft)->isChecked());
    EXPECT_TRUE(edit.ContextMenu()->Item(kRichEdit_Set_AlignCenter)->isChecked());

    look.color.reset();
    driver.ChooseFromMenu("Rich", kRichEdit_Set_TextColor);
    driver.Type("x");
    EXPECT_TRUE(edit.toHtml().contains("color:#ff0000;\">x"));
}

TEST_F(ActiveTexts, AFilledGroupBoxLeavesAStripAboveItsFrame) {
    auto& box = window.Add<GBFilled>({"Box", {0, 0, 100, 40}, "Caption", {.background = Qt::red}});
    const QImage picture = window.grab().toImage();
    EXPECT_NE(picture.pixelColor(20, 3), Qt::red);
    EXPECT_EQ(picture.pixelColor(20, 6), Qt::black);
    EXPECT_EQ(picture.pixelColor(box.rect().center()), Qt::red);
}

} // namespace
