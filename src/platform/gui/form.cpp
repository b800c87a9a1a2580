#include "platform/gui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "platform/gui/font.h"
#include "platform/gui/menu.h"
#include "platform/gui/status_bar.h"
#include "platform/system/seam.h"

namespace gui {
namespace {

constexpr int kLongestWaitForScreenMs = 500;

Qt::WindowFlags FlagsOf(const Form& form) {
    if (form.HasStyle(kChild)) {
        return Qt::Widget;
    }
    if (form.HasStyle(kNoActivate)) {
        return Qt::ToolTip | Qt::WindowDoesNotAcceptFocus;
    }
    Qt::WindowFlags flags = (form.parentWidget() ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    flags |= form.HasStyle(kCaption) ? Qt::WindowTitleHint : Qt::FramelessWindowHint;
    flags.setFlag(Qt::WindowSystemMenuHint, form.HasStyle(kSysMenu));
    flags.setFlag(Qt::WindowCloseButtonHint, form.HasStyle(kSysMenu));
    flags.setFlag(Qt::WindowMinimizeButtonHint, form.HasStyle(kMinimizeBox));
    flags.setFlag(Qt::WindowStaysOnTopHint, form.HasStyle(kTopmost));
    return flags;
}

/// Work that follows at once would otherwise run behind a blank window.
void WaitUntilPainted(Form& form) {
    const QDeadlineTimer deadline(kLongestWaitForScreenMs);
    const auto on_its_way = [&] { return form.isVisible() && !form.windowHandle()->isExposed(); };
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (on_its_way() && !deadline.hasExpired()) {
        QThread::msleep(1);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace

void ModalLoop::Run(Form& form) {
    QEventLoop loop;
    QObject::connect(&form, &Form::Closed, &loop, &QEventLoop::quit);
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

Form::Form(QWidget* owner, int width, int height, FormStyle style) : QWidget(owner), style_(style) {
    ApplyStyle();
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(kFormFont);
    resize(ToPixels({0, 0, width, height}).size());
}

Form::~Form() = default;

void Form::SetStyle(FormStyle mask, bool on) {
    style_ = static_cast<FormStyle>(on ? style_ | mask : style_ & ~mask);
    ApplyStyle();
}

void Form::ApplyStyle() {
    setWindowFlags(FlagsOf(*this));
    // Not application-modal: the boards on the second monitor belong to no dialog.
    setWindowModality(IsModal() && isWindow() ? Qt::WindowModal : Qt::NonModal);
    setAttribute(Qt::WA_ShowWithoutActivating, HasStyle(kNoActivate));
}

// Layout

void Form::SetSize(QSize size) {
    if (minimumSize() == maximumSize()) {
        setFixedSize(size);
    }
    resize(size);
    UpdateAlign();
}

void Form::GrowBy(int pixels) {
    for (Anchor& anchor : anchors_) {
        anchor.designed.rheight() += pixels;
    }
    SetSize(size() + QSize(0, pixels));
}

void Form::Arrange(QWidget& child, const QRect& pixels, Resize rule) {
    std::erase_if(anchors_, [&](const Anchor& anchor) { return !anchor.child || anchor.child == &child; });
    if (rule != kFixed) {
        anchors_.push_back({&child, pixels, rule, size()});
    }
    child.setGeometry(pixels);
}

void Form::MoveChild(QWidget& child, const QRect& pixels) {
    const auto anchor =
        std::ranges::find_if(anchors_, [&](const Anchor& each) { return each.child == &child; });
    Arrange(child, pixels, anchor == anchors_.end() ? kFixed : anchor->rule);
}

void Form::UpdateAlign() {
    for (const Anchor& anchor : std::vector(anchors_)) {
        if (anchor.child) {
            anchor.child->setGeometry(Follow(anchor.rectangle, anchor.rule, anchor.designed, size()));
        }
    }
    if (status_bar_) {
        status_bar_->setGeometry(0, height() - StatusBar::kHeight, width(), StatusBar::kHeight);
    }
}

void Form::resizeEvent(QResizeEvent*) {
    UpdateAlign();
}

void Form::Center() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const bool fits_owner =
        owner && owner->isVisible() && owner->width() > width() && owner->height() > height();
    const QRect area =
        fits_owner ? owner->frameGeometry() : (owner ? owner : this)->screen()->availableGeometry();
    // Until it is shown a window's frame is unknown; the owner's, from the same window manager, is near it.
    const bool guess_frame = HasStyle(kCaption) && !isVisible() && owner && owner->isVisible();
    const QWidget* framed = guess_frame ? owner : this;
    const QSize outer = size() + framed->frameGeometry().size() - framed->size();
    move(area.x() + std::max(0, area.width() - outer.width()) / 2,
         area.y() + std::max(0, area.height() - outer.height()) / 2);
}

StatusBar& Form::EnableStatusBar() {
    if (!status_bar_) {
        status_bar_ = new gui::StatusBar(this);
        UpdateAlign();
        status_bar_->show();
    }
    return *status_bar_;
}

void Form::DropStatusBar() {
    delete std::exchange(status_bar_, nullptr);
}

// Life

void Form::Show() {
    Appear();
    ExecModal();
}

void Form::Appear() {
    if (closed_) {
        return;
    }
    const bool first_time = !std::exchange(shown_, true);
    if (first_time && isWindow() && windowState() == Qt::WindowNoState) {
        if (HasStyle(kCenter) && !testAttribute(Qt::WA_Moved)) {
            Center();
        }
        if (HasStyle(kCaption) && !HasStyle(kResizable)) {
            setFixedSize(size());
        }
    }
    show();
    if (isWindow() && !windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
        activateWindow();
    }
    if (isModal() || HasStyle(kNoWait)) {
        WaitUntilPainted(*this);
    }
    if (first_time && !closed_) {
        PostShowDialog();
    }
}

void Form::ExecModal() {
    if (isModal() && !HasStyle(kNoWait) && !closed_) {
        static ModalLoop event_loop;
        Seam<ModalLoop>::Or(event_loop).Run(*this);
    }
}

bool Form::RequestClose() {
    if (!closed_ && !asking_) {
        const QScopedValueRollback asking(asking_, true);
        if (QueryClose()) {
            FinishClose();
        }
    }
    return closed_;
}

void Form::FinishClose() {
    if (std::exchange(closed_, true)) {
        return;
    }
    const bool had_focus = isWindow() && isVisible() && (isActiveWindow() || isModal());
    Close();
    const auto owned = findChildren<Form*>();
    for (const QPointer<Form>& form : QList<QPointer<Form>>(owned.begin(), owned.end())) {
        if (form) {
            form->FinishClose();
        }
    }
    hide();
    // Not every window manager hands the focus back.
    if (had_focus && parentWidget()) {
        parentWidget()->activateWindow();
    }
    emit Closed();
}

void Form::closeEvent(QCloseEvent* event) {
    event->setAccepted(IsSysMenuEnable(kSysClose) && RequestClose());
}

bool Form::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        Activate();
    } else if (event->type() == QEvent::WindowDeactivate && !closed_) {
        Deactivate();
    }
    return handled;
}

// System menu

Menu& Form::SystemMenu() {
    if (!system_menu_) {
        system_menu_ = new Menu({{kSysSize, "&Size"},
                                 {kSysMinimize, "Mi&nimize"},
                                 {kSysMaximize, "Ma&ximize"},
                                 kSeparator,
                                 {kSysClose, "&Close\tAlt+F4"}},
                                this);
        system_menu_->DisableItem(kSysSize);
        system_menu_->DisableItem(kSysMaximize);
        system_menu_->EnDisableItem(kSysMinimize, HasStyle(kMinimizeBox));
        connect(system_menu_, &Menu::Command, this, &Form::SysCommand);
    }
    return *system_menu_;
}

bool Form::IsSysMenuEnable(SysMenuItem item) {
    const QAction* action = SystemMenu().Item(item);
    return action && action->isEnabled();
}

void Form::EnableSysMenu(SysMenuItem item, bool enable) {
    SystemMenu().EnDisableItem(item, enable);
}

void Form::SysCommand(int id) {
    switch (id) {
        case kSysMinimize: showMinimized(); break;
        case kSysMaximize: showMaximized(); break;
        case kSysClose: RequestClose(); break;
    }
}

void Form::OpenSystemMenu(QPoint at) {
    if (HasStyle(kSysMenu)) {
        SystemMenu().ShowAsPopup(at);
    }
}

void Form::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse && !childAt(event->pos())) {
        OpenSystemMenu(event->globalPos());
    }
}

int ExecDialog(QDialog& dialog) {
    const QPointer<QWidget> owner = dialog.parentWidget();
    const int result = dialog.exec();
    if (owner && owner->isVisible()) {
        owner->activateWindow();
    }
    return result;
}

} // namespace gui
