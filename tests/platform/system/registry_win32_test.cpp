#include <windows.h>

#include <gmock/gmock.h>
#include <QCoreApplication>

#include "platform/system/registry_win32.h"

namespace {

using namespace sys;

/// A key of its own for each run, gone afterwards.
class SystemRegistryTest : public testing::Test {
protected:
    void TearDown() override { std::ignore = registry_.RemoveKey(kTop); }

    const QString kTop =
        QString("HKEY_CURRENT_USER\\Software\\VU-ROZID tests\\%1").arg(QCoreApplication::applicationPid());
    SystemRegistry registry_;
};

TEST_F(SystemRegistryTest, ValuesKeepTheirTypeAndMatchInAnyCase) {
    const std::vector<std::pair<QString, Setting>> values = {
        {"Number", -7}, {"Digits", "7"}, {"Empty", ""}, {"", "a, \"b\"\n@c"}, {"a/b", 1}, {"Wide", "Rp € ü"}};
    for (const auto& [name, value] : values)
        ASSERT_TRUE(registry_.Write(kTop + "\\App\\List", name, value)) << qPrintable(name);
    ASSERT_TRUE(registry_.Flush());

    const SystemRegistry again;
    for (const auto& [name, value] : values)
        EXPECT_EQ(again.Read(kTop.toLower() + "\\APP\\list", name.toUpper()), value) << qPrintable(name);
    EXPECT_FALSE(again.Read(kTop + "\\App", "Number"));
    EXPECT_FALSE(again.Read(kTop + "\\None", "Number"));
    EXPECT_EQ(*again.SubKeys(kTop + "\\app"), QStringList{"List"});
}

TEST_F(SystemRegistryTest, RemovalTakesOnlyWhatIsNamed) {
    ASSERT_TRUE(registry_.Write(kTop + "\\A", "List", 1) &&
                registry_.Write(kTop + "\\A\\List\\Column", "W", 2) &&
                registry_.CreateKey(kTop + "\\A\\List2"));

    EXPECT_TRUE(registry_.Remove(kTop + "\\A", "List"));
    EXPECT_EQ(registry_.Remove(kTop + "\\A", "List").Error().kind, Failure::Missing);
    EXPECT_EQ(registry_.Read(kTop + "\\A\\List\\Column", "W"), Setting(2));
    EXPECT_TRUE(registry_.RemoveKey(kTop + "\\a\\list"));
    EXPECT_EQ(*registry_.SubKeys(kTop + "\\A"), QStringList{"List2"});
    EXPECT_EQ(registry_.RemoveKey(kTop + "\\A\\List").Error().kind, Failure::Missing);
    for (const char* root : {"HKEY_CURRENT_USER", "\\hkey_current_user\\", ""})
        EXPECT_EQ(registry_.RemoveKey(root).Error().kind, Failure::Invalid) << root;
    EXPECT_EQ(*registry_.SubKeys(kTop + "\\A"), QStringList{"List2"});
    EXPECT_EQ(registry_.SubKeys(kTop + "\\A\\List").Error().kind, Failure::Missing);
}

TEST_F(SystemRegistryTest, AnExpandableTextReadsExpandedAndAValueOfAnotherTypeAsItsSize) {
    ASSERT_TRUE(registry_.CreateKey(kTop));
    HKEY key = nullptr;
    const std::wstring below = kTop.section(u'\\', 1).toStdWString();
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, below.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    // As a mail client names its library; the stored text need not end in a zero.
    const wchar_t expand[] = L"%VU_CLIENTS%\\Mail\\Ñ.dll|%VU_NONE%";
    const BYTE binary[8] = {1, 2, 3};
    ASSERT_TRUE(SetEnvironmentVariableW(L"VU_CLIENTS", L"C:\\Program Files\\Клиент"));
    RegSetValueExW(key, L"Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand),
                   sizeof expand - sizeof(wchar_t));
    RegSetValueExW(key, L"Binary", 0, REG_BINARY, binary, sizeof binary);
    RegCloseKey(key);

    EXPECT_EQ(registry_.Read(kTop, "Expand"), Setting(R"(C:\Program Files\Клиент\Mail\Ñ.dll|%VU_NONE%)"));
    EXPECT_EQ(registry_.Read(kTop, "Binary"), Setting(OtherValue{sizeof binary}));
    EXPECT_EQ(registry_.Read(kTop, "None").Error().kind, Failure::Missing);
    EXPECT_EQ(registry_.Write(kTop, "Binary", OtherValue{8}).Error().kind, Failure::Invalid);
}

TEST_F(SystemRegistryTest, AKeyOutsideTheRootsIsNoSetting) {
    EXPECT_EQ(registry_.Write("HKEY_DYN_DATA\\A", "B", 1).Error().kind, Failure::Missing);
    EXPECT_FALSE(registry_.Read("Software\\A", "B"));
}

} // namespace
