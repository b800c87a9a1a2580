#include "bench/support/books.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <random>

#include "bench/support/measure.h"
#include "counter/receipt.h"
#include "data/books_hold.h"
#include "data/db_kontro.h"
#include "data/index_definitions.h"
#include "data/shared_tables.h"
#include "data/table_access.h"
#include "data/table_id.h"
#include "data/tables.h"
#include "data/user_accounts.h"
#include "foundation/folders.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"

namespace {

constexpr int kLinesPerSale = 2, kSalesPerCustomer = 10;
constexpr int kCurrencies = 16;

class Dice {
public:
    explicit Dice(int seed) : engine_(quint64(seed) * 2'654'435'761) {}

    int Below(int limit) { return int(engine_() % limit); }
    QString Digits() { return QString::number(1'000'000'000 + Below(1'000'000'000)); }
    QString Word() {
        static const QStringList syllables =
            QString("sa ri bu di an to wi ja ya ku su ma har no le na pra yo gun ta dew ra nu hen")
                .split(u' ');
        QString word;
        for (int count = 2 + Below(3); count > 0; --count)
            word += syllables[Below(int(syllables.size()))];
        word[0] = word[0].toUpper();
        return word;
    }

private:
    std::minstd_rand engine_;
};

struct Customer {
    explicit Customer(int id) : dice(id) {}

    Dice dice;
    const QString name = dice.Word() + " " + dice.Word();
    const QString address = QString("Jl. %1 No. %2, Jakarta").arg(dice.Word()).arg(dice.Below(200));
    const QString identity = "317100" + dice.Digits();
    const QString phone = "08" + dice.Digits();
    const Date born = Date(1950, 1, 1) + dice.Below(50 * 365);
};

Record CustomerRecord(int id) {
    const Customer customer(id);
    return {{"ID", id},
            {"NAMA", customer.name},
            {"ALAMAT", customer.address},
            {"ID_NO", customer.identity},
            {"TGL_LAHIR", customer.born},
            {"KEBANGSAAN", "Indonesia"},
            {"TELEPON", customer.phone}};
}

ExchangeLine LineOf(int id, int number) {
    return RandomLine(id * kLinesPerSale + number);
}

std::unique_ptr<table::WorkArea> OpenAlone(const Area& table) {
    auto opened = table::WorkArea::Open(sys::JoinPath(Ret_Dir_DB(), TableFileName(table)),
                                        {.share = sys::Share::Exclusive});
    Require(opened);
    return std::move(*opened);
}

void Fill(const Area& table, int count, const std::function<Record(int)>& record) {
    const auto area = OpenAlone(table);
    for (int i = 0; i < count; ++i)
        Append(*area, record(i));
    Require(area->Commit());
}

void FillTables(int sales) {
    const int days = (sales + kSalesPerDay - 1) / kSalesPerDay;
    Fill(kPelang, sales / kSalesPerCustomer, [](int i) { return CustomerRecord(i + 1); });
    Fill(kTransa, sales, [sales](int i) { return GeneratedHeader(sales, i); });
    Fill(kTranEx, sales * kLinesPerSale, [](int i) {
        const int id = i / kLinesPerSale + 1;
        return LineRecord(id, LineOf(id, i % kLinesPerSale));
    });
    Fill(kKursMa, days * (kCurrencies - 1), [days](int i) -> Record {
        const int rate = 9000 + Dice(i).Below(8000);
        return {{"MAUANG_ID", 2 + i % (kCurrencies - 1)},
                {"TANGGAL", sys::Today() - (days - 1 - i / (kCurrencies - 1))},
                {"KURS_BELI", rate},
                {"KURS_JUAL", rate + 200}};
    });
    Fill(kKasAwl, days, [days](int i) -> Record {
        return {{"SECURI_ID", kAdministratorID},
                {"TANGGAL", sys::Today() - (days - 1 - i)},
                {"MU", "IDR"},
                {"AWAL", 500'000'000},
                {"DBF_VLD", kAppendMark}};
    });
    Require(OpenAlone(kSecuri)->Put(u"PASSRESET", false));

    const auto counters = OpenAlone(kTablID);
    TableIDUpdateEx(nullptr, Counter::Transaction, sales, *counters);
    TableIDUpdateEx(nullptr, Counter::Customer, sales / kSalesPerCustomer, *counters);
}

void MakeDataFolder(int sales) {
    Require(sys::MakeFolders(Ret_Dir_DB()));
    for (const auto& definition : NewDatabaseTables()) {
        Require(
            table::Create(sys::JoinPath(Ret_Dir_DB(), definition->FileName()), definition->TableStruct()));
        definition->NewTableRecords(Ret_Dir_DB(), nullptr);
    }
    FillTables(sales);
    for (const QString& alias : Indexes_Files())
        Require(OpenAlone(alias)->CreateTags(TagsOf(alias)));
    // Filled alone, the sales table could not tell whether a backup copied it meanwhile, so that each of
    // its records may have been noted for one, and the next backup's hold would copy them all.
    std::ignore = sys::Disk().Remove(sys::JoinPath(Ret_Dir_DB(), kRewritesFile));
}

void UseProgramFolder(const QString& folder) {
    DBSharedClose();
    CloseAllDB();
    sys::SetProgramFolder(folder);
    Dir_Current_Set(folder);
    ResetFolders();
    for (const QString& made : AppFolders())
        Require(sys::MakeFolders(made));
}

} // namespace

