#pragma once

#include <vector>

#include "foundation/language.h"

struct MonthItem {
    QString name;
    int number = 0; ///< from 1
};

/// The items of a list box of months; none for an unknown language code.
std::vector<MonthItem> Ret_LBMonth(int language = LanguageGet());
