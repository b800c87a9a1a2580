#include "data/index_definitions.h"

#include "data/tables.h"
#include "foundation/file_operations.h"
#include "foundation/globals.h"
#include "platform/system/files.h"

namespace {

// These texts are stored in the index files, letter for letter.
const QString kHasKey = "!Empty(FIELDGET(1))";
const QString kValid = kHasKey + " .and. TGL_HAPUS==CToD('')";
const QString kAndMarked = " .and. DBF_VLD == 'MTST'";
const QString kComplete = kValid + " .and. !Empty(TANGGAL)" + kAndMarked;

/// A number as part of a text key.
QString ZeroPadded(const InitDBTable& table, const QString& field) {
    return QString("PadL(%1,%2,'0')").arg(field).arg(table.GetFieldLen(field));
}

struct IndexedTable {
    const char* alias;
    IndexOrders (*orders)();
};

constexpr IndexedTable kIndexedTables[] = {
    {"M_KURSMA", DBIndex::Index_M_KursMa}, {"M_MAUANG", DBIndex::Index_M_MaUang},
    {"M_PELANG", DBIndex::Index_M_Pelang}, {"M_TRANSA", DBIndex::Index_M_Transa},
    {"M_TRANEX", DBIndex::Index_M_TranEx}, {"M_TOTTRA", DBIndex::Index_M_TotTra},
    {"M_KASAWL", DBIndex::Index_M_KasAwl}, {"M_SECURI", DBIndex::Index_M_Securi},
};

} // namespace

IndexOrders DBIndex::Index_M_Securi() {
    return {
        {"ID", "ID", kHasKey},
        {"USER", "Upper(User)", kValid},
        {"PEMILIK", "Upper(Pemilik)", kValid},
    };
}

IndexOrders DBIndex::Index_M_KursMa() {
    return {
        {"MAUANG_ID", "MAUANG_ID", kValid},
        {"MU_TGL", ZeroPadded(InitDB_KursMa(), "MAUANG_ID") + "+DToS(TANGGAL)", kValid, true},
    };
}

IndexOrders DBIndex::Index_M_MaUang() {
    const QString has_code = kValid + " .and. !Empty(KODE)";
    return {{"ID", "ID", has_code}, {"KODE", "Upper(KODE)", has_code}};
}

IndexOrders DBIndex::Index_M_Transa() {
    return {
        {"ID", "ID", kComplete},
        {"TANGGAL", "TANGGAL", kComplete},
        {"TGL_PKL", "DToS(TANGGAL)+PUKUL", kComplete},
        {"CATATAN", "Upper(Left(CATATAN,50))+DToS(TANGGAL)+PUKUL", kComplete + " .and. !Empty(CATATAN)"},
    };
}

IndexOrders DBIndex::Index_M_TranEx() {
    return {{"TRANSA_ID", "TRANSA_ID", kValid + kAndMarked}};
}

IndexOrders DBIndex::Index_M_TotTra() {
    const QString has_date = "!Empty(TANGGAL)";
    return {
        {"MAUANG", "MAUANG", has_date},
        {"TANGGAL", "TANGGAL", has_date},
        {"MU_TGL", "MAUANG+DToS(TANGGAL)", has_date},
        {"MU_TGL_USR", "MAUANG+DToS(TANGGAL)+" + ZeroPadded(InitDB_TotTra(), "USER"), has_date},
    };
}

IndexOrders DBIndex::Index_M_KasAwl() {
    return {
        {"SECURI_ID", "SECURI_ID", kComplete},
        {"SECURI_TGL", ZeroPadded(InitDB_KasAwl(), "SECURI_ID") + "+DToS(TANGGAL)+Upper(MU)", kComplete},
        {"TANGGAL", "TANGGAL", kComplete},
    };
}

IndexOrders DBIndex::Index_M_Pelang() {
    const QString has_name = kValid + " .and. !Empty(NAMA)";
    return {{"ID", "ID", has_name}, {"NAMA", "Upper(NAMA)", has_name}};
}

IndexOrders DBIndex::For(const QString& alias) {
    for (const IndexedTable& table : kIndexedTables) {
        if (alias.toUpper() == table.alias)
            return table.orders();
    }
    return {};
}

QStringList Indexes_Files() {
    QStringList aliases = IndexFilesGet();
    if (!aliases.isEmpty())
        return aliases;
    for (const IndexedTable& table : kIndexedTables)
        aliases << table.alias;
    return IndexFilesSet(aliases);
}

void IndexFile::File(const QString& name) {
    file_ = name.contains(u'.') ? name : name + ".cdx";
}

void IndexFile::FileDB(const QString& name) {
    file_db_ = name.contains(u'.') ? name : name + ".dbf";
}

bool IndexFile::IsMustCreate() const {
    return !VOFile(sys::JoinPath(path_, file_));
}
