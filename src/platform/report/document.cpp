#include "platform/report/document.h"

#include <QPainter>

namespace report {
namespace {

constexpr int kRuleThickness = 12;
/// The most that a PDF page may measure.
constexpr int kLongestPage = 200 * kTwipsPerInch;

int HeightOf(std::span<const Strip> strips) {
    int height = 0;
    for (const Strip& strip : strips)
        height += strip.height;
    return height;
}

/// The first strips that want to share a page.
std::span<const Strip> FirstBlock(std::span<const Strip> strips) {
    size_t size = 1;
    while (size < strips.size() && strips[size - 1].keepWithNext && !strips[size].startsPage)
        ++size;
    return strips.first(size);
}

class Paginator {
public:
    Paginator(const Content& content, const PageSetup& setup, const Paper& paper)
        : document_{paper.Extent(), paper.IsRoll() ? QPageLayout::Portrait : paper.orientation, setup.font} {
        const QMargins margins = paper.Fit(setup.margins);
        const int room = document_.pageSize.width() - margins.left() - margins.right();
        width_ = std::min(room, setup.maxWidth.value_or(room));
        left_ = margins.left() + (room - width_) / 2;
        top_ = margins.top();

        Typesetter typesetter(setup, width_);
        header_ = typesetter.Set(content.pageHeader);
        body_ = typesetter.Set(content.body);
        footer_ = typesetter.Set(content.pageFooter);

        const int below_body = HeightOf(footer_) + margins.bottom();
        if (paper.IsRoll()) {
            const int points = (top_ + HeightOf(header_) + HeightOf(body_) + below_body) / kTwipsPerPoint + 1;
            document_.pageSize.setHeight(std::min(points * kTwipsPerPoint, kLongestPage));
        }
        body_bottom_ = document_.pageSize.height() - below_body;
        honours_breaks_ = !paper.IsRoll();
    }

    Document Run() && {
        BeginPage();
        for (std::span<const Strip> rest = body_; !rest.empty();) {
            const std::span<const Strip> block = FirstBlock(rest);
            PlaceBlock(block);
            rest = rest.subspan(block.size());
        }
        EndPage();
        NumberPages();
        return std::move(document_);
    }

private:
    /// A block higher than a whole page is divided between its strips.
    void PlaceBlock(std::span<const Strip> block) {
        const int height = HeightOf(block);
        const bool fits_only_next_page = y_ + height > body_bottom_ && body_top_ + height <= body_bottom_;
        if (fits_only_next_page || (honours_breaks_ && block.front().startsPage))
            BreakPage();
        for (const Strip& strip : block) {
            if (y_ + strip.height > body_bottom_ && !strip.texts.empty())
                BreakPage();
            Place(strip);
        }
    }

    /// Never leaves a page without a body.
    void BreakPage() {
        if (y_ == body_top_)
            return;
        EndPage();
        BeginPage();
    }

    void BeginPage() {
        document_.pages.emplace_back();
        y_ = top_;
        for (const Strip& strip : header_)
            Place(strip);
        body_top_ = y_;
    }

    void EndPage() {
        y_ = body_bottom_;
        for (const Strip& strip : footer_)
            Place(strip);
    }

    void Place(const Strip& strip) {
        Page& page = document_.pages.back();
        for (const Text& text : strip.texts)
            page.texts.emplace_back(text).box.translate(left_, y_);
        for (const int rule : strip.rules)
            page.rules.emplace_back(left_, y_ + rule, left_ + width_, y_ + rule);
        if (!strip.group.isEmpty())
            document_.bookmarks.push_back({strip.group, int(document_.pages.size()) - 1, y_});
        y_ += strip.height;
    }

    void NumberPages() {
        const QString count = QString::number(document_.pages.size());
        for (size_t page = 0; page < document_.pages.size(); ++page) {
            const QString number = QString::number(page + 1);
            for (Text& text : document_.pages[page].texts)
                text.text.replace(kPageMark, number).replace(kPageCountMark, count);
        }
    }

    Document document_;
    std::vector<Strip> header_, body_, footer_;
    int left_, top_, width_, body_bottom_;
    bool honours_breaks_;
    int body_top_ = 0, y_ = 0;
};

} // namespace

void Document::Paint(int page, QPainter& painter) const {
    painter.setPen(QPen(Qt::black, kRuleThickness, Qt::SolidLine, Qt::FlatCap));
    for (const QLine& rule : pages[page].rules)
        painter.drawLine(rule);
    for (const Text& text : pages[page].texts) {
        painter.setFont(FontOf(font, text.fontHeight, text.bold));
        painter.drawText(text.box, text.alignment | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                         text.text);
    }
}

Document Paginate(const Content& content, const PageSetup& setup, const Paper& paper) {
    return Paginator(content, setup, paper).Run();
}

} // namespace report
