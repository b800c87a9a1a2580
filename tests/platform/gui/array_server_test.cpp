#include "platform/gui/array_server.h"

#include <gtest/gtest.h>

#include "tests/platform/runtime/support/printers.h"

namespace {

class ArrayServerTest : public testing::Test {
protected:
    ArrayServerTest() {
        server.Append({"USD", 10});
        server.Append({"SGD", 9});
        server.Append({"EUR", 10});
    }

    QString Codes() const {
        QString codes;
        for (int record = 1; record <= server.LastRec(); ++record) {
            codes += server.Row(record)["code"].AsText();
        }
        return codes;
    }

    gui::ArrayServer server{{{"CODE", Value::Type::Text, 3}, {"AMOUNT", Value::Type::Number, 6, 2}}};
};

TEST_F(ArrayServerTest, FieldsHoldValuesAsATableDoesButNeverCutANumber) {
    server.Append();
    EXPECT_EQ(server.FieldGet("CODE"), Value("   "));
    server.FieldPut("CODE", "EURO");
    server.FieldPut("AMOUNT", 1234567.895_d);
    EXPECT_EQ(server.FieldGet("CODE"), Value("EUR"));
    EXPECT_EQ(server.FieldGet("AMOUNT"), Value(1234567.90_d));
    EXPECT_THROW(server.FieldPut("AMOUNT", "ten"), std::invalid_argument);
    EXPECT_THROW(server.FieldGet("OTHER"), std::out_of_range);
}

TEST_F(ArrayServerTest, DeletingKeepsARecordCurrentWhileThereIsOne) {
    server.GoTo(2);
    for (const char* current : {"EUR", "USD", "   "}) {
        server.Delete();
        EXPECT_EQ(server.FieldGet("CODE"), Value(current));
    }
    EXPECT_TRUE(server.Eof());
    server.Delete();
    server.FieldPut("CODE", "JPY");
    EXPECT_EQ(server.LastRec(), 0);
}

TEST_F(ArrayServerTest, SortsByValueAndStaysOnItsRecord) {
    server.GoTop();
    server.SortBy(2, false);
    EXPECT_EQ(Codes(), "SGDUSDEUR");
    EXPECT_EQ(server.RecNo(), 2);
    server.SortBy(2, true);
    EXPECT_EQ(Codes(), "USDEURSGD");
}

TEST_F(ArrayServerTest, SuspensionsNestAndEndInOneNotice) {
    int notices = 0;
    QObject::connect(&server, &gui::GridServer::Changed, [&] { ++notices; });
    {
        const gui::SuspendedNotification outer(server);
        {
            const gui::SuspendedNotification inner(server);
            server.Zap();
            server.Append();
        }
        EXPECT_EQ(notices, 0);
    }
    EXPECT_EQ(notices, 1);
}

} // namespace
