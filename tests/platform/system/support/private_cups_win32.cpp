#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

#include "tests/platform/system/support/private_cups.h"
#include "tests/platform/system/support/run_program.h"

namespace {

/// Marks the printers of these tests, so that those of a test that crashed are known as left behind.
const QString kMark = "VU-ROZID test printer";

/// An office printer of A4 paper and the other common sizes, which reaches every edge as a raw queue does.
constexpr char kOfficePrinter[] = R"(*PPD-Adobe: "4.3"
*NickName: "Office"
*LanguageLevel: "3"
*ColorDevice: True
*OpenUI *Resolution: PickOne
*DefaultResolution: 300dpi
*Resolution 300dpi: ""
*CloseUI: *Resolution
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A5/A5: "<</PageSize[420 595]>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize Legal/Legal: "<</PageSize[612 1008]>>setpagedevice"
*CloseUI: *PageSize
*ImageableArea A4: "0 0 595 842"
*ImageableArea A5: "0 0 420 595"
*ImageableArea Letter: "0 0 612 792"
*ImageableArea Legal: "0 0 612 1008"
*PaperDimension A4: "595 842"
*PaperDimension A5: "420 595"
*PaperDimension Letter: "612 792"
*PaperDimension Legal: "612 1008"
)";

/// The spooler hands each job to the port's command of the machine beneath Wine, on its input, and fails
/// the job when the command does. This one keeps each job in a file of its own, numbered in their order,
/// unless the queue has been told to refuse them. (The spooler's print processor keeps the port it first
/// saw, so the port itself cannot change.)
constexpr char kPort[] = "|cd '%1' && if [ -e 'refuses %2' ]; then cat > /dev/null; exit 1; fi; "
                         "n=$(ls jobs | wc -l) && cat > jobs/.job && mv jobs/.job jobs/$n";

using Printer = std::unique_ptr<void, decltype(&ClosePrinter)>;

Printer Open(const QString& name) {
    std::wstring wide = name.toStdWString();
    PRINTER_DEFAULTSW all{.DesiredAccess = PRINTER_ALL_ACCESS};
    HANDLE handle = nullptr;
    OpenPrinterW(wide.data(), &handle, &all);
    return {handle, ClosePrinter};
}

void Delete(const QString& name) {
    const Printer printer = Open(name);
    EXPECT_TRUE(printer && DeletePrinter(printer.get())) << "printer " << name.toStdString();
}

/// The words that OCR found on pictures of 300 dots to the inch, as a PDF file of their pages' size with each
/// word's text where its ink is, in the height of its line. (Tesseract's own PDF file has the words' right
/// ends 1.3 mm short.)
QByteArray PdfOfWords(const QByteArray& table) {
    constexpr double kDotsPerPoint = 300.0 / 72;
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QBuffer::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    QPainter painter;
    QRectF line;
    for (const QByteArray& row : table.split('\n')) {
        const QList<QByteArray> cells = row.split('\t');
        const int level = cells[0].toInt(); // none in the row of titles
        if (cells.size() < 12 || level == 0)
            continue;
        const QRectF box(cells[6].toInt(), cells[7].toInt(), cells[8].toInt(), cells[9].toInt());
        const QString text = QString::fromUtf8(cells[11]).trimmed();
        if (level == 1) {
            writer.setPageSize(
                QPageSize(box.size() / kDotsPerPoint, QPageSize::Point, {}, QPageSize::ExactMatch));
            writer.setPageMargins({});
            if (painter.isActive())
                writer.newPage();
            else
                painter.begin(&writer);
        } else if (level == 4) {
            line = box;
        } else if (level == 5 && !text.isEmpty()) {
            QFont font("DejaVu Sans");
            font.setPixelSize(std::max(1, int(line.height())));
            font.setStyleStrategy(QFont::PreferNoShaping); // letters as found, never a ligature
            const QFontMetricsF metrics(font, &writer);
            painter.save();
            painter.setFont(font);
            painter.translate(box.left(), line.top());
            painter.scale(box.width() / metrics.horizontalAdvance(text), line.height() / metrics.height());
            painter.drawText(QPointF(0, metrics.ascent()), text);
            painter.restore();
        }
    }
    painter.end();
    return pdf;
}

