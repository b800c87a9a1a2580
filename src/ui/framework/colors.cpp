#include "ui/framework/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

constexpr std::pair<int, QColor> kColors[] = {
    {0, {0, 0, 0}},        {1, {0, 0, 255}},      {2, {0, 255, 0}},      {3, {0, 255, 255}},
    {4, {255, 0, 0}},      {5, {255, 0, 255}},    {6, {255, 255, 0}},    {7, {255, 255, 255}},
    {21, {0, 128, 255}},   {22, {128, 255, 255}}, {23, {183, 255, 183}}, {24, {255, 193, 255}},
    {25, {255, 170, 170}}, {26, {255, 255, 179}}, {27, {255, 156, 108}}, {28, {128, 128, 255}},
    {41, {0, 0, 160}},     {42, {0, 64, 128}},    {43, {0, 128, 128}},   {44, {255, 0, 128}},
    {45, {128, 0, 0}},     {46, {128, 128, 64}},  {47, {128, 64, 0}},    {48, {128, 0, 128}},
};

QColor ColorOf(int code) {
    if (code == kColorButtonFace || code == kColorWindow)
        return QGuiApplication::palette().color(code == kColorWindow ? QPalette::Base : QPalette::Button);
    for (const auto& [known, color] : kColors) {
        if (known == code)
            return color;
    }
    return {code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF};
}

} // namespace

Color::Color(int code) : QColor(ColorOf(code)) {}
