#include "foundation/registry.h"

#include "foundation/registry_helpers.h"
#include "platform/system/seam.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

struct RegistryTest : testing::Test {
    Sandbox box;
    ScriptedUser user;
};

TEST_F(RegistryTest, SubkeysAreTrimmedAndLieBelowTheWorkingSubkey) {
    Registry registry;
    EXPECT_EQ(registry.Build_Full_Subkey(" \\\\C\\ "), "C");
    EXPECT_EQ(registry.Working_Subkey("\\\\"), "\\");
    EXPECT_EQ(registry.Working_Subkey(" \\A\\B\\\\ "), "A\\B");
    EXPECT_EQ(registry.Build_Full_Subkey("\\C"), "A\\B\\C");
    EXPECT_EQ(registry.Build_Full_Subkey("\\"), "A\\B");

    EXPECT_EQ(registry.CreateSubkey("C\\D"), kRegSuccess);
    EXPECT_EQ(registry.Get_Subkey_ValueNames(""), QStringList{"C"});
    EXPECT_EQ(registry.Get_Subkey_ValueNames("C\\D"), QStringList{});
    EXPECT_EQ(registry.LastError(), kRegSuccess);
    EXPECT_EQ(registry.DeleteSubkey("C"), kRegSuccess);
    EXPECT_EQ(registry.DeleteSubkey("C\\D"), kRegNotFound);
    EXPECT_EQ(registry.DeleteValue("", "None"), kRegNotFound);
}

TEST_F(RegistryTest, RootKeysAreSeparateAndSomeAreFixed) {
    Registry free;
    EXPECT_EQ(free.Key(RootKey::Users), RootKey::Users);
    EXPECT_EQ(free.Key(RootKey::PerformanceData), RootKey::LocalMachine);
    Registry& fixed = UserRegistry();
    EXPECT_EQ(fixed.Key(RootKey::Users), RootKey::CurrentUser);

    free.WriteInt("A", "N", 5);
    EXPECT_EQ(MachineRegistry().GetValueDWord("A", "N", 9), 5);
    EXPECT_EQ(fixed.GetValueDWord("A", "N", 9), 9);
}

TEST_F(RegistryTest, SectionsLieUnderTheApplicationsKey) {
    VQRegWriteString("Win\\List", "Font", QString(2040, u'x') + "      beyond the limit");
    VQRegWriteInt("", "Top", -3);
    EXPECT_EQ(sys::Settings().Read("HKEY_CURRENT_USER\\Software\\Vantrel\\VU-ROZID", "Top"),
              sys::Setting(-3));
    EXPECT_EQ(VQRegGetString("WIN\\LIST\\", "font"), QString(2040, u'x'));

    EXPECT_EQ(VQRegDeleteKey("Win"), 0);
    EXPECT_EQ(VQRegGetStringEx("Win\\List", "Font", "usual"), "usual");
    EXPECT_EQ(VQRegLastError(), kRegNotFound);
    EXPECT_EQ(VQRegGetIntEx("", "Top", 7), -3);
    EXPECT_TRUE(VQRegSuccess());
}

TEST_F(RegistryTest, AValueOfTheOtherTypeReadsBlankAndOnlyALongTextFails) {
    VQRegWriteInt("S", "Number", 12);
    VQRegWriteString("S", "Short", "123");
    VQRegWriteString("S", "Long", "1234");
    EXPECT_EQ(VQRegGetStringEx("S", "Number", "usual"), "");
    EXPECT_EQ(VQRegGetIntEx("S", "Short", 7), 0);
    EXPECT_EQ(VQRegGetIntEx("S", "Long", 7), 7);
    EXPECT_EQ(VQRegLastError(), kRegMoreData);
}

/// Values of the types that only the system's registry has, and a key that may not be read.
struct ForeignStore final : sys::SettingsStore {
    Result<sys::Setting> Read(const QString& key, const QString& name) const override {
        if (key.endsWith("Locked"))
            return Failure{Failure::Io, "Access is denied", key};
        return name == "Expand" ? sys::Setting(sys::OtherValue{14}) : sys::OtherValue{name.toInt()};
    }
    Status Write(const QString&, const QString&, const sys::Setting&) override { return {}; }
    Status Remove(const QString&, const QString&) override { return {}; }
    Status CreateKey(const QString&) override { return {}; }
    Result<QStringList> SubKeys(const QString&) const override { return QStringList(); }
    Status RemoveKey(const QString&) override { return {}; }
    Status Flush() override { return {}; }
};

TEST_F(RegistryTest, OtherTypesReadBlankUnlessTooLongAndARefusedKeyIsDenied) {
    ForeignStore store;
    const Seam<sys::SettingsStore> seam(store);
    Registry registry;
    const std::tuple<QString, QString, int> cases[] = {{"K", "Expand", kRegSuccess},
                                                       {"K", "2048", kRegSuccess},
                                                       {"K", "2049", kRegMoreData},
                                                       {"Locked", "Expand", kRegAccessDenied}};
    for (const auto& [key, name, code] : cases) {
        EXPECT_EQ(registry.GetValueString(key, name, "usual"), code == kRegSuccess ? "" : "usual");
        EXPECT_EQ(registry.LastError(), code) << qPrintable(name);
    }
    EXPECT_EQ(registry.GetInt("K", "4"), 0);
    EXPECT_EQ(registry.LastError(), kRegSuccess);
    EXPECT_EQ(registry.GetValueDWord("K", "5", 7), 7u);
    EXPECT_EQ(registry.LastError(), kRegMoreData);
}

TEST_F(RegistryTest, SixteenBitValuesAreUnsignedLowHalves) {
    VQRegWriteShort("S", "N", -1);
    EXPECT_EQ(VQRegGetInt("S", "N"), 65535);
    VQRegWriteInt("S", "N", 70000);
    EXPECT_EQ(VQRegGetWord("S", "N"), 4464);
    VQRegWriteDWord("S", "N", 0xFFFFFFFE);
    EXPECT_EQ(VQRegGetDWord("S", "N"), 0xFFFFFFFE);
    EXPECT_EQ(VQRegGetShort("S", "N"), 65534);
}

} // namespace
