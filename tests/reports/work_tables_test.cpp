#include "reports/work_tables.h"

#include "data/table_structure.h"
#include "data/users.h"
#include "foundation/directories.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/framework/dialog_window.h"

namespace {

/// "NAME:N15.2 ..."
QString Shape(const table::Structure& structure) {
    QStringList fields;
    for (const auto& [name, type, length, decimals] : structure)
        fields.append(name + ':' + char(type) + QString::number(length) +
                      (decimals ? '.' + QString::number(decimals) : ""));
    return fields.join(' ');
}

QString RecordText(const Area& area) {
    QStringList values;
    for (const table::Field& field : area->Fields())
        values.append(VOFieldGet(area, field.name).ToText().trimmed());
    return values.join('|');
}

class WorkTables : public OfficeTest {
protected:
    WorkTables() { VODirMake(nullptr, folder_); }

    /// Exclusively, which proves that its builder has closed it.
    std::unique_ptr<table::WorkArea> Open(const QString& name) const {
        return Must(table::WorkArea::Open(folder_ + name, {.share = sys::Share::Exclusive}));
    }

    /// "IDR 5,00" for each currency that has some.
    QStringList OpeningCash(bool asked, Date day) {
        EXPECT_TRUE(RepDB_MaUang(owner_, folder_.chopped(1), asked, day));
        const auto table = Open("QZMAUANG.DBF");
        const Area currencies(*table);
        QStringList amounts;
        ForEachRecord(currencies, [&] {
            if (currencies.Number("AWAL") != 0)
                amounts.append(currencies.Text("KODE") + ' ' + VOFieldGet(currencies, "AWAL").ToText());
        });
        return amounts;
    }