QString Books(int sales) {
    const QString folder = QDir::current().filePath(QString::number(sales));
    if (QDir(folder).exists())
        return folder;
    QProcess install;
    install.start("cmake",
                  {"--install", QCoreApplication::applicationDirPath() + "/../src", "--prefix", folder});
    Require(install.waitForFinished(-1) && install.exitCode() == 0, "the program to install");
    UseProgramFolder(folder);
    MakeDataFolder(sales);
    return folder;
}

QString TablePath(int sales, const Area& table) {
    return Books(sales) + "/QZ2DB/" + TableFileName(table);
}

Record HeaderRecord(int id, Date day) {
    Dice dice(id);
    const Customer customer(1 + dice.Below(kFiveYears / kSalesPerCustomer));
    const QString time = QTime(8, 0).addSecs(id % kSalesPerDay * 120).toString();
    Record record = {{"ID", id},
                     {"TANGGAL", day},
                     {"PUKUL", time},
                     {"PEL_NAMA", customer.name},
                     {"PEL_ALAMAT", customer.address},
                     {"PEL_ID_NO", customer.identity},
                     {"PEL_TGLLHR", customer.born},
                     {"PEL_BANGSA", "Indonesia"},
                     {"PEL_TELP", customer.phone},
                     {"CATATAN", id % 3 == 0 ? dice.Word() + " " + dice.Word() : QString()},
                     {"INPUT_OLEH", kAdministratorID},
                     {"TGL_INPUT", day},
                     {"JAM_INPUT", time},
                     {"DBF_VLD", kAppendMark}};
    const Totals totals = CalcTotal(std::array{LineOf(id, 0), LineOf(id, 1)});
    const auto add = [&record](const auto& side, const QString& code_field, const QString& amount_field) {
        for (char digit = '1'; const CurrencyTotal& total : side) {
            record.emplace_back(code_field + digit, total.mu_c);
            record.emplace_back(amount_field + digit++, total.mu_nilai);
        }
    };
    add(totals.terima, "MU_DARI_0", "MU_DARIN0");
    add(totals.bayar, "MU_KE_0", "MU_KEN0");
    return record;
}

Record GeneratedHeader(int sales, int index) {
    return HeaderRecord(index + 1, sys::Today() - (sales - 1 - index) / kSalesPerDay);
}

Record LineRecord(int id, const ExchangeLine& line) {
    return {{"TRANSA_ID", id},       {"MU_DARI", line.mu_dari}, {"MU_DARI_N", line.mu_dari_n},
            {"MU_KURS", line.kurs},  {"MU_KE", line.mu_ke},     {"MU_KE_N", line.mu_ke_n},
            {"DBF_VLD", kAppendMark}};
}

ExchangeLine RandomLine(int seed) {
    static const QStringList codes = {"USD", "SGD", "MYR", "EUR", "AUD", "HKD"};
    Dice dice(seed);
    const QString code = codes[dice.Below(int(codes.size()))];
    const int amount = 10 + dice.Below(500) * 10, rate = 9000 + dice.Below(8000);
    if (dice.Below(2) == 0)
        return {code, amount, rate, "IDR", amount * rate};
    return {"IDR", amount * rate, rate, code, amount};
}

void Append(table::WorkArea& area, const Record& record) {
    Require(area.Append());
    for (const auto& [field, value] : record)
        Require(area.Put(field, value));
}

std::vector<table::Tag> TagsOf(const Area& table) {
    std::vector<table::Tag> tags;
    for (const IndexOrder& order : DBIndex::For(table.Alias()))
        tags.push_back(order.ToTag());
    return tags;
}

void OpenBooks(int sales) {
    UseProgramFolder(Books(sales));
    AliasSecuriSet(kSecuri.Alias());
    UserActiveSet(kAdministratorID);
    ActiveRightsSet(QString(kRightCount, u'1'));
    DBKontroGet().LoadData();
    DBSecuriOpen();
    DBSharedOpen();
}

ThreeLineSale::ThreeLineSale() {
    Require(VOGoto(kTransa, 1), "a first sale");
    customer.CopyFromHeader(kTransa);
}

Job Receipts(int sales) {
    return {[] { CetakNota(nullptr, true); },
            [sales, record = 0]() mutable {
                OpenBooks(sales);
                record = (record + 7919) % sales;
                VOGoto(kTransa, record + 1);
            }};
}
