#include "currency/win_pelanggan.h"
#include "data/db_server.h"
#include "data/shared_tables.h"
#include "foundation/globals.h"
#include "platform/system/clock.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/independent_readers.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/typed_fields.h"
#include "ui/lists/b_browser.h"

namespace {

class CustomersTest : public OfficeTest {
protected:
    CustomersTest() { customer.Reset(); }

    /// Opens the window on `customer`, runs the script and presses F10. Gives the window's result.
    int Edit(const std::function<void()>& script) {
        WinPelanggan window(nullptr);
        window.ASPelanggan(customer);
        driver.Open(window);
        script();
        driver.Press(Qt::Key_F10);
        window.RequestClose();
        return window.Result();
    }
    int Edit(const QString& keys) {
        return Edit([&] { driver.Type(keys); });
    }
    QString Text(const QString& field) const { return customer.FieldGet(field).ToText().trimmed(); }
    static QStringList Known() {
        QStringList known;
        for (const CustomerMatch& match : *FindCustomers("", 0, 99))
            known << match.name + "/" + match.identity_number + "/" + match.address;
        return known;
    }

    WindowDriver driver;
    BASPelanggan customer;
};

TEST_F(CustomersTest, ANewCustomerIsStoredAndFoundAgain) {
    ASSERT_EQ(
        Edit("Budi Santoso\nJl. Raya 1\nA123\n31122030\nBatam\n02011980\n\nTrade\n0812\nSalary\nTravel"), 1);
    EXPECT_EQ(Text("TUJUAN"), "Travel");
    const Value id = customer.FieldGet("PELANG_ID");
    ASSERT_TRUE(VOSeek(*SharedCustomers(), id));
    EXPECT_EQ(SharedCustomers()->Int("INPUT_OLEH"), UserActiveGet());
    EXPECT_FALSE(HoldsLock(*SharedCustomers()));

    AddCustomer("Budi Ali");
    customer.Reset();
    Edit([&] {
        driver.Type("bud");
        driver.Press(Qt::Key_Down);
        driver.Press(Qt::Key_Down);
        driver.Type("\nSavings");
    });
    EXPECT_EQ(customer.FieldGet("PELANG_ID"), id);
    EXPECT_EQ(
        QStringList({customer.Name(), Text("TGL_LAHIR"), Text("KEBANGSAAN"), Text("ASAL"), Text("TUJUAN")}),
        QStringList({"Budi Santoso", "02/01/1980", "Indonesia", "Savings", ""}));
    ASSERT_TRUE(VOSeek(*SharedCustomers(), id));
    EXPECT_EQ(SharedCustomers()->Int("UBAH_OLEH"), 0);
}

TEST_F(CustomersTest, TheCustomerOfAReopenedSaleIsChangedNotDoubled) {
    Edit("Ani\nOld Street\nB7");
    VOAppend(kTransa);
    customer.CopyToHeader(kTransa);
    customer.CopyFromHeader(kTransa);
    EXPECT_EQ(Text("PELANG_ID"), "0");
    Edit("\nNew Street");
    EXPECT_EQ(Known(), QStringList{"Ani/B7/New Street"});

    customer.Reset();
    Edit("Ani\n\nC8");
    EXPECT_EQ(Known(), QStringList({"Ani/B7/New Street", "Ani/C8/"}));
}

TEST_F(CustomersTest, TypingOverAChosenNameAsksWhoIsMeant) {
    Edit("Ani");
    user.Answer(Reply::No);
    Edit("Budi");
    user.Answer(Reply::Yes);
    Edit("Budy");
    user.Answer(Reply::Cancel);
    EXPECT_EQ(Edit("Cici"), 0);
    EXPECT_EQ(Known(), QStringList({"Ani//", "Budy//"}));
    EXPECT_EQ(customer.Name(), "Budy");
}

TEST_F(CustomersTest, RefusalsLeaveTheCustomerAloneAndNoNameClearsIt) {
    Edit("Ani\nStreet\n\n\n\n\nSingapore");
    EXPECT_EQ(Edit("---"), 0);
    EXPECT_EQ(Edit("\n\n\n31022030"), 0);
    EXPECT_EQ(user.TakeTexts(), QStringList({"Invalid Name !", "Invalid Date !"}));
    {
        DBServer elsewhere(PathOf(kPelang));
        VOSeek(elsewhere, customer.FieldGet("PELANG_ID"));
        ASSERT_TRUE(elsewhere.CheckRLock());
        EXPECT_EQ(Edit("\nElsewhere"), 0);
        EXPECT_TRUE(user.LastText().contains("record locked by"));
    }
    EXPECT_EQ(Text("ALAMAT"), "Street");

    EXPECT_EQ(Edit("\b"), 1);
    EXPECT_EQ(QStringList({customer.Name(), Text("ALAMAT"), Text("KEBANGSAAN")}),
              QStringList({"", "", "Indonesia"}));
    EXPECT_EQ(Known(), QStringList{"Ani//Street"});
}

// The customer of a sale is typed at the counter: another computer that holds the ID counter past the wait
// never costs what was typed, nor leaves a blank customer behind.
TEST_F(CustomersTest, ACounterHeldElsewhereKeepsTheFormAndWhatWasTyped) {
    AddCustomer("Ani");
    DBServer elsewhere(PathOf(kTablID));
    VOGoto(elsewhere, int(Counter::Customer));
    ASSERT_TRUE(elsewhere.CheckRLock());
    const size_t stored = ReadWithDbfread(PathOf(kPelang)).records.size();

    WinPelanggan window(nullptr);
    window.ASPelanggan(customer);
    driver.Open(window);
    driver.Type("Budi\nJl. Raya 1");
    user.Answer(Reply::No);
    driver.Press(Qt::Key_F10);
    EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(),
                testing::HasSubstr("record locked !\n\nAnother computer is using it. Wait again ?\n"
                                   "If not, nothing is saved."));
    EXPECT_EQ(window.Result(), 0);
    EXPECT_EQ(driver.Find<SingleLineEdit>("ALAMAT").GetText(), "Jl. Raya 1");
    EXPECT_EQ(Known(), QStringList{"Ani//"});
    EXPECT_EQ(ReadWithDbfread(PathOf(kPelang)).records.size(), stored);
    EXPECT_FALSE(HoldsLock(*SharedCustomers()));

