#include "platform/report/page_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace report {
namespace {

constexpr int kGap = 12;
constexpr int kScrollStep = 24;
constexpr int kZoomStep = 25;
const QColor kDesk(0x80, 0x84, 0x88), kMark(0xFF, 0xE0, 0x60);

} // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setSingleStep(kScrollStep);
}

void PageView::SetDocument(Document document) {
    document_ = std::move(document);
    match_.reset();
    UpdateRanges();
    current_ = std::clamp(current_, 0, std::max(0, PageCount() - 1));
    viewport()->update();
    emit Changed();
}

void PageView::GoToPage(int page, int top) {
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    verticalScrollBar()->setValue(page * Pitch() + qRound(top * Scale()));
    current_ = page;
    emit Changed();
}

std::pair<int, int> PageView::PagesInView() const {
    const int top = verticalScrollBar()->value();
    return {top / Pitch(), std::min(PageCount(), (top + viewport()->height()) / Pitch() + 1)};
}

void PageView::Zoom(int percent) {
    const int page = current_;
    const int top = qRound((verticalScrollBar()->value() - page * Pitch()) / Scale());
    zoom_ = std::clamp(percent, kLeastZoom, kMostZoom);
    UpdateRanges();
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
    GoToPage(page, top);
    viewport()->update();
}

bool PageView::SearchForText(const QString& text) {
    const Match start = match_ && match_->page == current_ ? *match_ : Match{current_, -1};
    match_.reset();
    viewport()->update();
    if (text.isEmpty() || PageCount() == 0)
        return false;

    // The page of the start is looked at twice: first after the start, and at last before it.
    for (int turn = 0; turn <= PageCount(); ++turn) {
        const int page = (start.page + turn) % PageCount();
        const std::vector<Text>& texts = document_.pages[page].texts;
        for (int i = turn == 0 ? start.text + 1 : 0; i < std::ssize(texts); ++i) {
            if (texts[i].text.contains(text, Qt::CaseInsensitive)) {
                Reveal({page, i});
                return true;
            }
        }
    }
    return false;
}

void PageView::Reveal(Match match) {
    match_ = match;
    const QPoint middle = document_.pages[match.page].texts[match.text].box.center();
    horizontalScrollBar()->setValue(qRound(middle.x() * Scale()) - viewport()->width() / 2);
    GoToPage(match.page, middle.y() - qRound(viewport()->height() / Scale() / 2));
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kDesk);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const auto [first, end] = PagesInView();
    for (int page = first; page < end; ++page) {
        painter.resetTransform();
        painter.fillRect(PageRect(page), Qt::white);
        painter.translate(PageRect(page).topLeft());
        painter.scale(Scale(), Scale());
        if (match_ && match_->page == page)
            painter.fillRect(document_.pages[page].texts[match_->text].box, kMark);
        document_.Paint(page, painter);
    }
}

void PageView::resizeEvent(QResizeEvent*) {
    UpdateRanges();
}

void PageView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Home: return GoToPage(0);
        case Qt::Key_End: return GoToPage(PageCount() - 1);
        case Qt::Key_Plus: return Zoom(zoom_ + kZoomStep);
        case Qt::Key_Minus: return Zoom(zoom_ - kZoomStep);
        default: return QAbstractScrollArea::keyPressEvent(event);
    }
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() == Qt::ControlModifier && event->angleDelta().y() != 0)
        Zoom(zoom_ + (event->angleDelta().y() > 0 ? kZoomStep : -kZoomStep));
    else
        QAbstractScrollArea::wheelEvent(event);
}

void PageView::scrollContentsBy(int, int dy) {
    viewport()->update();
    if (dy == 0)
        return;
    const int middle = verticalScrollBar()->value() + std::min(viewport()->height(), Pitch()) / 2;
    current_ = std::clamp(middle / Pitch(), 0, std::max(0, PageCount() - 1));
    emit Changed();
}

double PageView::Scale() const {
    return logicalDpiY() * zoom_ / 100.0 / kTwipsPerInch;
}

QSize PageView::PagePixels() const {
    return document_.pageSize * Scale();
}

int PageView::Pitch() const {
    return PagePixels().height() + kGap;
}

QRect PageView::PageRect(int page) const {
    const int left = std::max(kGap, (viewport()->width() - PagePixels().width()) / 2);
    return {
        QPoint(left - horizontalScrollBar()->value(), kGap + page * Pitch() - verticalScrollBar()->value()),
        PagePixels()};
}

void PageView::UpdateRanges() {
    const QSize room = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, PagePixels().width() + 2 * kGap - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, std::max(0, PageCount() * Pitch() + kGap - room.height()));
    verticalScrollBar()->setPageStep(room.height());
}

} // namespace report
