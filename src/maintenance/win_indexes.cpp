#include "maintenance/win_indexes.h"

#include "foundation/user_interface.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"

namespace {

const QColor kSkipped(128, 255, 128);
const QColor kFailed(255, 0, 128);

} // namespace

WinIndexes::WinIndexes(QWidget* owner, const QString& name, gui::FormStyle style)
    : DialogWindow(owner, {name, 410, 256, "Create Indexes", style}), IndexCoordination(this) {
    setWindowIcon(NamedIcon("Icon_Setup"));
    DisableSysMenu(gui::kSysClose);
    oDCProgressBar2.setRange(1, 100);
    oCCButtonStart.setDefault(true);

    oDCListView1.FullRowSelect(true);
    oDCListView1.CheckBoxes(true);
    oDCListView1.Add3Images();
    oDCListView1.NewLVColumn("FILE", "File", 15);
    oDCListView1.NewLVColumn("ALIAS", "", 0);
    oDCListView1.NewLVColumn("PATH", "Path", 20);
    oDCListView1.NewLVColumn("STATUS", "Status", 13);
}

bool WinIndexes::AddIndex(const IndexFile& file) {
    if (!ProsesCheck(file))
        return false;
    files_[file.File()] = file;
    ListViewItem row{
        {"FILE", file.File()}, {"ALIAS", file.Alias()}, {"PATH", sys::Shown(file.Path())}, {"STATUS", "..."}};
    row.ImageIndex = kImageBookOpen;
    row.StateImageIndex = kChecked;
    row.Disabled = file.IsMustCreate();
    oDCListView1.AddItem(row, file.File());
    return true;
}

void WinIndexes::ButtonStart() {
    if (done_) {
        EndDialog();
        return;
    }
    const WaitPointer waiting;
    start_time_ = sys::Time();
    started_ = sys::TheClock().Ticks();
    oDCStartTimeInfo.Caption(start_time_);
    oCCButtonStart.Disable();
    oDCProgressBar1.setValue(0);

    if (const std::vector<IndexFile> files = TickedFiles(); !files.empty()) {
        if (!ProsesAnnounce(files)) {
            oCCButtonStart.Enable(); // the files stay ticked, to be started again
            return;
        }
        Rebuild(files);
        ProsesLeave();
    }

    ElapsedTime();
    oCCButtonStart.Captions("&Close");
    oCCButtonStart.Enable();
    oCCButtonStart.SetFocus();
    EnableSysMenu(gui::kSysClose);
    done_ = true;
}

std::vector<IndexFile> WinIndexes::TickedFiles() const {
    std::vector<IndexFile> files;
    for (int row = 1; row <= oDCListView1.ItemCount(); ++row) {
        if (oDCListView1.IsChecked(row))
            files.push_back(files_.at(oDCListView1.GetID(row).AsText()));
    }
    return files;
}

void WinIndexes::Rebuild(const std::vector<IndexFile>& files) {
    for (size_t turn = 0; const IndexFile& file : files) {
        ShowInfo("Create index : " + file.File());
        oDCProgressBar1.setValue(int(++turn * 100 / files.size()));
        PumpEvents();
        if (!ProsesCheck(file)) {
            Mark(file, "___Skip___", kImageSkip, kSkipped);
            continue;
        }
        if (!ProsesUpdate(file, true, false)) {
            Mark(file, "___Skip___", kImageSkip, kSkipped);
            continue;
        }
        const IndexOutcome outcome = RebuildIndexFile(file, this, *this);
        if (outcome == IndexOutcome::ReimportFailed)
            return;
        ProsesUpdate(file, false, outcome == IndexOutcome::Built);
        if (outcome == IndexOutcome::Built)
            Mark(file, Tr("Selesai ...", "Finish ..."), kImageBookOpen);
        else
            Mark(file, Tr("###Gagal###", "###Failed###"), kImageCancel, kFailed);
    }
}

void WinIndexes::Mark(const IndexFile& file, const QString& status, ListImage image,
                      const QColor& background) {
    const int row = oDCListView1.FindValueEx(
        [&](const ListRow& listed) { return listed.id.AsText() == file.File(); }, {.select = false});
    ListViewItem item = oDCListView1.GetItemAttributes(row).value();
    item.SetValueText(status, "STATUS");
    item.ImageIndex = image;
    oDCListView1.SetItemAttributes(item, {.background = background});
    oDCListView1.EnsureVisible(row);
}

void WinIndexes::ElapsedTime() {
    const auto elapsed = sys::TheClock().Ticks() - started_;
    oDCElapsedInfo.Caption(QTime(0, 0).addMSecs(int(elapsed.count())).toString("hh:mm:ss"));
}

void WinIndexes::Close() {
    ProsesEnd();
    DialogWindow::Close();
}
