#include "ui/framework/desktop_user.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

#include "data/index_creation.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "platform/gui/form.h"
#include "platform/system/files.h"
#include "ui/framework/screen_capture.h"
#include "ui/framework/wait_boxes.h"
#include "ui/framework/win_process.h"

namespace {

constexpr std::chrono::milliseconds kCaptureInterval{500};

struct ReplyButton {
    Reply reply;
    QMessageBox::StandardButton button;
    Bilingual caption;
};

/// The last one is also what Escape and the close button answer.
std::vector<ReplyButton> ButtonsOf(BoxButtons buttons) {
    if (buttons == BoxButtons::Ok)
        return {{Reply::Ok, QMessageBox::Ok, "OK"}};
    std::vector<ReplyButton> choice{{Reply::Yes, QMessageBox::Yes, {"&Ya", "&Yes"}},
                                    {Reply::No, QMessageBox::No, {"&Tidak", "&No"}}};
    if (buttons == BoxButtons::YesNoCancel)
        choice.push_back({Reply::Cancel, QMessageBox::Cancel, {"&Batal", "&Cancel"}});
    return choice;
}

QMessageBox::Icon IconOf(Box::Kind kind) {
    static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Critical, QMessageBox::Information,
                                                   QMessageBox::Warning, QMessageBox::Question};
    return kIcons[kind];
}

QWidget* WindowOrNull(QObject* owner) {
    auto* widget = qobject_cast<QWidget*>(owner);
    return widget && widget->isWindow() ? widget : nullptr;
}

/// A dialog that is deleted with the scope, unless its owner has gone first and taken it along.
template <class Dialog>
class Scoped : public QPointer<Dialog> {
public:
    explicit Scoped(QObject* owner) : QPointer<Dialog>(new Dialog(WindowOrNull(owner))) {}
    ~Scoped() { delete this->data(); }
    Scoped(const Scoped&) = delete;
};

/// Even in the middle of long work, a dialog is answered with the usual pointer.
int RunWithArrow(QDialog& dialog) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const QScopeGuard restore(QApplication::restoreOverrideCursor);
    return gui::ExecDialog(dialog);
}

void TranslateLabels(QFileDialog& dialog, FileRequest::Kind kind) {
    const Bilingual accept[] = {{"&Buka", "&Open"}, {"&Simpan", "&Save"}, {"&Pilih", "&Choose"}};
    dialog.setLabelText(QFileDialog::Accept, accept[kind].Text());
    dialog.setLabelText(QFileDialog::Reject, Tr("Batal", "Cancel"));
    dialog.setLabelText(QFileDialog::LookIn, Tr("Cari di:", "Look in:"));
    dialog.setLabelText(QFileDialog::FileType, Tr("Jenis file:", "Files of type:"));
    if (kind != FileRequest::Folder)
        dialog.setLabelText(QFileDialog::FileName, Tr("&Nama file:", "File &name:"));
}

/// A name typed without an extension gets that of the chosen file type.
void SaveWithExtensionOfFilter(QFileDialog& dialog) {
    const auto follow = [&dialog](const QString& filter) {
        static const QRegularExpression kExtension(R"(\*\.(\w+))");
        dialog.setDefaultSuffix(kExtension.match(filter).captured(1));
    };
    follow(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
}

/// Qt's own dialog gives its columns and its places fixed widths, which cut off the dates and long names.
void ShowWholeNames(QFileDialog& dialog) {
    // Room for the names beside whole dates.
    dialog.resize(dialog.sizeHint().expandedTo({720, 440}));
    if (auto* files = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView& header = *files->header();
        header.setStretchLastSection(false);
        header.setSectionResizeMode(QHeaderView::ResizeToContents);
        header.setSectionResizeMode(0, QHeaderView::Stretch);
    }
    auto* places = dialog.findChild<QListView*>("sidebar");
    auto* splitter = dialog.findChild<QSplitter*>("splitter");
    if (places && splitter && splitter->count() == 2) {
        const int wanted = places->sizeHintForColumn(0) + places->frameWidth() * 2;
        const QList<int> sizes = splitter->sizes();
        splitter->setSizes({wanted, sizes[0] + sizes[1] - wanted});
    }
}

} // namespace

DesktopUser::DesktopUser() {
    SetProgressBoxOpener(WinProcess::Open);
}

DesktopUser::~DesktopUser() {
    SetProgressBoxOpener({});
    SetWaitPointer(false);
}

