#include <QApplication>
#include <QFontInfo>
#include <QHash>

#include "platform/gui/font.h"

namespace gui {

// The old bitmap faces and the dialog's logical face have TrueType twins of the same widths. After these
// come the faces that Wine takes from the Linux machine under it, which no Windows PC has: DejaVu, since
// Wine draws some letters of the Liberation faces blank at small sizes.
QStringList StandIns(const QString& family) {
    static const QHash<QString, QStringList> stand_ins = {
        {"ms shell dlg", {"Microsoft Sans Serif", "Tahoma", "DejaVu Sans"}},
        {"ms sans serif", {"Microsoft Sans Serif", "Tahoma", "DejaVu Sans"}},
        {"microsoft sans serif", {"Tahoma", "DejaVu Sans"}},
        {"tahoma", {"Microsoft Sans Serif", "DejaVu Sans"}},
        {"verdana", {"Tahoma", "DejaVu Sans"}},
        {"arial narrow", {"Arial", "DejaVu Sans Condensed"}},
        {"ms serif", {"Times New Roman", "DejaVu Serif"}},
        {"times new roman", {"DejaVu Serif"}},
        {"courier", {"Courier New", "DejaVu Sans Mono"}},
        {"fixedsys", {"Courier New", "DejaVu Sans Mono"}},
        {"courier new", {"DejaVu Sans Mono"}},
        {"lucida console", {"Courier New", "DejaVu Sans Mono"}},
    };
    return stand_ins.value(family.toLower(), {"Arial", "DejaVu Sans"});
}

void UseInstalledDefaultFont() {
    const QFont font = QApplication::font();
    if (!QFontInfo(font).exactMatch())
        QApplication::setFont(NearestFont(font.family(), font.pointSize()));
}

} // namespace gui
