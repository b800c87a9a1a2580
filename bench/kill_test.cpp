// Kills the installed program while it saves a sale, and the program's own store code while it changes a
// saved sale, again and again, and audits the books after each next start of the program, through the tables'
// tags and through dbfread. Between some kills and the next start the old data are cleared, which packs the
// sales tables. scripts/kill-test runs it. It prints a line for each kill, which says how far the sale or the
// change had come.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "bench/support/books.h"
#include "bench/support/measure.h"
#include "counter/transaction_store.h"
#include "data/db_kontro.h"
#include "data/index_definitions.h"
#include "data/progress_view.h"
#include "data/shared_tables.h"
#include "data/table_access.h"
#include "data/tables.h"
#include "maintenance/old_data.h"
#include "platform/system/clock.h"
#include "tests/counter/support/virtual_desktop.h"

namespace {

constexpr int kOldSales = 1000, kLinesPerSale = 3;
/// Of the old sales, those of the days before today are cleared in such rounds.
constexpr int kClearingEvery = 3;
constexpr int kPatienceMs = 60'000;
/// From the first write of a save to the kill. Every order of magnitude is as likely as the next, because the
/// writes take a small part of the time that the receipt does.
constexpr double kSoonestUs = 50, kLatestUs = 200'000;

/// A sale is known by its amount, which all its lines have and no other sale. A change gives it another.
using Amount = int;
constexpr Amount kFirstChangeAmount = 1'000'000;

std::unique_ptr<table::WorkArea> Open(const Area& table) {
    auto opened = table::WorkArea::Open(TablePath(kOldSales, table), {.readOnly = true});
    Require(opened);
    return std::move(*opened);
}

void Walk(table::WorkArea& area, const QString& tag, const std::function<void()>& visit) {
    Require(tag.isEmpty() ? area.SetOrder(0) : area.SetOrder(tag));
    for (Require(area.GoTop()); !area.Eof(); Require(area.Skip()))
        visit();
}

Value Evaluate(const table::WorkArea& area, const QString& text) {
    const auto expression = area.Compile(text);
    Require(expression);
    return expression->Evaluate();
}

int Int(const table::WorkArea& area, const QString& field) {
    return Evaluate(area, field).AsInt();
}

void AuditTag(table::WorkArea& area, const table::Tag& tag) {
    std::multiset<table::RecNo> due, listed;
    Walk(area, {}, [&] {
        if (Evaluate(area, tag.condition).AsLogic())
            due.insert(area.Record());
    });
    Walk(area, tag.name, [&] { listed.insert(area.Record()); });
    Require(listed == due, qPrintable(area.Alias() + " to have just the records of its tag " + tag.name));

    for (const table::RecNo record : due) {
        Require(area.GoTo(record));
        const Value key = Evaluate(area, tag.key);
        Require(area.Seek(key));
        while (!area.Eof() && area.Record() != record && Evaluate(area, tag.key) == key)
            Require(area.Skip());
        Require(area.Record() == record, qPrintable("a record to be found by its key in " + tag.name));
    }
}

void AuditTags() {
    for (const QString& alias : Indexes_Files()) {
        const auto area = Open(alias);
        for (const table::Tag& tag : TagsOf(alias))
            AuditTag(*area, tag);
    }
}

/// What a reader sees of a sale after the old ones: "ID first-total third-total note line-amounts...".
using SalesSeen = std::set<QString>;

QString SaleSeen(int id, Amount first, Amount third, const QString& note, std::vector<Amount> lines) {
    std::ranges::sort(lines);
    QStringList words = {QString::number(id), QString::number(first), QString::number(third),
                         note.isEmpty() ? "-" : note};
    for (const Amount line : lines)
        words << QString::number(line);
    return words.join(u' ');
}

/// Reads both tables by themselves. A record counts when the tags would list it: a header once it has its
/// date and its mark, a line while it has its mark and no date of removal.
constexpr char kDbfreadScript[] = R"(
import sys, dbfread
lines = {}
for line in dbfread.DBF(sys.argv[2], encoding='cp850'):
    if not line['TGL_HAPUS'] and line['DBF_VLD'] == 'MTST':
        lines.setdefault(int(line['TRANSA_ID'] or 0), []).append(int(line['MU_DARI_N'] or 0))
for head in dbfread.DBF(sys.argv[1], encoding='cp850'):
    if head['TANGGAL'] and head['DBF_VLD'] == 'MTST' and int(head['ID']) > int(sys.argv[3]):
        print(int(head['ID']), int(head['MU_DARIN01']), int(head['MU_DARIN03']), head['CATATAN'] or '-',
              *sorted(lines.get(int(head['ID']), [])))
)";

