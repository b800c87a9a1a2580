#pragma once

#include <QString>

/// The language codes, as the settings table stores them. Any other code reads as Indonesian.
inline constexpr int kIndonesian = 1;
inline constexpr int kEnglish = 2;

int LanguageGet();
int LanguageSet(int code);

/// The text of the current language.
inline QString Tr(const QString& indonesian, const QString& english) {
    return LanguageGet() == kEnglish ? english : indonesian;
}

/// As Tr, but English under an unknown language code, as a few texts are.
inline QString TrEnglishUnlessIndonesian(const QString& indonesian, const QString& english) {
    return LanguageGet() == kIndonesian ? indonesian : english;
}

/// A text in both languages, for tables and captions: the choice is made when it is shown.
struct Bilingual {
    QString indonesian, english;

    Bilingual() = default;
    Bilingual(const char* both) : Bilingual(QString(both)) {}
    Bilingual(const QString& both) : indonesian(both), english(both) {}
    Bilingual(QString inIndonesian, QString inEnglish)
        : indonesian(std::move(inIndonesian)), english(std::move(inEnglish)) {}

    QString Text() const { return Tr(indonesian, english); }
};
