#include <gmock/gmock.h>

#include "platform/system/launcher.h"

TEST(UnpackCommand, KeepsTheBackslashOfADrivesRootOutOfTheClosingQuote) {
    EXPECT_THAT(sys::UnpackCommand("C:/backup.zip", "C:/").toStdString(),
                testing::EndsWith(R"(tar -xf "C:\backup.zip" -C "C:\\")"));
}
