#pragma once

#include "platform/table/work_area.h"

/// The work areas that the whole program reaches by alias. Aliases are compared without regard to case.
/// An area opened by WorkArea::Open is its opener's alone and is not among them.
namespace table {

/// Invalid when the alias is taken. The area lives until it is closed: across anything that may close
/// tables, keep the alias and not the pointer.
Result<WorkArea*> Use(const QString& path, const QString& alias, OpenOptions options = {});
/// Null when the alias is not open.
WorkArea* Find(QStringView alias);
/// Changes whenever an area opens or closes by alias: what Find gave stays good until it does.
quint64 AreasEdition();
/// In the order of opening.
std::vector<WorkArea*> OpenAreas();
/// Commits and closes. The area is closed even when the commit fails; an unknown alias succeeds.
Status Close(QStringView alias);
Status CloseAll();

} // namespace table
