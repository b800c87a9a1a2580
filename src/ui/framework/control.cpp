#include "ui/framework/control.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScopeGuard>

#include "platform/gui/menu.h"
#include "ui/framework/window.h"

namespace {

/// A control without a value counts as a number.
Value EmptyLike(const Value& value) {
    return value.IsNil() ? Value(0) : Value::Blank(value.Kind());
}

/// Qt drops a right click on the captions of a view. While the menu lives, the view gets it.
void PassOnCaptionClicks(QAbstractScrollArea& view, const gui::Menu& menu) {
    for (QHeaderView* captions : view.findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly)) {
        captions->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(captions, &QWidget::customContextMenuRequested, &menu, [&view, captions](QPoint at) {
            const QPoint on_screen = captions->viewport()->mapToGlobal(at);
            QContextMenuEvent click(QContextMenuEvent::Mouse, view.viewport()->mapFromGlobal(on_screen),
                                    on_screen);
            QCoreApplication::sendEvent(view.viewport(), &click);
        });
    }
}

} // namespace

Control::Control(QWidget& widget) : gui::Control(widget) {}

Control::~Control() = default;

Window* Control::Owner() const {
    return gui::Enclosing<Window>(Widget().parent());
}

bool Control::OwnerOk() const {
    const Window* owner = Owner();
    return !owner || !owner->DialogEnded();
}

QString Control::RegistryKey() const {
    const Window* owner = Owner();
    return (owner ? owner->RegistryKey() + '\\' : QString()) + Name().toUpper();
}

void Control::SetUp(const ControlSpec& spec) {
    Widget().setObjectName(spec.name);
    Apply(spec.look);
    if (!spec.caption.Text().isEmpty()) {
        SetUpCaption(spec.caption);
    }
    if (!spec.toolTip.Text().isEmpty()) {
        ToolTipText(spec.toolTip.Text());
    }
    PostCreate();
}

void Control::CapEnglish(const QString& text) {
    if (LanguageGet() == kEnglish) {
        Caption(text);
    }
}

bool Control::HasStyle(int mask) const {
    const bool tab_stop = Widget().focusPolicy() & Qt::TabFocus;
    const bool border = Widget().property("frame").toBool() || Widget().property("frameWidth").toInt() > 0;
    return (mask & kDisabled && !IsEnable()) || (mask & kReadOnly && ReadOnly()) ||
           (mask & kTabStop && tab_stop) || (mask & kBorder && border);
}

Value Control::ValueOnState() const {
    return IsEnable() ? Value() : EmptyLike(Value());
}

Value Control::ValueOnStateEx() const {
    return IsVisible() ? ValueOnState() : EmptyLike(Value());
}

Value VOGetValueE(const Control& control, const Value& fallback) {
    return control.IsEnable() ? control.Value() : fallback;
}

void Control::ChangePosition(Control& other) {
    QWidget &mine = Widget(), &theirs = other.Widget();
    const QPoint origin = mine.pos();
    OwnerForm()->MoveChild(mine, {theirs.pos(), mine.size()});
    OwnerForm()->MoveChild(theirs, {origin, theirs.size()});
    QWidget::setTabOrder(&theirs, &mine);
}

void Control::ContextMenu(std::unique_ptr<gui::Menu> menu) {
    context_menu_ = std::move(menu);
    Widget().setContextMenuPolicy(context_menu_ ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    if (!context_menu_) {
        return;
    }
    QObject::connect(context_menu_.get(), &gui::Menu::Command, &Widget(), [this](int id) {
        if (Window* owner = Owner()) {
            owner->RunMenuCommand(id, this);
        }
    });
    auto* scrolled = qobject_cast<QAbstractScrollArea*>(&Widget());
    if (scrolled) {
        PassOnCaptionClicks(*scrolled, *context_menu_);
    }
    QObject::connect(
        &Widget(), &QWidget::customContextMenuRequested, context_menu_.get(), [this, scrolled](QPoint at) {
            const QPoint on_screen = (scrolled ? scrolled->viewport() : &Widget())->mapToGlobal(at);
            PrepareContextMenu(at);
            if (context_menu_) {
                context_menu_->ShowAsPopup(on_screen);
            }
        });
}

bool Control::RunCommand() {
    if (!command_) {
        return false;
    }
    if (!std::exchange(command_running_, true)) {
        const auto done = qScopeGuard([this, alive = QPointer(&Widget())] {
            if (alive) {
                command_running_ = false;
            }
        });
        const std::function<void()> command = command_; // it may replace itself
        command();
    }
    return true;
}

void Control::Click() {
    if (!IsEnable() || !IsVisible()) {
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&Widget())) {
        button->click();
    } else {
        RunCommand();
    }
}

void Control::Observe(const QEvent& event) {
    switch (event.type()) {
        case QEvent::Resize: FitCaption(); break;
        case QEvent::Enter:
            if (!std::exchange(under_mouse_, true)) {
                MouseEnter();
            }
            break;
        case QEvent::Leave:
        case QEvent::WindowDeactivate:
            if (std::exchange(under_mouse_, false)) {
                MouseExit();
            }
            break;
        default: break;
    }
}

void Control::DrawTextControl(QPainter& painter, const QRect& rectangle, bool enabled, bool read_only,
                              bool line_style) const {
    const QColor usual = Widget().palette().color(enabled && !read_only ? QPalette::Base : QPalette::Button);
    painter.fillRect(rectangle, Background().isValid() ? Background() : usual);
    if (!enabled) {
        return;
    }
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    if (line_style) {
        painter.drawLine(rectangle.bottomLeft(), rectangle.bottomRight());
    } else {
        painter.drawRect(rectangle.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void Control::DrawTextDisable(QPainter& painter, const QRect& rectangle, const QString& text,
                              int format) const {
    painter.save();
    painter.setPen(Qt::white);
    painter.drawText(rectangle.translated(1, 1), format, text);
    painter.setPen(Qt::darkGray);
    painter.drawText(rectangle, format, text);
    painter.restore();
}
