#pragma once

#include <QString>

namespace report {

enum class Language { Indonesian, English };

inline QString InLanguage(Language language, const QString& indonesian, const QString& english) {
    return language == Language::English ? english : indonesian;
}

} // namespace report