    WindowDriver driver_;
    DialogWindow owner_{nullptr, {"Owner", 100, 100}};
    const QString folder_ = Ret_Dir_RepDB();
    const Date today_{2024, 3, 15};
};

TEST_F(WorkTables, TheHeaderIsOneFreshRecord) {
    Configure({{"NAMA", "Toko"}, {"NPWP", "01.2"}, {"ALAMAT", "Jl. Satu"}});
    ASSERT_TRUE(RepDB_Kontro(owner_, folder_, 1, today_, today_, 0));
    ASSERT_TRUE(RepDB_Kontro(owner_, folder_, 2, today_ - 14, today_ - 1, 7.25_d));

    const auto header = Open("QZKONTRO.DBF");
    EXPECT_EQ(Shape(header->Fields()),
              "NAMA:C80 NPWP:C30 ALAMAT:C250 USER:C10 KONTRO:N1 MU_DASAR:N3 MU_DASAR_C:C3 MU_DASAR_D:N1 "
              "UTK_TGL_1:D8 UTK_TGL_2:D8 NILAI_1:N14.2 BAHASA:N1 DATA_TGL:D8 DATA_TGL_C:C20 DATA_JAM:C8");
    EXPECT_EQ(RecordCount(*header), 1);
    EXPECT_EQ(VOOrderName(*header), "KONTRO");
    EXPECT_EQ(RecordText(*header),
              "Toko|01.2|Jl. Satu|" + Must(GetUserActiveOrAsk({})).trimmed() +
                  "|1|1|IDR|0|01/03/2024|14/03/2024|7,25|2|15/03/2024|15 March 2024|10:30:00");
}

TEST_F(WorkTables, OpeningCashIsTheDaysSumOfWhatTheUserMaySee) {
    const int limited = AddUser("BUDI", kNoRights);
    const auto add = [](int user_id, Date day, const char* code, int amount) {
        AddRecord(kKasAwl, {{"SECURI_ID", user_id}, {"TANGGAL", day}, {"MU", code}, {"AWAL", amount}});
    };
    add(1, today_, "USD", 100);
    add(1, today_ + 1, "USD", 9000);
    add(limited, today_, "USD", 20);
    add(1, today_, "IDR", 5);
    add(1, today_, "XXX", 77);
    VOSetOrder(kKasAwl, "SECURI_ID");
    VOGoto(kKasAwl, 2);

    EXPECT_EQ(OpeningCash(true, today_), QStringList({"IDR 5,00", "USD 120,00"}));
    EXPECT_EQ(VOOrderName(kKasAwl), "SECURI_ID");
    EXPECT_EQ(kKasAwl.Int("AWAL"), 9000);
    EXPECT_EQ(OpeningCash(true, today_ - 1), QStringList());
    EXPECT_EQ(OpeningCash(false, today_), QStringList());
    LogIn(limited);
    EXPECT_EQ(OpeningCash(true, today_), QStringList({"USD 20,00"}));
}

TEST_F(WorkTables, EveryCurrencyWithACodeIsListedEvenIfAWindowLooksOneUp) {
    const int count = VOOrderKeyCount(kMaUang, "ID");
    AddCurrency("", "No code");
    QTimer::singleShot(0, [] { VOGoBottom(kMaUang); });
    ASSERT_TRUE(RepDB_MaUang(owner_, folder_, false, today_));

    const auto currencies = Open("QZMAUANG.DBF");
    EXPECT_EQ(Shape(currencies->Fields()), "ID:N3 KODE:C3 MU_KALI:L1 DECIMAL:N1 AWAL:N15.2 KONTRO:N1");
    EXPECT_EQ(RecordCount(*currencies), count);
    ASSERT_TRUE(VOSeek(*currencies, kUSD));
    EXPECT_EQ(RecordText(*currencies), "4|USD|.T.|2|0,00|1");
}

// Another computer stopped in a write of the currencies, of the opening cash or of the users keeps a
// builder's reads out, from the start or on its way to the second currency: No is asked once, and the builder
// gives false, so that no report is made, never one with fewer currencies, a blank base currency, no opening
// cash or a blank user.
TEST_F(WorkTables, ReadsKeptOutByAnotherComputerMakeNoReportOnNo) {
    AddRecord(kKasAwl, {{"SECURI_ID", 1}, {"TANGGAL", today_}, {"MU", "USD"}, {"AWAL", 100}});
    VOGoto(kTransa, AddRecord(kTransa, {{"ID", 1}}));
    AddUser("Siti"); // a record that the latch's writer can take
    const auto header = [&] { return RepDB_Kontro(owner_, folder_, 1, today_, today_, 0); };
    const auto currencies = [&] { return RepDB_MaUang(owner_, folder_, true, today_); };
    const auto audit_columns = [&] {
        table::Structure structure;
        RepDB_Security_Add(&owner_, structure);
        EXPECT_TRUE(VOCreate(nullptr, folder_ + "AUDIT.DBF", structure));
        const auto audit = Open("AUDIT.DBF");
        VOAppend(*audit);
        const QString blank = RecordText(*audit);
        const bool written = RepDB_Security_Write(*audit, kTransa);
        EXPECT_EQ(RecordText(*audit), blank) << "a column written all the same";
        return written;
    };
    const auto at_second_currency = [&] {
        std::unique_ptr<sys::File> latch; // taken while the builder lets a window repaint
        QTimer::singleShot(0, [&] { latch = StoppedWritersLatch(kMaUang); });
        return currencies();
    };
    const struct {
        Area table;
        std::function<bool()> build;
    } cases[] = {{kMaUang, header}, {kMaUang, currencies},    {kKasAwl, currencies},
                 {kSecuri, header}, {kSecuri, audit_columns}, {"", at_second_currency}};
    for (const auto& each : cases) {
        bool built = true;
        const auto run = [&] { built = each.build(); };
        const QStringList asked = each.table.Alias().isEmpty()
                                      ? (user.Answer(Reply::No), run(), user.TakeTexts())
                                      : RefusedWhileKeptOut(each.table, run);
        EXPECT_THAT(asked, testing::ElementsAre(Holds("If not, the report is not made."))) << &each - cases;
        EXPECT_FALSE(built) << &each - cases;
    }
    EXPECT_EQ(OpeningCash(true, today_), QStringList({"USD 100,00"}));
}

TEST_F(WorkTables, ACancelledOwnerStopsTheWork) {
    owner_.lContinueProcess = false;
    EXPECT_FALSE(RepDB_Kontro(owner_, folder_, 1, today_, today_, 0));
    EXPECT_FALSE(RepDB_MaUang(owner_, folder_, true, today_));
    EXPECT_FALSE(RepDB_TransaPre(owner_, folder_));
    EXPECT_EQ(sandbox.Names("Temp_QZ2/Rep_DB"), QStringList());

    owner_.lContinueProcess = true;
    QTimer::singleShot(0, [this] { owner_.lContinueProcess = false; });
    EXPECT_FALSE(RepDB_MaUang(owner_, folder_, true, today_));
    EXPECT_LE(RecordCount(*Open("QZMAUANG.DBF")), 1);
}

TEST_F(WorkTables, ATableWhoseTagFailsIsClosedAgain) {
    sandbox.Write("Temp_QZ2/Rep_DB/QZKONTRO.CDX/in the way", "");
    EXPECT_FALSE(RepDB_Kontro(owner_, folder_, 1, today_, today_, 0));
    EXPECT_FALSE(IsOpened("KONTRO"));
    EXPECT_TRUE(VOFile(folder_ + "QZKONTRO.DBF"));
    EXPECT_FALSE(user.boxes.empty());
}

TEST_F(WorkTables, TheMovementsStayOpenForTheCaller) {
    ASSERT_TRUE(RepDB_TransaPre(owner_, folder_));
    EXPECT_EQ(Shape(kQZTransa->Fields()), "ID:N14 TANGGAL:D8 PUKUL:C8 CATATAN:C50 MU:C3 KURS:N11.4 "
                                          "NILAI:N15.2 MU_ID:N3 BELI:L1 KONTRO:N1");
    EXPECT_EQ(VOOrderName(kQZTransa), "ID");
    EXPECT_FALSE(table::WorkArea::Open(folder_ + "QZTRANSA.DBF"));
    VOCloseArea(kQZTransa);
}

TEST_F(WorkTables, AuditColumnsNameTheUsers) {
    table::Structure structure = {{"X", table::FieldType::Number, 1}};
    RepDB_Security_Add(&owner_, structure);
    EXPECT_EQ(Shape(structure),
              "X:N1 INPUT_OLEH:N3 UBAH_OLEH:N3 CETAK_OLEH:N3 TGL_INPUT:D8 TGL_UBAH:D8 TGL_CETAK:D8 "
              "JAM_INPUT:C8 JAM_UBAH:C8 JAM_CETAK:C8 INPUT_OL_C:C10 UBAH_OL_C:C10 CETAK_OL_C:C10");

    const table::RecNo sale = AddRecord(
        kTransa, {{"ID", 1}, {"UBAH_OLEH", 77}, {"TGL_UBAH", today_ - 1}, {"JAM_UBAH", "08:00:00"}});
    const QString creator = Must(GetUserActiveOrAsk({})).trimmed();
    LogIn(AddUser("BUDI"));
    VOGoto(kTransa, sale);
    ASSERT_TRUE(VOCreate(nullptr, folder_ + "AUDIT.DBF", structure));
    const auto audit = Open("AUDIT.DBF");
    VOAppend(*audit);
    RepDB_Security_Write(*audit, kTransa);
    EXPECT_EQ(RecordText(*audit), "0|1|77|2|15/03/2024|14/03/2024|15/03/2024|10:30:00|08:00:00|10:30:00|" +
                                      creator + "|###|BUDI");
}

} // namespace
