#pragma once

#include <QAbstractScrollArea>

#include "platform/report/document.h"

namespace report {

/// A document's pages, one below the other. Only those in view are painted, so its length costs nothing.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kLeastZoom = 25, kMostZoom = 400;

    explicit PageView(QWidget* parent = nullptr);

    /// Keeps the zoom and, as far as it can, the place.
    void SetDocument(Document document);
    const Document& Shown() const { return document_; }

    /// Pages count from 0. The current one is the one gone to, or the one scrolled to since.
    int CurrentPage() const { return current_; }
    int PageCount() const { return int(document_.pages.size()); }
    /// `top` is how far down the page, in twips.
    void GoToPage(int page, int top = 0);
    /// The first page in view, and the one after the last.
    std::pair<int, int> PagesInView() const;

    /// In percent.
    int Zoom() const { return zoom_; }
    void Zoom(int percent);

    /// Marks and shows the next text that holds this, in any case, going round after the last page.
    bool SearchForText(const QString& text);

signals:
    /// The document, the current page or the zoom.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Match {
        int page, text;
    };

    /// Pixels to a twip.
    double Scale() const;
    QSize PagePixels() const;
    int Pitch() const;
    QRect PageRect(int page) const;
    void UpdateRanges();
    void Reveal(Match match);

    Document document_{};
    int zoom_ = 100;
    int current_ = 0;
    std::optional<Match> match_;
};

} // namespace report
