#include "ui/controls/user_look.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <algorithm>

#include "foundation/registry_helpers.h"
#include "platform/gui/font.h"
#include "platform/system/seam.h"

std::optional<QFont> LookDialogs::AskFont(QWidget* owner, const QFont& start) {
    bool confirmed = false;
    const QFont font = QFontDialog::getFont(&confirmed, start, owner);
    return confirmed ? std::optional(font) : std::nullopt;
}

std::optional<QColor> LookDialogs::AskColor(QWidget* owner, const QColor& start) {
    const QColor color = QColorDialog::getColor(start.isValid() ? start : Qt::white, owner);
    return color.isValid() ? std::optional(color) : std::nullopt;
}

LookDialogs& TheLookDialogs() {
    static LookDialogs dialogs;
    return Seam<LookDialogs>::Or(dialogs);
}

bool StandardColorDialog::Show() {
    const auto chosen = TheLookDialogs().AskColor(owner_, color_);
    color_ = chosen.value_or(color_);
    return chosen.has_value();
}

QColor SystemColor(QPalette::ColorRole role) {
    return QApplication::palette().color(role);
}

std::optional<QFont> StoredFont(const QString& section) {
    const QString name = VQRegGetString(section, "FontName");
    const int points = VQRegGetInt(section, "FontSize");
    const bool bold = VQRegGetInt(section, "FontBold") != 0;
    const bool italic = VQRegGetInt(section, "FontItalic") != 0;
    return VQRegSuccess() ? std::optional(gui::NearestFont(name, points, bold, italic)) : std::nullopt;
}

void StoreFont(const QString& section, const QFont& font) {
    VQRegWriteString(section, "FontName", font.family());
    VQRegWriteInt(section, "FontSize", font.pointSize());
    VQRegWriteInt(section, "FontBold", font.bold());
    VQRegWriteInt(section, "FontItalic", font.italic());
}

std::optional<QColor> StoredColor(const QString& section, const QString& name) {
    const auto read = [&](const char* part) { return std::clamp(VQRegGetInt(section, name + part), 0, 255); };
    const QColor color{read("Red"), read("Green"), read("Blue")};
    return VQRegSuccess() ? std::optional(color) : std::nullopt;
}

void StoreColor(const QString& section, const QString& name, const QColor& color) {
    VQRegWriteInt(section, name + "Red", color.red());
    VQRegWriteInt(section, name + "Green", color.green());
    VQRegWriteInt(section, name + "Blue", color.blue());
}
