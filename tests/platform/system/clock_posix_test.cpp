#include <gtest/gtest.h>

#include <ctime>

#include "platform/system/clock.h"

namespace {

/// The clock of the tables' stamps, in zones east and west of Greenwich, one of them half an hour off.
TEST(Clock, TellsTheWallTimeOfTheZone) {
    const QByteArray zone = qgetenv("TZ");
    for (const auto& [name, offset] :
         {std::pair("UTC0", 0), {"WIB-7", 7 * 3600}, {"NST+3:30", -(3 * 3600 + 1800)}}) {
        SCOPED_TRACE(name);
        qputenv("TZ", name);
        ::tzset();
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        const QDateTime now = sys::Clock().Now();
        EXPECT_EQ(now.offsetFromUtc(), offset);
        EXPECT_LT(std::abs(utc.msecsTo(now)), 1000); // the same moment
        // and its day and time are those of the zone's wall clock
        EXPECT_LT(std::abs(utc.addSecs(offset).msecsTo(QDateTime(now.date(), now.time(), Qt::UTC))), 1000);
    }
    zone.isEmpty() ? qunsetenv("TZ") : qputenv("TZ", zone);
    ::tzset();
}

} // namespace
