#pragma once

#include <QStringList>
#include <array>

#include "platform/runtime/date.h"
#include "platform/table/structure.h"

class QObject;

/// A copy of the settings record. It never writes the table. Texts have no trailing blanks.
class DBKontro {
public:
    struct Unloaded {};
    struct CurrencyPair {
        int handedOver, paidOut;

        bool operator==(const CurrencyPair&) const = default;
    };

    DBKontro() { LoadData(); }
    explicit DBKontro(Unloaded) {}

    /// Reads the record and applies its separators. The table is left open or closed as it was.
    void LoadData();
    /// Does nothing without a printer or a command. A failure shows a box.
    void OpenDrawer() const;

    /// A name that the table lacks ends the program.
    int VOFieldLen(const QString& field) const;
    /// Those of `fields` that the table has, spelled as asked. `new_names` is empty or as long as `fields`.
    table::Structure VORetStruct(QObject* owner, const QStringList& fields,
                                 const QStringList& new_names = {}) const;

    /// The currency IDs behind the keys a, s, d, f, g and h.
    std::array<CurrencyPair, 6> Shortcuts() const;

    table::Structure aDBStructure;
    int dwDataID = 0;
    int dwVersi = 0;  ///< data version
    QString cPrinter; ///< the printer that the drawer hangs on
    QByteArray cDrawerCommand;
    QString cNPWP;   ///< tax number
    QString cNama;   ///< the business's name
    QString cAlamat; ///< its address
    int dwSCMU1A = 0, dwSCMU1B = 0, dwSCMU2A = 0, dwSCMU2B = 0, dwSCMU3A = 0, dwSCMU3B = 0;
    int dwSCMU4A = 0, dwSCMU4B = 0, dwSCMU5A = 0, dwSCMU5B = 0, dwSCMU6A = 0, dwSCMU6B = 0;
    bool lKursBeliJual = false;  ///< between two foreign currencies: the buying, then the selling rate
    bool lTanyaCetak = false;    ///< ask before printing the receipt
    int wKursBoard = 0;          ///< idle seconds before the rate board shows; 0: never
    bool lKursBoardExt = false;  ///< the rate board is on the second monitor
    bool lNonExtMonitor = false; ///< leave a second monitor alone
    Date dAktif;                 ///< the transaction date in use, which commands may set back
    Date dAktifEx;               ///< the configured transaction date
    int wSysLogOff = 0;
    int wSysAutoDel = 0; ///< days after which data are deleted; 0: never
    Date dHapusData;     ///< the last date already cleared
};

/// The program's settings. Blank until start-up calls its LoadData.
DBKontro& DBKontroGet();
