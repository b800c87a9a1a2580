#include "counter/win_customer_board.h"

#include "data/db_kontro.h"

namespace {

constexpr gui::Look kAddressLook{{"Tahoma", 16}, QColorConstants::White, {}, Qt::AlignCenter};
constexpr gui::Look kPaysLook{gui::Bold("Tahoma", 22), QColorConstants::Black, QColor(213, 221, 113),
                              Qt::AlignCenter};
constexpr gui::Look kGetsLook{gui::Bold("Tahoma", 22), QColorConstants::Black, QColor(255, 201, 147),
                              Qt::AlignCenter};

} // namespace

WinCustomerBoard::WinCustomerBoard(QWidget* owner)
    : MonitorBoard(owner, "WinCustomerBoard"),
      oDCAlamatPerusahaan(
          Add<FixedText>({"AlamatPerusahaan", {8, 86, 664, 44}, DBKontroGet().cAlamat, kAddressLook})),
      oDCBTerima(Add<BTotalBayar2>({"BTerima", {4, 166, 334, 300}})),
      oDCBBayar(Add<BTotalTerima2>({"BBayar", {342, 166, 334, 300}})) {
    Add<FixedText>({"TextTerima", {4, 134, 334, 32}, {"ANDA BAYAR", "YOU PAY"}, kPaysLook});
    Add<FixedText>({"TextBayar", {342, 134, 334, 32}, {"ANDA TERIMA", "YOU RECEIVE"}, kGetsLook});
    // No monitor may cut digits off.
    oDCBTerima.FillsWidth = oDCBBayar.FillsWidth = true;
}
