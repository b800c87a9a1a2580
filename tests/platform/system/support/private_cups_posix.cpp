#include "tests/platform/system/support/private_cups.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "platform/system/native.h"
#include "tests/platform/system/support/run_program.h"

namespace {

constexpr int kStartPatienceMs = 30'000;

constexpr char kFilesConf[] = R"(ServerRoot %1
RequestRoot %1/spool
TempDir %1/spool/tmp
CacheDir %1/cache
StateDir %1/state
ErrorLog %1/error_log
AccessLog %1/access_log
PageLog %1/page_log
Printcap %1/printcap
SyncOnClose No
)";

constexpr char kServerConf[] = R"(Listen %1
Browsing Off
WebInterface No
DefaultAuthType None
<Policy default>
<Limit All>
Order deny,allow
</Limit>
</Policy>
)";

constexpr char kQueueConf[] = R"(<%1 %2>
DeviceURI socket://127.0.0.1:%3/?snmp=false
State Idle
Accepting Yes
</%1>
)";

/// The variable is for other processes; libcups in this one has read it once and for all.
void UseServer(const QByteArray& server) {
    if (server.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", server);
    cupsSetServer(server.isEmpty() ? nullptr : server.data());
}

bool IsAnswering(const QByteArray& server) {
    http_t* connection = httpConnect2(server.data(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                                      kStartPatienceMs, nullptr);
    httpClose(connection);
    return connection != nullptr;
}

} // namespace

struct PrivateCups::Server {
    int ListenAsPrinter();
    void Configure(const QStringList& queues, int printer_port);
    void WriteFile(const QString& name, const QString& content);

    QTemporaryDir folder;
    sys::Descriptor printer{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    QByteArray previous = qgetenv("CUPS_SERVER");
    QProcess process;
};

PrivateCups::PrivateCups(const QStringList& queues, const QString& ppd)
    : server_(std::make_unique<Server>()) {
    Server& cups = *server_;
    cups.Configure(queues, cups.ListenAsPrinter());
    // A group of its own: a server stopped to hang it is then no stopped member of the test's group, which a
    // shell that ends meanwhile would wake with SIGCONT.
    cups.process.setChildProcessModifier([] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::setpgid(0, 0);
    });
    cups.process.start("/usr/sbin/cupsd", {"-f", "-c", cups.folder.filePath("cupsd.conf"), "-s",
                                           cups.folder.filePath("cups-files.conf")});
    const QByteArray socket = cups.folder.filePath("socket").toUtf8();
    EXPECT_TRUE(cups.process.waitForStarted() &&
                QTest::qWaitFor([&] { return IsAnswering(socket); }, kStartPatienceMs))
        << "cupsd did not start: " << cups.process.readAllStandardError().toStdString();
    UseServer(socket);
    for (const QString& queue : ppd.isEmpty() ? QStringList() : queues)
        OutputOf("/usr/sbin/lpadmin", {"-p", queue, "-P", ppd});
}

PrivateCups::~PrivateCups() {
    UseServer(server_->previous);
    server_->process.terminate();
    server_->process.waitForFinished();
}

std::optional<QByteArray> PrivateCups::NextJob(std::chrono::milliseconds patience) {
    const sys::Descriptor& printer = server_->printer;
    pollfd waiting = {.fd = printer.Get(), .events = POLLIN};
    if (sys::Uninterrupted([&] { return ::poll(&waiting, 1, int(patience.count())); }) <= 0)
        return std::nullopt;
    const sys::Descriptor connection(::accept(printer.Get(), nullptr, nullptr));
    QFile job;
    EXPECT_TRUE(job.open(connection.Get(), QFile::ReadOnly));
    return job.readAll();
}

const char PrivateCups::kRefusal[] = "not accepting jobs";

bool PrivateCups::CancelsJobs() {
    return true;
}

void PrivateCups::Refuse(const QString& queue) {
    OutputOf("/usr/sbin/cupsreject", {queue});
}

void PrivateCups::Remove(const QString& queue) {
    OutputOf("/usr/sbin/lpadmin", {"-x", queue});
}

int PrivateCups::Server::ListenAsPrinter() {
    sockaddr_in address = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    EXPECT_TRUE(::bind(printer.Get(), generic, size) == 0 && ::listen(printer.Get(), SOMAXCONN) == 0 &&
                ::getsockname(printer.Get(), generic, &size) == 0);
    return ntohs(address.sin_port);
}

void PrivateCups::Server::Configure(const QStringList& queues, int printer_port) {
    // Started by root, the server runs its jobs as another user, who must be able to reach them.
    QFile::setPermissions(folder.path(),
                          QFile::permissions(folder.path()) | QFile::ExeGroup | QFile::ExeOther);
    for (const char* name : {"spool/tmp", "cache", "state"})
        QDir(folder.path()).mkpath(name);

    QString printers;
    for (const QString& queue : queues)
        printers += QString(kQueueConf)
                        .arg(printers.isEmpty() ? "DefaultPrinter" : "Printer", queue)
                        .arg(printer_port);
    WriteFile("printers.conf", printers);
    WriteFile("cups-files.conf", QString(kFilesConf).arg(folder.path()));
    WriteFile("cupsd.conf", QString(kServerConf).arg(folder.filePath("socket")));
}

void PrivateCups::Server::WriteFile(const QString& name, const QString& content) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QFile::WriteOnly) && file.write(content.toUtf8()) >= 0);
}
