#include "data/db_kontro.h"

#include "data/shared_tables.h"
#include "data/table_access.h"
#include "data/table_structure.h"
#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/quit.h"
#include "foundation/strings.h"
#include "foundation/system_info.h"
#include "platform/runtime/picture.h"

namespace {

/// Pairs of hexadecimal digits, one character apart. A text that ends in half a pair is no command.
QByteArray DrawerCommandOf(const QString& hex) {
    constexpr int kStep = 3;
    QByteArray command;
    if (hex.size() % kStep == 1)
        return command;
    for (qsizetype start = 0; start < hex.size(); start += kStep)
        command += VOHex2Chr(hex.mid(start, 2));
    return command;
}

QChar SeparatorOr(const QString& field, QChar in_force) {
    const Value stored = VOFieldGetEx(kKontro, field, false);
    return stored.IsEmpty() ? in_force : stored.AsText().front();
}

} // namespace

void DBKontro::LoadData() {
    const bool was_open = IsOpened(kKontro);
    if (!was_open)
        DBKontroOpen();

    aDBStructure = VORetAllStruct(kKontro);
    dwDataID = kKontro.Int("DATAID");
    dwVersi = kKontro.Int("VERSI");
    cPrinter = kKontro.Text("PRINTER");
    cDrawerCommand = DrawerCommandOf(kKontro.Text("DRAWER_COM"));
    cNPWP = kKontro.Text("NPWP");
    cNama = kKontro.Text("NAMA");
    cAlamat = kKontro.Text("ALAMAT");
    const auto load_pair = [](const QString& number, int& handed_over, int& paid_out) {
        handed_over = kKontro.Int("SC_MU_" + number + "A");
        paid_out = kKontro.Int("SC_MU_" + number + "B");
    };
    load_pair("1", dwSCMU1A, dwSCMU1B);
    load_pair("2", dwSCMU2A, dwSCMU2B);
    load_pair("3", dwSCMU3A, dwSCMU3B);
    load_pair("4", dwSCMU4A, dwSCMU4B);
    load_pair("5", dwSCMU5A, dwSCMU5B);
    load_pair("6", dwSCMU6A, dwSCMU6B);
    lKursBeliJual = kKontro.Logic("KURS_TIPE2");
    lTanyaCetak = kKontro.Logic("TANYA_CTK");
    wKursBoard = kKontro.Int("KURS_BOARD");
    lKursBoardExt = kKontro.Logic("KURS_BOEXT");
    lNonExtMonitor = kKontro.Logic("NON_EXTMON");
    dAktif = dAktifEx = kKontro.Day("AKTIF");
    wSysLogOff = kKontro.Int("SYS_LOGOFF");
    wSysAutoDel = kKontro.Int("SYS_AUTDEL");
    dHapusData = kKontro.Day("HAPUS_DATA");

    const Separators in_force = CurrentSeparators();
    SetSeparators({.decimal = SeparatorOr("SEP_DEC", in_force.decimal),
                   .thousands = SeparatorOr("SEP_THO", in_force.thousands)});

    if (!was_open)
        DBKontroClose();
}

void DBKontro::OpenDrawer() const {
    if (cPrinter.isEmpty() || cDrawerCommand.isEmpty())
        return;
    // The reason tells, among others, whether the drawer may open all the same.
    if (const Status sent = PrintRawData(cPrinter, "Open Drawer", cDrawerCommand); !sent)
        BoxError(nullptr,
                 "Failed sending RAW Command To Printer: " + cPrinter + " !\r\n" + sent.Error().text);
}

int DBKontro::VOFieldLen(const QString& field) const {
    if (const table::Field* found = FindField(aDBStructure, field))
        return found->length;
    BoxError(nullptr, "M_KONTRO.QZ2: Nama field tidak diketahui: " + field);
    VOQuit();
}

table::Structure DBKontro::VORetStruct(QObject* owner, const QStringList& fields,
                                       const QStringList& new_names) const {
    if (!new_names.isEmpty() && new_names.size() != fields.size()) {
        BoxError(owner, "[DBKontro:VORetStruct] Total New Fields <> Total Fields !" + CallStack());
        VOQuit();
    }
    QStringList names = fields;
    for (qsizetype i = 0; i < new_names.size(); ++i) {
        if (!new_names[i].trimmed().isEmpty())
            names[i] = new_names[i];
    }
    return PickFields(aDBStructure, fields, names, owner, "DBKontro:VORetStruct");
}

std::array<DBKontro::CurrencyPair, 6> DBKontro::Shortcuts() const {
    return {{{dwSCMU1A, dwSCMU1B},
             {dwSCMU2A, dwSCMU2B},
             {dwSCMU3A, dwSCMU3B},
             {dwSCMU4A, dwSCMU4B},
             {dwSCMU5A, dwSCMU5B},
             {dwSCMU6A, dwSCMU6B}}};
}

DBKontro& DBKontroGet() {
    static DBKontro settings(DBKontro::Unloaded{});
    return settings;
}