    user.onBox = [&](const Box&) { elsewhere.UnlockRec(); };
    user.Answer(Reply::Yes);
    driver.Press(Qt::Key_F10);
    window.RequestClose();
    EXPECT_EQ(window.Result(), 1);
    EXPECT_EQ(Text("ALAMAT"), "Jl. Raya 1");
    EXPECT_EQ(customer.FieldGet("PELANG_ID"), 2);
    EXPECT_EQ(Known(), QStringList({"Ani//", "Budi//Jl. Raya 1"}));
}

// Another computer stopped in a write of the customers keeps each read of the form out. No leaves the form
// open with what was typed, the list as it was and nothing stored; a refusal never reads as no customer.
TEST_F(CustomersTest, CustomersKeptOutByAnotherComputerLeaveTheFormAsItWasOnNo) {
    AddCustomer("Ani");
    AddCustomer("Anton");
    WinPelanggan window(nullptr);
    window.ASPelanggan(customer);
    driver.Open(window);
    BBrowser& grid = driver.Find<BBrowser>("Daftar");
    const FixedText& hint = driver.Find<FixedText>("Petunjuk");
    driver.Type("An\nStreet");
    driver.Find<SingleLineEdit>("NAMA").SetFocus();
    driver.Press(Qt::Key_End);
    ASSERT_EQ(grid.LastRecNo(), 2);
    const QString listed = hint.Caption();
    const size_t stored = ReadWithDbfread(PathOf(kPelang)).records.size();

    const QString step_not_done = "If not, this step is not done.";
    const struct {
        const char* name;
        std::function<void()> act;
        QString if_not, name_typed;
    } cases[] = {
        {"a name typed", [&] { driver.Type("x"); }, step_not_done, "Anx"},
        {"a match chosen",
         [&] {
             grid.SetFocus();
             driver.Type("\n");
         },
         step_not_done, "Anx"},
        {"a save", [&] { driver.Press(Qt::Key_F10); }, "If not, nothing is saved yet.", "Anx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(RefusedWhileKeptOut(kPelang, c.act),
                    testing::ElementsAre(Holds("Try again? " + c.if_not)));
        EXPECT_EQ(window.Result(), 0);
        EXPECT_EQ(driver.Find<SingleLineEdit>("NAMA").GetText(), c.name_typed);
        EXPECT_EQ(driver.Find<SingleLineEdit>("ALAMAT").GetText(), "Street");
        EXPECT_EQ(grid.LastRecNo(), 2);
        EXPECT_EQ(hint.Caption(), listed);
        EXPECT_EQ(ReadWithDbfread(PathOf(kPelang)).records.size(), stored);
        EXPECT_FALSE(HoldsLock(*SharedCustomers()));
    }

    std::unique_ptr<sys::File> latch = StoppedWritersLatch(kPelang);
    user.onBox = [&](const Box&) { latch.reset(); };
    user.Answer(Reply::Yes);
    driver.Press(Qt::Key_F10);
    user.onBox = {};
    window.RequestClose();
    EXPECT_EQ(user.TakeTexts().size(), 1);
    EXPECT_EQ(window.Result(), 1);
    EXPECT_EQ(Known(), QStringList({"Ani//", "Anton//", "Anx//Street"}));
}

TEST_F(CustomersTest, RowsCompleteFromEarlierEntriesAndThePhoneTakesNoLetters) {
    for (int id = 10; const char* city : {"Bali", "Bandung", "Bandung"})
        AddRecord(kPelang, {{"ID", ++id}, {"NAMA", "Tan"}, {"TMP_LAHIR", city}});
    AddRecord(kTransa, {{"ID", 1}, {"TANGGAL", sys::Today()}, {"DBF_VLD", "MTST"}, {"PEL_ASAL", "Salary"}});
    Edit([&] {
        driver.Type("Ani\n\n\n\nba");
        EXPECT_EQ(driver.Find<SingleLineEdit>("TMP_LAHIR").text(), "Bandung"); // the most frequent
        driver.Type("l\n\n\n\n+62a 812.345\nsa");
    });
    EXPECT_EQ(QStringList({Text("TMP_LAHIR"), Text("TELEPON"), Text("ASAL")}),
              QStringList({"Bali", "+62 812.345", "Salary"}));
}

TEST_F(CustomersTest, ManyMatchesComeAScreenfulAtATime) {
    for (int number = 10; number < 40; ++number)
        AddCustomer(QString("Tan %1").arg(number));
    AddCustomer("Udin");
    Edit([&] {
        BBrowser& grid = driver.Find<BBrowser>("Daftar");
        driver.Type("t");
        EXPECT_EQ(grid.LastRecNo(), 12);
        for (int presses = 0; presses < 13; ++presses)
            driver.Press(Qt::Key_Down);
        EXPECT_EQ(grid.CellText(1, "NAMA"), "Tan 22");
        driver.Press(Qt::Key_PageDown);
        driver.Press(Qt::Key_PageDown);
        EXPECT_EQ(grid.LastRecNo(), 6);
        driver.Press(Qt::Key_Up);
        driver.Type("\n");
    });
    EXPECT_EQ(customer.Name(), "Tan 33");
}

} // namespace
