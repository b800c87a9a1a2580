#pragma once

#include <QBrush>
#include <QColor>

/// The colour codes that stand for the application's own colours, as they are when the Color is made.
inline constexpr int kColorButtonFace = 61;
inline constexpr int kColorWindow = 62;

class Color : public QColor {
public:
    /// 0 to 7 are black, blue, green, cyan, red, magenta, yellow and white; 21 to 28 are the program's
    /// light colours and 41 to 48 its dark ones. Any other number is read as 0xBBGGRR.
    explicit Color(int code);
    Color(int red, int green, int blue) : QColor(red, green, blue) {}
};

using MyClr = Color;

class Brush : public QBrush {
public:
    Brush(const QColor& color, Qt::BrushStyle hatch = Qt::SolidPattern) : QBrush(color, hatch) {}
    explicit Brush(int code, Qt::BrushStyle hatch = Qt::SolidPattern) : QBrush(Color(code), hatch) {}
    Brush(int red, int green, int blue, Qt::BrushStyle hatch = Qt::SolidPattern)
        : QBrush(Color(red, green, blue), hatch) {}
};
