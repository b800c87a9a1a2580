#include "reports/win_crpe_xi_dialogs.h"

#include "platform/report/page_view.h"
#include "ui/framework/images.h"
#include "ui/framework/input_filter.h"

WinCRPEXICari::WinCRPEXICari(QWidget* owner, report::PageView& viewer)
    : DialogWindow(owner, {"WinCRPEXICari", 214, 75, "Cari"}), oViewer(viewer) {
    setWindowIcon(NamedIcon("Icon_CRPE"));
    oDCCari.Value("");
    oDCCari.setFocus();
}

void WinCRPEXICari::ButtonCari() {
    if (const QString text = oDCCari.text().trimmed(); !text.isEmpty())
        oViewer.SearchForText(text);
}

bool WinCRPEXICari::CheckKeyEvent(const QKeyEvent& key) {
    if (!oDCCari.hasFocus() || !(IsKey(key, Qt::Key_Return) || IsKey(key, Qt::Key_Enter)))
        return DialogWindow::CheckKeyEvent(key);
    oCCButtonCari.Click();
    return true;
}

WinCRPEXIExport::WinCRPEXIExport(QWidget* owner)
    : DialogWindow(owner, {"WinCRPEXIExport", 263, 133, "Export Laporan"}) {
    setWindowIcon(NamedIcon("Icon_CRPE"));
}
