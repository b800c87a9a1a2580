#include "platform/report/content.h"

#include <QRegularExpression>

#include "platform/report/fault.h"
#include "platform/report/query.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"

namespace report {
namespace {

using Lines = std::vector<FilledLine>;

/// Without a picture, a number that has decimals is grouped and is never too wide.
QString Show(const Value& value, const QString& picture = {}) {
    static const QString kWholeDigits = "999" + QString(",999").repeated(12);
    if (value.IsDate() && value.IsEmpty())
        return {};
    if (!picture.isEmpty())
        return AllTrim(Transform(value, picture));
    if (value.IsNumber() && value.AsNumber().Decimals() > 0)
        return LTrim(Transform(value, kWholeDigits + '.' + QString(value.AsNumber().Decimals(), '9')));
    return RTrim(value.ToText());
}

/// Fills the bands of one report. Making it compiles them all, and so finds whatever is wrong in them.
class Composer {
public:
    struct Run {
        QString layout_folder;
        Language language;
        std::function<void()> tick;
    };

    /// For the main report, with its page bands and its subreports.
    Composer(const Layout& layout, const Run& run) : Composer(layout.main, run, nullptr) {
        for (const Report& subreport : layout.subreports)
            subreports_.push_back(std::make_unique<Composer>(subreport, run, &query_));
        Compile(layout.pageHeader);
        Compile(layout.pageFooter);
    }

    Composer(const Report& report, const Run& run, Query* parent)
        : report_(report), run_(run), query_(report, run.layout_folder, parent) {
        for (const Band* band : {&report.header, &report.detail, &report.total, &report.whenEmpty})
            Compile(*band);
        for (const Group& group : report.groups) {
            group_keys_.push_back(query_.Compile(group.key));
            Compile(group.header);
            Compile(group.footer);
        }
    }

    void FillBody(Lines& out) {
        rows_ = query_.Read(run_.tick);
        if (rows_.empty())
            return Fill(report_.whenEmpty, rows_, out);
        FillHeading(report_.header, rows_, out);
        FillLevel(0, rows_, out);
        Fill(report_.total, rows_, out);
    }

    /// After FillBody.
    void FillPageBand(const Band& band, Lines& out) { Fill(band, rows_, out); }

private:
    using Reader = std::function<Value()>;

    void Compile(const Band& band) {
        for (const Line& line : band) {
            conditions_.emplace(&line, query_.CompileIfAny(line.condition, Value::Type::Logic));
            for (const Cell& cell : line.cells)
                readers_.emplace(&cell, CompileCell(cell));
        }
    }

    Reader CompileCell(const Cell& cell) {
        if (!cell.value.text.isEmpty())
            return [value = query_.Compile(cell.value)] { return value.Evaluate(); };
        // A slip in either language is found, whichever is shown.
        const Reader indonesian = CompileText(cell.indonesian, cell.line);
        const Reader english = CompileText(cell.english, cell.line);
        return run_.language == Language::English ? english : indonesian;
    }

    /// "No. {ID}": words and expressions take turns, beginning and ending with words.
    Reader CompileText(const QString& text, int line) {
        static const QRegularExpression kInsert(R"(\{([^}]*)\})");
        const QStringList words = text.split(kInsert);
        std::vector<Expression> inserts;
        for (const QRegularExpressionMatch& insert : kInsert.globalMatch(text))
            inserts.push_back(query_.Compile({insert.captured(1), line}));
        return [words, inserts] {
            QString filled = words.first();
            for (size_t i = 0; i < inserts.size(); ++i)
                filled += Show(inserts[i].Evaluate()) + words[i + 1];
            return filled;
        };
    }

    void FillLevel(size_t level, Rows rows, Lines& out) {
        if (level == report_.groups.size()) {
            for (const Row* const& row : rows)
                Fill(report_.detail, {&row, 1}, out);
            return;
        }
        for (const auto& [key, members] : Gather(group_keys_[level], rows)) {
            const size_t first = out.size();
            FillHeading(report_.groups[level].header, members, out);
            FillLevel(level + 1, members, out);
            Fill(report_.groups[level].footer, members, out);
            if (level == 0 && out.size() > first)
                out[first].group = Show(key);
        }
    }

    /// The rows of each key, in the order in which the keys first appear.
    std::vector<std::pair<Value, std::vector<const Row*>>> Gather(const Expression& key, Rows rows) {
        std::vector<std::pair<Value, std::vector<const Row*>>> groups;
        std::map<Value, size_t> places;
        for (const Row* const& row : rows) {
            query_.Focus({&row, 1});
            const auto [place, is_new] = places.try_emplace(key.Evaluate(), groups.size());
            if (is_new)
                groups.push_back({place->first, {}});
            groups[place->second].second.push_back(row);
        }
        return groups;
    }

    /// The lines of a band stay on one page.
    void Fill(const Band& band, Rows rows, Lines& out) {
        run_.tick();
        query_.Focus(rows);
        const size_t first = out.size();
        for (const Line& line : band) {
            if (const auto& condition = conditions_.at(&line); condition && !condition->Holds())
                continue;
            if (out.size() > first)
                out.back().keepWithNext = true;
            if (line.subreport)
                FillSubreport(*subreports_[*line.subreport], out);
            else
                out.push_back(FillLine(line));
        }
    }

    /// A heading is never left alone at the foot of a page.
    void FillHeading(const Band& band, Rows rows, Lines& out) {
        const size_t first = out.size();
        Fill(band, rows, out);
        if (out.size() > first)
            out.back().keepWithNext = true;
    }

    static void FillSubreport(Composer& subreport, Lines& out) {
        const size_t first = out.size();
        subreport.FillBody(out);
        for (FilledLine& line : std::span(out).subspan(first))
            line.group.clear();
    }

    FilledLine FillLine(const Line& line) const {
        FilledLine filled{.style = line.style};
        for (const Cell& cell : line.cells) {
            const Value value = readers_.at(&cell)();
            const Qt::Alignment natural = value.IsNumber() ? Qt::AlignRight : Qt::AlignLeft;
            filled.cells.push_back({value, Show(value, cell.picture), cell.width,
                                    cell.alignment.value_or(natural), cell.wraps && value.IsText(),
                                    cell.bold});
        }
        return filled;
    }

    const Report& report_;
    Run run_;
    Query query_;
    std::vector<Expression> group_keys_;
    std::map<const Line*, std::optional<Expression>> conditions_;
    std::map<const Cell*, Reader> readers_;
    std::vector<std::unique_ptr<Composer>> subreports_;
    std::vector<const Row*> rows_;
};

} // namespace

Status Verify(const Layout& layout) {
    try {
        const Composer compiled(layout, {sys::FolderOf(layout.path)});
        return {};
    } catch (const Fault& fault) {
        return fault.In(layout.path);
    }
}

Result<Content> Compose(const Layout& layout, Language language, const std::function<void()>& tick) {
    try {
        Composer composer(layout, {sys::FolderOf(layout.path), language, tick});
        Content content;
        composer.FillBody(content.body);
        composer.FillPageBand(layout.pageHeader, content.pageHeader);
        composer.FillPageBand(layout.pageFooter, content.pageFooter);
        return content;
    } catch (const Fault& fault) {
        return fault.In(layout.path);
    } catch (const std::overflow_error& error) {
        return Fault{0, error.what()}.In(layout.path);
    }
}

} // namespace report