/// The printers of the machine, with their ports and marks.
std::vector<std::pair<QString, QString>> Printers() {
    DWORD size = 0, count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &size, &count);
    std::vector<BYTE> buffer(size);
    if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), size, &size, &count))
        return {};
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    std::vector<std::pair<QString, QString>> found;
    for (DWORD i = 0; i < count; ++i)
        found.emplace_back(QString::fromWCharArray(printers[i].pPrinterName),
                           QString::fromWCharArray(printers[i].pComment ? printers[i].pComment : L""));
    return found;
}

/// The printers of these tests are the machine's, which all programs in one Wine see: a process that has
/// some wants the lock file in its temporary folder to itself, and one that needs there to be none shares
/// it with those alike. Each goes through the first byte, the door, in turn to the second, the room, so
/// that one waiting to be alone is not kept out for long. The first turn of a process removes the
/// printers that a test which crashed left behind.
class Turn {
public:
    explicit Turn(bool alone) : alone_(alone) { Count(alone, +1); }
    ~Turn() { Count(alone_, -1); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    enum Hold { kNone, kShared, kAlone };
    static constexpr DWORD kDoor = 0, kRoom = 1;

    static void Count(bool alone, int change) {
        static const HANDLE file = CreateFileW(
            QDir::toNativeSeparators(QDir::temp().filePath("vu-rozid-printers.lock")).toStdWString().c_str(),
            GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
            OPEN_ALWAYS, 0, nullptr);
        static int counts[2] = {};
        static Hold held = kNone;
        counts[alone] += change;
        const Hold needed = counts[true] ? kAlone : counts[false] ? kShared : kNone;
        if (needed == held)
            return;
        if (held != kNone)
            Unlock(file, kRoom);
        if (needed != kNone) {
            Lock(file, kDoor, true);
            Lock(file, kRoom, needed == kAlone);
            Unlock(file, kDoor);
        }
        if (held == kNone)
            RemoveLeftovers();
        held = needed;
    }

    static void Lock(HANDLE file, DWORD offset, bool exclusive) {
        OVERLAPPED place{.Offset = offset};
        EXPECT_TRUE(LockFileEx(file, exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, 1, 0, &place))
            << GetLastError();
    }

    static void Unlock(HANDLE file, DWORD offset) {
        OVERLAPPED place{.Offset = offset};
        UnlockFileEx(file, 0, 1, 0, &place);
    }

    static void RemoveLeftovers() {
        for (const auto& [name, mark] : Printers()) {
            if (mark == kMark)
                Delete(name);
        }
    }

    const bool alone_;
};

} // namespace

struct PrivateCups::Server {
    Server(const QStringList& queues, const QString& ppd);
    ~Server();
    void Add(const QString& queue, const QString& ppd);

    const Turn turn;
    QTemporaryDir folder;
    QStringList queues, drivers;
    int taken = 0;
};

// The spooler's PostScript driver keeps what it has read of a printer while the process lives, so a
// printer's driver is chosen when it is added.
PrivateCups::Server::Server(const QStringList& queues, const QString& ppd)
    : turn(!queues.isEmpty()), queues(queues) {
    QDir(folder.path()).mkpath("jobs");
    QFile office(folder.filePath("office.ppd"));
    EXPECT_TRUE(office.open(QFile::WriteOnly) && office.write(kOfficePrinter) > 0);
    office.close();
    for (const QString& queue : queues)
        Add(queue, ppd.isEmpty() ? office.fileName() : ppd);
    if (!queues.isEmpty()) {
        EXPECT_TRUE(SetDefaultPrinterW(queues.first().toStdWString().c_str())) << GetLastError();
    }
}

