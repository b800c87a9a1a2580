#include "ui/controls/tab_control.h"

#include <QTabBar>
#include <QTreeWidget>

#include "platform/gui/form.h"
#include "ui/framework/images.h"

class TabControl::Bar : public QTabBar {
public:
    using QTabBar::QTabBar;

    QSize tab_size;

protected:
    QSize tabSizeHint(int index) const override {
        return tab_size.isValid() ? tab_size : QTabBar::tabSizeHint(index);
    }
};

TabControl::TabControl(QWidget* parent) : ControlOf(parent), bar_(new Bar(this)) {
    setTabBar(bar_);
}

void TabControl::AppendTab(const QString& name, const QString& caption, QWidget& page) {
    // Opened first, so that adding it hides it again behind the selected page.
    if (auto* form = qobject_cast<gui::Form*>(&page)) {
        form->Show();
    }
    bar_->setTabData(addTab(&page, caption), name);
    SetTabImage(name, kImageBook);
}

QString TabControl::NameAt(int index) const {
    return bar_->tabData(index).toString();
}

int TabControl::IndexOf(const QString& name) const {
    for (int index = 0; index < count(); ++index) {
        if (NameAt(index).compare(name, Qt::CaseInsensitive) == 0) {
            return index;
        }
    }
    return -1;
}

std::vector<TabControl::Page> TabControl::TabPages() const {
    std::vector<Page> pages;
    for (int index = 0; index < count(); ++index) {
        pages.push_back({NameAt(index), widget(index)});
    }
    return pages;
}

int TabControl::SetTabSymbol(const QString& old_name, const QString& new_name) {
    const int index = IndexOf(old_name);
    bar_->setTabData(index, new_name);
    return index + 1;
}

void TabControl::Select(int index) {
    if (index >= 0 && index < count()) {
        setTabIcon(index, GlobalImageList().Image(kImageBookOpen));
        setCurrentIndex(index);
    }
}

bool TabControl::SetTabCaption(const QString& name, const QString& caption) {
    const int index = IndexOf(name);
    setTabText(index, caption);
    setTabToolTip(index, QString(caption).remove('&'));
    return index >= 0;
}

void TabControl::SetTabImage(const QString& name, int image) {
    setTabIcon(IndexOf(name), GlobalImageList().Image(image));
}

void TabControl::SetTabSize(int width, int height) {
    bar_->tab_size = {width, height};
    setIconSize(iconSize()); // the only way to make the bar measure its tabs again
}

void Add3Images(QTreeWidget& tree) {
    const auto give_books = [&tree] {
        for (QTreeWidgetItemIterator item(&tree); *item; ++item) {
            if ((*item)->icon(0).isNull()) {
                (*item)->setIcon(0, GlobalImageList().Image(kImageBook));
            }
        }
    };
    give_books();
    QObject::connect(tree.model(), &QAbstractItemModel::rowsInserted, &tree, give_books);
}
