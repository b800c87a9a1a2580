#include "maintenance/win_zip.h"

#include "platform/system/files.h"
#include "ui/framework/colors.h"
#include "ui/framework/images.h"

namespace {

constexpr gui::FormStyle kStyle = gui::kCaption | gui::kCenter | gui::kModal | gui::kNoWait;
constexpr gui::Look kCentred{.alignment = Qt::AlignCenter};
constexpr gui::Look kLeft{.alignment = Qt::AlignLeft | Qt::AlignVCenter};
constexpr gui::Look kInfo{{}, QColor(0, 0, 0), QColor(255, 255, 183), Qt::AlignCenter};

gui::Look HeadLook(const QColor& background) {
    return {gui::Bold("Tahoma", 18), Qt::white, background, Qt::AlignCenter};
}

/// Paths can be of any length, and their two ends say the most.
void ShowElided(ControlOf<QLabel>& label, const QString& text) {
    label.Caption(QFontMetrics(label.Font()).elidedText(text, Qt::ElideMiddle, label.contentsRect().width()));
}

} // namespace

WinZip::WinZip(QWidget* owner, const WindowSpec& spec, const char* heading, const QColor& color,
               int target_width)
    : DialogWindow(owner, spec),
      ZipJob(this),
      head_(Add<Text>({"Head", {5, 2, 323, 27}, heading, HeadLook(color)})),
      icon_(Add<Text>({"Icon", {5, 32, 21, 19}})),
      target_(Add<Text>({"TargetFile", {29, 32, target_width, 19}, {}, kLeft})),
      info_(Add<Text>({"Info", {5, 54, 323, 12}, {}, kInfo})),
      file_name_(Add<Text>({"FileName", {5, 66, 323, 12}, {}, kCentred})),
      sizes_(Add<Text>({"Sizes", {5, 78, 323, 13}, {}, kCentred})),
      files_bar_(Add<Bar>({"FilesBar", {5, 91, 323, 9}})),
      bytes_bar_(Add<Bar>({"BytesBar", {5, 100, 323, 10}})) {
    lAllowedEscExit = false;
    setWindowIcon(NamedIcon("Icon_Zip"));
    icon_.setPixmap(windowIcon().pixmap(icon_.size()));
    for (Bar* bar : {&files_bar_, &bytes_bar_})
        bar->setTextVisible(false);
}

void WinZip::TargetFile(const QString& path) {
    ZipJob::TargetFile(path);
    ShowElided(target_, sys::Shown(path));
}

void WinZip::ButtonTutup() {
    lAllowClose = true;
    EndDialog();
}

void WinZip::ShowProgress() {
    ShowElided(info_, Progress().info);
    ShowElided(file_name_, Progress().fileName);
    sizes_.Caption(Progress().sizes);
    files_bar_.setValue(Progress().filesPercent);
    bytes_bar_.setValue(Progress().bytesPercent);
}

WinCompress::WinCompress(QWidget* owner)
    : WinZip(owner, {"WinCompress", 333, 114, "ZIP - Compress in progress ...", kStyle}, "COMPRESSING...",
             Color(64, 128, 128), 240) {
    // Only a click or Alt+B cancels: one Enter too many at the question before must not cost a backup.
    oCCButtonBatal.setFocusPolicy(Qt::NoFocus);
}

WinUnCompress::WinUnCompress(QWidget* owner)
    : WinZip(owner, {"WinUnCompress", 333, 115, "ZIP - Uncompress in progress ...", kStyle},
             "UNCOMPRESSING...", Color(128, 64, 64), 299) {}
