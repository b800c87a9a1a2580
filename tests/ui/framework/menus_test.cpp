#include "ui/framework/menus.h"

#include <gtest/gtest.h>

#include "foundation/language.h"

namespace {

std::string Captions(const gui::Menu& menu) {
    QStringList captions;
    for (const QAction* item : menu.actions())
        captions << item->text();
    return captions.join('|').toStdString();
}

struct Menus : testing::Test {
    const int language = LanguageGet();
    ~Menus() override { LanguageSet(language); }
};

TEST_F(Menus, KeepTheLanguageTheyWereMadeIn) {
    LanguageSet(kIndonesian);
    const LVMenu1 indonesian;
    LanguageSet(kEnglish);
    EXPECT_EQ(Captions(indonesian), "&Tambah Data\tINS|&Koreksi Data\tBACKSPACE||&Hapus Data\tDEL");
    EXPECT_EQ(Captions(LVMenuTambahHapus()), "&New Data||Dele&te Data\tDEL");
    LanguageSet(3);
    EXPECT_EQ(Captions(PilihMenu1()), "");
    EXPECT_EQ(Captions(RepMenu1()), "&Cetak Laporan tersebut");
}

TEST_F(Menus, TellTheirKindAndWhichKeysTheyAllow) {
    EXPECT_TRUE(ContextMenu().NameSym() == "ContextMenu");
    EXPECT_TRUE(LVMenuKoreksi().NameSym() == kLVMenu1);
    EXPECT_TRUE(LVMenuKoreksi().AllowsKey(kLVMenu1_Koreksi_Data));
    EXPECT_FALSE(LVMenuKoreksi().AllowsKey(kLVMenu1_Hapus_Data));
    EXPECT_TRUE(LVMenuEmpty().AllowsKey(kLVMenu1_Hapus_Data));
}

TEST(Accelerators, GiveTheirCommands) {
    EXPECT_EQ(Numeric_Accelerator().Command({QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier}), 13007);
    EXPECT_EQ(Standard_Accelerator().Command({QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier}), 11867);
    EXPECT_EQ(Tab_Accelerator().Command({QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier}), 11865);
}

} // namespace
