#include "ui/framework/month_list.h"

#include "foundation/dates.h"

std::vector<MonthItem> Ret_LBMonth(int language) {
    if (language != kIndonesian && language != kEnglish)
        return {};
    std::vector<MonthItem> months;
    for (const QString& name : MonthList(true, language))
        months.push_back({name, int(months.size()) + 1});
    return months;
}
