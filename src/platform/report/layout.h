#pragma once

#include <QMargins>
#include <QPageLayout>
#include <array>
#include <optional>
#include <vector>

#include "platform/runtime/result.h"
#include "platform/runtime/value.h"

/// A layout as its file gives it (docs/report-layouts.md). It is plain data: before running it, the
/// program may re-point its tables, set its parameters and replace its formulas.
namespace report {

/// Lengths are in twips, twentieths of a point.
inline constexpr int kTwipsPerPoint = 20;
inline constexpr int kTwipsPerInch = 1440;

constexpr int TwipsOfMillimetres(double millimetres) {
    return qRound(millimetres * kTwipsPerInch / 25.4);
}

/// The text of an expression; empty when the layout gives none.
struct Formula {
    QString text;
    int line = 0;
};

struct NamedFormula {
    QString name;
    Formula formula;
};

struct Parameter {
    QString name;
    Value::Type type;
    Value current;               ///< nil until it is set
    std::vector<Value> defaults; ///< the first stands in for a current value that is not set
};

struct Table {
    int line = 0;
    QString alias;
    QString file;  ///< a relative path starts at the layout's folder
    QString index; ///< an index file besides the table's own; mostly empty
    QString tag;
    Formula from, to;     ///< the range of keys to read
    bool many = false;    ///< every record of the range gives a row, not only the first
    bool deleted = false; ///< deleted records are read too

    /// Keeps the names of its files. `folder` ends in a separator, or is empty.
    void MoveTo(const QString& folder);
};

struct Cell {
    int line = 0;
    Formula value;
    QString indonesian, english; ///< shown when there is no value; may hold {expressions}
    QString picture;
    double width = 1; ///< its share of the line
    std::optional<Qt::Alignment> alignment;
    bool wraps = true;
    bool bold = false;
};

struct LineStyle {
    double fontSize = 0; ///< in points; 0 is the page's
    int spaceAbove = 0;
    bool ruleAbove = false, ruleBelow = false;
    bool startsPage = false;
};

struct Line {
    Formula condition;
    std::vector<Cell> cells;
    LineStyle style;
    std::optional<int> subreport; ///< the position of the subreport that stands in place of the cells
};

using Band = std::vector<Line>;

struct Group {
    Formula key;
    Band header, footer;
};

/// What the main report and a subreport have in common.
struct Report {
    QString name; ///< of a subreport
    std::vector<Parameter> parameters;
    /// The main table first; each is followed by the tables linked to it.
    std::vector<Table> tables;
    Formula selection;
    int repeat = 1;
    std::vector<Formula> sort;
    std::vector<NamedFormula> formulas, sums;
    std::vector<Group> groups;
    Band header, detail, total, whenEmpty;

    /// Names are compared without regard to case. Null when there is none of that name.
    Parameter* FindParameter(const QString& wanted);
    Formula* FindFormula(const QString& wanted);
};

struct PageSetup {
    /// Not valid for a layout that takes whatever paper the printer holds, be it a roll.
    QPageSize size{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMargins margins = QMargins() + TwipsOfMillimetres(15);
    std::optional<int> maxWidth;
    QString font = "Liberation Sans";
    double fontSize = 9;
};

enum SummaryText { kApplication, kTitle, kSubject, kAuthor, kKeywords, kComments, kTemplate, kSummaryTexts };

struct Layout {
    QString path;
    std::array<QString, kSummaryTexts> summary;
    PageSetup page;
    Band pageHeader, pageFooter;
    Report main;
    std::vector<Report> subreports;

    /// The main report for an empty name; null when there is no such subreport.
    Report* FindReport(const QString& subreport);
};

/// A failure names the file and the line. No table is opened: fields and formulas are left to Verify.
Result<Layout> LoadLayout(const QString& path);
/// LoadLayout, as if the file at `path` held `text`.
Result<Layout> ParseLayout(const QByteArray& text, const QString& path);

} // namespace report
