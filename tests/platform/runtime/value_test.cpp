#include "platform/runtime/value.h"

#include "tests/platform/runtime/support/printers.h"

namespace {

TEST(Value, EachTypeHasItsEmptyValues) {
    for (const Value& value : std::vector<Value>{{}, 0.00_d, "", " \t\r\n", Date(), false})
        EXPECT_TRUE(value.IsEmpty()) << value.ToText();
    for (const Value& value : std::vector<Value>{0.01_d, " 0", QString(QChar(0)), Date(1, 1, 1), true})
        EXPECT_FALSE(value.IsEmpty()) << value.ToText();
}

TEST(Value, OnlyNilReadsAsAnotherType) {
    EXPECT_EQ(Value().AsNumber(), 0);
    EXPECT_EQ(Value().AsText(), "");
    EXPECT_THROW(Value("12").AsNumber(), std::invalid_argument);
    EXPECT_THROW(Value(1).AsLogic(), std::invalid_argument);
}

TEST(Value, OrdersByTypeAndThenExactly) {
    const std::vector<Value> ascending = {{},    -1,  9.5_d, 10, "", "B", "a", "a ", Date(), Date(2025, 1, 1),
                                          false, true};
    for (size_t a = 0; a < ascending.size(); ++a) {
        for (size_t b = 0; b < ascending.size(); ++b) {
            EXPECT_EQ(ascending[a] < ascending[b], a < b) << a << ' ' << b;
            EXPECT_EQ(ascending[a] == ascending[b], a == b) << a << ' ' << b;
        }
    }
    EXPECT_EQ(Value(1.50_d), Value(1.5_d));
}

} // namespace
