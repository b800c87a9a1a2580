#include "counter/receipt.h"

#include "data/user_accounts.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "reports/crpe_print.h"

void CetakNota(QWidget* owner, bool print) {
    if (!kTransa.Text("ALS_BATAL").isEmpty())
        return;
    CRPEPrint(owner, Ret_Dir("QZ2Rep/Form Transaksi.rpt"), "Form transaksi", Ret_Dir_DB(),
              print ? kToPrinter : kToPreview, false,
              {{"KhususID", kTransa.Number("ID")},
               {"AktifUser", UserActiveGet()},
               {"ProtectUser", IsShowOnlyUser()}});
}
