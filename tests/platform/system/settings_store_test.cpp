#include "platform/system/settings_store.h"

#include <gmock/gmock.h>

#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

using namespace sys;

TEST(SettingsStore, ValuesKeepTheirTypeInTheFileAndMatchInAnyCase) {
    Sandbox box;
    const std::vector<std::pair<QString, Setting>> values = {{"Number", -7},       {"Digits", "7"},
                                                             {"Marked", "#7"},     {"Empty", ""},
                                                             {"", "a, \"b\"\n@c"}, {"a/b\\c", 1}};
    {
        SettingsFile store(box.Path("s.ini"));
        ASSERT_TRUE(store.Write("APP\\LIST", "NUMBER", 1));
        for (const auto& [name, value] : values)
            ASSERT_TRUE(store.Write("App\\List", name, value));
        ASSERT_TRUE(store.Flush());
    }
    const SettingsFile store(box.Write("copy.ini", box.Read("s.ini"))); // QSettings caches by path
    for (const auto& [name, value] : values)
        EXPECT_EQ(store.Read("app\\list", name.toUpper()), value) << qPrintable(name);
    EXPECT_FALSE(store.Read("App", "Number"));
    EXPECT_EQ(store.SubKeys("app")->join(u',').toUpper(), "LIST");
}

TEST(SettingsStore, RemovalTakesOnlyWhatIsNamed) {
    Sandbox box;
    SettingsStore& store = Settings();
    ASSERT_TRUE(store.Write("A", "List", 1) && store.Write("A\\List\\Column", "W", 2) &&
                store.CreateKey("A\\List2"));

    EXPECT_TRUE(store.Remove("A", "List"));
    EXPECT_EQ(store.Read("A\\List\\Column", "W"), Setting(2));
    for (const char* root : {"A", "\\a\\", ""})
        EXPECT_EQ(FailureKind(store.RemoveKey(root)), Failure::Invalid) << root;
    EXPECT_TRUE(store.RemoveKey("a\\list"));
    EXPECT_EQ(*store.SubKeys("A"), QStringList{"List2"});
    EXPECT_EQ(store.RemoveKey("A\\List").Error().kind, Failure::Missing);
    EXPECT_TRUE(store.RemoveKey("A\\List2"));
    EXPECT_EQ(*store.SubKeys("A"), QStringList{});
}

TEST(SettingsStore, AnUnwritableFileIsReported) {
    Sandbox box;
    SettingsFile store(box.Write("file", "") + "/s.ini");
    EXPECT_FALSE(store.Write("A", "B", 1));
    EXPECT_FALSE(store.Read("A", "B"));
}

} // namespace
