#include "tests/counter/support/virtual_desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QtEndian>
#include <stdexcept>

namespace {

constexpr int kPatienceMs = 60'000;
constexpr int kPollMs = 10;

} // namespace

void WaitUntil(const QString& what, const std::function<bool()>& condition) {
    for (const QDeadlineTimer deadline(kPatienceMs); !condition(); QThread::msleep(kPollMs)) {
        if (deadline.hasExpired())
            throw std::runtime_error("Waited in vain for " + what.toStdString());
    }
}

VirtualDesktop::VirtualDesktop(QSize size) : size_(size) {
    const QString screen = QString("%1x%2x24").arg(size.width()).arg(size.height());
    Launch(
        server_, "Xvfb",
        {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", screen, "-fbdir", home_.path()});
    display_ = ":" + FirstLineOf(server_);
    Launch(window_manager_, "openbox", {"--sm-disable", "--startup", "echo ready"});
    FirstLineOf(window_manager_);
}

VirtualDesktop::~VirtualDesktop() {
    for (QProcess* process : {&window_manager_, &server_}) {
        process->terminate();
        process->waitForFinished();
    }
}

QString VirtualDesktop::FirstLineOf(QProcess& process) const {
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(kPatienceMs))
            throw std::runtime_error(qPrintable(process.program() + ": " + process.readAllStandardError()));
    }
    return process.readLine().trimmed();
}

void VirtualDesktop::Launch(QProcess& process, const QString& program, const QStringList& arguments) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    for (const char* folder : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(folder, home_.path());
    process.setProcessEnvironment(environment);
    StartWithTheTest(process, program, arguments);
    if (!process.waitForStarted(kPatienceMs))
        throw std::runtime_error(qPrintable(program + ": " + process.errorString()));
}

QString VirtualDesktop::Run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    Launch(process, program, arguments);
    process.waitForFinished(kPatienceMs);
    return process.readAllStandardOutput().trimmed();
}

QString VirtualDesktop::Focused() const {
    const QString window = Run("xdotool", {"getwindowfocus"});
    if (window.isEmpty())
        return {};
    // The first quoted text is the role, where the window has one.
    return Run("xprop", {"-id", window, "WM_WINDOW_ROLE", "_NET_WM_NAME"}).section(u'"', 1, 1);
}

void VirtualDesktop::WaitFor(const QString& window) const {
    try {
        WaitUntil(window, [&] { return Focused() == window; });
    } catch (const std::runtime_error& timeout) {
        throw std::runtime_error(timeout.what() + ("; the keys are with " + Focused()).toStdString());
    }
}

QRect VirtualDesktop::InsideOf(const QString& window) const {
    const QString info = Run("xwininfo", {"-id", window});
    const auto number = [&](const QString& label) {
        return info.section(label, 1).section(u'\n', 0, 0).toInt();
    };
    return {number("Absolute upper-left X:"), number("Absolute upper-left Y:"), number("Width:"),
            number("Height:")};
}

QRect VirtualDesktop::FocusedInside() const {
    return InsideOf(Run("xdotool", {"getwindowfocus"}));
}

QRect VirtualDesktop::FocusedFrame() const {
    const QString window = Run("xdotool", {"getwindowfocus"});
    const QRect inside = InsideOf(window);
    // Left, right, top and bottom.
    const QStringList frame =
        Run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section(u'=', 1).split(u',');
    if (frame.size() != 4)
        return inside;
    return inside.adjusted(-frame[0].toInt(), -frame[2].toInt(), frame[1].toInt(), frame[3].toInt());
}

bool VirtualDesktop::FocusedIsInFront() const {
    const QString window = Run("xdotool", {"getwindowfocus"});
    const QPoint middle = InsideOf(window).center();
    Run("xdotool", {"mousemove", QString::number(middle.x()), QString::number(middle.y())});
    const QString in_front =
        Run("xdotool", {"getmouselocation", "--shell"}).section("WINDOW=", 1).section(u'\n', 0, 0);
    // Or the frame of the window manager that holds it.
    const QString frame =
        Run("xwininfo", {"-tree", "-id", window}).section("Parent window id: ", 1).section(u' ', 0, 0);
    return in_front == window || in_front.toULongLong() == frame.toULongLong(nullptr, 16);
}

// The server keeps the screen in that file, a window dump: a header of big-endian numbers, the colours, then
// the pixels, each a little-endian word.
QImage VirtualDesktop::Screen() const {
    QFile file(home_.filePath("Xvfb_screen0"));
    if (!file.open(QFile::ReadOnly))
        throw std::runtime_error("No screen: " + file.errorString().toStdString());
    const QByteArray dump = file.readAll();
    const auto number = [&](int index) { return qFromBigEndian<quint32>(dump.constData() + 4 * index); };
    constexpr int kHeaderSize = 0, kWidth = 4, kHeight = 5, kBytesPerLine = 12, kColours = 19,
                  kColourSize = 12;
    const qsizetype pixels = number(kHeaderSize) + qsizetype(number(kColours)) * kColourSize;
    return QImage(reinterpret_cast<const uchar*>(dump.constData() + pixels), int(number(kWidth)),
                  int(number(kHeight)), int(number(kBytesPerLine)), QImage::Format_RGB32)
        .copy();
}

void VirtualDesktop::Type(const QString& text) const {
    Run("xdotool", {"type", "--delay", "0", "--", QString(text).replace(u'\n', u'\r')});
}

void VirtualDesktop::Press(const QString& keys) const {
    Run("xdotool", QStringList{"key", "--delay", "0"} + keys.split(u' ', Qt::SkipEmptyParts));
}

void VirtualDesktop::PressUntil(const QString& window, const QString& key, const QString& next) const {
    WaitUntil(next + " after " + window, [&] {
        const QString focused = Focused();
        if (focused == window)
            Press(key);
        return focused == next;
    });
}

void VirtualDesktop::Click(QPoint on_screen) const {
    Run("xdotool",
        {"mousemove", QString::number(on_screen.x()), QString::number(on_screen.y()), "click", "1"});
}
