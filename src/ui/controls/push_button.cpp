#include "ui/controls/push_button.h"

#include <QApplication>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/runtime/text.h"
#include "ui/framework/images.h"

namespace {

constexpr int kCaptionFormat = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
constexpr int kBitmapGap = 4;
constexpr int kFrameWidth = 3;

} // namespace

// PushButton

void PushButton::Captions(const Bilingual& captions) {
    if (!fixed_) {
        // A text for both languages is no translation: a later Caption must replace it for good.
        captions_.english = captions.english == captions.indonesian ? QString() : captions.english;
    }
    Caption(captions.indonesian);
}

void PushButton::CapEnglish(const QString& text) {
    if (!fixed_) {
        captions_.english = text;
    }
    if (LanguageGet() == kEnglish) {
        RefreshCaption();
    }
}

void PushButton::FixCaptions(const Bilingual& captions) {
    captions_ = captions;
    fixed_ = true;
    RefreshCaption();
}

void PushButton::FixToolTip(const Bilingual& text) {
    fixed_tool_tip_ = text;
    setToolTip(text.Text());
}

QString PushButton::ShowCaption(const QString& text) {
    if (!fixed_) {
        captions_.indonesian = text;
    }
    return CaptionAssign(captions_.english.isEmpty() ? captions_.indonesian : captions_.Text());
}

QString PushButton::CaptionAssign(const QString& text) {
    ToolTipText(RTrim(QString(text).remove('&')));
    return ControlOf::ShowCaption(text);
}

bool PushButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTipChange) {
        if (const QString fixed = fixed_tool_tip_.Text(); !fixed.isEmpty() && fixed != toolTip()) {
            setToolTip(fixed);
        }
    }
    return ControlOf::event(event);
}

void PushButton::Image(const QPixmap& image) {
    setIcon(image);
    setIconSize(image.size());
    FitCaption();
}

void PushButton::OwnerLostFocusDisable(bool covered) {
    covered_ = covered;
    RedrawControl();
}

void PushButton::paintEvent(QPaintEvent* event) {
    if (covered_) {
        OwnerLostFocusPaint();
    } else {
        QPushButton::paintEvent(event);
    }
}

void PushButton::OwnerLostFocusPaint() {
    QStylePainter painter(this);
    QStyleOptionButton face;
    face.rect = rect();
    face.palette = QApplication::palette();
    painter.drawPrimitive(QStyle::PE_PanelButtonCommand, face);
    painter.setFont(gui::FitFont(gui::kFormFont, Caption(), size(), kCaptionFormat));
    DrawTextDisable(painter, rect(), Caption(), kCaptionFormat);
}

// PushButtonBitmap

void PushButtonBitmap::Bitmap(const QPixmap& face) {
    face_ = face;
    Rearrange();
}

void PushButtonBitmap::BitmapDisabled(const QPixmap& face) {
    disabled_face_ = face;
    RedrawControl();
}

void PushButtonBitmap::NamedBitmaps(const QString& name) {
    Bitmap(NamedBitmap(name));
    BitmapDisabled(NamedBitmap(name + "Disable"));
}

void PushButtonBitmap::CaptionHotKeyLeft(const QString& hint) {
    left_hint_ = hint;
    Rearrange();
}

void PushButtonBitmap::CaptionHotKeyRight(const QString& hint) {
    right_hint_ = hint;
    Rearrange();
}

void PushButtonBitmap::Rearrange() {
    FitCaption();
    RedrawControl();
}

QString PushButtonBitmap::PaintedText() const {
    const QString left = left_hint_.isEmpty() ? QString() : left_hint_ + ' ';
    const QString right = right_hint_.isEmpty() ? QString() : ' ' + right_hint_;
    return left + Caption() + right;
}

int PushButtonBitmap::BitmapRoom() const {
    return face_.isNull() ? 0 : face_.width() + kBitmapGap;
}

Control::CaptionRoom PushButtonBitmap::RoomForCaption() const {
    if (!SymbolIcon(Font().family(), Caption()).isNull()) {
        return {};
    }
    // The hints shrink with the caption, so it gets its share of the width.
    const QFontMetrics metrics(Font());
    const int whole = std::max(metrics.horizontalAdvance(PaintedText()), 1);
    const int share =
        (width() - 2 * kFrameWidth - BitmapRoom()) * metrics.horizontalAdvance(Caption()) / whole;
    return {QSize(share, height() - 2), Qt::TextShowMnemonic};
}

void PushButtonBitmap::DrawTheButton() {
    const bool greyed = IsCovered() || !isEnabled();
    QStylePainter painter(this);
    QStyleOptionButton face;
    initStyleOption(&face);
    face.state.setFlag(QStyle::State_Enabled, !greyed);
    if (isFlat() && !isDown() && !hasFocus()) {
        painter.fillRect(rect(), palette().button());
    } else {
        painter.drawPrimitive(QStyle::PE_PanelButtonCommand, face);
    }
    DrawBitmap(painter, greyed);
    DrawCaption(painter, greyed);
}

void PushButtonBitmap::DrawBitmap(QPainter& painter, bool greyed) const {
    const int group_width = BitmapRoom() + fontMetrics().size(Qt::TextShowMnemonic, PaintedText()).width();
    const QPoint corner((width() - group_width) / 2, (height() - face_.height()) / 2);
    if (isDown()) {
        painter.drawPixmap(corner + QPoint(1, 1), face_);
    } else if (!face_.isNull()) {
        painter.drawPixmap(corner, greyed && !disabled_face_.isNull() ? disabled_face_ : face_);
    }
}

void PushButtonBitmap::DrawCaption(QPainter& painter, bool greyed) const {
    const int sunk = isDown() && !greyed ? 2 : 0;
    const QRect room = rect().adjusted(BitmapRoom() + sunk, sunk, 0, 0);
    if (const QIcon symbol = SymbolIcon(Font().family(), Caption()); !symbol.isNull()) {
        const int side =
            std::min({fontMetrics().height(), width() - 2 * kFrameWidth, height() - 2 * kFrameWidth});
        const QRect place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, room);
        symbol.paint(&painter, place, Qt::AlignCenter, greyed ? QIcon::Disabled : QIcon::Normal);
    } else if (greyed) {
        DrawTextDisable(painter, room, PaintedText(), kCaptionFormat);
    } else {
        painter.setPen(QApplication::palette().color(QPalette::ButtonText));
        painter.drawText(room, kCaptionFormat, PaintedText());
    }
}
