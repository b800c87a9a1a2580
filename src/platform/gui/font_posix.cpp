#include <QHash>

#include "platform/gui/font.h"

namespace gui {

QStringList StandIns(const QString& family) {
    static const QHash<QString, QString> stand_ins = {
        {"verdana", "DejaVu Sans"},
        {"arial narrow", "Liberation Sans Narrow"},
        {"times new roman", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},
        {"courier", "Liberation Mono"},
        {"courier new", "Liberation Mono"},
        {"fixedsys", "Liberation Mono"},
        {"lucida console", "Liberation Mono"},
    };
    return {stand_ins.value(family.toLower(), "Liberation Sans")};
}

void UseInstalledDefaultFont() {}

} // namespace gui
