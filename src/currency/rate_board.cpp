#include "currency/rate_board.h"

#include <QPainter>

#include "currency/conversion.h"
#include "currency/currencies.h"
#include "currency/look.h"
#include "currency/rates.h"
#include "data/db_kontro.h"
#include "foundation/language.h"
#include "foundation/numbers.h"
#include "platform/runtime/text.h"

namespace {

constexpr int kLongestSingleColumn = 10;
constexpr int kRowsPerPage = 24;
/// A short list leaves room below rather than growing without bound.
constexpr int kFewestLines = 6;
constexpr int kPageMs = 8000;

constexpr QColor kStripe(20, 24, 44);
constexpr QColor kNameColor(190, 198, 220);
constexpr QColor kBuyingColor(96, 255, 128);
constexpr QColor kSellingColor(255, 176, 96);

/// A part of a line's width, in percent.
struct Span {
    int from, to;
};
constexpr Span kCurrencySpan{3, 38}, kBuyingSpan{39, 66}, kSellingSpan{70, 97};

QRect Part(const QRect& line, Span span) {
    return {line.x() + line.width() * span.from / 100, line.y(), line.width() * (span.to - span.from) / 100,
            line.height()};
}

QFont FontOfHeight(int pixels, bool bold = true) {
    QFont font = gui::Font{"Tahoma", 8, bold};
    font.setPixelSize(std::max(pixels, 1));
    return font;
}

/// No larger than lets the text fit the width.
QFont Narrowed(QFont font, const QString& text, int width) {
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed > width)
        font.setPixelSize(std::max(font.pixelSize() * width / needed, 1));
    return font;
}

void Write(QPainter& painter, const QRect& room, const QString& text, const QFont& font, QColor color,
           Qt::Alignment side) {
    painter.setFont(Narrowed(font, text, room.width()));
    painter.setPen(color);
    painter.drawText(room, side | Qt::AlignVCenter, text);
}

/// Both rates of a row with the same decimals: as few as show them exactly.
QString RateText(const gui::ServerRow& row, const QString& field) {
    const int decimals = std::max(row["KURS_BELI"].AsNumber().Trimmed().Decimals(),
                                  row["KURS_JUAL"].AsNumber().Trimmed().Decimals());
    return VOSetOutput(row[field].AsNumber().Rounded(decimals == 1 ? 2 : decimals));
}

/// One size for all rates, at which the widest fits.
QFont RateFont(const QSize& line) {
    QFont font = FontOfHeight(line.height() * 66 / 100);
    const int width = Part({{}, line}, kBuyingSpan).width();
    for (int row = 1; row <= KursBoardGet().LastRec(); ++row) {
        for (const char* field : {"KURS_BELI", "KURS_JUAL"})
            font = Narrowed(font, RateText(KursBoardGet().Row(row), field), width);
    }
    return font;
}

void PaintCaptions(QPainter& painter, const QRect& line) {
    const QFont font = FontOfHeight(line.height() * 55 / 100);
    painter.fillRect(line, kNavy.lighter(170));
    Write(painter, Part(line, kCurrencySpan), Tr("MATA UANG", "CURRENCY"), font, Qt::white, Qt::AlignLeft);
    Write(painter, Part(line, kBuyingSpan), Tr("BELI", "WE BUY"), font, kBuyingColor, Qt::AlignRight);
    Write(painter, Part(line, kSellingSpan), Tr("JUAL", "WE SELL"), font, kSellingColor, Qt::AlignRight);
}

