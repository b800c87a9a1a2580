#pragma once

#include <QString>
#include <initializer_list>

class QObject;

/// A right, by its position in a rights string (from 1), where "1" grants it.
enum class Right {
    UserProtect = 1, ///< granted: sees every user's records, not only his own
    UserProfile,
    CreateIndexes,
    PerbaikiDatabase, ///< repair the database
    BackupData,
    RestoreData,
    MataUang,       ///< currencies
    KursMataUang,   ///< exchange rates
    Konfigurasi,    ///< configuration and transaction date
    Transaksi,      ///< save a new transaction
    TransaksiBatal, ///< change or cancel a saved one
    Cetak,          ///< print reports
    CetakDesign,    ///< design them
    HapusData,      ///< delete old data
    KasAwal,        ///< enter the opening cash
};

inline constexpr int kRightCount = 15;

/// Whether `rights` grants the right; a string too short for it does not. A refusal is shown on request.
/// The logged-in user's string is ActiveRightsGet().
bool CheckSecurity(QObject* owner, const QString& rights, Right right, bool show_message);
/// The same for any one of several.
bool CheckSecurityEx(QObject* owner, const QString& rights, std::initializer_list<Right> any_of,
                     bool show_message);
