#include "platform/system/spooler.h"

#include <cups/cups.h>

#include <memory>

#include "platform/system/waiting.h"

namespace sys {
namespace {

using Connection = std::unique_ptr<http_t, decltype(&httpClose)>;

Connection Connect() {
    // By default the library asks for a password on the terminal, where nobody would answer.
    cupsSetPasswordCB([](const char*) -> const char* { return nullptr; });
    Connection server(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), true,
                                   int(std::chrono::milliseconds(kPrintServerPatience).count()), nullptr),
                      httpClose);
    if (server)
        httpSetTimeout(server.get(), double(kPrintServerPatience.count()), nullptr, nullptr);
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

/// Runs on a thread of its own, which goes on when the caller has given up: the job is then cancelled.
Status SendJob(const QString& printer, const QString& title, const QByteArray& data, const Watch& watch) {
    const Connection server = Connect();
    if (!server)
        return Failure{Failure::Io, "The print server cannot be reached"};

    const QByteArray queue = printer.toUtf8();
    const QByteArray name = title.toUtf8();
    const int job = cupsCreateJob(server.get(), queue, name, 0, nullptr);
    if (job == 0)
        return Refusal(Failure::Missing, printer);
    if (!watch.GivenUp() && SendDocument(server.get(), queue, job, name, data) && !watch.GivenUp())
        return {};
    const Failure failure = Refusal(Failure::Io, printer);
    cupsCancelJob2(server.get(), queue, job, false);
    return failure;
}

} // namespace

Status Spooler::SendRaw(const QString& printer, const QString& title, const QByteArray& data) {
    return WhileDrawing([=](const Watch& watch) { return SendJob(printer, title, data, watch); },
                        kPrintServerPatience, NoAnswerFrom(printer));
}

Status PrintServerAnswers(const QString&) {
    return WhileDrawing(
        [](const Watch&) -> Status {
            // Without a server there are no printers, which the program then says itself.
            if (const Connection server = Connect())
                ippDelete(cupsDoRequest(server.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
            return {};
        },
        kPrintServerPatience, {Failure::Io, "The print server does not answer"});
}

Status LastSpoolerAnswer(const QString& printer) {
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING ? Status() : Refusal(Failure::Io, printer);
}

} // namespace sys
