#pragma once

#include <QScopedValueRollback>

#include "ui/framework/control.h"

/// A control that keeps its caption in both languages. Caption gives the Indonesian text and shows it,
/// CapEnglish the English one, which is shown if that is the language.
template <class QtWidget>
class TwoCaptions : public ControlOf<QtWidget> {
public:
    using ControlOf<QtWidget>::ControlOf;

    void CapEnglish(const QString& text) override {
        captions_.english = text;
        if (LanguageGet() == kEnglish) {
            Display(text);
        }
    }
    /// After a change of language.
    void RefreshCaption() { Display(captions_.english.isEmpty() ? captions_.indonesian : captions_.Text()); }

protected:
    void SetUpCaption(const Bilingual& caption) override {
        this->Caption(caption.indonesian);
        // A text for both languages is no translation: a later Caption must replace it for good.
        if (caption.english != caption.indonesian) {
            CapEnglish(caption.english);
        }
    }

    QString ShowCaption(const QString& text) final {
        if (!displaying_) {
            captions_.indonesian = TakeCaption(text);
        }
        return Control::ShowCaption(displaying_ ? text : captions_.indonesian);
    }

    /// What to show for a text given to Caption.
    virtual QString TakeCaption(const QString& text) { return text; }

    /// Shows a text and keeps the stored captions.
    void Display(const QString& text) {
        const QScopedValueRollback guard(displaying_, true);
        this->Caption(text);
    }

private:
    Bilingual captions_;
    bool displaying_ = false;
};
