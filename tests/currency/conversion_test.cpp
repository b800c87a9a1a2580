#include "currency/conversion_fields.h"
#include "currency/rates.h"
#include "tests/currency/support/rated_office.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/controls/fixed_text.h"
#include "ui/framework/dialog_window.h"

namespace {

struct Till : DialogWindow {
    Till() : DialogWindow(nullptr, {"Till", 300, 70}) {
        received.SLEKurs(rate);
        received.SLENilai3(paid);
        received.InfoKurs(info);
    }

    SLENilai& received = Add<SLENilai>({"Received", {0, 40, 100, 22}});
    SLEKursNilai& rate = Add<SLEKursNilai>({"Rate", {100, 40, 100, 22}});
    SLENilai3& paid = Add<SLENilai3>({"Paid", {200, 40, 100, 22}});
    FixedText& info = Add<FixedText>({"Info", {100, 0, 100, 40}, {"KURS", "RATE"}});
};

using Numbers = std::vector<Decimal>;

class ConversionTest : public RatedOfficeTest {
protected:
    ConversionTest() {
        driver.Open(till);
        till.received.Tanggal(today);
    }

    void Choose(const QString& received, const QString& paid) {
        till.received.DBMaUang(Must(Return_DBMaUangEx(received, kStepNotDone.Text())));
        till.received.DBMaUang3(Must(Return_DBMaUangEx(paid, kStepNotDone.Text())));
    }
    void TypeInto(const QString& field, const QString& keys) {
        till.GetObject(field == "Rate" ? "Paid" : "Rate")->SetFocus();
        driver.TypeInto(field, keys);
    }
    Numbers Shown() const {
        return {till.received.Value().AsNumber(), till.rate.Value().AsNumber(), till.paid.Value().AsNumber()};
    }

