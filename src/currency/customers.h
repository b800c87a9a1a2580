#pragma once

#include "data/area.h"
#include "ui/lists/b_array_server.h"

/// The name of the customers table's placeholder record, which no customer may have.
inline const QString kPlaceholderName = "---";

/// The customer (pelanggan) of one transaction: a list of one record, created empty, with the fields NAMA,
/// ALAMAT, ID_NO, ID_EXPIRED, TMP_LAHIR, TGL_LAHIR, KEBANGSAAN, USAHA, TELEPON, ASAL, TUJUAN and PELANG_ID.
class BASPelanggan : public BArrayServer {
public:
    BASPelanggan();

    /// Leaves one record, blank but for the nationality "Indonesia".
    void Reset();
    /// Without trailing blanks; empty for no customer.
    QString Name() const;

    /// Leaves one record, with the PEL_ fields of the current transaction header.
    void CopyFromHeader(const Area& header);
    /// Writes them. The caller holds the lock, and commits.
    void CopyToHeader(const Area& header) const;

    // Kept out by another computer's latch, these ask as SeekOrAsk does; No leaves the list as it was.

    /// Takes what the customers table keeps of that customer; false when there is none with this ID.
    Result<bool> Load(int customer_id);
    /// Stores the customer, who has a name, and sets PELANG_ID. Without that ID it is the customer of the
    /// same name and identity number, or else a new one. False, after a box, when the lock or a read is
    /// refused; nothing is written then.
    bool Store(QObject* owner);
};

/// A line of the search for a customer.
struct CustomerMatch {
    int id;
    QString name, identity_number, address;
};

/// By name, the customers whose names begin so, in any case: at most `count`, after the first `skip`. Kept
/// out by another computer's latch, it asks as SeekOrAsk does; No gives the refusal, never fewer matches.
Result<std::vector<CustomerMatch>> FindCustomers(const QString& beginning, int skip, int count);

/// What the latest customers have in this field of the list, the most frequent first; for the origin and use
/// of the funds, what the latest transactions have. Only the latest few hundred are read, however long the
/// books. A No to another computer's latch gives the refusal.
Result<QStringList> EarlierWords(const QString& field);
