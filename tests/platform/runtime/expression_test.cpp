#include "platform/runtime/expression.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <random>

#include "tests/platform/runtime/support/results.h"
#include "tests/platform/runtime/support/small_stack.h"

namespace {

class ExpressionTest : public testing::Test, public Expression::Scope {
protected:
    std::optional<Expression::Variable> FindVariable(const QString& name) const override {
        const auto field = record_.find(name);
        if (field == record_.end())
            return {};
        return Expression::Variable{field->second.Kind(), [field] { return field->second; }};
    }

    std::optional<Expression::Variable> FindField(int position) const override {
        return position == 1 ? FindVariable("ID") : std::nullopt;
    }

    std::optional<Expression::Function> FindFunction(const QString& name) const override {
        if (name != "COUNT")
            return {};
        return Expression::Function{Value::Type::Number, {}, [this](auto) { return Value(++count_); }};
    }

    Result<Expression> Compile(const QString& text) const { return Expression::Compile(text, *this); }

    /// A worker thread's or another system's, which the deepest formula allowed must fit. The sanitizers'
    /// guard zones nearly double each frame.
#ifdef __SANITIZE_ADDRESS__
    static constexpr uint kSmallStack = 2 * 256 * 1024;
#else
    static constexpr uint kSmallStack = 256 * 1024;
#endif

    /// Compiles and evaluates on a thread with that stack; a fault comes back as its text.
    Value OnASmallStack(const QString& text) const {
        Value value;
        RunOnSmallStack(kSmallStack, [&] {
            const Result<Expression> compiled = Compile(text);
            value = compiled ? compiled->Evaluate() : Value(compiled.Error().text.left(80));
        });
        return value;
    }

