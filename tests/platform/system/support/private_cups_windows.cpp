#include <QDeadlineTimer>
#include <QThread>
#include <deque>
#include <mutex>

#include "platform/system/seam.h"
#include "platform/system/spooler.h"
#include "tests/platform/system/support/private_cups.h"

/// Takes the raw jobs for its queues, and refuses those for any other printer as the spooler would.
struct PrivateCups::Server final : sys::Spooler {
    explicit Server(const QStringList& queues) : queues(queues) {}

    Status SendRaw(const QString& printer, const QString&, const QByteArray& data) override {
        if (!queues.contains(printer))
            return Failure{Failure::Missing,
                           QString("Printer \"%1\": The printer name is invalid").arg(printer)};
        const std::scoped_lock lock(guard);
        jobs.push_back(data);
        return {};
    }

    std::optional<QByteArray> Next() {
        const std::scoped_lock lock(guard);
        if (jobs.empty())
            return std::nullopt;
        QByteArray job = jobs.front();
        jobs.pop_front();
        return job;
    }

    const QStringList queues;
    std::mutex guard;
    std::deque<QByteArray> jobs;
    Seam<sys::Spooler> seam{*this};
};

PrivateCups::PrivateCups(const QStringList& queues) : server_(std::make_unique<Server>(queues)) {}

PrivateCups::~PrivateCups() = default;

std::optional<QByteArray> PrivateCups::NextJob(std::chrono::milliseconds patience) {
    for (const QDeadlineTimer deadline(patience);; QThread::msleep(10)) {
        if (auto job = server_->Next(); job || deadline.hasExpired())
            return job;
    }
}
