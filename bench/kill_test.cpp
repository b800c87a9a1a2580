// Kills the installed program while it saves a sale, again and again, and audits the books after each next
// start. scripts/kill-test runs it. It prints a line for each kill, which says how far the sale had come.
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
#include "data/index_definitions.h"
#include "data/tables.h"
#include "tests/counter/support/virtual_desktop.h"

namespace {

constexpr int kOldSales = 1000, kLinesPerSale = 3;
constexpr int kPatienceMs = 60'000;
/// From the first write of a save to the kill. Every order of magnitude is as likely as the next, because the
/// writes take a small part of the time that the receipt does.
constexpr double kSoonestUs = 50, kLatestUs = 200'000;

/// A sale is known by its amount, which all its lines have and no other sale.
using Amount = int;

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

struct KeyedSales {
    std::set<Amount> whole, withoutHeader;
};

/// A sale that is in the books at all must be there whole, and once.
KeyedSales AuditSales() {
    std::map<int, std::vector<Amount>> lines_by_id;
    const auto lines = Open(kTranEx), headers = Open(kTransa);
    Walk(*lines, "TRANSA_ID",
         [&] { lines_by_id[Int(*lines, "TRANSA_ID")].push_back(Int(*lines, "MU_DARI_N")); });

    KeyedSales sales;
    std::set<int> ids;
    Walk(*headers, "ID", [&] {
        const int id = Int(*headers, "ID");
        Require(ids.insert(id).second, "no ID to be doubled");
        const auto own_lines = lines_by_id.extract(id);
        Require(!own_lines.empty(), "every header to have lines");
        if (id <= kOldSales)
            return;
        const Amount amount = Int(*headers, "MU_DARIN01");
        Require(own_lines.mapped() == std::vector(kLinesPerSale, amount), "a sale to have just its lines");
        Require(Int(*headers, "MU_DARIN03") == amount, "a header to have all its totals");
        Require(sales.whole.insert(amount).second, "no sale to be doubled");
    });
    Require(ids.size() == kOldSales + sales.whole.size(), "the old sales to stay");
    for (const auto& [id, amounts] : lines_by_id)
        sales.withoutHeader.insert(amounts.front());
    return sales;
}

class Till {
public:
    void Start() {
        desktop_.Launch(program_, folder_ + "/vu-rozid");
        desktop_.WaitFor("WinLogin");
        desktop_.Type(kLoginKeys);
        desktop_.WaitFor("WinStart");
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
        const double chance = QRandomGenerator::global()->generateDouble();
        QThread::usleep(std::lround(kSoonestUs * std::pow(kLatestUs / kSoonestUs, chance)));
        Kill();
        key.waitForFinished();
        close(writes.fd);
        return Receipts() > before;
    }

    void Kill() {
        Require(!program_.waitForFinished(0), "the program to be running");
        program_.kill();
        program_.waitForFinished();
        Require(!QFile::exists(folder_ + "/VOError.log"), "no error to be logged");
    }

private:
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

const char* Fate(Amount amount, const KeyedSales& sales, const std::set<Amount>& printed) {
    if (printed.contains(amount))
        return "after the receipt: the sale is whole";
    if (sales.whole.contains(amount))
        return "between the header and the receipt: the sale is whole";
    if (sales.withoutHeader.contains(amount))
        return "between the first line and the header: the sale is absent";
    return "before the first line: the sale is absent";
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const NoBoxes no_boxes;
    Till till;
    std::set<Amount> printed;

    till.Start();
    for (int round = 1; round <= application.arguments().value(1).toInt(); ++round) {
        const Amount cut_short = 2 * round, next = cut_short + 1;
        if (till.KillWhileSelling(cut_short))
            printed.insert(cut_short);
        till.Start();
        till.Sell(next);
        printed.insert(next);

        AuditTags();
        const KeyedSales sales = AuditSales();
        Require(std::ranges::includes(sales.whole, printed), "every printed sale to be in the books");
        std::puts(Fate(cut_short, sales, printed));
        std::fflush(stdout);
    }
    till.Kill();
}
