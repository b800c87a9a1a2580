#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <functional>

/// Polls until the condition holds. When patience runs out it throws, which fails the test: no later step
/// would make sense.
void WaitUntil(const QString& what, const std::function<bool()>& condition);

/// An X server of the test's own with a window manager on it, worked through xdotool. Nothing started here
/// outlives the test's process.
class VirtualDesktop {
public:
    explicit VirtualDesktop(QSize size = {1024, 768});
    ~VirtualDesktop();

    /// Starts a program on this desktop, with a home folder of the desktop's own.
    void Launch(QProcess& process, const QString& program, const QStringList& arguments = {}) const;
    /// Runs one to its end, and gives what it printed.
    QString Run(const QString& program, const QStringList& arguments) const;

    /// The window that gets the keys: one of the program's by its class name, a box by its title.
    QString Focused() const;
    void WaitFor(const QString& window) const;
    /// Where the window that gets the keys stands, with the frame that the window manager drew round it.
    QRect FocusedFrame() const;
    /// The same, without the frame.
    QRect FocusedInside() const;
    /// Whether the window that gets the keys is also the one in front at its middle. Moves the pointer there.
    bool FocusedIsInFront() const;
    /// What the screen shows this instant. Asking the server for it would not do: it answers with black for
    /// the program's dialogs.
    QImage Screen() const;

    // As fast as the server takes them. Call WaitFor before the keys that are meant for another window.

    /// "\n" is Enter.
    void Type(const QString& text) const;
    /// By their X names, with blanks between them: "Down Return alt+F4".
    void Press(const QString& keys) const;
    /// For a window that ignores the key until its work is done, and may show boxes meanwhile: presses the
    /// key whenever that window has the keys, until `next` has them. `next` may get it once too.
    void PressUntil(const QString& window, const QString& key, const QString& next) const;
    void Click(QPoint on_screen) const;

    QSize Size() const { return size_; }

private:
    /// Starts it so that it ends when the test does, even by a crash.
    static void StartWithTheTest(QProcess& process, const QString& program, const QStringList& arguments);
    QString FirstLineOf(QProcess& process) const;
    /// Where a window stands, without a frame.
    QRect InsideOf(const QString& window) const;

    const QSize size_;
    QTemporaryDir home_;
    QString display_;
    QProcess server_, window_manager_;
};
