#include "data/tables.h"

#include "data/area.h"

namespace {

using table::Field;
using table::FieldType;
using table::Structure;

Field Text(const char* name, int length) {
    return {name, FieldType::Character, length};
}

Field Number(const char* name, int length, int decimals = 0) {
    return {name, FieldType::Number, length, decimals};
}

Field Day(const char* name) {
    return {name, FieldType::Date, 8};
}

Field Logic(const char* name) {
    return {name, FieldType::Logic, 1};
}

/// Five like `first`, numbered 01 to 05.
Structure Five(const Field& first) {
    Structure fields(5, first);
    for (int number = 1; Field & field : fields)
        field.name += "0" + QString::number(number++);
    return fields;
}

// clang-format off

/// Who created, changed, deleted and last locked the record, and when.
Structure Audit() {
    return {Number("INPUT_OLEH", 3), Number("UBAH_OLEH", 3), Number("HAPUS_OLEH", 3), Number("KUNCI_OLEH", 3),
            Day("TGL_INPUT"),        Day("TGL_UBAH"),        Day("TGL_HAPUS"),        Day("TGL_KUNCI"),
            Text("JAM_INPUT", 8),    Text("JAM_UBAH", 8),    Text("JAM_HAPUS", 8),    Text("JAM_KUNCI", 8)};
}

Structure AppendMark() {
    return {Text("DBF_VLD", 4)};
}

void Define(InitDBTable& table, const Area& area, const Structure& fields,
            std::initializer_list<Structure> groups = {}) {
    Structure all = fields;
    for (const Structure& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    table.FileName(TableFileName(area));
    table.TableAlias(area.Alias());
    table.TableStruct(std::move(all));
}

template <class... Tables>
TableDefinitions Definitions() {
    TableDefinitions definitions;
    (definitions.push_back(std::make_unique<Tables>()), ...);
    return definitions;
}

} // namespace

InitDB_Kontro::InitDB_Kontro() {
    Define(*this, kKontro, {
        Number("DATAID", 8), Number("VERSI", 8), Number("BAHASA", 1), Logic("TOUCH_SCR"),
        Logic("TANYA_CTK"), Text("PRINTER", 80), Text("DRAWER_COM", 24),
        Text("NPWP", 30), Text("NAMA", 80), Text("ALAMAT", 250),
        Number("SC_MU_1A", 3), Number("SC_MU_1B", 3), Number("SC_MU_2A", 3), Number("SC_MU_2B", 3),
        Number("SC_MU_3A", 3), Number("SC_MU_3B", 3), Number("SC_MU_4A", 3), Number("SC_MU_4B", 3),
        Number("SC_MU_5A", 3), Number("SC_MU_5B", 3), Number("SC_MU_6A", 3), Number("SC_MU_6B", 3),
        Logic("KURS_TIPE2"), Number("KURS_BOARD", 3), Logic("KURS_BOEXT"), Logic("NON_EXTMON"),
        Day("AKTIF"), Number("SYS_AUTDEL", 3), Number("SYS_LOGOFF", 4), Day("HAPUS_DATA"),
        Text("SEP_THO", 1), Text("SEP_DEC", 1),
        Number("UBAH_OLEH", 3), Number("KUNCI_OLEH", 3), Day("TGL_UBAH"), Day("TGL_KUNCI"),
        Text("JAM_UBAH", 8), Text("JAM_KUNCI", 8),
    });
    AddFieldFillWith("DRAWER_COM", kDefaultDrawerCommand);
}

InitDB_KursMa::InitDB_KursMa() {
    Define(*this, kKursMa, {
        Number("MAUANG_ID", 3), Day("TANGGAL"), Number("KURS_BELI", 11, 4), Number("KURS_JUAL", 11, 4),
    }, {Audit()});
}

InitDB_MaUang::InitDB_MaUang() {
    Define(*this, kMaUang, {
        Number("ID", 3), Text("KODE", 3), Text("NAMA", 30),
        Logic("MU_KALI"), Number("DECIMAL", 1), Number("UNIT", 6),
    }, {Audit()});
    AddFieldFillWith("UNIT", 1);
}

InitDB_Securi::InitDB_Securi() {
    Define(*this, kSecuri, {
        Number("ID", 3), Text("USER", 10), Text("PEMILIK", 30),
        Text("SECURI", 80), Logic("PASSRESET"), Text("WORKSTAT", 30),
    }, {Audit()});
}

InitDB_Transa::InitDB_Transa() {
    Define(*this, kTransa, {
        Number("ID", 14), Day("TANGGAL"), Text("PUKUL", 8),
        Text("PEL_NAMA", 80), Text("PEL_ALAMAT", 250), Text("PEL_ID_NO", 30), Day("PEL_ID_EXP"),
        Text("PEL_TMPLHR", 30), Day("PEL_TGLLHR"), Text("PEL_BANGSA", 30), Text("PEL_USAHA", 30),
        Text("PEL_TELP", 30), Text("PEL_ASAL", 50), Text("PEL_TUJUAN", 50),
        Text("CATATAN", 50), Text("ALS_BATAL", 30),
    }, {
        Five(Text("MU_DARI_", 3)), Five(Text("MU_KE_", 3)),
        Five(Number("MU_DARIN", 14, 2)), Five(Number("MU_KEN", 14, 2)),
        Audit(), AppendMark(),
    });
}

InitDB_TranEx::InitDB_TranEx() {
    Define(*this, kTranEx, {
        Number("TRANSA_ID", 14), Text("MU_DARI", 3), Number("MU_DARI_N", 15, 2), Number("MU_KURS", 11, 4),
        Text("MU_KE", 3), Number("MU_KE_N", 15, 2), Text("CATATAN", 30), Day("TGL_HAPUS"),
    }, {AppendMark()});
}

InitDB_TotTra::InitDB_TotTra() {
    Define(*this, kTotTra, {
        Day("TANGGAL"), Text("MAUANG", 3),
        Number("AWAL", 15, 2), Number("DEBET", 15, 2), Number("KREDIT", 15, 2), Number("USER", 3),
    });
}

InitDB_KasAwl::InitDB_KasAwl() {
    Define(*this, kKasAwl, {
        Number("SECURI_ID", 3), Day("TANGGAL"), Text("MU", 3), Number("AWAL", 15, 2),
    }, {Audit(), AppendMark()});
}

InitDB_TablID::InitDB_TablID() {
    Define(*this, kTablID, {Text("TEXT_ID", 8), Number("LAST_ID", 15)});
}

InitDB_Pelang::InitDB_Pelang() {
    Define(*this, kPelang, {
        Number("ID", 8), Text("NAMA", 80), Text("ALAMAT", 250), Text("ID_NO", 30), Day("ID_EXPIRED"),
        Text("TMP_LAHIR", 30), Day("TGL_LAHIR"),
        Text("KEBANGSAAN", 30), Text("USAHA", 30), Text("TELEPON", 30),
    }, {Audit()});
}

// clang-format on

InitDB_SolaraDir::InitDB_SolaraDir() {
    FileName("SOLARA_.DIR");
    TableAlias("MTDIR");
    TableStruct({Text("CUR_DIR", 150), Text("MAP_DRV", 2), Text("USER_NAME", 20), Text("PASSWORD", 21)});
}

TableDefinitions NewDatabaseTables() {
    return Definitions<NewInitDB_TablID, NewInitDB_Kontro, InitDB_KursMa, NewInitDB_MaUang, InitDB_Pelang,
                       InitDB_Transa, InitDB_TranEx, InitDB_TotTra, InitDB_KasAwl, NewInitDB_Securi>();
}

TableDefinitions CheckedTables() {
    return Definitions<InitDB_Kontro, InitDB_KursMa, InitDB_MaUang, InitDB_Pelang, InitDB_Transa,
                       InitDB_TranEx, InitDB_TotTra, InitDB_KasAwl, InitDB_Securi>();
}
