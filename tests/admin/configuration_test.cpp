#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "admin/win_sistem_konfigurasi.h"
#include "data/db_server.h"
#include "data/shared_tables.h"
#include "platform/runtime/picture.h"
#include "platform/table/bytes.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/data/support/office.h"
#include "tests/platform/report/support/no_printers.h"
#include "tests/platform/report/support/printer_dialog_script.h"
#include "tests/platform/system/support/independent_readers.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

const QString kSaved = "Updating data successfully...";
const QString kRestart = "You have set something need computer to be restart to be function !";

class ConfigurationTest : public OfficeTest {
protected:
    using Page = WinSistemKonfigurasi1;

    /// Runs the dialog; afterwards kKontro shows what is in the file.
    void InDialog(const std::function<void(Page&)>& work, const QString& last_button = "ButtonSimpan") {
        DBKontroOpen();
        WinSistemKonfigurasi dialog(nullptr);
        driver.Open(dialog);
        work(dialog.oTPWinSistemKonfigurasi1);
        driver.Click(last_button);
        EXPECT_TRUE(dialog.IsClosed());
        DBKontroOpen();
    }
    static QStringList Record() {
        QStringList fields;
        // The stamps of the change and of the save's lock.
        const QStringList stamps = {"UBAH_OLEH",  "TGL_UBAH",  "JAM_UBAH",
                                    "KUNCI_OLEH", "TGL_KUNCI", "JAM_KUNCI"};
        for (const table::Field& field : VORetAllStruct(kKontro, stamps))
            fields << field.name + '=' + VOFieldGet(kKontro, field.name).ToText();
        return fields;
    }
    /// Presses the printer button, and takes that printer in its dialog; none cancels.
    void ChoosePrinter(const QString& name) {
        user.onBox = [name](const Box&) {
            WhenPrinterDialogOpens([name](QDialog& dialog) {
                dialog.findChild<QComboBox*>("Printer")->setCurrentText(name);
                dialog.done(name.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
            });
        };
        QWidget& owner = driver.Active();
        driver.Click("ButtonPrinter");
        user.onBox = {};
        owner.activateWindow();
        driver.Settle();
    }

    WindowDriver driver;
};

TEST_F(ConfigurationTest, SavingWhatWasLoadedChangesOnlyTheStamps) {
    Configure({{"NAMA", "Toko & Co"},
               {"ALAMAT", "Jl. Satu\r\nBatam"},
               {"NPWP", "01.234.567.8-901.234"},
               {"PRINTER", "Gone"},
               {"DRAWER_COM", "1B 70 00 3C 78 01 02 FF"},
               {"TOUCH_SCR", true},
               {"NON_EXTMON", true},
               {"SYS_AUTDEL", 365},
               {"SC_MU_5B", kEUR}});
    DBKontroOpen();
    const QStringList before = Record();
    InDialog([&](Page&) { EXPECT_EQ(driver.Focused(), "Nama"); });
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(kKontro.Text("JAM_UBAH"), "10:30:00");
    EXPECT_EQ(user.TakeTexts(), QStringList{kSaved});
}

TEST_F(ConfigurationTest, EachControlWritesItsOwnFieldAndOnlySomeNeedARestart) {
    const struct {
        QString control, keys, field;
        Value stored;
        bool restart = false;
    } cases[] = {
        {"Nama", "Valas Jaya", "NAMA", "Valas Jaya"},
        {"Alamat", "\n\nJl. Dua\nBatam\n", "ALAMAT", "Jl. Dua\r\nBatam"},
        {"NPWP", "012345678901234", "NPWP", "01 234 567 8 901 234"},
        {"KursBoard", "45", "KURS_BOARD", 45},
        {"AutoDelete", "365", "SYS_AUTDEL", 365},
        {"KursTipe2", " ", "KURS_TIPE2", true},
        {"TanyaCetak", " ", "TANYA_CTK", true},
        {"KursBoardExtended", " ", "KURS_BOEXT", true},
        {"NonExtended", " ", "NON_EXTMON", true},
        {"ShortcutMU4B", "EUR", "SC_MU_4B", kEUR},
        {"Bahasa", "E", "BAHASA", kEnglish, true},
        {"TouchScreen", " ", "TOUCH_SCR", true, true},
        {"PembatasRibuan", "'", "SEP_THO", "'", true},
        {"PembatasDesimal", ";", "SEP_DEC", ";", true},
    };
    Configure({{"ALAMAT", ""},
               {"BAHASA", kIndonesian},
               {"KURS_TIPE2", false},
               {"TANYA_CTK", false},
               {"KURS_BOEXT", false},
               {"NON_EXTMON", false},
               {"TOUCH_SCR", false}});
    for (const auto& change : cases) {
        SCOPED_TRACE(change.control.toStdString());
        InDialog([&](Page&) { driver.TypeInto(change.control, change.keys); });
        EXPECT_EQ(change.stored.IsText() ? kKontro.Text(change.field) : VOFieldGet(kKontro, change.field),
                  change.stored);
        EXPECT_EQ(user.TakeTexts(), change.restart ? QStringList({kSaved, kRestart}) : QStringList{kSaved});
    }
}

TEST_F(ConfigurationTest, TheDrawerCommandEndsAtTheFirstIncompleteByte) {
    Configure({{"DRAWER_COM", "1B 70 00 3C 78"}});
    InDialog([&](Page& page) {
        EXPECT_FALSE(page.oDCOpenDrawer[6]->IsEnable());
        driver.TypeInto("OpenDrawer6", "fa\t0");
    });
    EXPECT_EQ(kKontro.Text("DRAWER_COM"), "1B 70 00 3C 78 FA");
    InDialog([&](Page&) { driver.TypeInto("OpenDrawer2", "\b"); });
    EXPECT_EQ(kKontro.Text("DRAWER_COM"), "1B");
    InDialog([&](Page&) { driver.TypeInto("OpenDrawer1", "\b"); });
    EXPECT_EQ(kKontro.Text("DRAWER_COM"), "");
}

TEST_F(ConfigurationTest, APairOfOneCurrencyIsRefusedAndWhatWasTypedStays) {
    DBKontroOpen();
    const QStringList before = Record();
    const auto work = [&](Page& page) {
        driver.Type("Valas Jaya");
        driver.TypeInto("ShortcutMU6B", "USD");
        driver.Click("ButtonSimpan");
        EXPECT_EQ(user.TakeTexts(), QStringList{"Invalid shortcut entry !"});
        EXPECT_EQ(driver.Focused(), "ShortcutMU1A");
        EXPECT_EQ(page.oDCNama.text(), "Valas Jaya");
    };
    InDialog(work, "ButtonTutup");
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(kKontro.Text("JAM_UBAH"), "");
}

// Another computer keeps the save out: its lock of the record (its start writing the day), or its latch (it
// stopped inside a write). No writes nothing and leaves the window up with what was typed; Save again, once
// the other has let go, saves it.
TEST_F(ConfigurationTest, ASaveKeptOutByAnotherComputerKeepsWhatWasTypedOnNo) {
    DBKontroOpen();
    const QString name = kKontro.Text("NAMA");
    const std::function<QStringList(const std::function<void()>&)> refusals[] = {
        [&](const std::function<void()>& save) {
            DBServer elsewhere(PathOf(kKontro));
            EXPECT_TRUE(elsewhere.CheckRLock());
            user.Answer(Reply::No);
            save();
            return user.TakeTexts();
        },
        [&](const std::function<void()>& save) { return RefusedWhileKeptOut(kKontro, save); },
    };
    for (const auto& refused : refusals) {
        const auto work = [&](Page& page) {
            driver.Type("Valas Jaya");
            EXPECT_THAT(refused([&] { driver.Click("ButtonSimpan"); }),
                        testing::ElementsAre(Holds("If not, nothing is saved yet.")));
            EXPECT_TRUE(page.IsOwnerShown());
            EXPECT_EQ(page.oDCNama.text(), "Valas Jaya");
            EXPECT_EQ(ReadWithDbfread(PathOf(kKontro)).records.at(0).value("NAMA"), name);
        };
        InDialog(work);
        EXPECT_EQ(kKontro.Text("NAMA"), "Valas Jaya");
        EXPECT_EQ(user.TakeTexts(), QStringList{kSaved});
        Configure({{"NAMA", name}});
    }
}

// Another computer's save between this window's read and its save: the save is refused with the record let
// go of, lest it put back what that one replaced. What other work writes behind the window does not count.
TEST_F(ConfigurationTest, ASaveAfterAnotherComputersSaveIsRefusedWithNothingLocked) {
    const QString kChanged =
        "The settings were changed on another computer after this window opened: nothing "
        "is saved. Close it, and open the settings again.";
    const struct {
        QString field;
        Value elsewhere;
        bool refused;
    } cases[] = {
        {"PRINTER", "Office", true},
        {"NAMA", "Valas Lain", true},
        {"SC_MU_2A", kEUR, true},
        {"AKTIF", Date(2027, 1, 2), false},
        {"HAPUS_DATA", Date(2026, 12, 1), false},
    };
    for (const auto& other : cases) {
        SCOPED_TRACE(other.field.toStdString());
        Configure({{"NAMA", "Toko"}, {"PRINTER", ""}});
        const auto work = [&](Page& page) {
            driver.Type("Valas Jaya");
            DBServer elsewhere(PathOf(kKontro));
            ASSERT_TRUE(CheckRLock(elsewhere));
            VOFieldPut(elsewhere, other.field, other.elsewhere);
            ASSERT_TRUE(VOCommitDB(elsewhere) && VOUnlockRec(elsewhere));
            if (!other.refused)
                return;
            user.onBox = [&](const Box&) { EXPECT_FALSE(IsRecordLockedByOthers(elsewhere)); };
            driver.Click("ButtonSimpan");
            user.onBox = {};
            EXPECT_EQ(user.TakeTexts(), QStringList{kChanged});
            EXPECT_TRUE(page.IsOwnerShown());
            EXPECT_EQ(page.oDCNama.text(), "Valas Jaya");
        };
        InDialog(work, other.refused ? "ButtonTutup" : "ButtonSimpan");
        EXPECT_EQ(other.elsewhere.IsText() ? kKontro.Text(other.field) : VOFieldGet(kKontro, other.field),
                  other.elsewhere);
        const QString name = other.field == "NAMA" ? "Valas Lain" : other.refused ? "Toko" : "Valas Jaya";
        EXPECT_EQ(kKontro.Text("NAMA"), name);
        EXPECT_EQ(kKontro.Text("JAM_UBAH"), other.refused ? "" : "10:30:00");
        EXPECT_EQ(user.TakeTexts(), other.refused ? QStringList() : QStringList{kSaved});
    }
}

// Another computer's latch keeps the commit out once the record is locked: the question comes with the record
// let go of and nothing written; No leaves the window up with what was typed, Yes locks again and saves.
TEST_F(ConfigurationTest, ACommitKeptOutAsksWithTheRecordLetGoOf) {
    DBKontroOpen();
    const QString name = kKontro.Text("NAMA");
    // Armed by the save, at its first read after the record's lock another computer's latch comes, which
    // keeps the commit out until the box lets go of it.
    int reads = -1;
    std::unique_ptr<sys::File> latch;
    HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (reads < 0 || path.compare(PathOf(kKontro), Qt::CaseInsensitive) != 0)
            return {};
        if (call == HookedDisk::Call::Lock)
            reads = 0;
        else if (call == HookedDisk::Call::Read && ++reads == 1) {
            reads = -1;
            latch = Must(sys::Disk().Open(PathOf(kKontro), {.access = sys::Access::ReadWrite}));
            Must(latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
        }
        return {};
    });
    user.onBox = [&](const Box& box) {
        if (!box.text.startsWith("Cannot commit records"))
            return;
        latch.reset();
        DBServer elsewhere(PathOf(kKontro));
        EXPECT_FALSE(IsRecordLockedByOthers(elsewhere));
        EXPECT_EQ(elsewhere.Text("NAMA"), name);
    };
    const auto asked = Holds("Cannot commit records on alias : M_KONTRO");
    for (const Reply reply : {Reply::No, Reply::Yes}) {
        SCOPED_TRACE(reply == Reply::No ? "No" : "Yes");
        const auto work = [&](Page& page) {
            driver.Type("Valas Jaya");
            reads = 0;
            user.Answer(reply);
            if (reply == Reply::Yes)
                return;
            driver.Click("ButtonSimpan");
            EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(asked));
            EXPECT_TRUE(page.IsOwnerShown());
            EXPECT_EQ(page.oDCNama.text(), "Valas Jaya");
        };
        InDialog(work, reply == Reply::No ? "ButtonTutup" : "ButtonSimpan");
        EXPECT_EQ(kKontro.Text("NAMA"), reply == Reply::No ? name : "Valas Jaya");
    }
    EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(asked, kSaved));
    user.onBox = {};
}