    std::map<QString, Value> record_ = {
        {"ID", 7},      {"NOTE", "José  "},    {"DAY", Date(2025, 8, 5)}, {"GONE", Date()},
        {"PAID", true}, {"SALE->RATE", 1.5_d}, {"SALE.RATE", 2.5_d},      {"?FIRST DAY", Date(2025, 8, 1)}};
    mutable int count_ = 0;
};

TEST_F(ExpressionTest, Evaluates) {
    const std::pair<const char*, Value> cases[] = {
        {"Upper(Left(note,5))+DToS(DAY)", "JOSÉ 20250805"},
        {"PadL(ID,3,'0')+DToS(GONE)", "007        "},
        {"Str(sale->rate,6,2)+PadR(Sale.Rate,4)+Str(1000,3)", "  1.502.5 ***"},
        {"Transform(1234.5,\"9,999.99\")", "1.234,50"},
        {"SubStr(NOTE,2,2)+Right(Trim(NOTE),1)+SubStr(NOTE,99)+Left(NOTE,-1)", "osé"},
        {"Len(PadL('',99999999999))", 65535},
        {"1+2*3-4-ID", -4},
        {"-(1+2)*-ID/4", 5.25_d},
        {"Round(2/3,2)+Int(-1.9)+Abs(-1)", 0.67_d},
        {"ID/0", 0},
        {"DAY-{?First day}", 4},
        {"DAY+27-1", Date(2025, 8, 31)},
        {"Year(DAY)+Month(SToD('20240229'))+Day(CToD('03/01/99'))", 2030},
        {"NOTE=='José'", false},
        {"NOTE='José' and NOTE<>'Jos' and NOTE<='José' and 'os'$NOTE", true},
        {"PAID.AND.ID>6.and.ID#8", true},
        {"PAID .or. PAID .and. .F.", true},
        {".not. ID==7 .or. not true", false},
        {"IIf(ID>=8,'a','b')", "b"},
    };
    for (const auto& [text, expected] : cases) {
        const Expression expression = Must(Compile(text));
        EXPECT_EQ(expression.Evaluate(), expected) << text;
        EXPECT_EQ(expression.Type(), expected.Kind()) << text;
    }
}

TEST_F(ExpressionTest, AConditionFollowsTheRecord) {
    const Expression valid = Must(Compile("!Empty(FIELDGET(1)) .and. GONE==CToD('')"));
    EXPECT_TRUE(valid.Holds());
    record_["GONE"] = Date(2025, 1, 1);
    EXPECT_FALSE(valid.Holds());
    record_["GONE"] = Date();
    record_["ID"] = 0;
    EXPECT_FALSE(valid.Holds());
}

TEST_F(ExpressionTest, AScopesFunctionRunsAtEachEvaluationAndOnlyWhenNeeded) {
    const Expression expression = Must(Compile("IIf(PAID .or. Count()>0, Count(), Count()*100)"));
    EXPECT_EQ(expression.Evaluate(), 1);
    EXPECT_EQ(expression.Evaluate(), 2);
}

TEST_F(ExpressionTest, SaysWhatIsWrongAndWhere) {
    const std::pair<QString, const char*> cases[] = {
        {"", "Missing value at column 1"},
        {"ID +", "Missing value at column 5"},
        {"(ID", "Missing ) at column 4"},
        {"ID ID", "Unexpected ID at column 4"},
        {"NOTE+'a", "Unreadable text at column 6"},
        {"1+nope", "Unknown name NOPE at column 3"},
        {"Nope()", "Unknown function NOPE"},
        {"FieldGet(2)", "No such field"},
        {"FieldGet(ID)", "FIELDGET cannot take (number)"},
        {"ID+NOTE", "+ cannot take (number, text) at column 3"},
        {"DAY==''", "== cannot take (date, text)"},
        {"{==}(1)", "== cannot take (number)"},
        {"ID .and. PAID", ".AND. cannot take"},
        {"IIf(PAID,1,'')", "IIF cannot take"},
        {"Left(NOTE)", "LEFT cannot take (text)"},
        {"Round(1,99)", "Numeric overflow"},
        {QString(20000, '('), "Nested too deeply"},
        {QString(20000, '!'), "Nested too deeply"},
        {QString("Abs(").repeated(101) + "1" + QString(101, ')'), "Nested too deeply"},
        {QString("1+(").repeated(101) + "1" + QString(101, ')'), "Nested too deeply"},
    };
    for (const auto& [text, reason] : cases) {
        const Result<Expression> compiled = Compile(text);
        ASSERT_EQ(FailureKind(compiled), Failure::Invalid) << text;
        EXPECT_THAT(compiled.Error().text.left(80).toStdString(), testing::StartsWith(reason));
    }
}

TEST_F(ExpressionTest, AHugeFormulaFailsQuicklyAndIsQuotedShort) {
    const QString cases[] = {"1+" + QString(400000, 'A') + ")", "'" + QString(400000, 'x'),
                             QString(400000, '(') + "1", "{" + QString(400000, 'x')};
    QElapsedTimer timer;
    timer.start();
    for (const QString& text : cases) {
        const Result<Expression> compiled = Compile(text);
        ASSERT_EQ(FailureKind(compiled), Failure::Invalid);
        EXPECT_LT(compiled.Error().text.size(), 200) << compiled.Error().text.left(200).toStdString();
    }
    EXPECT_LT(timer.elapsed(), 20000) << "splitting must take time in proportion to the length";
}

TEST_F(ExpressionTest, NestsAHundredDeepAndNoDeeper) {
    const std::function<QString(int)> nestings[] = {
        [](int levels) { return QString(levels, '(') + "ID" + QString(levels, ')'); },
        [](int levels) { return QString("Abs(").repeated(levels) + "ID" + QString(levels, ')'); },
        [](int levels) {
            return QString("IIf(PAID,").repeated(levels) + "ID" + QString(",1)").repeated(levels);
        },
        [](int levels) { return QString("Abs(").repeated(levels - 1) + "-ID" + QString(levels - 1, ')'); },
        [](int levels) { return QString(levels, '-') + "ID"; },
    };
    for (const auto& nesting : nestings) {
        EXPECT_EQ(OnASmallStack(nesting(100)), Value(7)) << nesting(1).toStdString();
        EXPECT_EQ(OnASmallStack(nesting(101)).AsText().left(17), "Nested too deeply")
            << nesting(1).toStdString();
    }
}

TEST_F(ExpressionTest, ARunOfOperatorsIsNotNestingHoweverLong) {
    const std::pair<QString, Value> cases[] = {
        {"1" + QString("+1").repeated(20000), 20001},
        {"ID" + QString("+ID-ID+ID").repeated(10000), 70007},
        {"PAID" + QString(".and.ID>6").repeated(10000), true},
        {"NOTE" + QString("+'-'").repeated(1000), "José  " + QString(1000, '-')},
        // Runs inside deep nesting, and a deep operand in a run.
        {QString("(1+").repeated(45) + "ID" + QString(45, ')') + QString("*1").repeated(1000), 52},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(OnASmallStack(text), expected) << text.left(40).toStdString();
}

TEST_F(ExpressionTest, AFaultFarIntoAFormulaIsQuotedAroundIt) {
    const QString text = QString("ID+").repeated(50) + "?" + QString("+ID").repeated(50);
    EXPECT_EQ(
        Compile(text).Error().text,
        "Unreadable text at column 151 of \"...+ID+ID+ID+ID+ID+ID+ID+ID+ID+ID+ID+ID+ID+?+ID+ID+ID+ID+ID+ID+ID+"
        "ID+ID+ID+ID+ID+ID...\"");
}

TEST_F(ExpressionTest, WhateverCompilesEvaluatesToItsType) {
    const QStringList pieces =
        QString("ID NOTE DAY PAID 2 '' + - * / = $ ! .or. ( ) ) , PadL( Str( IIf( Empty(").split(' ');
    std::mt19937 random(1);
    int compiled = 0;
    for (int round = 0; round < 10000; ++round) {
        QString text;
        for (unsigned length = 1 + random() % 7; length > 0; --length)
            text += pieces[random() % pieces.size()] + ' ';
        if (const Result<Expression> expression = Compile(text)) {
            ASSERT_EQ(expression->Evaluate().Kind(), expression->Type()) << text;
            ++compiled;
        }
    }
    EXPECT_GT(compiled, 100);
}

} // namespace
