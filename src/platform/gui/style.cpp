#include "platform/gui/style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include "platform/gui/font.h"

namespace gui {
namespace {

constexpr QColor kAccent(0, 103, 192);
constexpr QColor kInk(24, 28, 33);
constexpr QColor kFaded(128, 132, 138);
constexpr QColor kOutline(140, 146, 154);
constexpr QColor kFace(240, 240, 240);
constexpr qreal kCornerRadius = 2.5;

bool Has(const QStyleOption& option, QStyle::StateFlag flag) {
    return option.state.testFlag(flag);
}

QColor Outline(const QStyleOption& option) {
    if (!Has(option, QStyle::State_Enabled))
        return kOutline.lighter(130);
    return Has(option, QStyle::State_HasFocus) ? kAccent : kOutline;
}

/// The line lies wholly inside the rectangle.
void DrawBox(QPainter& painter, const QRect& rectangle, const QBrush& fill, const QColor& line,
             int line_width = 1, qreal radius = kCornerRadius) {
    const qreal inset = line_width / 2.0;
    painter.setPen(QPen(line, line_width));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rectangle).adjusted(inset, inset, -inset, -inset), radius, radius);
}

void DrawButtonFace(const QStyleOption& option, QPainter& painter) {
    QColor face = option.palette.button().color();
    if (Has(option, QStyle::State_Sunken) || Has(option, QStyle::State_On))
        face = face.darker(118);
    else if (Has(option, QStyle::State_MouseOver) && Has(option, QStyle::State_Enabled))
        face = face.darker(105);
    const bool focused = Has(option, QStyle::State_HasFocus);
    DrawBox(painter, option.rect, face, Outline(option), focused ? 2 : 1);
    // A white line within keeps the mark plain on a face of any colour.
    if (focused)
        DrawBox(painter, option.rect.adjusted(2, 2, -2, -2), Qt::NoBrush, Qt::white, 1, 1);
}

void DrawFieldFrame(const QStyleOption& option, QPainter& painter) {
    DrawBox(painter, option.rect, Qt::NoBrush, Outline(option), Has(option, QStyle::State_HasFocus) ? 2 : 1,
            0);
}

/// Check boxes and radio buttons are dark on white whatever the colours of their captions.
QColor DrawIndicatorWell(const QStyleOption& option, QPainter& painter, qreal radius) {
    const bool enabled = Has(option, QStyle::State_Enabled);
    DrawBox(painter, option.rect, enabled ? QColor(Qt::white) : kFace, Outline(option), 1, radius);
    return enabled ? kInk : kFaded;
}

void DrawCheckBox(const QStyleOption& option, QPainter& painter) {
    const QColor mark = DrawIndicatorWell(option, painter, kCornerRadius);
    const auto at = [box = QRectF(option.rect)](qreal x, qreal y) {
        return box.topLeft() + QPointF(x * box.width(), y * box.height());
    };
    painter.setPen(QPen(mark, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (Has(option, QStyle::State_On))
        painter.drawPolyline(QPolygonF({at(0.25, 0.52), at(0.43, 0.70), at(0.76, 0.31)}));
    else if (Has(option, QStyle::State_NoChange))
        painter.drawLine(at(0.28, 0.5), at(0.72, 0.5));
}

void DrawRadioButton(const QStyleOption& option, QPainter& painter) {
    const qreal radius = option.rect.width() / 2.0;
    painter.setBrush(DrawIndicatorWell(option, painter, radius));
    painter.setPen(Qt::NoPen);
    if (Has(option, QStyle::State_On))
        painter.drawEllipse(QRectF(option.rect).center(), radius / 2, radius / 2);
}

void DrawGroupFrame(const QStyleOption& option, QPainter& painter) {
    QColor line = option.palette.window().color().lightness() < 128 ? Qt::white : Qt::black;
    line.setAlpha(70);
    DrawBox(painter, option.rect, Qt::NoBrush, line);
}

void DrawFocusMark(const QStyleOption& option, QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(option.palette.windowText(), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
}

/// Fusion, without the gradients and tints that would change a given colour.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    QPalette standardPalette() const override {
        QPalette palette(kFace, kFace);
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::AlternateBase, QColor(246, 248, 250));
        palette.setColor(QPalette::Highlight, kAccent);
        palette.setColor(QPalette::HighlightedText, Qt::white);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, Qt::black);
            palette.setColor(QPalette::Disabled, role, kFaded);
        }
        palette.setColor(QPalette::Disabled, QPalette::Base, kFace);
        return palette;
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
            case SH_UnderlineShortcut: return true;
            case SH_ComboBox_Popup:
            case SH_DialogButtonBox_ButtonsHaveIcons:
            case SH_EtchDisabledText:
            case SH_ItemView_ActivateItemOnSingleClick: return false;
            case SH_GroupBox_TextLabelVerticalAlignment: return Qt::AlignVCenter;
            default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // A button's face carries its focus mark.
        if (element == PE_FrameFocusRect && widget && widget->inherits("QPushButton"))
            return;
        const auto draw = OwnDrawing(element);
        if (!draw)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        draw(*option, *painter);
        painter->restore();
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
        if (element != CE_ProgressBarContents || !bar || bar->maximum <= bar->minimum)
            return QProxyStyle::drawControl(element, option, painter, widget);
        QRect done = bar->rect.adjusted(1, 1, -1, -1);
        const qint64 steps = std::max<qint64>(qint64{bar->progress} - bar->minimum, 0);
        done.setWidth(int(done.width() * steps / (qint64{bar->maximum} - bar->minimum)));
        painter->fillRect(done, bar->palette.highlight());
    }

    // A group's caption sits in its frame's top line, which leaves the inside to the controls.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control == CC_GroupBox)
            return QCommonStyle::drawComplexControl(control, option, painter, widget);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        return control == CC_GroupBox ? QCommonStyle::subControlRect(control, option, part, widget)
                                      : QProxyStyle::subControlRect(control, option, part, widget);
    }

private:
    using Drawing = void (*)(const QStyleOption&, QPainter&);

    static Drawing OwnDrawing(PrimitiveElement element) {
        switch (element) {
            case PE_PanelButtonCommand: return DrawButtonFace;
            case PE_FrameLineEdit: return DrawFieldFrame;
            case PE_IndicatorCheckBox: return DrawCheckBox;
            case PE_IndicatorRadioButton: return DrawRadioButton;
            case PE_FrameGroupBox: return DrawGroupFrame;
            case PE_FrameFocusRect: return DrawFocusMark;
            default: return nullptr;
        }
    }
};

} // namespace

void InstallStyle() {
    if (dynamic_cast<Style*>(QApplication::style()))
        return;
    QApplication::setStyle(new Style);
    QApplication::setPalette(QApplication::style()->standardPalette());
    UseInstalledDefaultFont();
}

} // namespace gui
