#pragma once

#include <QTreeWidget>

#include "data/structure_check.h"
#include "ui/lists/database_window.h"

using TreeView = ControlOf<QTreeWidget>;

/// A structure check that is its own window and draws its changes as a tree. It needs the folder to itself,
/// and serves for one run: add the definitions, set the folder, and call CheckDB.
class WinDBInit : public DatabaseWindow, public StructureCheck, private ChangeView {
public:
    explicit WinDBInit(QWidget* owner);

    /// Ends the window unseen when nothing has to change. Otherwise it returns with the changes made and the
    /// window on screen, for the user to close.
    void CheckDB();
    /// Makes the changes.
    void DBCheck();
    /// Makes them inside every backup too. The archives as they were get the extension ".old".
    void DBCheck3();

    /// Adds a branch to the tree, and a line to the last branch.
    QString Info1(const QString& text);
    QString Info2(const QString& text);
    /// The names of the last branch and of the last line: "Data01", "Sub07".
    QString TVIParent() const;
    QString TVIChild() const;

    FixedText& oDCModifiedText = Add<FixedText>({"ModifiedText", {2, 2, 270, 17}, "M O D I F I E D", kTitle});
    FixedText& oDCInfo1 = Add<FixedText>({"Info1", {2, 209, 270, 15}, "...", kInfoLine});
    FixedText& oDCInfo2 = Add<FixedText>({"Info2", {2, 224, 270, 14}, "...", kInfoLine});
    PercentBar& oDCProgressBar1 = Add<PercentBar>({"ProgressBar1", {2, 238, 270, 8}});
    TreeView& oDCTVModified = Add<TreeView>({"TVModified", {2, 19, 270, 190}});
    PBClose1& oCCButtonTutup = AddCloseButton({2, 248, 270, 17});

protected:
    ChangeView& View() override { return *this; }
    QObject* BoxOwner() override { return this; }

private:
    void ShowChange(const QString& text) override { Info2(text); }
    void ShowInfo(const QString& text) override { oDCInfo1.Caption(text); }
    void ShowRecord(const QString& text) override { oDCInfo2.Caption(text); }
    void ShowPercent(int percent) override { oDCProgressBar1.setValue(percent); }

    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& name, const QString& text);

    QTreeWidgetItem *root_ = nullptr, *branch_ = nullptr;
    int branches_ = 0, lines_ = 0;
};
