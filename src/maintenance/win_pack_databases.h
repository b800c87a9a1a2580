#pragma once

#include <QProgressBar>

#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/list_view.h"

/// Packs or empties those tables of the data folder that its caller has opened exclusively. Show returns at
/// once; OK does the work and ends the window with the result 1.
class WinPackDatabases : public DialogWindow {
    static constexpr gui::Look kCentred{{}, {}, {}, Qt::AlignCenter};

public:
    explicit WinPackDatabases(QWidget* owner);

    /// Leaves the table alone, even if it is also to be emptied.
    void AddNoPack(const QString& alias) { aAlias_NoPack << alias; }
    /// Empties the table.
    void AddDelAll(const QString& alias) { aAlias_DelAll << alias; }

    void ButtonOk();
    void ButtonOkEx();

    FixedText& oDCHeader = Add<FixedText>({"Header",
                                           {2, 2, 294, 17},
                                           "P A C K I N G   D A T A B A S E S",
                                           {{"Courier New", 8}, Qt::blue, Qt::white, Qt::AlignCenter}});
    ListView& oDCListView1 = Add<ListView>({"ListView1", {2, 19, 294, 190}});
    FixedText& oDCNamaFile = Add<FixedText>({"NamaFile", {2, 209, 294, 17}, " ...", kCentred});
    FixedText& oDCRecordText = Add<FixedText>({"RecordText", {2, 226, 147, 15}, "#Record :", kCentred});
    FixedText& oDCRecord = Add<FixedText>({"Record", {149, 226, 146, 15}, " ...", kCentred});
    ControlOf<QProgressBar>& oDCProgressBar = Add<ControlOf<QProgressBar>>({"ProgressBar", {2, 241, 294, 7}});
    PBOk1& oCCButtonOk = Add<PBOk1>({"ButtonOk", {2, 251, 294, 17}}, &WinPackDatabases::ButtonOk);

private:
    /// Gives the row's label, which stays blank after a failure.
    QString Process(const QString& alias);

    QStringList aAlias_DelAll;
    QStringList aAlias_NoPack{"M_TABLID", "M_KONTRO", "M_SECURI"};
};
