#pragma once

class QWidget;

/// Prints (cetak) the receipt (nota) of the current record of M_TRANSA, or else previews it. A cancelled
/// transaction has none. Failures are shown, and end nothing.
void CetakNota(QWidget* owner, bool print);