Reply DesktopUser::Show(const Box& box) {
    const Scoped<QMessageBox> window(box.owner);
    window->setIcon(IconOf(box.kind));
    window->setWindowTitle(box.caption);
    window->setTextFormat(Qt::PlainText);
    window->setText(QString(box.text).replace("\r\n", "\n"));
    window->setWindowFlag(Qt::WindowStaysOnTopHint, box.kind != Box::Question);

    const std::vector<ReplyButton> buttons = ButtonsOf(box.buttons);
    for (const ReplyButton& each : buttons) {
        window->addButton(each.button)->setText(each.caption.Text());
        if (each.reply == box.preset)
            window->setDefaultButton(each.button);
    }
    window->setEscapeButton(buttons.back().button);

    if (box.buttons != BoxButtons::Ok)
        QApplication::beep();
    const auto pressed = std::ranges::find(buttons, RunWithArrow(*window), &ReplyButton::button);
    return pressed == buttons.end() ? buttons.back().reply : pressed->reply;
}

void DesktopUser::ShowErrorReport(const Box& box) {
    // The picture is to show the report itself, so it is taken while the box is open.
    QImage capture;
    QTimer error_window_timer;
    error_window_timer.callOnTimeout([&] { capture = CopyScreenToBitmap(); });
    error_window_timer.start(kCaptureInterval);
    const Reply reply = Show(box);
    error_window_timer.stop();
    if (reply == Reply::Yes && !capture.isNull())
        SaveScreenToJpg(nullptr, capture);
}

QString DesktopUser::AskPath(const FileRequest& request) {
    static constexpr QFileDialog::FileMode kModes[] = {QFileDialog::ExistingFile, QFileDialog::AnyFile,
                                                       QFileDialog::Directory};
    const Scoped<QFileDialog> dialog(request.owner);
    dialog->setWindowTitle(request.caption);
    dialog->setFileMode(kModes[request.kind]);
    dialog->setAcceptMode(request.kind == FileRequest::Save ? QFileDialog::AcceptSave
                                                            : QFileDialog::AcceptOpen);
    dialog->setOption(QFileDialog::ShowDirsOnly, request.kind == FileRequest::Folder);
    // Qt's own filter and question would be in English whatever the language.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.filter.isEmpty())
        dialog->setNameFilter(request.filter);
    else if (request.kind != FileRequest::Folder)
        dialog->setNameFilter(Tr("Semua file (*)", "All files (*)"));
    // Not the folder that the program happened to be started from.
    const QDir start(last_folder_.isEmpty() ? Dir_Current_Get() : last_folder_);
    const QString proposal = start.filePath(request.proposal);
    if (QFileInfo(proposal).isDir())
        dialog->setDirectory(proposal);
    else
        dialog->selectFile(proposal);
    if (request.kind == FileRequest::Save)
        SaveWithExtensionOfFilter(*dialog);
    TranslateLabels(*dialog, request.kind);
    ShowWholeNames(*dialog);
    while (RunWithArrow(*dialog) == QDialog::Accepted) {
        const QString path = dialog->selectedFiles().value(0);
        if (request.kind != FileRequest::Save || !QFileInfo::exists(path) ||
            Show({Box::Question, request.owner, request.caption,
                  Tr("Timpa file ", "Replace file ") + sys::Shown(path) + " ?", BoxButtons::YesNo,
                  Reply::No}) == Reply::Yes) {
            last_folder_ = request.kind == FileRequest::Folder ? path : QFileInfo(path).absolutePath();
            return path;
        }
    }
    return {};
}

std::unique_ptr<ProgressNote> DesktopUser::ShowProgress(QObject* owner) {
    auto note = std::make_unique<WinMessageShow>(gui::Enclosing<QWidget>(owner));
    note->Show();
    return note;
}

bool DesktopUser::SetClipboardText(const QString& text) {
    QApplication::clipboard()->setText(text);
    return true;
}

std::optional<QString> DesktopUser::ClipboardText() {
    const QMimeData* content = QApplication::clipboard()->mimeData();
    return content && content->hasText() ? std::optional(content->text()) : std::nullopt;
}

bool DesktopUser::SetWaitPointer(bool waiting) {
    if (waiting && !waiting_)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!waiting && waiting_)
        QApplication::restoreOverrideCursor();
    return std::exchange(waiting_, waiting);
}
