// WhileDrawing with real windows, which the system folder's own tests have none of.

#include "platform/system/waiting.h"

#include <gmock/gmock.h>
#include <qpa/qwindowsysteminterface.h>

#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <thread>

#include "tests/platform/runtime/support/printers.h"

namespace {

/// Notes the user's events in the order they reach it.
struct Recorder : QWidget {
    void keyPressEvent(QKeyEvent* key) override { seen << "key " + key->text(); }
    void mousePressEvent(QMouseEvent*) override { seen << "click"; }
    void closeEvent(QCloseEvent* close) override {
        seen << "close";
        close->accept();
    }

    QStringList seen;
};

TEST(WhileDrawing, KeysClicksAndACloseRequestWaitForTheCallAndThenComeInOrder) {
    Recorder window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // As the window system hands them on while the call has just begun.
    using Async = QWindowSystemInterface::AsynchronousDelivery;
    QWindow* const handle = window.windowHandle();
    const auto key = [&](Qt::Key code, const QString& text) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QWindowSystemInterface::handleKeyEvent<Async>(handle, type, code, {}, text);
    };
    const auto click = [&] {
        const QPointF at(20, 20), global = window.mapToGlobal(at.toPoint());
        QWindowSystemInterface::handleMouseEvent<Async>(handle, at, global, Qt::LeftButton, Qt::LeftButton,
                                                        QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Async>(handle, at, global, {}, Qt::LeftButton,
                                                        QEvent::MouseButtonRelease);
    };
    key(Qt::Key_1, "1");
    click();
    key(Qt::Key_2, "2");
    QWindowSystemInterface::handleCloseEvent<Async>(handle);

    // Each tick is a pass of the wait's event handling, which delivers whatever it does not hold.
    std::atomic<int> ticks = 0;
    QStringList seen_meanwhile;
    QTimer drawing;
    drawing.callOnTimeout([&] {
        seen_meanwhile << window.seen;
        ++ticks;
    });
    drawing.start(5);
    const Status outcome = sys::WhileDrawing(
        [&](sys::Watch& watch) {
            while (ticks < 5 && !watch.GivenUp())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return Status();
        },
        std::chrono::seconds(20), Failure{Failure::Io, "Late"});
    drawing.stop();
    ASSERT_TRUE(outcome);
    EXPECT_THAT(seen_meanwhile, testing::IsEmpty());

    EXPECT_TRUE(QTest::qWaitFor([&] { return window.seen.size() >= 4; }));
    EXPECT_EQ(window.seen, QStringList({"key 1", "click", "key 2", "close"}));
    EXPECT_FALSE(window.isVisible());
}

} // namespace
