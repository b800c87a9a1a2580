#include "ui/framework/desktop_user.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "foundation/error_handler.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "platform/system/files.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/fake_clock.h"
#include "tests/platform/system/support/sandbox.h"
#include "ui/framework/screen_capture.h"

using testing::ElementsAre;

namespace {

/// Works the next modal window that is a `Window`, as soon as it is open.
template <class Window>
void WhenOpen(std::function<void(Window&)> work, int patience = 500) {
    QTimer::singleShot(patience == 500 ? 0 : 10, [work, patience] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window && patience > 0)
            return WhenOpen(work, patience - 1);
        ASSERT_TRUE(window);
        work(*window);
    });
}

struct Desktop : testing::Test {
    Sandbox sandbox;
    ScriptedUser fresh_globals;
    DesktopUser desktop;
};

TEST_F(Desktop, QuestionsAreAnsweredByKey) {
    LanguageSet(kIndonesian);
    const struct {
        BoxButtons buttons;
        Reply preset;
        Qt::Key key;
        Reply reply;
    } cases[] = {
        {BoxButtons::YesNo, Reply::No, Qt::Key_Return, Reply::No},
        {BoxButtons::YesNo, Reply::Yes, Qt::Key_Return, Reply::Yes},
        {BoxButtons::YesNo, Reply::Yes, Qt::Key_Escape, Reply::No},
        {BoxButtons::YesNo, Reply::No, Qt::Key_Y, Reply::Yes},
        {BoxButtons::YesNoCancel, Reply::Yes, Qt::Key_T, Reply::No},
        {BoxButtons::YesNoCancel, Reply::Yes, Qt::Key_Escape, Reply::Cancel},
        {BoxButtons::YesNoCancel, Reply::Cancel, Qt::Key_Return, Reply::Cancel},
    };
    for (const auto& each : cases) {
        WhenOpen<QMessageBox>([&](QMessageBox& box) { QTest::keyClick(&box, each.key); });
        EXPECT_EQ(BoxAskEx(nullptr, "Simpan", "Simpan ?", each.buttons, each.preset), each.reply) << each.key;
    }
}

TEST_F(Desktop, ABoxShowsPlainTextOnTopAndDropsAnOwnerThatIsNoWindow) {
    QWidget window;
    QLabel control(&window);
    const WaitPointer waiting;
    for (QWidget* owner : {&window, static_cast<QWidget*>(&control)}) {
        WhenOpen<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.parentWidget(), owner == &window ? owner : nullptr);
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            QTest::keyClick(&box, Qt::Key_Return);
        });
        BoxError(owner, "<b>Budi</b>");
    }
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(Desktop, AQuestionIsDeclinedWhenItsOwnerGoes) {
    auto owner = std::make_unique<QWidget>();
    WhenOpen<QMessageBox>([&](QMessageBox&) { owner.reset(); });
    EXPECT_FALSE(BoxAsk(owner.get(), "", "Delete ?", Reply::Yes));
}

TEST_F(Desktop, TheErrorWindowSavesAPictureOfItself) {
    constexpr int kAfterFirstCapture = 700;
    const auto choose_name = [&](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(sandbox.Path("error"));
        WhenOpen<QMessageBox>([](QMessageBox& created) { created.close(); });
        static_cast<QDialog&>(dialog).accept();
    };
    WhenOpen<QMessageBox>([&](QMessageBox& report) {
        QTimer::singleShot(kAfterFirstCapture, &report, [&] {
            WhenOpen<QFileDialog>(choose_name);
            report.button(QMessageBox::Yes)->click();
        });
    });
    ErrorWindow(nullptr, "Month 13", 1);

    EXPECT_EQ(QImage(sandbox.Path("error.JPG")).size(), QApplication::primaryScreen()->size());
    EXPECT_TRUE(desktop.ClipboardText().value().startsWith("APPLICATION ERROR!!!"));
}

