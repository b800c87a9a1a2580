#pragma once

#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

/// A print server of the test's own, which is the process's CUPS server while it lives. Its queues are
/// raw and the first is the default. All lead to one loopback port that plays the printer.
///
/// On Windows it stands in for the spooler's raw jobs alone, and Qt's printing sees no printer.
class PrivateCups {
public:
    explicit PrivateCups(const QStringList& queues = {"Printer"});
    ~PrivateCups();

    /// The bytes of the next job to reach the printer; nothing when none comes in time.
    std::optional<QByteArray> NextJob(std::chrono::milliseconds patience = std::chrono::seconds(30));

private:
    struct Server;
    std::unique_ptr<Server> server_;
};