PrivateCups::Server::~Server() {
    for (const QString& queue : queues)
        Delete(queue);
    for (const QString& driver : drivers) {
        std::wstring wide = driver.toStdWString();
        DeletePrinterDriverW(nullptr, nullptr, wide.data());
    }
}

/// Each printer has a driver of its own, which the PPD file describes to the spooler's PostScript driver.
void PrivateCups::Server::Add(const QString& queue, const QString& ppd) {
    const QString driver = queue + " " + QFileInfo(ppd).fileName();
    std::wstring driver_name = driver.toStdWString(), data = QDir::toNativeSeparators(ppd).toStdWString();
    wchar_t module[] = L"wineps.drv", raw[] = L"RAW", processor[] = L"WinPrint";
    DRIVER_INFO_3W description{.cVersion = 3,
                               .pName = driver_name.data(),
                               .pDriverPath = module,
                               .pDataFile = data.data(),
                               .pConfigFile = module,
                               .pDefaultDataType = raw};
    EXPECT_TRUE(AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&description),
                                    APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY) ||
                GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED)
        << GetLastError();
    drivers << driver;

    std::wstring name = queue.toStdWString(), mark = kMark.toStdWString(),
                 port = QString(kPort).arg(HostPath(folder.path()), queue).toStdWString();
    PRINTER_INFO_2W printer{.pPrinterName = name.data(),
                            .pPortName = port.data(),
                            .pDriverName = driver_name.data(),
                            .pComment = mark.data(),
                            .pPrintProcessor = processor,
                            .pDatatype = raw,
                            .Attributes = PRINTER_ATTRIBUTE_LOCAL};
    const Printer added(AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer)), ClosePrinter);
    EXPECT_TRUE(added) << "printer " << queue.toStdString() << ": " << GetLastError();
}

PrivateCups::PrivateCups(const QStringList& queues, const QString& ppd)
    : server_(std::make_unique<Server>(queues, ppd)) {}

PrivateCups::~PrivateCups() = default;

std::optional<QByteArray> PrivateCups::NextJob(std::chrono::milliseconds patience) {
    const QString name = QString::number(server_->taken);
    QFile job(server_->folder.filePath("jobs/" + name));
    for (const QDeadlineTimer deadline(patience); !job.exists(); QThread::msleep(10)) {
        if (deadline.hasExpired())
            return std::nullopt;
    }
    ++server_->taken;
    EXPECT_TRUE(job.open(QFile::ReadOnly));
    const QByteArray bytes = job.readAll();
    if (!bytes.startsWith("%!PS"))
        return bytes;
    // Qt's Windows printing draws the tests' text as outlines, since their faces are not the system's,
    // so the PostScript holds no text. It is read as it is seen: Ghostscript draws its pages turned as
    // they are seen, and OCR finds the words in their places.
    const QString base = server_->folder.filePath(name);
    OutputOf("ps2pdf", {job.fileName(), base + ".drawn.pdf"});
    OutputOf("gs", {"-q", "-sDEVICE=tiffgray", "-r300", "-o", base + ".tif", base + ".drawn.pdf"});
    return PdfOfWords(OutputOf("tesseract", {base + ".tif", "stdout", "--dpi", "300", "tsv"}));
}

// The spooler does not let a printer refuse jobs; its port fails them instead, and Wine's spooler then
// answers this.
const char PrivateCups::kRefusal[] = "Invalid handle";

bool PrivateCups::CancelsJobs() {
    return !GetProcAddress(GetModuleHandleW(L"ntdll"), "wine_get_version");
}

void PrivateCups::Refuse(const QString& queue) {
    QFile refusal(server_->folder.filePath("refuses " + queue));
    EXPECT_TRUE(refusal.open(QFile::WriteOnly));
}

void PrivateCups::Remove(const QString& queue) {
    Delete(queue);
    server_->queues.removeAll(queue);
}
