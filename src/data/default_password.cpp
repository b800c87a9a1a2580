#include "data/default_password.h"

#include "data/user_accounts.h"
#include "foundation/registry_helpers.h"

QString DefaultPassword() {
    constexpr char kSection[] = "Security";
    constexpr char kName[] = "DefaultPassword";
    constexpr int kUnlessSet = 864;

    // A password of digits may have been stored as a number.
    const QString text = VQRegGetString(kSection, kName);
    return text.isEmpty() ? QString::number(VQRegGetIntEx(kSection, kName, kUnlessSet))
                          : text.left(kPasswordLength);
}
