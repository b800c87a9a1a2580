// How the commands and events of a window's controls reach the hooks of both.

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "foundation/boxes.h"
#include "ui/framework/images.h"
#include "ui/framework/window.h"

namespace {

struct IdRange {
    int first, last;
    bool Has(int id) const { return id >= first && id <= last; }
};

constexpr IdRange kControlTools{8001, 8014};
constexpr IdRange kRichEditTools{9201, 9206};
constexpr IdRange kHelpCalls{58001, 58021};

/// The widget as an edit control of the window, or null.
Control* EditOf(const Window& window, QWidget* widget) {
    const bool is_edit = qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                         qobject_cast<QTextEdit*>(widget);
    auto* control = is_edit ? dynamic_cast<Control*>(widget) : nullptr;
    return control && control->Owner() == &window ? control : nullptr;
}

QIcon Book(bool open) {
    return GlobalImageList().Image(open ? kImageBookOpen : kImageBook);
}

void TreeViewItemExpanded(QTreeWidgetItem* item) {
    item->setIcon(0, Book(item->isExpanded()));
}

} // namespace

void Window::Connect(Control& control) {
    QWidget* widget = &control.Widget();
    const auto to = [this, &control](void (Window::*route)(Control&)) {
        return [this, &control, route] { (this->*route)(control); };
    };
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this, [this, &control] {
            // The click that took the focus from a refused field does not count.
            if (control.IsVisible() && !refusing_field_) {
                ButtonClick(control);
            }
        });
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        connect(line, &QLineEdit::textChanged, this, to(&Window::EditChange));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(plain, &QPlainTextEdit::textChanged, this, to(&Window::EditChange));
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        connect(rich, &QTextEdit::textChanged, this, to(&Window::EditChange));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, to(&Window::ListBoxSelect));
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        connect(list, &QListWidget::itemSelectionChanged, this, to(&Window::ListBoxSelect));
    } else if (auto* calendar = qobject_cast<QCalendarWidget*>(widget)) {
        connect(calendar, &QCalendarWidget::selectionChanged, this, to(&Window::MonthCalSelectionChanged));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        connect(tabs, &QTabWidget::currentChanged, this, to(&Window::TabSelect));
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        connect(tree, &QTreeWidget::itemExpanded, this, TreeViewItemExpanded);
        connect(tree, &QTreeWidget::itemCollapsed, this, TreeViewItemExpanded);
    } else if (qobject_cast<QGroupBox*>(widget)) {
        // It is only a frame: the controls it surrounds are its siblings.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

// Commands

void Window::RunMenuCommand(int id, Control* source) {
    if (running_commands_.contains(id)) {
        return;
    }
    running_commands_.insert(id);
    const auto done = qScopeGuard([id, self = QPointer(this)] {
        if (self) {
            self->running_commands_.remove(id);
        }
    });
    MenuCommand(id, source);
}

void Window::MenuCommand(int id, Control* source) {
    if (id == kAddSelection) {
        ButtonsClick("ButtonTambahPilihan", symContextList);
        ButtonsClick("BtnTambahPilihan", symContextList);
        ButtonTambahPilihan(symContextList);
        BtnTambahPilihan(symContextList);
    } else if (id == kRemoveSelection) {
        ButtonsClick("ButtonHapusPilihan", symContextList);
        ButtonsClick("BtnHapusPilihan", symContextList);
        ButtonHapusPilihan(symContextList);
        BtnHapusPilihan(symContextList);
    } else if (id == kCheckAllItems || id == kUncheckAllItems) {
        if (Control* list = GetObject(symContextList, false)) {
            list->CheckAllItems(id == kCheckAllItems);
        }
    } else if (source && (kControlTools.Has(id) || kRichEditTools.Has(id))) {
        source->MenuEvent(id);
    } else if (kHelpCalls.Has(id)) {
        ButtonHelpCall(id);
    }
}

void Window::ButtonClick(Control& button) {
    const QPointer alive(&button.Widget());
    button.RunCommand();
    if (!alive) {
        return;
    }
    if (qobject_cast<QPushButton*>(alive)) {
        button.DoClick();
        ButtonsClick(button.Name());
    } else {
        PostToggled(button);
    }
}

void Window::PostToggled(Control& button) {
    const auto notify = [this, &button] {
        Event_CheckBox(button);
        Event_RadioButton(button);
    };
    QMetaObject::invokeMethod(&button.Widget(), notify, Qt::QueuedConnection);
}

// Edits

void Window::EditChange(Control& edit) {
    edit.MEvent_EditChange();
    if (Shown() && !DialogEnded() && EditChangeEvent) {
        edit.CheckAutoWords();
    }
    Event_EditChange(edit);
}

void Window::FocusMoved(QWidget* from, QWidget* to) {
    if (IsClosed()) {
        return;
    }
    if (Control* edit = EditOf(*this, from)) {
        EditFocusChange(*edit, false);
    }
    if (Control* edit = EditOf(*this, to); edit && edit->IsGotFocus()) {
        EditFocusChange(*edit, true);
    }
}

void Window::EditFocusChange(Control& edit, bool got_focus) {
    if (got_focus) {
        edit.MEvent_SetFocus();
        Event_EditSetFocus(edit);
        return;
    }
    edit.MEvent_KillFocus();
    // A field has not been left when its whole window loses the focus, or when it can no longer hold it.
    const QWidget& field = edit.Widget();
    const bool left = window()->focusWidget() != &field && field.isEnabled() && field.isVisible();
    if (left && !refusing_field_ && edit.RequiresValue() && edit.Value().IsEmpty()) {
        refusing_field_ = true;
        QMetaObject::invokeMethod(
            &edit.Widget(), [this, &edit] { RefuseEmptyField(edit); }, Qt::QueuedConnection);
    } else {
        Event_EditKillFocus(edit);
    }
}

void Window::RefuseEmptyField(Control& field) {
    const auto done = qScopeGuard([this] { refusing_field_ = false; });
    if (!IsClosed()) {
        BoxError(this, "This field cannot be empty !");
        field.SetFocus();
        Event_EditKillFocus(field);
    }
}

// Selections

void Window::ListBoxSelect(Control& list) {
    list.CheckSelection();
    list.MEvent_SelChange();
    if (qobject_cast<QComboBox*>(&list.Widget())) {
        Event_ComboBox(list);
    } else {
        Event_ListBox(list);
    }
}

void Window::MonthCalSelectionChanged(Control& calendar) {
    calendar.MEvent_SelChange();
    Event_MonthCalendar(calendar);
}

void Window::TabSelect(Control& tabs) {
    auto& pages = dynamic_cast<QTabWidget&>(tabs);
    for (int page = 0; page < pages.count(); ++page) {
        pages.setTabIcon(page, Book(page == pages.currentIndex()));
    }
}
