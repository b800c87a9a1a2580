#include "counter/receipt.h"

#include <QWidget>

#include "data/user_accounts.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "reports/crpe_print.h"

void CetakNota(QWidget* owner, bool print) {
    if (!kTransa.Text("ALS_BATAL").isEmpty())
        return;
    // A printer may keep the program busy for seconds, and a question closed just now must not stay drawn.
    if (owner)
        owner->window()->repaint();
    CRPEPrint(owner, Ret_Dir("QZ2Rep/Form Transaksi.rpt"), "Form transaksi", Ret_Dir_DB(),
              print ? kToPrinter : kToPreview, false,
              {{"KhususID", kTransa.Number("ID")},
               {"AktifUser", UserActiveGet()},
               {"ProtectUser", IsShowOnlyUser()}});
}
