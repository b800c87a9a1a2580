#include "platform/system/spooler.h"

#include <cups/cups.h>

#include <memory>

namespace sys {
namespace {

/// A cashier waits for this call.
constexpr int kTimeoutSeconds = 5;

using Connection = std::unique_ptr<http_t, decltype(&httpClose)>;

Connection Connect() {
    // By default the library asks for a password on the terminal, where nobody would answer.
    cupsSetPasswordCB([](const char*) -> const char* { return nullptr; });
    Connection server(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), true,
                                   kTimeoutSeconds * 1000, nullptr),
                      httpClose);
    if (server)
        httpSetTimeout(server.get(), kTimeoutSeconds, nullptr, nullptr);
    return server;
}

bool SendDocument(http_t* server, const char* queue, int job, const char* title, const QByteArray& data) {
    constexpr bool kLastDocument = true;
    if (cupsStartDocument(server, queue, job, title, CUPS_FORMAT_RAW, kLastDocument) != HTTP_STATUS_CONTINUE)
        return false;
    const bool written = cupsWriteRequestData(server, data.constData(), data.size()) == HTTP_STATUS_CONTINUE;
    return cupsFinishDocument(server, queue) <= IPP_STATUS_OK_CONFLICTING && written;
}

Failure Refusal(Failure::Kind kind, const QString& printer) {
    return {kind, QString("Printer \"%1\": %2").arg(printer, cupsLastErrorString())};
}

} // namespace

Status Spooler::SendRaw(const QString& printer, const QString& title, const QByteArray& data) {
    const Connection server = Connect();
    if (!server)
        return Failure{Failure::Io, "The print server cannot be reached"};

    const QByteArray queue = printer.toUtf8();
    const QByteArray name = title.toUtf8();
    const int job = cupsCreateJob(server.get(), queue, name, 0, nullptr);
    if (job == 0)
        return Refusal(Failure::Missing, printer);
    if (SendDocument(server.get(), queue, job, name, data))
        return {};
    const Failure failure = Refusal(Failure::Io, printer);
    cupsCancelJob2(server.get(), queue, job, false);
    return failure;
}

Status LastSpoolerAnswer(const QString& printer) {
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING ? Status() : Refusal(Failure::Io, printer);
}

} // namespace sys