SalesSeen ReadWithDbfread() {
    QProcess python;
    python.start("/usr/bin/python3", {"-c", kDbfreadScript, TablePath(kOldSales, kTransa),
                                      TablePath(kOldSales, kTranEx), QString::number(kOldSales)});
    Require(python.waitForFinished(kPatienceMs) && python.exitCode() == 0, "dbfread to read the tables");
    const QStringList rows =
        QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return {rows.begin(), rows.end()};
}

struct KeyedSales {
    /// By amount: the ID of each sale whose version that is.
    std::map<Amount, int> whole;
    std::set<Amount> withoutHeader;
};

/// The old sales that a clearing up to that day leaves: the books give each day kSalesPerDay, ending today.
int OldSalesAfter(Date cleared) {
    int kept = 0;
    for (int id = 1; id <= kOldSales; ++id)
        kept += sys::Today() - (kOldSales - id) / kSalesPerDay > cleared;
    return kept;
}

/// A sale that is in the books at all must be there whole, once and in one version, as both readers see it.
/// Of the old sales, those after the day cleared stay.
KeyedSales AuditSales(Date cleared) {
    std::map<int, std::vector<Amount>> lines_by_id;
    const auto lines = Open(kTranEx), headers = Open(kTransa);
    Walk(*lines, "TRANSA_ID",
         [&] { lines_by_id[Int(*lines, "TRANSA_ID")].push_back(Int(*lines, "MU_DARI_N")); });

    KeyedSales sales;
    SalesSeen seen;
    std::set<int> ids;
    Walk(*headers, "ID", [&] {
        const int id = Int(*headers, "ID");
        Require(ids.insert(id).second, "no ID to be doubled");
        const auto own_lines = lines_by_id.extract(id);
        Require(!own_lines.empty(), "every header to have lines");
        if (id <= kOldSales)
            return;
        const Amount amount = Int(*headers, "MU_DARIN01");
        const QString note = Evaluate(*headers, "RTrim(CATATAN)").AsText();
        Require(own_lines.mapped() == std::vector(kLinesPerSale, amount), "a sale to have just its lines");
        Require(Int(*headers, "MU_DARIN03") == amount, "a header to have all its totals");
        Require(note.isEmpty() == (amount < kFirstChangeAmount) && (note.isEmpty() || note.toInt() == amount),
                "a changed header to have its note");
        Require(sales.whole.emplace(amount, id).second, "no sale to be doubled");
        seen.insert(SaleSeen(id, amount, Int(*headers, "MU_DARIN03"), note, own_lines.mapped()));
    });
    Require(ids.size() == OldSalesAfter(cleared) + sales.whole.size(), "the old sales to stay");
    Require(ReadWithDbfread() == seen, "dbfread to read the same sales");
    for (const auto& [id, amounts] : lines_by_id)
        sales.withoutHeader.insert(amounts.front());
    return sales;
}

/// Runs as a child: changes the sale with the ID to the amount, when its parent says so on the standard
/// input. It prints "ready" when it has reopened the sale and "stored" when the change is.
int ChangeSale(int id, Amount amount) {
    OpenBooks(kOldSales);
    Require(VOSetOrder(kTransa, "ID") && VOSeek(kTransa, id), "the sale to change");
    std::vector<ExchangeLine> lines = ReopenSale(nullptr);
    Require(lines.size() == kLinesPerSale, "a sale of three lines");
    // One line changed, one removed and put again, one changed: the three currencies stay.
    ExchangeLine added = lines[1];
    added.record = 0;
    lines[1].hapus = true;
    lines.push_back(added);
    for (ExchangeLine& line : lines)
        line.mu_dari_n = amount;
    BASPelanggan customer;
    customer.CopyFromHeader(kTransa);
    std::puts("ready");
    std::fflush(stdout);
    char go[8];
    Require(std::fgets(go, sizeof go, stdin) != nullptr, "the word to go");
    Require(StoreSale(nullptr, {kTransa->Record(), customer, QString::number(amount), lines}), "the change");
    std::puts("stored");
    std::fflush(stdout);
    return 0;
}

