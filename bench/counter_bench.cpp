// The whole program inside this process, on a full-HD desktop: from a key or a click until the X server has
// drawn the outcome.
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "admin/win_login.h"
#include "bench/support/books.h"
#include "bench/support/measure.h"
#include "counter/app.h"
#include "counter/win_start.h"
#include "currency/win_pelanggan.h"
#include "foundation/globals.h"
#include "platform/system/files.h"
#include "tests/counter/support/virtual_desktop.h"

namespace {

constexpr int kKeys = 1000, kCommands = 40;
constexpr double kFrameMs = 16, kCommandMs = 50;

void HandleEventsUntil(const std::function<bool()>& condition) {
    do {
        QGuiApplication::sync();
    } while (!condition());
}

void WaitUntilDrawn(QWidget& window) {
    HandleEventsUntil([&] { return window.windowHandle()->isExposed(); });
    QGuiApplication::sync();
}

void WaitUntilActive(QWidget& window) {
    HandleEventsUntil([&] { return window.isActiveWindow(); });
}

/// `key` is a character or a Qt::Key.
void Press(QWidget& window, auto key) {
    QTest::keyClick(window.windowHandle(), key);
    QGuiApplication::sync();
}

void Type(QWidget& window, const QString& keys) {
    for (const char key : keys.toLatin1())
        key == '\n' ? Press(window, Qt::Key_Return) : Press(window, key);
}

void Click(QWidget& button) {
    QWidget* window = button.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      button.mapTo(window, button.rect().center()));
    QGuiApplication::sync();
}

/// Takes the place of each modal window's event loop.
class Cashier : public gui::ModalLoop {
public:
    void Run(gui::Form& form) override {
        if (auto* counter = dynamic_cast<WinStart*>(&form)) {
            HandleEventsUntil([] { return UserActiveGet() > 0; });
            WaitUntilActive(form);
            TimeAmounts(*counter);
            TimeBrowsing(*counter);
            TimeMenu(*counter);
            TimeCustomers(*counter);
        } else if (dynamic_cast<WinLogin*>(&form)) {
            WaitUntilActive(form);
            Type(form, kLoginKeys.trimmed());
            HandleEventsUntil([&] {
                Press(form, Qt::Key_Return);
                return form.IsClosed();
            });
        } else {
            WaitUntilDrawn(form);
            in_dialog_(form);
            form.RequestClose();
        }
    }

private:
    static void TimeAmounts(WinStart& counter) {
        constexpr int kDigits = 5, kLines = 5;
        int pressed = 0;
        const auto next_amount = [&] {
            if (pressed % kDigits != 0)
                return;
            counter.ButtonNew();
            counter.oDCNilaiDari.Value(0);
            Press(counter, 'h');
        };
        const Timing digit =
            Time(kKeys, {[&] { Press(counter, char('1' + pressed++ % kDigits)); }, next_amount});
        Require(counter.oDCNilaiDari.Value().AsNumber() == 12345, "the amount in its field");
        ReportTime("Key to repaint in the amount field, 99th percentile", digit.Percentile(99), kFrameMs);

        const auto key_line = [&] {
            if (counter.oDCBTransaksi.LastRecNo() % kLines == 0)
                counter.ButtonNew();
            Type(counter, "h25");
        };
        const Timing line = Time(kKeys, {[&] { Press(counter, Qt::Key_F12); }, key_line});
        Require(counter.oDCBTransaksi.LastRecNo() == kLines, "the lines in their grid");
        ReportTime("F12 to repaint, 99th percentile", line.Percentile(99), kFrameMs);
        counter.ButtonNew();
    }

    static void TimeBrowsing(WinStart& counter) {
        const Timing previous = Time(kCommands, {[&] { Click(counter.oCCButtonPrev); }});
        Require(counter.liEditRecord == *kTransa->LastRecord() - kCommands + 1, "a step back for each click");
        ReportTime("Previous transaction, 90th percentile", previous.Percentile(90), kCommandMs);
        counter.ButtonNew();
    }

    static void TimeMenu(WinStart& counter) {
        const auto open = [&] {
            Click(counter.oCCButtonMenu);
            Require(QApplication::activePopupWidget(), "the menu");
            WaitUntilDrawn(*QApplication::activePopupWidget());
        };
        const auto close = [&] {
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
            WaitUntilDrawn(counter);
        };
        ReportTime("Opening the menu, 90th percentile", Time(kCommands, {open, close}).Percentile(90),
                   kCommandMs);
        close();
    }

    void TimeCustomers(WinStart& counter) {
        in_dialog_ = [](gui::Form&) {};
        const Timing opening =
            Time(kCommands, {[&] { Press(counter, Qt::Key_F5); }, [&] { WaitUntilActive(counter); }});
        ReportTime("Opening the customer window, 90th percentile", opening.Percentile(90), kCommandMs);

        in_dialog_ = [](gui::Form& form) {
            const QByteArray names = "sari\b\b\b\bwija\b\b\b\bhenku\b\b\b\b\b";
            WaitUntilActive(form);
            int pressed = 0;
            const Timing key = Time(kKeys / 5, {[&] { Press(form, names[pressed++ % names.size()]); }});
            ReportTime("Customer search, each key, 99th percentile", key.Percentile(99), kCommandMs);
        };
        WaitUntilActive(counter);
        Press(counter, Qt::Key_F5);
    }

    std::function<void(gui::Form&)> in_dialog_;
    Seam<gui::ModalLoop> seam_{*this};
};

} // namespace

int main(int argc, char** argv) {
    const VirtualDesktop desktop({1920, 1080});
    qputenv("DISPLAY", desktop.Run("printenv", {"DISPLAY"}).toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QApplication application(argc, argv);
    sys::SetProgramFolder(Books(kFiveYears));
    Cashier cashier;
    Start();
}
