#include "ui/lists/error_windows.h"

#include <QRegularExpression>

#include "foundation/globals.h"
#include "foundation/user_interface.h"
#include "ui/framework/images.h"

namespace {

const QString kMessageColumn = "ERRORMESSAGE";

} // namespace

ErrorWindow::ErrorWindow(QWidget* owner, const QString& name, int width, bool warning)
    : DialogWindow(owner, {name, width, 215, warning ? "Warning..." : "Error!!!"}) {
    setWindowIcon(NamedIcon("Icon_Error"));
}

PBClose1& ErrorWindow::AddCloseButton() {
    return Add<PBClose1>({"ButtonTutup", {2, 196, 392, 18}, "&Tutup"}, &DialogWindow::ButtonTutup);
}

ErrorMessage::ErrorMessage(QWidget* owner, bool warning)
    : ErrorWindow(owner, "ErrorMessage", 396, warning), image_(warning ? kImageBookOpen : kImageCancel) {
    if (warning) {
        oDCListView1.Background(Qt::cyan);
    }
    oDCListView1.Add3Images();
    oDCListView1.NewLVColumn(kMessageColumn, warning ? "Warning Message" : "Error Message", 80);
    oDCListView1.SetFocus();
}

void ErrorMessage::Added(const QString& text) {
    static const QRegularExpression kLineBreak("\r?\n");
    ListViewItem item{{kMessageColumn, QString(text).replace(kLineBreak, "  ")}};
    item.ImageIndex = image_;
    oDCListView1.AddItem(item);
    PumpEvents();
}

QString ErrorMessage::Text() const {
    QStringList lines;
    for (int row = 1; row <= oDCListView1.ItemCount(); ++row) {
        MainInfoShow(QString("Copying error message #%1 to clipboard...").arg(row));
        lines << oDCListView1.GetItemAttributes(row)->GetText(kMessageColumn);
    }
    MainInfoClear();
    return lines.join("\r\n");
}

ErrorMessMLE::ErrorMessMLE(QWidget* owner, bool warning) : ErrorWindow(owner, "ErrorMessMLE", 397, warning) {
    oDCMLEError.ReadOnly(true);
    oDCMLEError.TextColor(Qt::black);
    oDCMLEError.Background(warning ? QColor(128, 255, 255) : QColor(255, 128, 128));
    oCCButtonTutup.SetFocus();
}

void ErrorMessMLE::Added(const QString& text) {
    const QString before = Text();
    oDCMLEError.Value(before.isEmpty() ? text : before + "\r\n\r\n" + text);
}