/// Notes whether a box said that a change was put back, and answers every box.
class PutBackNoted : public UserInterface {
public:
    Reply Show(const Box& box) override {
        told |= box.text.contains("tidak tersimpan") || box.text.contains("was not saved");
        return box.preset;
    }

    bool told = false;

private:
    Seam<UserInterface> seam_{*this};
};

/// Runs as a child: clears the old data up to the day before today, with the tables to itself, as Clear Data
/// does. It prints "put back" when the clearing put back a stopped change first.
int ClearOldSales() {
    PutBackNoted boxes; // its box sets what it was told
    OpenBooks(kOldSales);
    Require(DBKontroOpen(false) && DBSharedOpen(nullptr, false), "the tables to be had alone");
    ProgressView unseen;
    Require(ClearOldData(nullptr, sys::Today() - 1, unseen), "the clearing");
    if (boxes.told)
        std::puts("put back");
    CloseAllDB();
    return 0;
}

class Till {
public:
    /// True when the start said that it put back a change.
    bool Start() {
        desktop_.Launch(program_, folder_ + "/vu-rozid");
        const QStringList recovery = {"Perbaikan", "Recovery"};
        QString focused;
        WaitUntil("the login",
                  [&] { return recovery.contains(focused = desktop_.Focused()) || focused == "WinLogin"; });
        const bool told = focused != "WinLogin";
        if (told) {
            desktop_.Press("Return");
            desktop_.WaitFor("WinLogin");
        }
        desktop_.Type(kLoginKeys);
        desktop_.WaitFor("WinStart");
        return told;
    }

    void Sell(Amount amount) {
        const auto before = Receipts();
        KeyUpToTheQuestion(amount);
        desktop_.Press("Return");
        WaitUntil("the receipt", [&] { return Receipts() > before; });
        desktop_.WaitFor("WinStart");
    }

    /// True when the receipt had been begun.
    bool KillWhileSelling(Amount amount) {
        const auto before = Receipts();
        KeyUpToTheQuestion(amount);
        pollfd writes{inotify_init1(IN_CLOEXEC), POLLIN, 0};
        inotify_add_watch(writes.fd, qPrintable(folder_ + "/QZ2DB"), IN_MODIFY);
        QProcess key;
        desktop_.Launch(key, "xdotool", {"key", "Return"});
        Require(poll(&writes, 1, kPatienceMs) == 1, "the save to begin");
        SleepAtRandom();
        Kill();
        key.waitForFinished();
        close(writes.fd);
        return Receipts() > before;
    }

    /// Ends the program, which waits at the counter and holds the login that the child takes too, has a child
    /// change the sale, and kills the child. True when the change was stored.
    bool KillWhileChanging(int id, Amount amount) {
        Kill();
        QProcess changer;
        changer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        changer.start(QCoreApplication::applicationFilePath(),
                      {"change", QString::number(id), QString::number(amount)});
        Require(changer.waitForReadyRead(kPatienceMs) && changer.readLine() == "ready\n",
                "the change to be ready");
        pollfd writes{inotify_init1(IN_CLOEXEC), POLLIN, 0};
        inotify_add_watch(writes.fd, qPrintable(folder_ + "/QZ2DB"), IN_MODIFY);
        changer.write("go\n");
        changer.waitForBytesWritten();
        Require(poll(&writes, 1, kPatienceMs) == 1, "the change to begin");
        SleepAtRandom();
        changer.kill();
        changer.waitForFinished();
        close(writes.fd);
        return changer.readAll().contains("stored");
    }

    /// With the program ended, has a child clear the old data. True when it put back a change first.
    static bool ClearInBetween() {
        QProcess clearer;
        clearer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        clearer.start(QCoreApplication::applicationFilePath(), {"clear"});
        Require(clearer.waitForFinished(kPatienceMs) && clearer.exitCode() == 0, "the clearing to end");
        return clearer.readAll().contains("put back");
    }

    void Kill() {
        Require(!program_.waitForFinished(0), "the program to be running");
        program_.kill();
        program_.waitForFinished();
        Require(!QFile::exists(folder_ + "/VOError.log"), "no error to be logged");
    }

private:
    static void SleepAtRandom() {
        const double chance = QRandomGenerator::global()->generateDouble();
        QThread::usleep(std::lround(kSoonestUs * std::pow(kLatestUs / kSoonestUs, chance)));
    }

