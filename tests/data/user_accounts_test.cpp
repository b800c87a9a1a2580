#include "data/user_accounts.h"

#include <gmock/gmock.h>
#include <QRegularExpression>

#include "data/default_password.h"
#include "data/scramble.h"
#include "data/table_access.h"
#include "foundation/globals.h"
#include "foundation/registry_helpers.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/sandbox.h"

using table::FieldType;

namespace {

struct UserAccounts : testing::Test {
    Sandbox sandbox;
    ScriptedUser user;

    std::unique_ptr<table::WorkArea> OneRecordOf(const QString& file, const table::Structure& fields) const {
        Must(table::Create(sandbox.Path(file), fields));
        auto area = Must(table::WorkArea::Open(sandbox.Path(file)));
        Must(area->Append());
        return area;
    }
};

TEST_F(UserAccounts, CredentialsKeepTheStoredLayout) {
    EXPECT_EQ(PassDecrypt(Credentials{"ABCD", "rahasia", "1011"}.Stored()), "ABCDrahasia###101100000000000");
    EXPECT_EQ(PassDecrypt(Credentials{"ABCD", "0123456789", "1"}.Stored()), "ABCD0123456789100000000000000");
}

TEST_F(UserAccounts, CredentialsSurviveTheTableWhateverTheScramblingGives) {
    const auto users = OneRecordOf("USERS.DBF", {{"SECURI", FieldType::Character, 80}});
    for (int draw = 0; draw < 500; ++draw) {
        VOFieldPutBytes(*users, "SECURI", Credentials{"WXYZ", "pé#1 ", "101010101010101"}.Stored());
        const Credentials read = Credentials::Of(*users);
        ASSERT_EQ(read.salt + "|" + read.password + "|" + read.rights, "WXYZ|pé#1 |101010101010101");
    }
}

TEST_F(UserAccounts, OnlyTheFillIsIgnoredInATypedPassword) {
    const Credentials stored{"ABCD", "Kas1", ""};
    for (const char* typed : {"Kas1", "Kas1#", "Kas1######"})
        EXPECT_TRUE(stored.Accepts(typed)) << typed;
    for (const char* typed : {"", "kas1", "Kas", "Kas1 ", "#Kas1"})
        EXPECT_FALSE(stored.Accepts(typed)) << typed;
}

TEST_F(UserAccounts, TheDefaultPasswordIsASetting) {
    EXPECT_EQ(DefaultPassword(), "864");
    VQRegWriteInt("Security", "DefaultPassword", 2468);
    EXPECT_EQ(DefaultPassword(), "2468");
    VQRegWriteString("Security", "DefaultPassword", "selamat pagi");
    // GoogleTest's regular expressions on Windows know no classes or counts.
    const QString stored = PassDecrypt(Credentials::Temporary("11").Stored());
    EXPECT_TRUE(QRegularExpression("^[A-Z]{4}selamat pa110{13}$").match(stored).hasMatch())
        << stored.toStdString();
}

TEST_F(UserAccounts, CheckBoxesBuildARightsString) {
    QString rights(14, u' ');
    for (const RightOption& option : RightOptions()) {
        const bool checked = option.right == Right::UserProtect || option.right >= Right::HapusData;
        rights = AddSecurity(rights, {option.name, int(option.right), checked}, option.inverted);
    }
    EXPECT_EQ(rights, "000000000000011");
    EXPECT_EQ(AddSecurity("00", {"Cetak", 12, true}), "001");
    EXPECT_EQ(AddSecurityEx("abcdef", 7, 2, 3), "a007ef");
    EXPECT_TRUE(user.boxes.empty());

    EXPECT_EQ(AddSecurity("00", {"Stray", 0, true}), "100");
    EXPECT_EQ(user.LastText(), "Stray");
}

TEST_F(UserAccounts, ALimitedUserSeesOnlyWhatNobodyElseMadeOrChanged) {
    const auto sales =
        OneRecordOf("SALES.DBF", {{"INPUT_OLEH", FieldType::Number, 3}, {"UBAH_OLEH", FieldType::Number, 3}});
    UserActiveSet(2);
    const struct {
        int creator, changer;
        bool seen;
    } cases[] = {{2, 0, true}, {2, 2, true}, {2, -1, true}, {2, 3, false}, {3, 2, false}, {-1, 0, false}};
    for (const auto& [creator, changer, seen] : cases) {
        VOFieldsPut(*sales, {{"INPUT_OLEH", creator}, {"UBAH_OLEH", changer}});
        ActiveRightsSet("011111111111111");
        EXPECT_EQ(VOCheckUserProtect(*sales), seen) << creator << " " << changer;
        ActiveRightsSet("1");
        EXPECT_TRUE(VOCheckUserProtect(*sales));
    }
    ActiveRightsSet("0");
    EXPECT_TRUE(VOCheckUserProtect(*OneRecordOf("PLAIN.DBF", {{"ID", FieldType::Number, 3}})));
    EXPECT_TRUE(user.boxes.empty());
}

} // namespace
