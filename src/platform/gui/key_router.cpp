// The only file that uses Qt's platform interface: no public one sees the keys of a blocked window.
#include "platform/gui/key_router.h"

#include <qpa/qwindowsysteminterface_p.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>

#include "platform/gui/native_keys.h"

namespace gui {
namespace {

using Events = QWindowSystemInterfacePrivate;

/// How far the window system's reports on the focus may lag behind the keys.
constexpr std::chrono::milliseconds kFocusLag{500};

const QWindow* OutermostOwner(const QWindow* window) {
    while (const QWindow* owner = window->parent(QWindow::IncludeTransients))
        window = owner;
    return window;
}

/// A modal window blocks its owners and all the other windows that they own.
bool TakesKeys(const QWindow* window, const QWindow& modal) {
    if (!window || !window->isVisible())
        return false;
    if (window == &modal || modal.isAncestorOf(window))
        return true;
    return modal.modality() != Qt::ApplicationModal && OutermostOwner(window) != OutermostOwner(&modal);
}

/// The window that takes the keys when the dialog that has them closes: the dialog's owner, as Windows has
/// it, unless another dialog blocks that too; then the modal window on top.
QWindow* HeirOf(const QWindow& closing) {
    QWindow* modal = QGuiApplication::modalWindow();
    QWindow* owner = closing.transientParent();
    return owner && (!modal || TakesKeys(owner, *modal)) ? owner : modal;
}

} // namespace

class KeyRouter::Handler : public QObject,
                           public QWindowSystemEventHandler,
                           public QAbstractNativeEventFilter {
public:
    static inline Handler* instance = nullptr;

    explicit Handler(std::function<bool()> is_busy) : is_busy_(std::move(is_busy)) {
        const QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
        connect(loop, &QAbstractEventDispatcher::awake, this, &Handler::ReleaseKeys);
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &Handler::ReleaseKeys);
    }

    bool sendEvent(Events::WindowSystemEvent* event) override {
        if (event->type == Events::Key)
            return SendKey(static_cast<Events::KeyEvent&>(*event));
        if (event->type == Events::ActivatedWindow &&
            KeepFocusOnModal(static_cast<Events::ActivatedWindowEvent&>(*event).activated))
            return true;
        return QWindowSystemEventHandler::sendEvent(event);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (QWindow* modal = QGuiApplication::modalWindow())
            ReaddressOrphanKey(type, message, Keeper(*modal));
        return false;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Shortcut) // see Clicking
            clicking_ = qobject_cast<QAbstractButton*>(receiver);
        // A dialog opens: the keys are its own now.
        if (event->type() == QEvent::WindowBlocked)
            heir_ = nullptr;
        // A dialog is about to leave the screen, and the window under it takes the keys again.
        const QWindow* closing = QGuiApplication::focusWindow();
        if (event->type() != QEvent::WindowUnblocked || !closing)
            return false;
        QWindow* heir = HeirOf(*closing);
        if (receiver == heir && heir->isExposed()) {
            heir_ = heir;
            HandFocusTo(*heir);
        }
        return false;
    }

private:
    bool SendKey(Events::KeyEvent& key) {
        holding_ = holding_ || is_busy_();
        if (holding_) {
            held_.push_back(std::make_unique<Events::KeyEvent>(key));
            return true;
        }
        QWindow* modal = QGuiApplication::modalWindow();
        if (modal && !QApplication::activePopupWidget())
            Readdress(key, *modal);
        {
            const QScopedValueRollback delivering(delivering_, &key);
            QWindowSystemEventHandler::sendEvent(&key);
        }
        // A dialog that this key has closed is still in its own loop, and its caller has not read it yet.
        holding_ = holding_ || QGuiApplication::modalWindow() != modal || Clicking();
        return true;
    }

public:
    void DeliverAgain() {
        if (!delivering_)
            return;
        held_.push_back(std::make_unique<Events::KeyEvent>(*delivering_));
        holding_ = true;
    }

private:
    /// A button that its Alt key has pressed clicks only a moment later. The keys typed after it are meant
    /// for what the click leads to, such as the window under a dialog that it closes.
    bool Clicking() {
        if (clicking_ && !clicking_->isDown())
            clicking_ = nullptr;
        return clicking_;
    }

    void ReleaseKeys() {
        if (!holding_ || is_busy_() || Clicking())
            return;
        holding_ = false;
        for (; !held_.empty(); held_.pop_back())
            Events::windowSystemEventQueue.prepend(held_.back().release());
        QAbstractEventDispatcher::instance()->wakeUp();
    }

    /// The window that takes the keys while `modal` is the modal window on top.
    QWindow& Keeper(QWindow& modal) const { return heir_ && TakesKeys(heir_, modal) ? *heir_ : modal; }

    void Readdress(Events::KeyEvent& key, QWindow& modal) {
        QWindow& keeper = Keeper(modal);
        if (!TakesKeys(key.window, modal))
            key.window = &keeper;
        if (key.window != &keeper || QGuiApplication::focusWindow() == &keeper)
            return;
        ahead_of_focus_.setRemainingTime(kFocusLag);
        Events::ActivatedWindowEvent activation(&keeper, Qt::ActiveWindowFocusReason);
        QWindowSystemEventHandler::sendEvent(&activation);
    }

    /// True drops the report. A late one, or a click on a blocked window, would take the focus from a field
    /// and restart the number being typed in it.
    bool KeepFocusOnModal(const QWindow* activated) const {
        QWindow* modal = QGuiApplication::modalWindow();
        if (!modal || TakesKeys(activated, *modal))
            return false;
        if (!activated)
            return !ahead_of_focus_.hasExpired();
        modal->requestActivate();
        return true;
    }

    const std::function<bool()> is_busy_;
    QDeadlineTimer ahead_of_focus_;
    QPointer<QAbstractButton> clicking_;
    /// The owner of the dialog that closed last, where the modal window on top is not the one that gets the
    /// keys back, as the main window is not over its report preview; null once another dialog has opened.
    QPointer<QWindow> heir_;
    bool holding_ = false;
    std::vector<std::unique_ptr<Events::KeyEvent>> held_;
    Events::KeyEvent* delivering_ = nullptr;
};

KeyRouter::KeyRouter(std::function<bool()> is_busy)
    : handler_(std::make_unique<Handler>(std::move(is_busy))) {
    Handler::instance = handler_.get();
    Events::installWindowSystemEventHandler(handler_.get());
    qApp->installNativeEventFilter(handler_.get());
    qApp->installEventFilter(handler_.get());
}

// Each base of the handler removes itself.
KeyRouter::~KeyRouter() {
    Handler::instance = nullptr;
}

void KeyRouter::DeliverAgain() {
    if (Handler::instance)
        Handler::instance->DeliverAgain();
}

} // namespace gui