void PaintRow(QPainter& painter, const QRect& line, const gui::ServerRow& row, const QFont& rate_font) {
    const int unit = row["UNIT"].AsInt(), height = line.height();
    const QString code = RTrim(row["KODE"].AsText()) + (unit > 1 ? QString(" (%1)").arg(unit) : QString());
    const QRect currency = Part(line, kCurrencySpan);
    Write(painter, currency.adjusted(0, height * 4 / 100, 0, -height * 36 / 100), code,
          FontOfHeight(height * 54 / 100), kGold, Qt::AlignLeft);
    Write(painter, currency.adjusted(0, height * 60 / 100, 0, -height * 4 / 100), RTrim(row["NAMA"].AsText()),
          FontOfHeight(height * 27 / 100, false), kNameColor, Qt::AlignLeft);
    Write(painter, Part(line, kBuyingSpan), RateText(row, "KURS_BELI"), rate_font, kBuyingColor,
          Qt::AlignRight);
    Write(painter, Part(line, kSellingSpan), RateText(row, "KURS_JUAL"), rate_font, kSellingColor,
          Qt::AlignRight);
}

int DividedUp(int dividend, int divisor) {
    return (dividend + divisor - 1) / divisor;
}

int PageCount() {
    return std::max(DividedUp(KursBoardGet().LastRec(), kRowsPerPage), 1);
}

} // namespace

BASKursBoard::BASKursBoard()
    : BArrayServer({{"KODE", Value::Type::Text, 3},
                    {"NAMA", Value::Type::Text, 30},
                    {"UNIT", Value::Type::Number, 6},
                    {"KURS_BELI", Value::Type::Number, 11, kRateDecimals},
                    {"KURS_JUAL", Value::Type::Number, 11, kRateDecimals}}) {}

void BASKursBoard::LoadData() {
    std::vector<std::vector<Value>> rows;
    const QString if_not = Tr("papan kurs tetap seperti tadi.", "the rate board stays as it was.");
    const Result<std::vector<DBMaUang>> currencies = AllCurrenciesOrAsk(false, if_not);
    if (!currencies)
        return;
    for (const DBMaUang& currency : *currencies) {
        const Result<Rates> rates = RatesOnOrAsk(currency.dwID, DBKontroGet().dAktif, if_not);
        if (!rates)
            return;
        if (!rates->date.IsEmpty())
            rows.push_back({currency.cKode, currency.cNama, currency.dwUnit, rates->buying, rates->selling});
    }
    const gui::SuspendedNotification quiet(*this);
    Zap();
    for (const std::vector<Value>& row : rows)
        Append(row);
    GoTop();
}

BASKursBoard& KursBoardGet() {
    static BASKursBoard rows;
    return rows;
}

RateTable::RateTable(QWidget* parent) : ControlOf(parent) {
    connect(&KursBoardGet(), &BASKursBoard::Changed, this, qOverload<>(&QWidget::update));
    connect(&page_timer_, &QTimer::timeout, this, &RateTable::NextPage);
    page_timer_.start(kPageMs);
}

void RateTable::NextPage() {
    if (PageCount() > 1) {
        page_ = (page_ + 1) % PageCount();
        update();
    }
}

void RateTable::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const BASKursBoard& rows = KursBoardGet();
    if (rows.LastRec() == 0) {
        Write(painter, rect(), Tr("Belum ada kurs", "No rates yet"), FontOfHeight(height() / 14), kNameColor,
              Qt::AlignHCenter);
        return;
    }

    const int per_page = DividedUp(rows.LastRec(), PageCount());
    const int columns = per_page > kLongestSingleColumn ? 2 : 1;
    const int per_column = DividedUp(per_page, columns);
    const int gap = width() / 80, captions_height = height() / 13;
    const QSize line_size((width() - gap * (columns - 1)) / columns,
                          (height() - captions_height) / std::max(per_column, kFewestLines));
    const QFont rate_font = RateFont(line_size);

    int row = page_ % PageCount() * per_page + 1;
    const int last_row = std::min(row + per_page - 1, rows.LastRec());
    for (int column = 0; column < columns; ++column) {
        const int x = column * (line_size.width() + gap);
        PaintCaptions(painter, {x, 0, line_size.width(), captions_height});
        for (int place = 0; place < per_column && row <= last_row; ++place, ++row) {
            const QRect line({x, captions_height + place * line_size.height()}, line_size);
            if (place % 2 == 1)
                painter.fillRect(line, kStripe);
            PaintRow(painter, line, rows.Row(row), rate_font);
        }
    }
}
