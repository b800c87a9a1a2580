#pragma once

#include <QTabWidget>
#include <vector>

#include "ui/framework/control.h"

class QTreeWidget;

/// Pages known by their names, whose case does not matter. A name that no page has changes nothing.
class TabControl : public ControlOf<QTabWidget> {
public:
    explicit TabControl(QWidget* parent);

    struct Page {
        QString name;
        QWidget* page;
    };

    /// The control becomes the page's parent. A window, of the style gui::kChild, is opened by this.
    void AppendTab(const QString& name, const QString& caption, QWidget& page);
    std::vector<Page> TabPages() const;
    bool IsTabExist(const QString& name) const { return IndexOf(name) >= 0; }
    /// Renames a page. Returns its position, counted from 1, or 0.
    int SetTabSymbol(const QString& old_name, const QString& new_name);

    /// Empty without pages.
    QString SelectedTab() const { return NameAt(currentIndex()); }
    void SelectTab(const QString& name) { Select(IndexOf(name)); }
    /// Neither wraps around.
    void GoToPrevTab() { Select(currentIndex() - 1); }
    void GoToNextTab() { Select(currentIndex() + 1); }

    QString GetTabCaption(const QString& name) const { return tabText(IndexOf(name)); }
    /// Also sets the tab's tool tip.
    bool SetTabCaption(const QString& name, const QString& caption);
    /// A number of GlobalImageList.
    void SetTabImage(const QString& name, int image);
    /// For every tab, in pixels.
    void SetTabSize(int width, int height);

private:
    class Bar;

    int IndexOf(const QString& name) const;
    QString NameAt(int index) const;
    void Select(int index);

    Bar* bar_;
};

/// Gives the tree's items, present and future, the book of GlobalImageList unless they have a picture.
void Add3Images(QTreeWidget& tree);
