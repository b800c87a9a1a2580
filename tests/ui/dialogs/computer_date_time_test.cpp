#include <QSysInfo>
#include <ctime>

#include "foundation/computer_clock.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/fake_clock.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/dialogs/win_computer_date_time.h"

namespace {

class ComputerDateTime : public testing::Test {
protected:
    ~ComputerDateTime() override { UseZone(zone_); }

    static void UseZone(const QByteArray& zone) {
        zone.isEmpty() ? qunsetenv("TZ") : qputenv("TZ", zone);
        ::tzset();
    }

    const QByteArray zone_ = qgetenv("TZ");
    Sandbox sandbox;
    FakeClock clock;
    WindowDriver driver;
};

TEST_F(ComputerDateTime, UsesTheOffsetThatTheZoneHasOnThatDay) {
    if (QSysInfo::productType() == "windows")
        GTEST_SKIP() << "Windows takes its zone and summer time from its own settings, not from TZ.";
    constexpr char kBerlin[] = "CET-1CEST,M3.5.0,M10.5.0/3";
    for (const auto& [zone, date, utc] : {std::tuple("WIB-7", Date(2024, 3, 2), "2024-03-01T23:30:00Z"),
                                          {kBerlin, Date(2024, 1, 2), "2024-01-02T05:30:00Z"},
                                          {kBerlin, Date(2024, 7, 2), "2024-07-02T04:30:00Z"}}) {
        UseZone(zone);
        EXPECT_TRUE(VOSetSystemDateTime(date, "06:30:00"));
        EXPECT_EQ(clock.Now().toUTC().toString(Qt::ISODate), utc);
        EXPECT_EQ(VOLocalTime2UTC("06:30:00"), QString(utc).mid(11, 8));
        EXPECT_FALSE(clock.settingAllowed);
    }
    EXPECT_FALSE(VOSetSystemDateTime(Date(2024, 3, 2), "25:00:00"));
}

TEST_F(ComputerDateTime, ClosesOnlyWhenTheClockHasBeenSet) {
    WinComputerDateTime window(nullptr, Date(2024, 3, 10));
    driver.Open(window);
    EXPECT_EQ(driver.LayoutFaults(window), QStringList());
    EXPECT_EQ(driver.Focused(), "Tanggal2");
    EXPECT_FALSE(window.oDCWaktu2.IsEnable());
    driver.Type("09032024");
    driver.Click("ButtonOk");
    EXPECT_EQ(driver.User().LastText(), "Tanggal baru di bawah Tanggal Validasi !");

    driver.Click("AtasValidasi");
    driver.Click("WaktuSet");
    driver.TypeInto("Waktu2", "081500");
    clock.mayBeSet = false;
    driver.Click("ButtonOk");
    EXPECT_EQ(driver.User().LastText(), "The computer's date and time could not be set !");
    EXPECT_FALSE(window.IsClosed());

    clock.mayBeSet = true;
    driver.Click("ButtonOk");
    EXPECT_EQ(window.Result(), 1);
    EXPECT_EQ(sys::Today().ToText() + sys::Time(), "09/03/202408:15:00");
}

} // namespace
