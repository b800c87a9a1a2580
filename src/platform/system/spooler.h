#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

#include "platform/runtime/result.h"

namespace sys {

/// The print server; replaced through Seam<Spooler>.
class Spooler {
public:
    virtual ~Spooler() = default;
    /// Queues the bytes as one job that reaches the printer unchanged. Success means that the server has
    /// them all; after a failure the job is cancelled. A server that hangs is given up after some seconds.
    virtual Status SendRaw(const QString& printer, const QString& title, const QByteArray& data);
};

Spooler& TheSpooler();

/// How long a cashier waits for the print server: for a whole raw job on Linux, for each of its calls on
/// Windows, whose spooler answers each call in turn.
inline constexpr std::chrono::seconds kPrintServerPatience{5};
/// The failure of a raw job whose print server did not answer in time.
Failure NoAnswerFrom(const QString& printer);

/// Fails when the print server does not answer within some seconds, as the printing library would wait
/// for it much longer. The program's windows are drawn meanwhile. Always succeeds on Windows, where Qt asks
/// the local spooler service.
Status PrintServerAnswers();

/// How the print server answered this thread's latest request, which another library may have sent. Not on
/// Windows, where the end of the printed document gives the answer.
Status LastSpoolerAnswer(const QString& printer);

} // namespace sys
