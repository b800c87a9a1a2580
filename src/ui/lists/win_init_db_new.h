#pragma once

#include "data/init_database.h"
#include "ui/lists/database_window.h"
#include "ui/lists/list_view.h"

/// Lists the changes that InitDatabase makes. Show returns at once.
class WinInitDBNew : public DatabaseWindow, public ChangeWindow {
public:
    explicit WinInitDBNew(QWidget* owner);

    /// A window that is already on screen, and deletes itself when the user has closed it.
    static WinInitDBNew* Open(QWidget* owner);

    QObject* BoxOwner() override { return this; }
    void ShowFolder(const QString& text) override { oDCInfo1.Caption(text); }
    void ShowChange(const QString& text) override;
    void ShowInfo(const QString& text) override { oDCInfo2.Caption(text); }
    void ShowRecord(const QString& text) override { oDCInfo2.Caption(text); }
    void ShowPercent(int percent) override { oDCProgressBar1.setValue(percent); }
    void Finish() override { AllowClosing(); }

    FixedText& oDCModifiedText =
        Add<FixedText>({"ModifiedText", {2, 2, 350, 17}, "P E R U B A H A N   D A T A B A S E", kTitle});
    FixedText& oDCInfo1 = Add<FixedText>({"Info1", {2, 19, 350, 15}, "...", kInfoLine});
    ListView& oDCListView1 = Add<ListView>({"ListView1", {2, 34, 350, 162}});
    FixedText& oDCInfo2 = Add<FixedText>({"Info2", {2, 196, 350, 15}, "...", kInfoLine});
    PercentBar& oDCProgressBar1 = Add<PercentBar>({"ProgressBar1", {2, 211, 350, 8}});
    PBClose1& oCCButtonTutup = AddCloseButton({2, 221, 350, 17});
};