    qsizetype Receipts() const { return QDir(folder_ + "/Printouts", "*.pdf").count(); }

    void KeyUpToTheQuestion(Amount amount) {
        const QString digits = QString::number(amount).split("").join(u' ');
        desktop_.Press(QString("h %1 F12 f %1 F12 g %1 F12 F10").arg(digits));
        desktop_.WaitFor("Simpan?");
    }

    const QString folder_ = Books(kOldSales);
    const VirtualDesktop desktop_;
    QProcess program_;
};

QString Fate(Amount amount, const KeyedSales& sales, const std::set<Amount>& printed) {
    if (printed.contains(amount))
        return "a sale, after the receipt: the sale is whole";
    if (sales.whole.contains(amount))
        return "a sale, between the header and the receipt: the sale is whole";
    if (sales.withoutHeader.contains(amount))
        return "a sale, between the first line and the header: the sale is absent";
    return "a sale, before the first line: the sale is absent";
}

/// How a killed change ended.
struct Change {
    Amount oldAmount, newAmount;
    bool ofTheLast;
    bool stored = false;
    bool toldAtStart = false, toldByClearing = false;
};

/// What a killed change left: its old amount or its new one, and nothing else.
QString ChangeFate(const Change& change, const KeyedSales& sales) {
    const bool is_new = sales.whole.contains(change.newAmount);
    const bool told = change.toldAtStart || change.toldByClearing;
    Require(is_new != sales.whole.contains(change.oldAmount), "the old sale or the new one");
    Require(!(change.stored || told) || is_new == change.stored,
            "a stored change to stay, and one put back to be gone");
    const QString what = change.ofTheLast ? "a change" : "a change of an earlier sale";
    if (change.stored)
        return what + ", after it was stored: the new sale";
    if (is_new)
        return what + ", after its journal went: the new sale";
    if (!told)
        return what + ", before its journal was whole: the old sale";
    return what + ", after its journal was written: the old sale, put back " +
           (change.toldByClearing ? "by the clearing" : "at the start");
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const NoBoxes no_boxes;
    const QStringList arguments = application.arguments();
    if (arguments.value(1) == "change")
        return ChangeSale(arguments.value(2).toInt(), arguments.value(3).toInt());

    if (arguments.value(1) == "clear")
        return ClearOldSales();

    Till till;
    std::set<Amount> printed;
    till.Start();
    Amount last_sold = 0;
    Date cleared;
    for (int round = 1; round <= arguments.value(1).toInt(); ++round) {
        const Amount cut_short = 2 * round, next = cut_short + 1;
        const bool changes = round % 2 == 0, clears = round % kClearingEvery == 0;
        Change change{.oldAmount = last_sold, .newAmount = kFirstChangeAmount + round, .ofTheLast = true};
        if (changes) {
            // Every other change is of a sale before the last, whose lines the tables hold further up.
            const auto whole = AuditSales(cleared).whole;
            auto chosen = whole.find(last_sold);
            if (round % 4 == 0 && whole.size() > 1) {
                chosen = std::next(whole.begin(), QRandomGenerator::global()->bounded(int(whole.size())));
                change = {chosen->first, change.newAmount, chosen->first == last_sold};
            }
            change.stored = till.KillWhileChanging(chosen->second, change.newAmount);
        } else if (till.KillWhileSelling(cut_short)) {
            printed.insert(cut_short);
        }
        if (clears) {
            change.toldByClearing = Till::ClearInBetween();
            cleared = sys::Today() - 1;
        }
        change.toldAtStart = till.Start();
        Require(changes || !(change.toldAtStart || change.toldByClearing),
                "no change to be put back after a sale");
        till.Sell(next);
        printed.insert(next);

        AuditTags();
        const KeyedSales sales = AuditSales(cleared);
        QString fate = changes ? ChangeFate(change, sales) : Fate(cut_short, sales, printed);
        if (changes && sales.whole.contains(change.newAmount)) {
            printed.erase(change.oldAmount);
            printed.insert(change.newAmount);
        }
        std::puts(qPrintable(fate + (clears ? ", with old data cleared before the start" : "")));
        std::set<Amount> whole;
        for (const auto& [amount, id] : sales.whole)
            whole.insert(amount);
        Require(std::ranges::includes(whole, printed), "every printed sale to be in the books");
        last_sold = next;
        std::fflush(stdout);
    }
    till.Kill();
}
