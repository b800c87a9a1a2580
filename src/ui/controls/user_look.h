#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <optional>

// The fonts and colours that the user picks, and their place in the registry.

/// The standard dialogs, which give nothing when cancelled; replaced through Seam<LookDialogs>.
class LookDialogs {
public:
    virtual ~LookDialogs() = default;
    virtual std::optional<QFont> AskFont(QWidget* owner, const QFont& start);
    /// `start` may be invalid.
    virtual std::optional<QColor> AskColor(QWidget* owner, const QColor& start);
};

LookDialogs& TheLookDialogs();

class StandardColorDialog {
public:
    explicit StandardColorDialog(QWidget* owner, const QColor& start = {}) : owner_(owner), color_(start) {}

    /// True when the user has chosen a colour.
    bool Show();

    QColor Color() const { return color_; }
    int ColorRed() const { return color_.red(); }
    int ColorGreen() const { return color_.green(); }
    int ColorBlue() const { return color_.blue(); }

private:
    QWidget* owner_;
    QColor color_;
};

/// One of the application's own colours, as it is now.
QColor SystemColor(QPalette::ColorRole role);

/// As "FontName", "FontSize", "FontBold" and "FontItalic" of the section. The last decides whether there is
/// one.
std::optional<QFont> StoredFont(const QString& section);
void StoreFont(const QString& section, const QFont& font);

inline constexpr char kStoredTextColor[] = "FontColor";
inline constexpr char kStoredBackground[] = "Background";

/// As the name followed by "Red", "Green" and "Blue". The last decides whether there is one.
std::optional<QColor> StoredColor(const QString& section, const QString& name);
void StoreColor(const QString& section, const QString& name, const QColor& color);
