#include "foundation/rights.h"

#include <algorithm>

#include "foundation/boxes.h"
#include "foundation/language.h"

bool CheckSecurity(QObject* owner, const QString& rights, Right right, bool show_message) {
    return CheckSecurityEx(owner, rights, {right}, show_message);
}

bool CheckSecurityEx(QObject* owner, const QString& rights, std::initializer_list<Right> any_of,
                     bool show_message) {
    const auto granted = [&](Right right) {
        const int position = static_cast<int>(right);
        return position >= 1 && position <= rights.size() && rights[position - 1] == u'1';
    };
    if (std::ranges::any_of(any_of, granted))
        return true;
    if (show_message)
        BoxError(owner, Tr("Anda tidak punya hak untuk akses item ini !",
                           "You are not authorized to access this item !"));
    return false;
}
