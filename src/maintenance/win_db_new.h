#pragma once

#include "data/table_definition.h"
#include "ui/lists/database_window.h"
#include "ui/lists/list_view.h"

/// Fills a new data folder: once on screen, it creates those of its tables that are missing, with their
/// first records. Show returns when the user has closed it. A failure removes what was created and ends
/// the program. A folder that does not exist yet comes into being whole or not at all, even in a power cut.
class WinDBNew : public DatabaseWindow {
public:
    explicit WinDBNew(QWidget* owner);

    /// False for null.
    bool AddNewDBTable(std::shared_ptr<InitDBTable> table);
    /// The folder that gets the tables; at first the data folder.
    QString DirDB(const QString& folder);
    /// Lists a file that is being created.
    void NewFile(const QString& name);
    void SaveValue(std::vector<Value> values) { save_value_ = std::move(values); }
    void SaveValueEx(std::vector<Value> values) { save_value_ex_ = std::move(values); }

    [[noreturn]] void DBChangeError(const InitDBTable& table, const QString& text);

    FixedText& oDCNewText = Add<FixedText>({"NewText", {2, 2, 310, 17}, "N E W   D A T A B A S E", kTitle});
    /// The location.
    FixedText& oDCLokasi = Add<FixedText>({"Lokasi", {2, 19, 310, 17}, "Location : ...", kInfoLine});
    PercentBar& oDCProgressBar = Add<PercentBar>({"ProgressBar", {2, 216, 310, 8}});
    ListView& oDCLVTable = Add<ListView>({"LVTable", {2, 36, 310, 180}});
    PBClose1& oCCButtonTutup = AddCloseButton({2, 226, 310, 17});

protected:
    void DoAfterActive() override;

private:
    void CreateFolder();
    void CreateTables(const QString& dir);

    std::vector<std::shared_ptr<InitDBTable>> tables_;
    std::vector<Value> save_value_, save_value_ex_;
    QString folder_;
};