    WindowDriver driver;
    Till till;
};

TEST_F(ConversionTest, KeysGiveTheRateAndTheOtherAmount) {
    AddRate(AddCurrency("DIV", "Divided", false), 0.0008_d, 0.0005_d);
    AddRate(AddCurrency("HLF", "Half"), 2.5_d, 40);
    AddRate(AddCurrency("DST", "Dust"), 0.0001_d, 0.0001_d);
    const struct {
        const char *received, *paid, *field, *keys;
        Numbers shown;
        bool buy_then_sell = true;
    } cases[] = {
        {"USD", "IDR", "Received", "100", {100, 15000, 1500000}},
        {"IDR", "USD", "Paid", "100", {1520000, 15200, 100}},
        {"IDR", "USD", "Received", "1000000", {1000000, 15200, 65.79_d}},
        {"JPY", "IDR", "Received", "25000", {25000, 10200, 2550000}},
        {"IDR", "JPY", "Received", "1050000", {1050000, 10500, 10000}},
        {"USD", "SGD", "Received", "100", {100, 1.2821_d, 128.21_d}},
        {"USD", "SGD", "Received", "100", {100, 1.3043_d, 130.43_d}, false},
        {"USD", "SGD", "Paid", "128.21", {100, 1.2821_d, 128.21_d}},
        {"SGD", "USD", "Received", "100", {100, 1.3217_d, 75.66_d}},
        {"KRW", "USD", "Received", "1000000", {1000000, 1381.8182_d, 723.68_d}},
        {"USD", "JPY", "Received", "100", {100, 1.4286_d, 14286}},
        {"JPY", "JPY", "Received", "12.05", {12.05_d, 1, 12.05_d}},
        {"DIV", "IDR", "Received", "10", {10, 0.0008_d, 12500}},
        {"IDR", "DIV", "Received", "20000", {20000, 0.0005_d, 10}},
        {"USD", "DIV", "Received", "2", {2, 7.5_d, 15}},
        {"HLF", "IDR", "Received", "1", {1, 2.5_d, 3}},             // half away from zero
        {"IDR", "HLF", "Received", "1", {1, 40, 0.03_d}},           // and to two decimals
        {"USD", "IDR", "Received", "9999999", {9999999, 15000, 0}}, // too wide an amount
        {"USD", "DST", "Received", "1", {1, 0, 0}},                 // too wide a rate
        {"EUR", "IDR", "Received", "100", {100, 0, 0}},             // no rates
        {"USD", "EUR", "Paid", "100", {0, 0, 100}},
    };
    for (const auto& each : cases) {
        DBKontroGet().lKursBeliJual = each.buy_then_sell;
        Choose(each.received, each.paid);
        TypeInto(each.field, each.keys);
        EXPECT_EQ(Shown(), each.shown) << each.received << " > " << each.paid << ", " << each.keys;
    }
}

TEST_F(ConversionTest, TheAmountTypedLastStays) {
    Choose("IDR", "USD");
    TypeInto("Paid", "10");
    EXPECT_EQ(Shown(), Numbers({152000, 15200, 10}));
    driver.Type("0.5");
    EXPECT_EQ(Shown(), Numbers({1527600, 15200, 100.5_d}));
    TypeInto("Rate", "15100");
    EXPECT_EQ(Shown(), Numbers({1517550, 15100, 100.5_d}));
    Choose("IDR", "SGD");
    EXPECT_EQ(Shown(), Numbers({1175850, 11700, 100.5_d}));

    till.received.Value(0);
    EXPECT_EQ(Shown(), Numbers({0, 11700, 0}));
    TypeInto("Received", "24000");
    TypeInto("Rate", "12000");
    EXPECT_EQ(Shown(), Numbers({24000, 12000, 2}));
}

TEST_F(ConversionTest, ARateTypedByHandLastsUntilTheDateOrTheRatesChange) {
    AddRate(kUSD, 14000, 14200, today - 10);
    AddRate(kUSD, 16000, 16200, today + 1);
    Choose("USD", "IDR");
    TypeInto("Received", "2");
    TypeInto("Rate", "14990");
    till.received.Tanggal(today);
    EXPECT_EQ(Shown(), Numbers({2, 14990, 29980}));

    till.received.Tanggal(today - 1);
    EXPECT_EQ(Shown(), Numbers({2, 14000, 28000}));
    till.received.Tanggal(today - 11);
    EXPECT_EQ(Shown(), Numbers({2, 0, 0}));
    SaveRates(nullptr, kUSD, {13000, 13100, today - 11});
    till.received.RefreshRates();
    EXPECT_EQ(Shown(), Numbers({2, 13000, 26000}));
    DeleteCurrency(nullptr, kUSD);
    till.received.RefreshRates();
    EXPECT_EQ(Shown(), Numbers({2, 0, 0}));
}

// Another computer stopped in a write of the rates keeps a new day's rate out: No keeps no rate of another
// day, and the next look of that day reads it.
TEST_F(ConversionTest, ADayWhoseRateIsKeptOutConvertsWithNoRate) {
    AddRate(kUSD, 14000, 14200, today - 1);
    Choose("USD", "IDR");
    TypeInto("Received", "2");
    auto latch = StoppedWritersLatch(kKursMa);
    user.Answer(Reply::No);
    EXPECT_FALSE(till.received.Tanggal(today - 1));
    EXPECT_EQ(user.TakeTexts().size(), 1);
    EXPECT_EQ(Shown(), Numbers({2, 0, 0}));
    latch.reset();
    EXPECT_TRUE(till.received.Tanggal(today - 1));
    EXPECT_EQ(Shown(), Numbers({2, 14000, 28000}));
}

TEST_F(ConversionTest, TheRemarkNamesUnitsAboveOne) {
    Choose("JPY", "IDR");
    EXPECT_EQ(till.received.CatatanKurs(), "100 JPY > IDR");
    Choose("USD", "JPY");
    EXPECT_EQ(till.info.text(), "RATE\nUSD > 100 JPY");
    Choose("JPY", "JPY");
    EXPECT_EQ(till.info.text(), "RATE");
    LanguageSet(kIndonesian);
    Choose("USD", "IDR");
    EXPECT_EQ(till.info.text(), "KURS");
}

} // namespace
