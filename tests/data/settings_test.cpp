#include "data/db_kontro.h"
#include "data/db_mauang.h"
#include "data/shared_tables.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/private_cups.h"

namespace {

using testing::ElementsAre;
using Pair = DBKontro::CurrencyPair;
using SettingsTest = OfficeTest;
using CurrencyTest = OfficeTest;

const QByteArray kDrawerKick("\x1b\x70\x00\x3c\x78", 5);

TEST_F(SettingsTest, LoadsTheFirstSettingsAndLeavesTheTableAsItWas) {
    const DBKontro settings;
    EXPECT_EQ(settings.dwVersi, 36);
    EXPECT_GE(settings.dwDataID, 10'000'000);
    EXPECT_EQ(settings.cNama, "*** VU-ROZID ***");
    EXPECT_EQ(settings.wKursBoard, 15);
    EXPECT_TRUE(settings.lKursBeliJual && !settings.lTanyaCetak);
    EXPECT_EQ(settings.dAktif, Date(2024, 3, 15));
    EXPECT_EQ(settings.dAktifEx, settings.dAktif);
    EXPECT_THAT(settings.Shortcuts(),
                ElementsAre(Pair{1, 2}, Pair{1, 3}, Pair{1, 4}, Pair{2, 1}, Pair{3, 1}, Pair{4, 1}));
    EXPECT_FALSE(IsOpened(kKontro));

    DBKontroOpen();
    VOSkip(kKontro);
    EXPECT_EQ(DBKontro().dwVersi, 0);
    EXPECT_TRUE(IsOpened(kKontro));
}

TEST_F(SettingsTest, ABlankSeparatorLeavesTheOneInForce) {
    Configure({{"SEP_THO", ","}, {"SEP_DEC", "."}});
    Configure({{"SEP_THO", " "}});
    EXPECT_EQ(Transform(1234.5_d, u"9,999.99"), "1,234.50");
}

TEST_F(SettingsTest, ReadsTheDrawerCommandAndSurvivesAMalformedOne) {
    const std::pair<QString, QByteArray> cases[] = {
        {"1b,70", "\x1b\x70"}, {"31 32 33 34 35 36 37 38 ", "12345678"}, {"1B 7", ""}, {"", ""}};
    for (const auto& [text, bytes] : cases) {
        Configure({{"DRAWER_COM", text}});
        EXPECT_EQ(DBKontroGet().cDrawerCommand, bytes) << text;
    }
}

TEST_F(SettingsTest, TheDrawerCommandReachesThePrinterUnchanged) {
    PrivateCups cups({"Till"});
    DBKontroGet().OpenDrawer();
    Configure({{"PRINTER", "Till"}});
    DBKontroGet().OpenDrawer();
    EXPECT_EQ(cups.NextJob(), kDrawerKick);

    Configure({{"PRINTER", "Gone"}});
    DBKontroGet().OpenDrawer();
    EXPECT_THAT(user.TakeTexts(),
                ElementsAre(Begins("Failed sending RAW Command To Printer: Gone !\r\nPrinter \"Gone\"")));
}

TEST_F(SettingsTest, DescribesItsFieldsInTheCallersSpelling) {
    const DBKontro& settings = DBKontroGet();
    constexpr auto kText = table::FieldType::Character;
    EXPECT_THAT(settings.VORetStruct(nullptr, {"nama", "NONE", "NPWP"}, {" ", "", "TAX"}),
                ElementsAre(table::Field{"nama", kText, 80}, table::Field{"TAX", kText, 30}));
    EXPECT_EQ(settings.VOFieldLen("alamat"), 250);
    EXPECT_THAT(LastWords(user,
                          [&] {
                              settings.VORetStruct(nullptr, {"NAMA", "NPWP"}, {"X"});
                          }),
                Begins("[DBKontro:VORetStruct] Total New Fields <> Total Fields !"));
    EXPECT_EQ(LastWords(user, [&] { settings.VOFieldLen("X"); }),
              "M_KONTRO.QZ2: Nama field tidak diketahui: X");
}

TEST_F(CurrencyTest, IsASnapshotWithAUnitOfAtLeastOne) {
    const auto currency = [](int id) { return Must(Return_DBMaUang(id, kStepNotDone.Text())); };
    const DBMaUang rupiah = currency(kIDR);
    const DBMaUang dong = currency(AddCurrency("VND", "Dong", true, 0, 100));
    const DBMaUang none = currency(99);
    EXPECT_EQ(rupiah.cNama, QString("Indonesia Rupiah").leftJustified(30));
    EXPECT_EQ(std::tie(rupiah.dwID, rupiah.lMUKali, rupiah.dwUnit), std::tuple(1, false, 1));
    EXPECT_EQ(std::tie(dong.cKode, dong.lMUKali, dong.dwUnit), std::tuple("VND", true, 100));
    EXPECT_EQ(std::tie(none.dwID, none.cKode, none.dwUnit), std::tuple(0, "   ", 1));
}

TEST_F(CurrencyTest, ListsCodesInOrder) {
    const auto list = [](bool with_base) { return Must(List_MaUang(with_base, kListStays.Text())); };
    EXPECT_EQ(list(true).at(5), (NamedID{"IDR", kIDR}));
    EXPECT_EQ(list(false).size(), 15u);
    DBSharedClose();
    EXPECT_TRUE(list(true).empty());
}

} // namespace
