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
    /// them all; after a failure the job is cancelled, or, where the system cannot cancel it, the failure's
    /// text says that it may still print. A server that hangs is given up after some seconds.
    virtual Status SendRaw(const QString& printer, const QString& title, const QByteArray& data);
};

Spooler& TheSpooler();

/// How long a cashier waits for the print server: for the check before printing, for a whole raw job on
/// Linux, for each of its calls on Windows, whose spooler answers each call in turn.
inline constexpr std::chrono::seconds kPrintServerPatience{5};
/// The failure of a raw job whose print server did not answer in time.
Failure NoAnswerFrom(const QString& printer);

/// Fails when the printer's server does not answer within kPrintServerPatience, as the printing library
/// would wait for it much longer: on Linux the print server, on Windows the spooler for that printer (empty:
/// the default one), which may have to wait for another computer that shares it. The program's windows are
/// drawn meanwhile. A printer that is not there answers too, and printing to it then says so.
Status PrintServerAnswers(const QString& printer);

/// How the print server answered this thread's latest request, which another library may have sent. Not on
/// Windows, where the end of the printed document gives the answer.
Status LastSpoolerAnswer(const QString& printer);

} // namespace sys
