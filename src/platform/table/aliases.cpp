#include "platform/table/aliases.h"

#include <algorithm>

#include "platform/runtime/text.h"
#include "platform/system/files.h"

namespace table {
namespace {

using Areas = std::vector<std::unique_ptr<WorkArea>>;

/// Never destroyed: closing uses the disk and the clock, which may be gone when the process ends.
Areas& AllAreas() {
    static Areas& areas = *new Areas;
    return areas;
}

quint64 edition = 1;

Areas::iterator Lookup(QStringView alias) {
    Areas& areas = AllAreas();
    const qsizetype found =
        FindName(areas, alias, [](const auto& area) -> const QString& { return area->Alias(); });
    return found < 0 ? areas.end() : areas.begin() + found;
}

} // namespace

Result<WorkArea*> Use(const QString& path, const QString& alias, OpenOptions options) {
    const QString name = alias.isEmpty() ? sys::BaseNameOf(path) : alias;
    if (Find(name))
        return Failure{Failure::Invalid, "The alias " + name + " is already in use", path};
    auto area = WorkArea::Open(path, options, name);
    VU_TRY(area);
    ++edition;
    return AllAreas().emplace_back(std::move(*area)).get();
}

WorkArea* Find(QStringView alias) {
    const auto found = Lookup(alias);
    return found == AllAreas().end() ? nullptr : found->get();
}

quint64 AreasEdition() {
    return edition;
}

std::vector<WorkArea*> OpenAreas() {
    std::vector<WorkArea*> areas;
    for (const auto& area : AllAreas())
        areas.push_back(area.get());
    return areas;
}

Status Close(QStringView alias) {
    const auto found = Lookup(alias);
    if (found == AllAreas().end())
        return {};
    const std::unique_ptr<WorkArea> area = std::move(*found);
    AllAreas().erase(found);
    ++edition;
    return area->Commit();
}

Status CloseAll() {
    Status first_failure;
    while (!AllAreas().empty()) {
        const Status closed = Close(AllAreas().front()->Alias());
        if (first_failure && !closed)
            first_failure = closed;
    }
    return first_failure;
}

} // namespace table