TEST_F(ConfigurationTest, SeparatorsThatWouldMisreadAnAmountAreRefused) {
    const struct {
        QString thousands, decimal;
        Separators in_force = {};
    } cases[] = {
        {".", "."}, {",", ""},  {"", "."},
        {"0", ","}, {".", "-"}, {"", ".", {.decimal = u'.', .thousands = u','}},
    };
    DBKontroOpen();
    const QStringList before = Record();
    for (const auto& typed : cases) {
        SCOPED_TRACE((typed.thousands + '|' + typed.decimal).toStdString());
        SetSeparators(typed.in_force);
        const auto work = [&](Page&) {
            driver.TypeInto("PembatasRibuan", typed.thousands);
            driver.TypeInto("PembatasDesimal", typed.decimal);
            driver.Click("ButtonSimpan");
            EXPECT_EQ(user.TakeTexts().size(), 1);
            EXPECT_EQ(driver.Focused(), "PembatasRibuan");
        };
        InDialog(work, "ButtonTutup");
        EXPECT_EQ(Record(), before);
    }
}

TEST_F(ConfigurationTest, AShortcutToACurrencyThatIsGoneDoesNotStopTheSave) {
    Configure({{"SC_MU_3B", 999}});
    InDialog([&](Page&) { driver.Type("Valas Jaya"); });
    EXPECT_EQ(user.TakeTexts(), QStringList{kSaved});
    EXPECT_EQ(kKontro.Text("NAMA"), "Valas Jaya");
}

