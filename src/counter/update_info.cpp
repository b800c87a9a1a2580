#include "counter/update_info.h"

#include "foundation/registry_helpers.h"
#include "platform/network/http.h"

namespace {

/// To the end of its line, or of the page.
QString ValueOf(const QString& page, const QString& key) {
    return page.section(key, 1).section(u'\n', 0, 0).trimmed();
}

} // namespace

VQUpdateInfo GetUpdateInfo() {
    const QString page = QString::fromUtf8(sys::HttpGet(VQRegGetString("About", "UpdateAddress")));
    return {!page.isEmpty(), ValueOf(page, "VER="), Date::FromSortable(ValueOf(page, "DATE="))};
}
