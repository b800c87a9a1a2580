#include "currency/boards.h"
#include "currency/win_kas_awal.h"
#include "currency/win_mata_uang_kurs.h"
#include "currency/win_pelanggan.h"
#include "currency/win_pilih_mata_uang.h"
#include "foundation/globals.h"
#include "tests/currency/support/rated_office.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/controls/chooser_buttons.h"

namespace {

class LooksTest : public RatedOfficeTest {
protected:
    ~LooksTest() override { LanguageSet(kIndonesian); }

    /// The faults of the window and of the forms inside it, such as its tab pages.
    QStringList Faults(QWidget& window) {
        QStringList faults = driver.LayoutFaults(window);
        for (QWidget* page : window.findChildren<DialogWindow*>())
            faults += driver.LayoutFaults(*page);
        return faults;
    }

    WindowDriver driver;
    DialogWindow owner{nullptr, {"Owner", 200, 100}};
};

TEST_F(LooksTest, TheCounterSideWindowsFitInBothLanguages) {
    auto& button = owner.Add<PBMataUang>({"Button", {0, 0, 80, 20}});
    for (const int language : {kIndonesian, kEnglish}) {
        LanguageSet(language);
        WinMataUangKurs rates(nullptr);
        driver.Open(rates);
        EXPECT_EQ(Faults(rates), QStringList()) << language;
        driver.Press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(Faults(rates), QStringList()) << language;

        WinKasAwal cash(nullptr);
        driver.Open(cash);
        EXPECT_EQ(Faults(cash), QStringList()) << language;

        WinPelanggan customer(nullptr);
        driver.Open(customer);
        EXPECT_EQ(Faults(customer), QStringList()) << language;

        WinPilihMataUang picker(&owner);
        picker.ObjectCB(button);
        driver.Open(picker);
        EXPECT_EQ(Faults(picker), QStringList()) << language;

        WinStartBoard board(nullptr);
        driver.Open(board);
        EXPECT_EQ(Faults(board), QStringList()) << language;
    }
}

} // namespace