TEST_F(ConfigurationTest, EnterMovesOnAndEscapeClosesTheWholeDialogUnsaved) {
    DBKontroOpen(false);
    const QStringList before = Record();
    WinSistemKonfigurasi dialog(nullptr);
    driver.Open(dialog);
    driver.Type("Valas Jaya\n");
    EXPECT_EQ(driver.Focused(), "Alamat");
    driver.Press(Qt::Key_Escape);
    EXPECT_TRUE(dialog.IsClosed());
    EXPECT_EQ(Record(), before);
}

TEST_F(ConfigurationTest, ThePrinterIsOneOfTheSystemsAndCanBeCleared) {
    const PrivateCups cups({"Office", "Receipt"});
    InDialog([&](Page& page) {
        ChoosePrinter("Receipt");
        EXPECT_EQ(page.oCCButtonPrinter.text(), "Receipt");
    });
    EXPECT_EQ(kKontro.Text("PRINTER"), "Receipt");
    InDialog([&](Page&) { ChoosePrinter("Office"); }, "ButtonTutup");
    EXPECT_EQ(kKontro.Text("PRINTER"), "Receipt");
    InDialog([&](Page& page) {
        ChoosePrinter({});
        EXPECT_EQ(page.oCCButtonPrinter.text(), "...");
    });
    EXPECT_EQ(kKontro.Text("PRINTER"), "");
}

TEST_F(ConfigurationTest, WithoutAPrinterTheDrawerGetsNone) {
    const NoPrinters no_printers;
    InDialog([&](Page&) { ChoosePrinter("Printouts"); });
    EXPECT_EQ(kKontro.Text("PRINTER"), "");
}

TEST_F(ConfigurationTest, FitsInBothLanguagesAndTabLeadsFromThePageToTheButtons) {
    for (const int language : {kIndonesian, kEnglish}) {
        LanguageSet(language);
        InDialog([&](Page& page) {
            EXPECT_EQ(driver.LayoutFaults(page) + driver.LayoutFaults(driver.Active()), QStringList());
            EXPECT_TRUE(page.oDCAutoDelete.text().endsWith(Tr("0 hari", "0 days")));
            driver.TypeInto("ShortcutMU6B", "\t");
            EXPECT_EQ(driver.Focused(), "ButtonSimpan");
        });
    }
}

} // namespace
