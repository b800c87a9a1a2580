#pragma once

#include "platform/table/work_area.h"

/// Names the work area that a table function works on: by alias, or by reference for an area that its
/// opener keeps to itself. It is cheap to copy and owns nothing. An alias is looked up at every use, so
/// it stays good when the table is closed and opened again; using it in between is a recorded error.
///
///     if (VOSeek(kMaUang, id) && !kMaUang->IsDeleted())
///         name = kMaUang.Text("NAMA");
class Area {
public:
    Area(QString alias) : alias_(std::move(alias)) {}
    Area(const char* alias) : alias_(alias) {}
    Area(table::WorkArea& area) : alias_(area.Alias()), area_(&area) {}

    const QString& Alias() const { return alias_; }
    bool IsOpen() const;
    table::WorkArea& operator*() const;
    table::WorkArea* operator->() const { return &**this; }

    bool Has(const QString& field) const;

    // VOFieldGet, typed.
    Decimal Number(const QString& field) const;
    int Int(const QString& field) const;
    /// Without trailing blanks.
    QString Text(const QString& field) const;
    Date Day(const QString& field) const;
    bool Logic(const QString& field) const;
    /// Neither trimmed nor converted.
    QByteArray Bytes(const QString& field) const;

private:
    table::WorkArea* Found() const;

    QString alias_;
    table::WorkArea* area_ = nullptr;
    /// What the alias found, while no area has opened or closed since. Areas are the tables' thread's alone.
    mutable table::WorkArea* found_ = nullptr;
    mutable quint64 found_in_ = 0;
};

inline const Area kKontro = "M_KONTRO"; ///< settings
inline const Area kKursMa = "M_KURSMA"; ///< rates
inline const Area kMaUang = "M_MAUANG"; ///< currencies
inline const Area kPelang = "M_PELANG"; ///< customers; usually reached through SharedCustomers
inline const Area kTransa = "M_TRANSA"; ///< transaction headers
inline const Area kTranEx = "M_TRANEX"; ///< transaction lines
inline const Area kTotTra = "M_TOTTRA"; ///< totals per date, currency and user
inline const Area kKasAwl = "M_KASAWL"; ///< opening cash
inline const Area kSecuri = "M_SECURI"; ///< users
inline const Area kTablID = "M_TABLID"; ///< ID counters

/// The name, without a folder, of a data table's file: "M_TRANSA.QZ2".
inline QString TableFileName(const Area& area) {
    return area.Alias() + ".QZ2";
}
