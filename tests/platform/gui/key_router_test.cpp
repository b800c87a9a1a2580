#include "platform/gui/key_router.h"

#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

/// "(" asks for more in a dialog, ")" or Alt+T closes this one, "!" closes an inner one and is then kept by
/// the one under it, "~" is work that handles events, and every other character is kept.
struct Typed : QDialog {
    explicit Typed(QWidget* owner = nullptr) : QDialog(owner) {
        QTimer::singleShot(std::chrono::seconds(10), this, &QDialog::reject); // if the keys never come
        close.setFocusPolicy(Qt::NoFocus);
        connect(&close, &QPushButton::clicked, this, &QDialog::accept);
    }

    void keyPressEvent(QKeyEvent* key) override {
        if (key->text() == "(") {
            Typed inner(this);
            inner.exec();
            text += "[" + inner.text + "]";
        } else if (key->text() == ")" || (key->text() == "!" && parent())) {
            if (key->text() == "!")
                gui::KeyRouter::DeliverAgain();
            accept();
        } else if (key->text() == "~") {
            busy = true;
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::processEvents();
            busy = false;
            text += "~";
        } else {
            text += key->text();
        }
    }

    QPushButton close{"&Tutup", this};
    QString text;
    bool busy = false;
};

TEST(KeyRouter, KeysTypedAheadOfDialogsAndWorkLandInOrder) {
    Typed window;
    const gui::KeyRouter router([&] { return window.busy; });
    // "T" stands for Alt+T, whose button a window system would click a moment later.
    QTimer::singleShot(0, &window, [&] {
        for (const QChar typed : QString("1(23)4(5(6))(7)~8~(9)(3!4(0T12)")) {
            const bool alt = typed == u'T';
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window.windowHandle(), QEvent::KeyPress, alt ? int(Qt::Key_T) : typed.unicode(),
                alt ? Qt::AltModifier : Qt::NoModifier, alt ? QString("t") : QString(typed));
        }
    });
    window.exec();
    EXPECT_EQ(window.text.toStdString(), "1[23]4[5[6]][7]~8~[9][3]!4[0]12");
}

TEST(KeyRouter, ABlockedWindowGetsNeitherTheFocusNorTheKeys) {
    const gui::KeyRouter router;
    Typed owner, beside(&owner), dialog(&owner);
    for (Typed* window : {&owner, &beside, &dialog}) {
        window->open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    for (Typed* blocked : {&owner, &beside}) {
        QWindowSystemInterface::handleWindowActivated(blocked->windowHandle());
        QCoreApplication::processEvents();
        EXPECT_EQ(QGuiApplication::focusWindow(), dialog.windowHandle());
        QWindowSystemInterface::handleKeyEvent(blocked->windowHandle(), QEvent::KeyPress, Qt::Key_1, {}, "1");
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(dialog.text.toStdString(), "11");
}

// As the print dialog of a report preview that the main window owns.
TEST(KeyRouter, KeysTypedAsADialogClosesGoToItsOwnerThoughAModalWindowLiesBeneath) {
    const gui::KeyRouter router;
    Typed main, preview(&main);
    preview.setWindowFlags(Qt::Window);
    main.open(); // modal, though it blocks none of its own windows
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    const auto type = [](QWindow* window, QChar typed) {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyPress, typed.unicode(), {}, QString(typed));
    };
    type(preview.windowHandle(), u'(');
    // Addressed to no window: to the dialog, which is gone when they come.
    for (const QChar typed : QString("x)y"))
        type(nullptr, typed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (preview.text + main.text).contains(u'y'); }));
    EXPECT_EQ(preview.text.toStdString(), "[x]y");
    EXPECT_EQ(main.text.toStdString(), "");
}

} // namespace
