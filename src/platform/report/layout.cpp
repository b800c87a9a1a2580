#include "platform/report/layout.h"

#include "platform/report/fault.h"
#include "platform/report/json.h"
#include "platform/system/files.h"

namespace report {
namespace {

constexpr int kLinkLevels = 2;
constexpr int kMostRepeats = 10;

const QStringList kReportKeys = {"parameters", "table",  "selection", "repeat", "sort",  "formulas",
                                 "sums",       "groups", "header",    "detail", "total", "whenEmpty"};

template <class Items>
auto* FindNamed(Items& items, const QString& wanted) {
    const auto found = std::ranges::find_if(items, [&](const auto& item) {
        return item.name.compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
    });
    return found == items.end() ? nullptr : &*found;
}

// The optional members of an object.

QString TextOf(const Json& object, const QString& name, const QString& fallback = {}) {
    const Json* member = object.Find(name);
    return member ? member->Text() : fallback;
}

bool FlagOf(const Json& object, const QString& name, bool fallback = false) {
    const Json* member = object.Find(name);
    return member ? member->Flag() : fallback;
}

std::span<const Json> ItemsOf(const Json& object, const QString& name) {
    const Json* member = object.Find(name);
    return member ? member->Items() : std::span<const Json>();
}

std::span<const Json> MembersOf(const Json& object, const QString& name) {
    const Json* member = object.Find(name);
    return member ? member->Members() : std::span<const Json>();
}

Formula ReadFormula(const Json& json) {
    if (json.Text().trimmed().isEmpty())
        json.Refuse("must not be empty");
    return {json.Text(), json.Line()};
}

Formula FormulaOf(const Json& object, const QString& name) {
    const Json* member = object.Find(name);
    return member ? ReadFormula(*member) : Formula();
}

int ReadLength(const Json& json) {
    return TwipsOfMillimetres(json.Number(0, 500));
}

double ReadFontSize(const Json& json) {
    return json.Number(4, 72);
}

void ReadWords(const Json& json, Cell& cell) {
    if (json.IsArray() && json.Items().size() != 2)
        json.Refuse("must be one text, or [Indonesian, English]");
    cell.indonesian = (json.IsArray() ? json.Items().front() : json).Text();
    cell.english = (json.IsArray() ? json.Items().back() : json).Text();
}

Cell ReadCell(const Json& json, bool line_is_bold) {
    static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    json.AllowOnly({"text", "value", "picture", "width", "align", "wrap", "bold"});
    Cell cell{.line = json.Line(),
              .value = FormulaOf(json, "value"),
              .picture = TextOf(json, "picture"),
              .wraps = FlagOf(json, "wrap", true),
              .bold = FlagOf(json, "bold", line_is_bold)};
    if (const Json* text = json.Find("text")) {
        if (json.Find("value"))
            text->Refuse("cannot stand beside \"value\"");
        ReadWords(*text, cell);
    }
    if (const Json* width = json.Find("width"))
        cell.width = width->Number(0.1, 1000);
    if (const Json* align = json.Find("align"))
        cell.alignment = kAlignments[align->Choice({"left", "center", "right"})];
    return cell;
}

Line ReadLine(const Json& json, const QStringList& subreports) {
    Line line{.condition = FormulaOf(json, "when")};
    if (const Json* subreport = json.Find("subreport")) {
        json.AllowOnly({"subreport", "when"});
        if (!subreports.contains(subreport->Text()))
            subreport->Refuse("names no subreport that can stand here");
        line.subreport = subreports.indexOf(subreport->Text());
        return line;
    }
    json.AllowOnly({"cells", "when", "bold", "fontSize", "spaceAbove", "ruleAbove", "ruleBelow", "newPage"});
    for (const Json& cell : ItemsOf(json, "cells"))
        line.cells.push_back(ReadCell(cell, FlagOf(json, "bold")));
    line.style = {.ruleAbove = FlagOf(json, "ruleAbove"),
                  .ruleBelow = FlagOf(json, "ruleBelow"),
                  .startsPage = FlagOf(json, "newPage")};
    if (const Json* size = json.Find("fontSize"))
        line.style.fontSize = ReadFontSize(*size);
    if (const Json* space = json.Find("spaceAbove"))
        line.style.spaceAbove = ReadLength(*space);
    return line;
}

Band BandOf(const Json& object, const QString& name, const QStringList& subreports) {
    Band band;
    for (const Json& line : ItemsOf(object, name))
        band.push_back(ReadLine(line, subreports));
    return band;
}

void ReadTable(const Json& json, int level, std::vector<Table>& tables) {
    json.AllowOnly({"file", "alias", "index", "tag", "key", "from", "to", "many", "deleted", "links"});
    Table table{.line = json.Line(),
                .file = json.Require("file").Text(),
                .index = TextOf(json, "index"),
                .tag = TextOf(json, "tag"),
                .from = FormulaOf(json, "from"),
                .to = FormulaOf(json, "to"),
                .many = FlagOf(json, "many", level == 0),
                .deleted = FlagOf(json, "deleted")};
    table.alias = TextOf(json, "alias", sys::BaseNameOf(table.file)).toUpper();
    if (const Json* key = json.Find("key")) {
        if (json.Find("from") || json.Find("to"))
            key->Refuse("cannot stand beside \"from\" or \"to\"");
        table.from = table.to = ReadFormula(*key);
    }
    if (table.tag.isEmpty() && !(table.from.text + table.to.text).isEmpty())
        json.Refuse("needs \"tag\" to reach its keys");
    if (std::ranges::count(tables, table.alias, &Table::alias) > 0)
        json.Refuse("needs an alias other than " + table.alias);
    tables.push_back(table);

    for (const Json& link : ItemsOf(json, "links")) {
        if (level == kLinkLevels)
            link.Refuse("is linked too deep: there are two levels of links");
        ReadTable(link, level + 1, tables);
    }
}

Report ReadReport(const Json& json, const QStringList& subreports) {
    using enum Value::Type;
    static constexpr Value::Type kTypes[] = {Number, Text, Date, Logic};

    Report report{.name = json.Name(), .selection = FormulaOf(json, "selection")};
    for (const Json& parameter : MembersOf(json, "parameters"))
        report.parameters.push_back(
            {parameter.Name(), kTypes[parameter.Choice({"number", "text", "date", "logic"})]});
    if (const Json* table = json.Find("table"))
        ReadTable(*table, 0, report.tables);
    if (const Json* repeat = json.Find("repeat"))
        report.repeat = qRound(repeat->Number(1, kMostRepeats));
    for (const Json& key : ItemsOf(json, "sort"))
        report.sort.push_back(ReadFormula(key));
    for (const Json& formula : MembersOf(json, "formulas"))
        report.formulas.push_back({formula.Name(), ReadFormula(formula)});
    for (const Json& sum : MembersOf(json, "sums"))
        report.sums.push_back({sum.Name(), ReadFormula(sum)});
    for (const Json& group : ItemsOf(json, "groups")) {
        group.AllowOnly({"by", "header", "footer"});
        report.groups.push_back({ReadFormula(group.Require("by")), BandOf(group, "header", subreports),
                                 BandOf(group, "footer", subreports)});
    }
    report.header = BandOf(json, "header", subreports);
    report.detail = BandOf(json, "detail", subreports);
    report.total = BandOf(json, "total", subreports);
    report.whenEmpty = BandOf(json, "whenEmpty", subreports);
    return report;
}

PageSetup ReadPage(const Json& json) {
    json.AllowOnly({"size", "landscape", "margins", "maxWidth", "font", "fontSize"});
    PageSetup page;
    if (const Json* size = json.Find("size")) {
        const QPageSize sizes[] = {QPageSize::A4, QPageSize::A5, QPageSize::Letter, QPageSize::Legal, {}};
        page.size = sizes[size->Choice({"A4", "A5", "Letter", "Legal", "printer"})];
    }
    if (FlagOf(json, "landscape"))
        page.orientation = QPageLayout::Landscape;
    if (const Json* margins = json.Find("margins")) {
        const std::vector<Json>& sides = margins->Items();
        if (sides.size() != 4)
            margins->Refuse("must be [left, top, right, bottom]");
        page.margins = {ReadLength(sides[0]), ReadLength(sides[1]), ReadLength(sides[2]),
                        ReadLength(sides[3])};
    }
    if (const Json* width = json.Find("maxWidth"))
        page.maxWidth = TwipsOfMillimetres(width->Number(20, 500));
    if (const Json* size = json.Find("fontSize"))
        page.fontSize = ReadFontSize(*size);
    page.font = TextOf(json, "font", page.font);
    return page;
}

Layout ReadLayout(const Json& json, const QString& path) {
    json.AllowOnly(kReportKeys + QStringList{"summary", "page", "pageHeader", "pageFooter", "subreports"});
    Layout layout{.path = path};
    if (const Json* summary = json.Find("summary")) {
        const QStringList names = {"application", "title",    "subject", "author",
                                   "keywords",    "comments", "template"};
        summary->AllowOnly(names);
        for (const Json& text : summary->Members())
            layout.summary[names.indexOf(text.Name())] = text.Text();
    }
    if (const Json* page = json.Find("page"))
        layout.page = ReadPage(*page);

    QStringList subreports;
    for (const Json& subreport : MembersOf(json, "subreports")) {
        subreport.AllowOnly(kReportKeys);
        layout.subreports.push_back(ReadReport(subreport, {}));
        subreports.append(subreport.Name());
    }
    layout.pageHeader = BandOf(json, "pageHeader", subreports);
    layout.pageFooter = BandOf(json, "pageFooter", subreports);
    layout.main = ReadReport(json, subreports);
    return layout;
}

} // namespace

void Table::MoveTo(const QString& folder) {
    file = folder + sys::FileNameOf(file);
    if (!index.isEmpty())
        index = folder + sys::FileNameOf(index);
}

Parameter* Report::FindParameter(const QString& wanted) {
    return FindNamed(parameters, wanted);
}

Formula* Report::FindFormula(const QString& wanted) {
    NamedFormula* named = FindNamed(formulas, wanted);
    return named ? &named->formula : nullptr;
}

Report* Layout::FindReport(const QString& subreport) {
    return subreport.isEmpty() ? &main : FindNamed(subreports, subreport);
}

Result<Layout> LoadLayout(const QString& path) {
    const Result<QByteArray> text = sys::ReadFile(path);
    if (!text)
        return Fault{0, text.Error().text, text.Error().kind}.In(path);
    return ParseLayout(*text, path);
}

Result<Layout> ParseLayout(const QByteArray& text, const QString& path) {
    try {
        return ReadLayout(Json::Parse(text), path);
    } catch (const Fault& fault) {
        return fault.In(path);
    }
}

} // namespace report
