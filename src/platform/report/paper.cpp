#include "platform/report/paper.h"

#include "platform/report/layout.h"

namespace report {
namespace {

constexpr int kWidestRoll = TwipsOfMillimetres(85);
constexpr int kNominalRollLength = 297;
constexpr int kSheetEdge = TwipsOfMillimetres(6);

/// Drivers give either the width of the roll or that of the print head, and often no margins. In the
/// first case the head is narrower than the paper.
int RollEdge(int width) {
    static constexpr struct { int narrowestRoll, widestRoll, head; } kHeads[] = {{56, 60, 48}, {78, 85, 72}};

    for (const auto& [narrowest, widest, head] : kHeads) {
        if (width >= TwipsOfMillimetres(narrowest) && width <= TwipsOfMillimetres(widest))
            return (width - TwipsOfMillimetres(head)) / 2;
    }
    return 0;
}

} // namespace

QPageSize Paper::Roll(int millimetres) {
    return QPageSize(QSizeF(millimetres, kNominalRollLength), QPageSize::Millimeter,
                     QString("%1 mm").arg(millimetres), QPageSize::ExactMatch);
}

bool Paper::IsRoll() const {
    return size.sizePoints().width() * kTwipsPerPoint <= kWidestRoll;
}

QSize Paper::Extent() const {
    const QSize upright = size.sizePoints() * kTwipsPerPoint;
    return orientation == QPageLayout::Landscape && !IsRoll() ? upright.transposed() : upright;
}

QMargins Paper::Fit(QMargins wanted) const {
    const QSize extent = Extent();
    const int roll_edge = RollEdge(extent.width());
    const QMargins edges = IsRoll() ? QMargins(roll_edge, 0, roll_edge, 0) : QMargins() + kSheetEdge;
    const QMargins margins = wanted | edges | unprintable;
    const QSize most = extent / 3;
    return {std::min(margins.left(), most.width()), std::min(margins.top(), most.height()),
            std::min(margins.right(), most.width()), std::min(margins.bottom(), most.height())};
}

} // namespace report
