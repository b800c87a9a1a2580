#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <optional>

#include "platform/system/native.h"

/// A print server of the test's own, which is the process's CUPS server while it lives. Its queues are
/// raw and the first is the default. All lead to one loopback port that plays the printer.
class PrivateCups {
public:
    explicit PrivateCups(const QStringList& queues = {"Printer"});
    ~PrivateCups();

    /// The bytes of the next job to reach the printer; nothing when none comes in time.
    std::optional<QByteArray> NextJob(std::chrono::milliseconds patience = std::chrono::seconds(30));

private:
    int ListenAsPrinter();
    void Configure(const QStringList& queues, int printer_port);
    void WriteFile(const QString& name, const QString& content);

    QTemporaryDir folder_;
    sys::Descriptor printer_;
    QByteArray previous_server_ = qgetenv("CUPS_SERVER");
    QProcess server_;
};
