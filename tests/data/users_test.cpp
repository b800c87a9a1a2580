#include "data/users.h"

#include "data/db_server.h"
#include "data/duplicate_check.h"
#include "data/position.h"
#include "data/shared_tables.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"

namespace {

using testing::ElementsAre;

class UsersTest : public OfficeTest {
protected:
    UsersTest() {
        DBServer users(PathOf(kSecuri));
        VOSeek(users, AddUser("Gone"));
        users.DBRecordHapus(nullptr);
        AddUser("Siti");
    }
};

TEST_F(UsersTest, NamesEveryUserAndLeavesTheTableAsItWas) {
    VOSetOrder(kSecuri, "USER");
    const auto name = [](int id, UserField field = UserField::User, bool hash_when_missing = true) {
        return Must(GetUserExOrAsk(id, kStepNotDone.Text(), field, hash_when_missing));
    };
    EXPECT_EQ(name(2), "Gone");
    EXPECT_EQ(name(3, UserField::Pemilik), "Mr Siti");
    EXPECT_EQ(name(kMaUang.Int("INPUT_OLEH")), "System");
    EXPECT_EQ(name(9), "###");
    EXPECT_EQ(name(9, UserField::User, false), "...");
    EXPECT_EQ(VOOrderName(kSecuri), "USER");
    EXPECT_EQ(kSecuri->Record(), 1);
    EXPECT_TRUE(table::HidesDeleted());
    DBSecuriClose();
    EXPECT_EQ(Must(GetUserActiveOrAsk(kStepNotDone.Text())), "User ID: 1");
}

TEST_F(UsersTest, ListsUsers) {
    const NamedID admin = {"Admin     ", 1}, gone = {"Gone      ", 2}, siti = {"Siti      ", 3};
    const auto list = [](bool with_system, bool with_deleted, bool dashes) {
        return List_User(with_system, with_deleted, dashes, kStepNotDone.Text()).ValueOr({});
    };
    EXPECT_THAT(list(true, false, true), ElementsAre(NamedID{"System", -1}, NamedID{"---", 0}, admin, siti));
    EXPECT_THAT(list(false, true, false), ElementsAre(NamedID{"###", 0}, admin, gone, siti));
    DBSecuriClose();
    EXPECT_EQ(list(true, true, true).size(), 2u);
}

// Another computer stopped in a write of the users keeps them out: No is asked once and gives the refusal,
// never a missing user's "###" or "...", nor fewer users; the table's order and position stay.
TEST_F(UsersTest, UsersKeptOutByAnotherComputerAreNeverMissingOrFewerOnNo) {
    const QString if_not = "nothing is shown.";
    const struct {
        const char* name;
        std::function<bool()> refused;
    } cases[] = {
        {"a name", [&] { return !GetUserExOrAsk(3, if_not); }},
        {"a missing one's", [&] { return !GetUserExOrAsk(9, if_not, UserField::User, false); }},
        {"the active user", [&] { return !GetUserActiveOrAsk(if_not); }},
        {"the list", [&] { return !List_User(true, true, true, if_not); }},
    };
    VOSetOrder(kSecuri, "USER");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool refused = false;
        EXPECT_THAT(RefusedWhileKeptOut(kSecuri, [&] { refused = c.refused(); }),
                    ElementsAre(Holds("Try again? If not, " + if_not)));
        EXPECT_TRUE(refused);
        EXPECT_EQ(VOOrderName(kSecuri), "USER");
    }
    // Asking nothing, the refusal is given at once, and the table stays where it was.
    const table::RecNo record = kSecuri->Record();
    EXPECT_THAT(RefusedWhileKeptOut(kSecuri, [&] { EXPECT_FALSE(GetUserExOrAsk(3, {})); }), ElementsAre());
    EXPECT_EQ(VOOrderName(kSecuri), "USER");
    EXPECT_EQ(kSecuri->Record(), record);

    EXPECT_EQ(GetUserExOrAsk(3, if_not).ValueOr({}), "Siti");
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

TEST_F(UsersTest, AStampFillsOneTrio) {
    UpdateSecInfo2(kSecuri, false, 3);
    EXPECT_EQ(kSecuri.Int("UBAH_OLEH"), 3);
    EXPECT_EQ(kSecuri.Day("TGL_UBAH"), Date(2024, 3, 15));
    EXPECT_EQ(kSecuri.Text("JAM_UBAH"), "10:30:00");
    EXPECT_EQ(kSecuri.Text("JAM_INPUT"), "01:01:01");
}

TEST_F(UsersTest, FindsANameThatAnotherLivingRecordHolds) {
    const auto clashes = [](const QString& name, bool is_new) {
        return VOCheckFoundEx(kSecuri, nullptr, true, nullptr, "USER", name, is_new, 10, "Taken");
    };
    VOSetOrder(kSecuri, 0);
    EXPECT_FALSE(clashes("admin", false) || clashes("Gone", true) || clashes("Sit", true));
    EXPECT_TRUE(clashes("admin", true));
    EXPECT_TRUE(clashes(" siti", false));
    EXPECT_TRUE(clashes("Elevenchars", false));
    EXPECT_THAT(
        user.TakeTexts(),
        ElementsAre("Taken\r\nRecno: 1 # 0", "Taken\r\nRecno: 3 # 1",
                    Begins("[CheckFound] Length of character reach it's limits [M_SECURI][11-10] !")));
    EXPECT_EQ(kSecuri->Order(), 0);
    EXPECT_EQ(kSecuri->Record(), 1);
}

TEST_F(UsersTest, AClashIsCollectedOrMayBeAllowed) {
    struct : MessageCollector {
        bool AddMessage(const QString& text, bool failed, QObject*) override {
            texts << text;
            return failed;
        }
        QStringList texts;
    } collector;
    bool asked = false;
    const auto clashes = [&](MessageCollector* into) {
        return VOCheckFound3(kSecuri, nullptr, true, into, "USER", "Siti", 0, 10, "Taken", nullptr, true,
                             "Left(PEMILIK,7)", &asked);
    };
    EXPECT_TRUE(clashes(&collector));
    EXPECT_THAT(collector.texts, ElementsAre("Taken"));
    EXPECT_FALSE(asked);

    user.Answer(Reply::No);
    user.Answer(Reply::Yes);
    EXPECT_TRUE(clashes(nullptr));
    EXPECT_FALSE(clashes(nullptr));
    EXPECT_TRUE(asked);
    EXPECT_EQ(user.LastText(), "System Found : \r\nTaken\r\nMr Siti\r\nIs it allowed?");
}

} // namespace
