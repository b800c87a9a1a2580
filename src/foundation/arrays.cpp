#include "foundation/arrays.h"

#include "foundation/directories.h"

std::vector<Value>& AddDirectory(std::vector<Value>& list, const QString& mask, int column) {
    AInsertSpread(list, 0, VODirList(mask, column));
    return list;
}

QStringList& AddDirectory(QStringList& names, const QString& mask) {
    return names << VODirList(mask);
}
