#include "platform/report/typesetter.h"

#include <QFontMetricsF>

#include "platform/gui/font.h"
#include "platform/runtime/text.h"

namespace report {
namespace {

constexpr double kLeading = 1.25;
constexpr int kCellGap = TwipsOfMillimetres(1.5);
constexpr int kRuleSpace = TwipsOfMillimetres(1.6);
constexpr int kMeasuringHeight = 200;

void AddRule(std::vector<Strip>& out) {
    out.push_back({.height = kRuleSpace, .rules = {kRuleSpace / 2}});
}

} // namespace

QFont FontOf(const QString& family, int height, bool bold) {
    QFont font(QStringList{family} + gui::StandIns(family));
    font.setPixelSize(height);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping); // no ligatures, which a PDF reader could not search
    return font;
}

std::vector<Strip> Typesetter::Set(std::span<const FilledLine> lines) {
    std::vector<Strip> strips;
    for (const FilledLine& line : lines) {
        const size_t first = strips.size();
        if (line.style.spaceAbove > 0)
            strips.push_back({.height = line.style.spaceAbove});
        if (line.style.ruleAbove)
            AddRule(strips);
        SetLine(line, strips);
        if (line.style.ruleBelow)
            AddRule(strips);
        if (strips.size() == first)
            strips.emplace_back();

        strips[first].startsPage = line.style.startsPage;
        strips[first].group = line.group;
        strips.back().keepWithNext = line.keepWithNext;
    }
    return strips;
}

void Typesetter::SetLine(const FilledLine& line, std::vector<Strip>& out) {
    const int font_height =
        qRound((line.style.fontSize > 0 ? line.style.fontSize : page_.fontSize) * kTwipsPerPoint);
    const int row_height = qRound(font_height * kLeading);
    double shares = 0;
    for (const FilledCell& cell : line.cells)
        shares += cell.width;

    const size_t first = out.size();
    double shares_before = 0;
    for (const FilledCell& cell : line.cells) {
        const int left = qRound((width_ + kCellGap) * shares_before / shares);
        shares_before += cell.width;
        const int width = std::max(1, qRound((width_ + kCellGap) * shares_before / shares) - kCellGap - left);

        const QStringList rows = cell.wraps ? Wrap(cell.text, double(width) / font_height, cell.bold)
                                            : QStringList(cell.text.simplified());
        out.resize(std::max<size_t>(out.size(), first + rows.size()), {.height = row_height});
        for (qsizetype row = 0; row < rows.size(); ++row) {
            if (rows[row].isEmpty())
                continue;
            const int fitting = int(std::clamp<double>(width / Width(rows[row], cell.bold), 1, font_height));
            out[first + row].texts.push_back(
                {QRect(left, 0, width, row_height), rows[row], cell.alignment, fitting, cell.bold});
        }
    }
}

QStringList Typesetter::Wrap(const QString& text, double ems, bool bold) {
    QStringList rows;
    for (QStringView rest : QStringView(text).split('\n')) {
        if (rest.endsWith('\r'))
            rest.chop(1);
        do {
            qsizetype end = 0;
            for (double used = 0; end < rest.size() && (used += Width(rest[end], bold)) <= ems;)
                ++end;
            // Break at the last blank, or else inside a word that is longer than the row.
            if (end < rest.size()) {
                const qsizetype blank = rest.lastIndexOf(' ', end);
                end = blank > 0 ? blank : std::max<qsizetype>(end, 1);
            }
            rows.append(RTrim(rest.left(end).toString()));
            rest = rest.mid(end).trimmed();
        } while (!rest.isEmpty());
    }
    return rows;
}

double Typesetter::Width(QStringView text, bool bold) {
    double width = 0;
    for (const QChar character : text)
        width += Width(character, bold);
    return width;
}

double Typesetter::Width(QChar character, bool bold) {
    double& width = widths_[bold][character];
    if (width == 0) {
        const QFontMetricsF metrics(FontOf(page_.font, kMeasuringHeight, bold));
        const bool is_page_number = character == kPageMark || character == kPageCountMark;
        width = metrics.horizontalAdvance(is_page_number ? QString("000") : QString(character)) /
                kMeasuringHeight;
    }
    return width;
}

} // namespace report
