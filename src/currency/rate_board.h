#pragma once

#include <QTimer>

#include "ui/framework/control.h"
#include "ui/lists/b_array_server.h"

/// The rows of the rate boards: KODE, NAMA, UNIT, KURS_BELI and KURS_JUAL.
class BASKursBoard : public BArrayServer {
public:
    BASKursBoard();

    /// By code, the foreign currencies that have rates on the transaction date in use.
    void LoadData();
};

/// The program's one list, which every board follows. Empty until start-up calls its LoadData.
BASKursBoard& KursBoardGet();

/// Paints that list as large as its room allows: in two columns when it is long, and when even that would be
/// too small to read, a page at a time.
class RateTable : public ControlOf<QWidget> {
public:
    explicit RateTable(QWidget* parent);

    void NextPage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer page_timer_;
    int page_ = 0;
};
