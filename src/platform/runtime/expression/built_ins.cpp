#include "platform/runtime/expression/built_ins.h"

#include <algorithm>

#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"

namespace {

using Args = std::span<const Value>;

constexpr auto kAny = Value::Type::Nil;
constexpr auto kNumber = Value::Type::Number;
constexpr auto kText = Value::Type::Text;
constexpr auto kDate = Value::Type::Date;
constexpr auto kLogic = Value::Type::Logic;

constexpr int kQuotientDecimals = 12;
/// No field is wider, and a damaged key text must not be able to ask for gigabytes.
constexpr int kMaxWidth = 65535;

int Clamped(const Value& number, int lowest, int highest) {
    return std::clamp<Decimal>(number.AsNumber(), lowest, highest).ToInt();
}

int Width(const Value& number) {
    return Clamped(number, 0, kMaxWidth);
}

/// Keys are stored, so a number in one must not follow the current separators.
QString PlainText(const Value& value) {
    return value.IsNumber() ? value.AsNumber().ToString() : value.ToText();
}

QChar Fill(Args a) {
    return a.size() > 2 ? PadR(a[2].AsText(), 1).front() : u' ';
}

Value PadLeft(Args a) {
    return PadL(PlainText(a[0]), Width(a[1]), Fill(a));
}

Value PadRight(Args a) {
    return PadR(PlainText(a[0]), Width(a[1]), Fill(a));
}

Value NumberText(Args a) {
    constexpr int kUsualWidth = 10;
    const int width = a.size() > 1 ? Width(a[1]) : kUsualWidth;
    const int decimals = a.size() > 2 ? Width(a[2]) : 0;
    return Str(a[0].AsNumber(), width, decimals).replace(CurrentSeparators().decimal, u'.');
}

Value Substring(Args a) {
    return a[0].AsText().mid(Clamped(a[1], 1, kMaxWidth) - 1, a.size() > 2 ? Width(a[2]) : -1);
}

Value Quotient(Args a) {
    const Decimal divisor = a[1].AsNumber();
    return divisor.IsZero() ? 0 : Decimal::Divide(a[0].AsNumber(), divisor, kQuotientDecimals).Trimmed();
}

/// The order in which the padding of a text field does not count.
std::weak_ordering Compare(Args a) {
    if (a[0].IsText())
        return RTrim(a[0].AsText()).compare(RTrim(a[1].AsText())) <=> 0;
    return a[0] <=> a[1];
}

struct BuiltIn {
    const char* name;
    Value::Type result;
    std::vector<Value::Type> parameters;
    Value (*call)(Args);
    int optional = 0; ///< how many of the last parameters may be left out
};

const BuiltIn kBuiltIns[] = {
    {"+", kNumber, {kNumber, kNumber}, [](Args a) -> Value { return a[0].AsNumber() + a[1].AsNumber(); }},
    {"+", kText, {kText, kText}, [](Args a) -> Value { return a[0].AsText() + a[1].AsText(); }},
    {"+", kDate, {kDate, kNumber}, [](Args a) -> Value { return a[0].AsDate() + a[1].AsInt(); }},
    {"-", kNumber, {kNumber}, [](Args a) -> Value { return -a[0].AsNumber(); }},
    {"-", kNumber, {kNumber, kNumber}, [](Args a) -> Value { return a[0].AsNumber() - a[1].AsNumber(); }},
    {"-",
     kDate,
     {kDate, kNumber},
     [](Args a) -> Value { return a[0].AsDate() + (-a[1].AsNumber()).ToInt(); }},
    {"-", kNumber, {kDate, kDate}, [](Args a) -> Value { return a[0].AsDate() - a[1].AsDate(); }},
    {"*", kNumber, {kNumber, kNumber}, [](Args a) -> Value { return a[0].AsNumber() * a[1].AsNumber(); }},
    {"/", kNumber, {kNumber, kNumber}, Quotient},
    {"!", kLogic, {kLogic}, [](Args a) -> Value { return !a[0].AsLogic(); }},
    {"$", kLogic, {kText, kText}, [](Args a) -> Value { return a[1].AsText().contains(a[0].AsText()); }},
    {"==", kLogic, {kAny, kAny}, [](Args a) -> Value { return a[0] == a[1]; }},
    {"=", kLogic, {kAny, kAny}, [](Args a) -> Value { return Compare(a) == 0; }},
    {"<>", kLogic, {kAny, kAny}, [](Args a) -> Value { return Compare(a) != 0; }},
    {"<", kLogic, {kAny, kAny}, [](Args a) -> Value { return Compare(a) < 0; }},
    {"<=", kLogic, {kAny, kAny}, [](Args a) -> Value { return Compare(a) <= 0; }},
    {">", kLogic, {kAny, kAny}, [](Args a) -> Value { return Compare(a) > 0; }},
    {">=", kLogic, {kAny, kAny}, [](Args a) -> Value { return Compare(a) >= 0; }},

    {"EMPTY", kLogic, {kAny}, [](Args a) -> Value { return a[0].IsEmpty(); }},
    {"UPPER", kText, {kText}, [](Args a) -> Value { return Upper(a[0].AsText()); }},
    {"TRIM", kText, {kText}, [](Args a) -> Value { return RTrim(a[0].AsText()); }},
    {"RTRIM", kText, {kText}, [](Args a) -> Value { return RTrim(a[0].AsText()); }},
    {"LTRIM", kText, {kText}, [](Args a) -> Value { return LTrim(a[0].AsText()); }},
    {"ALLTRIM", kText, {kText}, [](Args a) -> Value { return AllTrim(a[0].AsText()); }},
    {"LEN", kNumber, {kText}, [](Args a) -> Value { return a[0].AsText().size(); }},
    {"LEFT", kText, {kText, kNumber}, [](Args a) -> Value { return a[0].AsText().left(Width(a[1])); }},
    {"RIGHT", kText, {kText, kNumber}, [](Args a) -> Value { return a[0].AsText().right(Width(a[1])); }},
    {"SUBSTR", kText, {kText, kNumber, kNumber}, Substring, 1},
    {"PADL", kText, {kAny, kNumber, kText}, PadLeft, 1},
    {"PADR", kText, {kAny, kNumber, kText}, PadRight, 1},
    {"STR", kText, {kNumber, kNumber, kNumber}, NumberText, 2},
    {"TRANSFORM", kText, {kAny, kText}, [](Args a) -> Value { return Transform(a[0], a[1].AsText()); }},

    {"ABS", kNumber, {kNumber}, [](Args a) -> Value { return a[0].AsNumber().Abs(); }},
    {"INT", kNumber, {kNumber}, [](Args a) -> Value { return a[0].AsNumber().Truncated(); }},
    {"ROUND",
     kNumber,
     {kNumber, kNumber},
     [](Args a) -> Value { return a[0].AsNumber().Rounded(Clamped(a[1], -kMaxWidth, kMaxWidth)); }},

    {"DTOS", kText, {kDate}, [](Args a) -> Value { return a[0].AsDate().ToSortable(); }},
    {"DTOC", kText, {kDate}, [](Args a) -> Value { return a[0].AsDate().ToText(); }},
    {"STOD", kDate, {kText}, [](Args a) -> Value { return Date::FromSortable(a[0].AsText()); }},
    {"CTOD", kDate, {kText}, [](Args a) -> Value { return Date::FromText(a[0].AsText()); }},
    {"YEAR", kNumber, {kDate}, [](Args a) -> Value { return a[0].AsDate().Year(); }},
    {"MONTH", kNumber, {kDate}, [](Args a) -> Value { return a[0].AsDate().Month(); }},
    {"DAY", kNumber, {kDate}, [](Args a) -> Value { return a[0].AsDate().Day(); }},
};

} // namespace

std::vector<Expression::Function> BuiltInForms(const QString& name) {
    std::vector<Expression::Function> forms;
    for (const BuiltIn& built_in : kBuiltIns) {
        if (name != QLatin1String(built_in.name))
            continue;
        const auto& parameters = built_in.parameters;
        for (int left_out = 0; left_out <= built_in.optional; ++left_out)
            forms.push_back(
                {built_in.result, {parameters.begin(), parameters.end() - left_out}, built_in.call});
    }
    return forms;
}
