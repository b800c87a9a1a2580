#pragma once

#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

/// A print server of the test's own, which is the process's print server while it lives. Its queues are
/// raw and the first is the default. All lead to one printer of the test's, which takes their jobs in turn.
///
/// On Windows the queues are printers of the spooler, which all the programs of the machine see: while one
/// lives, the other tests that print wait for it, and those with no queue wait for none but it.
class PrivateCups {
public:
    /// With a PPD file, the printer of each queue is the one that it describes: its paper and the edges
    /// that it cannot reach.
    explicit PrivateCups(const QStringList& queues = {"Printer"}, const QString& ppd = {});
    ~PrivateCups();

    /// The bytes of the next job to reach the printer; nothing when none comes in time. A job that the
    /// system's printing draws comes as a PDF file.
    std::optional<QByteArray> NextJob(std::chrono::milliseconds patience = std::chrono::seconds(30));

    /// From now on the queue takes no job.
    void Refuse(const QString& queue);
    /// The queue goes.
    void Remove(const QString& queue);

    /// What the server's answer says of a queue that refuses.
    static const char kRefusal[];
    /// Whether a job that its sender cancels before its end stays unprinted. Wine's spooler prints it: its
    /// AbortPrinter does nothing, and closing the printer ends the document.
    static bool CancelsJobs();

private:
    struct Server;
    std::unique_ptr<Server> server_;
};
