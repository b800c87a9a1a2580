#include <QApplication>
#include <QFontInfo>
#include <QHash>

#include "platform/gui/font.h"

namespace gui {

// The old bitmap faces and the dialog's logical face have TrueType twins of the same widths. Last come the
// faces that Wine takes from the Linux machine under it, which no Windows PC has, each as wide as the
// Windows face it stands for, so that a caption that fits there fits here.
QStringList StandIns(const QString& family) {
    static const QHash<QString, QStringList> stand_ins = {
        {"ms shell dlg", {"Microsoft Sans Serif", "Tahoma", "Liberation Sans"}},
        {"ms sans serif", {"Microsoft Sans Serif", "Tahoma", "Liberation Sans"}},
        {"microsoft sans serif", {"Tahoma", "Liberation Sans"}},
        {"tahoma", {"Microsoft Sans Serif", "Liberation Sans"}},
        {"verdana", {"Tahoma", "DejaVu Sans"}},
        {"arial narrow", {"Arial", "Liberation Sans Narrow"}},
        {"ms serif", {"Times New Roman", "Liberation Serif"}},
        {"times new roman", {"Liberation Serif"}},
        {"courier", {"Courier New", "Liberation Mono"}},
        {"fixedsys", {"Courier New", "Liberation Mono"}},
        {"courier new", {"Liberation Mono"}},
        {"lucida console", {"Courier New", "Liberation Mono"}},
    };
    return stand_ins.value(family.toLower(), {"Arial", "Liberation Sans"});
}

void UseInstalledDefaultFont() {
    const QFont font = QApplication::font();
    if (!QFontInfo(font).exactMatch())
        QApplication::setFont(NearestFont(font.family(), font.pointSize()));
}

} // namespace gui
