#include "data/db_mauang.h"

#include "data/table_access.h"

DBMaUang::DBMaUang(const Area& area) : cAlias(area.Alias()) {
    Read(area);
}

void DBMaUang::LoadData() {
    Read(cAlias);
}

void DBMaUang::Read(const Area& area) {
    dwID = area.Int("ID");
    cKode = VOFieldGet(area, "KODE").AsText();
    cNama = VOFieldGet(area, "NAMA").AsText();
    lMUKali = area.Logic("MU_KALI");
    wDecimal = area.Int("DECIMAL");
    dwUnit = std::max(area.Int("UNIT"), 1);
}

Result<std::vector<NamedID>> List_MaUang(bool with_base, const QString& if_not) {
    std::vector<NamedID> list;
    if (!IsOpened(kMaUang))
        return list;
    VOSetOrder(kMaUang, "KODE");
    VU_TRY(GoTopOrAsk(kMaUang, if_not));
    while (!kMaUang->Eof()) {
        const DBMaUang currency(kMaUang);
        if (!kMaUang->IsDeleted() && (with_base || currency.dwID != kBaseCurrency))
            list.push_back({currency.cKode, currency.dwID});
        VU_TRY(SkipOrAsk(kMaUang, if_not));
    }
    return list;
}

Result<DBMaUang> Return_DBMaUang(int id, const QString& if_not) {
    VOSetOrder(kMaUang, "ID");
    VU_TRY(SeekOrAsk(kMaUang, id, if_not));
    return DBMaUang(kMaUang);
}