TEST_F(Desktop, ReplacingAFileIsAskedInTheProgramsLanguage) {
    LanguageSet(kIndonesian);
    sandbox.Write("old.txt", "kept");
    const QString old = sandbox.Path("old.txt");
    const auto save_over_old = [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.selectedNameFilter(), "Semua file (*)");
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(old);
        static_cast<QDialog&>(dialog).accept();
    };
    const auto answer = [old](Qt::Key key, std::function<void()> then) {
        WhenOpen<QMessageBox>([=](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Timpa file " + sys::Shown(old) + " ?");
            then();
            QTest::keyClick(&box, key);
        });
    };
    // Declined, the name is asked again.
    WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
        answer(Qt::Key_T, [] { WhenOpen<QFileDialog>([](QFileDialog& again) { again.reject(); }); });
        save_over_old(dialog);
    });
    EXPECT_EQ(desktop.AskPath({FileRequest::Save, nullptr, "Simpan", "new.txt"}), "");

    WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
        answer(Qt::Key_Y, [] {});
        save_over_old(dialog);
    });
    EXPECT_EQ(desktop.AskPath({FileRequest::Save, nullptr, "Simpan", "new.txt"}), old);
    EXPECT_EQ(sandbox.Read("old.txt"), "kept");
}

TEST_F(Desktop, ABareNameIsProposedInTheProgramFolderAndThenWhereTheLastFileWent) {
    QDir().mkpath(sandbox.Path("Exports"));
    const QString chosen = sandbox.Path("Exports/first.xlsx");
    const auto expect_in = [&](const QString& folder, const QString& then_choose) {
        WhenOpen<QFileDialog>([=](QFileDialog& dialog) {
            EXPECT_EQ(dialog.directory().canonicalPath(), QDir(folder).canonicalPath());
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(then_choose);
            static_cast<QDialog&>(dialog).accept();
        });
    };
    expect_in(sandbox.Path(), chosen);
    EXPECT_EQ(desktop.AskPath({FileRequest::Save, nullptr, "Export", "Export.xlsx"}), chosen);
    expect_in(sandbox.Path("Exports"), "second.xlsx");
    EXPECT_EQ(desktop.AskPath({FileRequest::Save, nullptr, "Export", "Export.xlsx"}),
              sandbox.Path("Exports/second.xlsx"));
}

struct ScreenCapture : testing::Test {
    Sandbox sandbox;
    FakeClock clock;
    ScriptedUser user;
};

TEST_F(ScreenCapture, ARectangleIsCutToTheScreen) {
    const QSize screen = QApplication::primaryScreen()->size();
    EXPECT_EQ(CopyScreenToBitmap(10, 20, 110, 70).size(), QSize(100, 50));
    EXPECT_EQ(CopyScreenToBitmap(-5, 20, 100'000, 0).size(), screen - QSize(0, 20));
}

TEST_F(ScreenCapture, TheNameAlwaysEndsInJpg) {
    sandbox.Write("v1.2/lower.jpg", "old");
    for (const char* name : {"v1.2/bare", "v1.2/lower.jpg", "v1.2/other.png"}) {
        user.Choose(sandbox.Path(name));
        SaveScreenToJpg(nullptr);
    }
    EXPECT_THAT(sandbox.Names("v1.2"), ElementsAre("bare.JPG", "lower.jpg", "other.JPG"));
    EXPECT_TRUE(sandbox.Read("v1.2/lower.jpg").startsWith("\xFF\xD8"));
    EXPECT_EQ(user.LastText(),
              "File: " + QDir::toNativeSeparators(sandbox.Path("v1.2/other.JPG")) + " created !");
    EXPECT_EQ(user.fileRequests.back().proposal, "20240315.JPG");
}

TEST_F(ScreenCapture, CancellingIsSilentAndAFailedWriteIsNot) {
    SaveScreenToJpg(nullptr);
    EXPECT_TRUE(user.boxes.empty());

    user.Choose(sandbox.Path("missing/shot.JPG"));
    SaveScreenToJpg(nullptr);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].kind, Box::Error);
    EXPECT_TRUE(user.LastText().contains(QDir::toNativeSeparators("missing/shot.JPG")));
}

} // namespace
