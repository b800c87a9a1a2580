#include "currency/boards.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "currency/look.h"
#include "currency/rate_board.h"
#include "data/db_kontro.h"
#include "platform/gui/key_router.h"
#include "ui/framework/input_filter.h"

namespace {

constexpr gui::Look kNameLook{gui::Bold("Tahoma", 38), QColorConstants::White, {}, Qt::AlignCenter};
constexpr gui::Look kDateLook{gui::Bold("Tahoma", 20), kGold, kNavy, Qt::AlignCenter};

/// A window that appears under a resting pointer is told that the mouse has moved.
constexpr int kDeafToMouseMs = 500;

} // namespace

Board::Board(QWidget* owner, const QString& name, gui::FormStyle style)
    : DialogWindow(owner, {name, kWidth, kHeight, {"Papan Kurs", "Rate Board"}, style}),
      oDCNamaPerusahaan(Add<FixedText>({"NamaPerusahaan", {8, 4, 664, 48}, {}, kNameLook})),
      oDCInfoTanggal(Add<FixedText>({"InfoTanggal", {0, 54, kWidth, 28}, {}, kDateLook})) {
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::black);
    setPalette(colors);
    ShowOffice();
}

void Board::ShowOffice() {
    oDCNamaPerusahaan.Caption(DBKontroGet().cNama);
    oDCInfoTanggal.Caption(DateTitle(DBKontroGet().dAktif));
}

void Board::AddRateTable() {
    Add<RateTable>({"Kurs", {8, 90, 664, 374}});
    connect(&KursBoardGet(), &BASKursBoard::Changed, this, &Board::ShowOffice);
}

void Board::PostInit() {
    DialogWindow::PostInit();
    for (Control* control : GetAllControls())
        designed_.push_back({control, control->Widget().geometry(), control->Font()});
    ScaleControls();
}

void Board::resizeEvent(QResizeEvent*) {
    ScaleControls();
}

void Board::ScaleControls() {
    const QSize designed = gui::ToPixels({0, 0, kWidth, kHeight}).size();
    const qreal across = qreal(width()) / designed.width(), down = qreal(height()) / designed.height();
    for (auto [control, place, font] : designed_) {
        control->Widget().setGeometry(QTransform::fromScale(across, down).mapRect(place));
        if (dynamic_cast<FixedText*>(control)) {
            font.setPointSizeF(font.pointSizeF() * down);
            control->Font(font);
        }
    }
}

MonitorBoard::MonitorBoard(QWidget* owner, const QString& name) : Board(owner, name, gui::kBare) {
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void MonitorBoard::ShowOn(QScreen& screen) {
    setScreen(&screen);
    setGeometry(screen.geometry());
    setWindowState(Qt::WindowFullScreen);
    Show();
}

void MonitorBoard::Activate() {
    if (QWidget* in_use =
            QApplication::activeModalWidget() ? QApplication::activeModalWidget() : oWinStart.data())
        in_use->activateWindow();
}

WinKursBoard::WinKursBoard(QWidget* owner) : MonitorBoard(owner, "WinKursBoard") {
    AddRateTable();
}

WinStartBoard::WinStartBoard(QWidget* owner) : Board(owner, "WinStartBoard", gui::kModal) {
    AddRateTable();
    // Another computer may have changed the rates.
    KursBoardGet().LoadData();
    setGeometry((owner ? owner : this)->screen()->geometry());
    setWindowState(Qt::WindowFullScreen);
}

void WinStartBoard::PostInit() {
    Board::PostInit();
    InputFilter::Instance().beforeDispatchWindow = this;
    QTimer::singleShot(kDeafToMouseMs, this, [this] { may_end_ = true; });
}

// Often it is the pair of the next sale.
bool WinStartBoard::CheckKeyEvent(const QKeyEvent&) {
    if (!IsClosed())
        gui::KeyRouter::DeliverAgain();
    EndDialog();
    return true;
}

bool WinStartBoard::ExecBeforeDispatch(const QEvent& event) {
    if (may_end_ && (event.type() == QEvent::MouseMove || event.type() == QEvent::MouseButtonPress))
        EndDialog();
    return false;
}

void WinStartBoard::Close() {
    InputFilter::Instance().beforeDispatchWindow = nullptr;
    Board::Close();
}
