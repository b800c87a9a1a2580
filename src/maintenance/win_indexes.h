#pragma once

#include <chrono>

#include "maintenance/index_rebuild.h"
#include "ui/framework/bitmaps.h"
#include "ui/lists/database_window.h"
#include "ui/lists/list_view.h"

/// Lists index files and rebuilds those that are ticked. It can be closed only after a run.
class WinIndexes : public DialogWindow, public IndexCoordination, private IndexView {
    static inline const gui::Look kHeader{{"Courier New", 8}, Qt::blue, Qt::white, Qt::AlignCenter};
    static inline const gui::Look kStrip{{}, Qt::green, Qt::black, Qt::AlignLeft | Qt::AlignVCenter};
    static inline const gui::Look kLabel{{}, Qt::white, Qt::black, Qt::AlignRight | Qt::AlignVCenter};

public:
    explicit WinIndexes(QWidget* owner) : WinIndexes(owner, "WinIndexes", gui::kDialog) {}

    /// False, and no row, for a file that has been built or that another computer is building.
    bool AddIndex(const IndexFile& file);
    /// Runs the rebuild; after that, closes the window.
    void ButtonStart();

    /// "hh:mm:ss"; empty before the start.
    QString StartTime() const { return start_time_; }
    void ElapsedTime() override;

    FixedText& oDCBackground = Add<FixedText>({"Background", {114, 226, 294, 27}, {}, kStrip});
    FixedBitmap& oDCBitmap = AddWith<FixedBitmap>({"Bitmap", {2, 2, 110, 251}}, "Indexes");
    FixedText& oDCHeader =
        Add<FixedText>({"Header", {114, 2, 294, 17}, "C R E A T E   I N D E X E S", kHeader});
    FixedText& oDCInfo1 = Add<FixedText>({"Info1", {114, 164, 294, 12}});
    FixedText& oDCInfo2 = Add<FixedText>({"Info2", {114, 184, 294, 12}});
    FixedText& oDCTotalRecordText =
        Add<FixedText>({"TotalRecordText", {118, 228, 60, 11}, "Total Rec :", kLabel});
    FixedText& oDCProsesRecordText =
        Add<FixedText>({"ProsesRecordText", {118, 240, 60, 11}, "Process No :", kLabel});
    FixedText& oDCStartTimeText =
        Add<FixedText>({"StartTimeText", {262, 228, 70, 11}, "Start Time : ", kLabel});
    FixedText& oDCElapsedText =
        Add<FixedText>({"ElapsedText", {262, 240, 70, 11}, "Elapsed Time : ", kLabel});
    FixedText& oDCTotalRecord = Add<FixedText>({"TotalRecord", {182, 228, 70, 11}, "-", kStrip});
    FixedText& oDCProsesRecord = Add<FixedText>({"ProsesRecord", {182, 240, 70, 11}, "-", kStrip});
    FixedText& oDCStartTimeInfo = Add<FixedText>({"StartTimeInfo", {334, 228, 70, 11}, "00:00:00", kStrip});
    FixedText& oDCElapsedInfo = Add<FixedText>({"ElapsedInfo", {334, 240, 70, 11}, "00:00:00", kStrip});
    ListView& oDCListView1 = Add<ListView>({"ListView1", {114, 19, 294, 143}});
    PercentBar& oDCProgressBar1 = Add<PercentBar>({"ProgressBar1", {114, 177, 294, 7}});
    PercentBar& oDCProgressBar2 = Add<PercentBar>({"ProgressBar2", {114, 196, 294, 7}});
    PushButton& oCCButtonStart =
        Add<PushButton>({"ButtonStart", {114, 206, 294, 18}, "&Start"}, &WinIndexes::ButtonStart);

protected:
    WinIndexes(QWidget* owner, const QString& name, gui::FormStyle style);

    void PostShowDialog() override { oCCButtonStart.SetFocus(); }
    bool QueryClose() override { return done_; }
    void Close() override;

private:
    void ShowCaption(const QString& text) override { Caption(text); }
    void ShowInfo(const QString& text) override { oDCInfo1.Caption(text); }
    void ShowTag(const QString& text) override { oDCInfo2.Caption(text); }
    void ShowRecordCount(table::RecNo count) override { oDCTotalRecord.Caption(QString::number(count)); }
    void ShowRecord(const QString& text) override { oDCProsesRecord.Caption(text); }
    void ShowPercent(int percent) override { oDCProgressBar2.setValue(std::max(percent, 1)); }

    std::vector<IndexFile> TickedFiles() const;
    void Rebuild(const std::vector<IndexFile>& files);
    void Mark(const IndexFile& file, const QString& status, ListImage image, const QColor& background = {});

    /// A row's ID is the name of its file, since the user can move the rows.
    std::map<QString, IndexFile> files_;
    bool done_ = false;
    QString start_time_;
    std::chrono::milliseconds started_{};
};

/// The same window for a run that the program starts itself: Show returns at once.
class WinIndexes2 : public WinIndexes {
public:
    explicit WinIndexes2(QWidget* owner) : WinIndexes(owner, "WinIndexes2", gui::kDialog | gui::kNoWait) {}
};
