#include "maintenance/table_repair.h"

#include <QCryptographicHash>
#include <QMap>
#include <QRegularExpression>
#include <map>

#include "data/area.h"
#include "data/books_hold.h"
#include "data/open.h"
#include "data/records.h"
#include "data/restore_claim.h"
#include "data/sale_journal.h"
#include "data/sales_rewrite.h"
#include "data/shared_tables.h"
#include "foundation/boxes.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "maintenance/file_steps.h"
#include "platform/runtime/code_page.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"

namespace {

/// The header's first part, and each field's descriptor.
constexpr int kBlockLength = 32;
constexpr int kCountOffset = 4;
/// A garbled count may promise billions of records beyond the end of the file. So many are reported.
constexpr qint64 kMostMissingRecords = 1000;

const QString kOpenFailed = "Open failed";
const QString kCreateFailed = "New File Create Error...";
const QString kChangeLeft = "Stopped change left";
const QString kNameInTheWay = "Name in the way";
/// What the repair writes beside the table: the clean copy, and the table as it was.
const QStringList kOwnExtensions = {"NEW", "OLD"};

const QMap<int, QString> kSigns = {{3, "CDX/MDX-NoMemo"},   {7, "NTX - NoMemo"},     {131, "CDX - DBT Memo"},
                                   {135, "NTX - DBT Memo"}, {245, "CDX - FPT Memo"}, {139, "MDX - DBT Memo"}};
const QMap<int, QString> kLanguages = {
    {1, "DOS-USA"},     {2, "DOS-Multilingual"}, {3, "ANSI"},           {200, "WIN-EE"},
    {100, "MS-DOS EE"}, {102, "MS-DOS Russian"}, {101, "MS-DOS Nordic"}};
/// The tables whose first field is no ID, by their names after "M_".
const QStringList kTablesWithoutID = {"KONTRO", "KONUPD", "KONTID", "TABLID"};
/// A number is read as far as it makes sense.
const QRegularExpression kNotZero(R"(^ *-?0*\.?0*[1-9])");

QString RepairStep() {
    return Tr("Perbaiki Database", "Repair Databases");
}

QString StaysAsItWas() {
    return Tr("tabel ini tidak diperbaiki dan tetap seperti semula.",
              "this table is not repaired and stays as it was.");
}

/// What each examination read of a table whose clean copy it kept, by the table's path: the copy takes the
/// table's place only over the same bytes, so that nothing written since (another computer's sale, which
/// nothing keeps out meanwhile) is swapped away.
std::map<QString, QByteArray> examined;

Result<QByteArray> Fingerprint(const sys::File& file) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (qint64 at = 0;;) {
        const auto count = file.Read(at, {chunk.data(), size_t(chunk.size())});
        VU_TRY(count);
        if (*count == 0)
            return hash.result();
        hash.addData(QByteArrayView(chunk).first(*count));
        at += *count;
    }
}

/// Whether the table is still as its examination read it, with nobody else holding it; else a box says why.
bool UnchangedSinceExamined(QObject* owner, const QString& path) {
    const auto read = examined.extract(path);
    const auto file = sys::Disk().Open(path, {sys::Access::Read, sys::Share::Exclusive});
    const Result<QByteArray> now = file ? Fingerprint(**file) : Result<QByteArray>(file.Error());
    if (!now) {
        BoxError(owner, Tr("Tabel tidak diganti: ", "The table is not replaced: ") +
                            WithWhatToDo(NamedFailure(now.Error()), now.Error()));
        return false;
    }
    if (!read.empty() && read.mapped() == *now)
        return true;
    BoxError(owner, Tr("Tabel %1 berubah sejak diperiksa: komputer lain menulis di dalamnya. Tabel tidak "
                       "diganti; perbaiki lagi.",
                       "The table %1 changed since it was examined: another computer wrote in it. The table "
                       "is not replaced; repair it again.")
                        .arg(sys::Shown(path)));
    return false;
}

int NumberAt(const QByteArray& bytes, int offset, int width = 1) {
    return int(VOByte2Value(bytes.mid(offset, width)));
}

/// What lies beyond the end of the file reads as `fill`.
Result<QByteArray> ReadAt(const sys::File& file, qint64 offset, int length, char fill = '\0') {
    QByteArray bytes(length, fill);
    VU_TRY(file.Read(offset, bytes));
    return bytes;
}

RawField FieldOf(const QByteArray& descriptor) {
    const char type = descriptor[11];
    const bool is_text = type == 'C';
    return {cp850::Decode(RTrimString(descriptor.left(10))).toUpper(), type,
            NumberAt(descriptor, 16, is_text ? 2 : 1), is_text ? 0 : NumberAt(descriptor, 17)};
}

bool IsWellDefined(const RawField& field) {
    switch (field.type) {
        case 'L': return field.length == 1 && field.decimals == 0;
        case 'D': return field.length == 8 && field.decimals == 0;
        default: return field.type == 'C' || field.type == 'N' || field.type == 'M';
    }
}

bool Agree(const table::Dimensions& header, const table::Dimensions& driver) {
    return header.records == driver.records && header.headerLength == driver.headerLength &&
           header.recordLength == driver.recordLength && header.headerLength > 0 && header.recordLength > 0;
}

bool ConsistsOf(const QByteArray& bytes, std::string_view allowed) {
    return std::ranges::all_of(bytes, [&](char byte) { return allowed.find(byte) != allowed.npos; });
}

bool FitsType(const RawField& field, const QByteArray& bytes) {
    switch (field.type) {
        case 'L': return IsValidLogic(bytes);
        case 'N': return IsValidNumeric(bytes);
        case 'D': return IsValidDate(bytes);
        default: return true;
    }
}

bool IsEmptyID(const RawField& field, const QByteArray& bytes) {
    if (field.type == 'N')
        return !kNotZero.match(QString::fromLatin1(bytes)).hasMatch();
    return field.type == 'C' && ConsistsOf(bytes, " \t\r\n");
}

/// One table, open for reading, on its way through the tests.
class Examination {
public:
    Examination(const sys::File& file, TableFindings& findings)
        : file_(file),
          findings_(findings),
          size_(findings.header->size),
          has_id_(!kTablesWithoutID.contains(sys::FileNameOf(file.Path()).toUpper().mid(2, 6))) {}

    /// False, with the status set, when the records cannot be told apart.
    bool ReadFields();
    void WriteCleanCopy(QObject* owner, const RepairProgress& progress);

private:
    Status CopyGoodRecords(sys::File& copy, const RepairProgress& progress);
    /// Empty for a good record.
    QString FaultOf(const QByteArray& record) const;

    const sys::File& file_;
    TableFindings& findings_;
    const table::Dimensions size_;
    const bool has_id_;
    QByteArray head_;
    int mark_offset_ = 0, mark_length_ = 0;
    bool cancelled_ = false, cut_short_ = false;
};

bool Examination::ReadFields() {
    const auto head = ReadAt(file_, 0, size_.headerLength);
    if (!head) {
        findings_.status = kOpenFailed;
        return false;
    }
    head_ = *head;
    int record_length = 1; // the delete flag
    for (int at = kBlockLength; at + kBlockLength <= head_.size(); at += kBlockLength) {
        const RawField& field = findings_.fields.emplace_back(FieldOf(head_.mid(at, kBlockLength)));
        if (field.name == "DBF_VLD") {
            mark_offset_ = record_length;
            mark_length_ = field.length;
        }
        record_length += field.length;
    }
    if (!std::ranges::all_of(findings_.fields, IsWellDefined))
        findings_.status = "Field Definition Error...";
    else if (record_length != size_.recordLength)
        findings_.status = "Record Size Error, Calc: " + QString::number(record_length);
    return findings_.status.isEmpty();
}

void Examination::WriteCleanCopy(QObject* owner, const RepairProgress& progress) {
    const QString path = VOChangeExtFile(file_.Path(), "NEW");
    if (!EraseOrAsk(owner, RepairStep(), path, StaysAsItWas())) {
        findings_.status = kCreateFailed;
        return;
    }
    const auto copy =
        sys::Disk().Open(path, {sys::Access::ReadWrite, sys::Share::Exclusive, sys::Creation::MustBeNew});
    const auto bad = [&] { return std::ssize(findings_.badRecords); };
    if (!copy || !CopyGoodRecords(**copy, progress)) {
        findings_.status = kCreateFailed;
    } else if (cancelled_) {
        findings_.status = Tr("Batal...", "Cancel...");
        findings_.isError = false;
    } else {
        findings_.isError = bad() > 0;
        findings_.status = findings_.isError ? QString("Found %1 Bad Record(s)").arg(bad()) : "Ok...";
        // A table that is cut short does not open, even if all that it counts has passed.
        findings_.needsSwap = findings_.isError || cut_short_;
    }
}

Status Examination::CopyGoodRecords(sys::File& copy, const RepairProgress& progress) {
    const auto file_size = file_.Size();
    VU_TRY(file_size);
    const qint64 held = std::max<qint64>(*file_size - size_.headerLength, 0) / size_.recordLength;
    // A count short by more than a stopped append can leave is garbled: what the table holds is read.
    const bool undercounted = held > size_.records + table::kLargestAppend;
    cut_short_ = held < size_.records || undercounted;
    const qint64 last = undercounted ? held : std::min(size_.records, held + kMostMissingRecords);
    const auto offset_after = [&](qint64 records) {
        return size_.headerLength + records * size_.recordLength;
    };

    VU_TRY(copy.Write(0, head_));
    quint32 accepted = 0;
    for (qint64 number = 1; number <= last; ++number) {
        cancelled_ = progress && !progress(number, last);
        if (cancelled_)
            break;
        const auto record = ReadAt(file_, offset_after(number - 1), size_.recordLength, ' ');
        VU_TRY(record);
        if (const QString fault = FaultOf(*record); fault.isEmpty())
            VU_TRY(copy.Write(offset_after(accepted++), *record));
        else
            findings_.badRecords.push_back({number, "Bad #Rec: " + QString::number(number) + " " + fault});
    }
    VU_TRY(copy.Write(offset_after(accepted), QByteArray("\x1A")));
    VU_TRY(copy.Write(kCountOffset, VOValue2Byte(accepted, 4)));
    return copy.Sync();
}

QString Examination::FaultOf(const QByteArray& record) const {
    if (mark_offset_ > 0 && record.mid(mark_offset_, mark_length_) != kAppendMark.toLatin1())
        return "Not Validated";
    int offset = 1;
    for (const RawField& field : findings_.fields) {
        const QByteArray bytes = record.mid(offset, field.length);
        const bool is_id = has_id_ && &field == &findings_.fields.front();
        if (!FitsType(field, bytes) || (is_id && IsEmptyID(field, bytes))) {
            return QString("Field Name: %1 Field Type: %2 Data: %3 [%4]")
                .arg(RTrim(field.name), QChar::fromLatin1(field.type), cp850::Decode(RTrimString(bytes)),
                     String2Ascii(bytes));
        }
        offset += field.length;
    }
    return {};
}

/// Whether both sales tables open, or fail for another reason than damage, for which PutBackBeforeRewrite
/// has its own box.
bool SalesTablesOpen() {
    return std::ranges::none_of(std::array{kTransa, kTranEx}, [](const Area& table) {
        if (IsOpened(table))
            return false;
        const auto opened = table::WorkArea::Open(sys::JoinPath(Ret_Dir_DB(), TableFileName(table)));
        return !opened && opened.Error().kind == Failure::Damaged;
    });
}

/// PutBackBeforeRewrite, while the sales tables are not too damaged to open.
bool PutBackUnlessDamaged(QObject* owner) {
    return !SalesTablesOpen() || PutBackBeforeRewrite(owner);
}

/// Why the repair may not write under `path`, in the current language; empty when nothing stands there or
/// a plain file does, which can only be one of the repair's own and is replaced as itself. Judged by the
/// name's own entry, never by what a link there leads to.
QString InTheWay(const QString& path) {
    const auto entries = sys::Disk().List(sys::FolderOf(path));
    if (!entries)
        return NamedFailure(entries.Error());
    const QString name = sys::FileNameOf(path);
    const auto entry = std::ranges::find_if(*entries, [&](const sys::FileInfo& info) {
        return info.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (entry == entries->end())
        return {};
    if (entry->isLink || (entry->attributes & sys::kAttrReparsePoint) != 0)
        return Tr("itu sebuah link", "it is a link");
    if (entry->isFolder)
        return Tr("itu sebuah folder", "it is a folder");
    // A FIFO or a device opens, but has no size.
    const auto file = sys::Disk().Open(path, {.links = sys::Links::Refuse});
    if (!file)
        return file.Error().kind == Failure::InUse ? WithWhatToDo(file.Error().text, file.Error())
                                                   : Tr("itu bukan file biasa", "it is no plain file");
    return (*file)->Size() ? QString() : Tr("itu bukan file biasa", "it is no plain file");
}

/// False, after a box that names it, when something other than a file of the repair's own stands under one
/// of the names it writes beside the table.
bool OwnNamesAreFree(QObject* owner, const QString& table) {
    for (const QString& extension : kOwnExtensions) {
        const QString path = VOChangeExtFile(table, extension);
        if (const QString why = InTheWay(path); !why.isEmpty()) {
            const QString name = sys::FileNameOf(table), shown = sys::Shown(path);
            BoxError(
                owner,
                Tr("Tabel " + name + " tidak diperbaiki dan tetap seperti semula: " + shown + ": " + why +
                       ".\r\nPerbaikan menulis file sendiri dengan nama itu: pindahkan atau "
                       "hapus yang ada di sana, lalu perbaiki lagi.",
                   "The table " + name + " is not repaired and stays as it was: " + shown + ": " + why +
                       ".\r\nThe repair writes a file of its own under that name: move or "
                       "remove what stands there, then repair again."));
            return false;
        }
    }
    return true;
}

} // namespace

RawHeader RawHeader::Of(const QByteArray& bytes) {
    const auto two_digits = [&](int offset) {
        return PadL(QString::number(NumberAt(bytes, offset) % 100), 2, u'0');
    };
    return {kSigns.value(NumberAt(bytes, 0)),
            two_digits(3) + "/" + two_digits(2) + "/" + two_digits(1),
            kLanguages.value(NumberAt(bytes, 29), "[unknown]"),
            {VOByte2Value(bytes.mid(kCountOffset, 4)), NumberAt(bytes, 8, 2), NumberAt(bytes, 10, 2)}};
}

table::Dimensions DriverDimensions(const QString& path) {
    for (;;) {
        const auto size = table::ReadDimensions(path);
        if (size)
            return *size;
        if (size.Error().kind == Failure::Missing)
            BoxError(nullptr, "Missing file : " + sys::Shown(path) + " !");
        if (size.Error().kind == Failure::Missing || size.Error().kind == Failure::Damaged)
            return {};
        RaiseOpenError(size.Error());
    }
}

TableFindings ExamineTable(QObject* owner, const QString& path, const table::Dimensions& driver,
                           const RepairProgress& progress) {
    // The clean copy is of the table as it is now, so a stopped change goes back before it is read; unless
    // a sales table is too damaged to open, which only the repair mends: then it goes back after the swap.
    // Before anything is written, the put-back too: the table then stays as it was.
    if (!OwnNamesAreFree(owner, path))
        return {.status = kNameInTheWay};
    if (IsSalesTable(path) && !PutBackUnlessDamaged(owner))
        return {.status = kChangeLeft};
    const auto file = sys::Disk().Open(path, {sys::Access::Read, sys::Share::Exclusive});
    const auto first_bytes = file ? ReadAt(**file, 0, kBlockLength) : file.Error();
    if (!first_bytes)
        return {.status = kOpenFailed};

    TableFindings findings{.header = RawHeader::Of(*first_bytes)};
    if (!Agree(findings.header->size, driver))
        findings.status = "Validation failed...";
    else if (Examination examination(**file, findings); examination.ReadFields())
        examination.WriteCleanCopy(owner, progress);
    examined.erase(path);
    if (findings.needsSwap) {
        if (const auto read = Fingerprint(**file))
            examined[path] = *read;
        else
            findings = {.status = kOpenFailed, .header = findings.header};
    }
    // Without a second box: the next repair replaces what the removal left.
    if (!findings.needsSwap)
        std::ignore = sys::Disk().Remove(VOChangeExtFile(path, "NEW"));
    return findings;
}

bool SwapInCleanCopy(QObject* owner, const QString& path, std::span<const BadRecord> dropped) {
    // The table is whole until the one rename: a stop before it leaves the old one, after it the clean one.
    const bool swapped = OwnNamesAreFree(owner, path) &&
                         CopyPatiently(owner, path, VOChangeExtFile(path, "OLD")) &&
                         EraseOrAsk(owner, RepairStep(), VOChangeExtFile(path, "CDX"), StaysAsItWas()) &&
                         ReplaceBooksFile(owner, path,
                                          [&] {
                                              return UnchangedSinceExamined(owner, path) &&
                                                     VOFRename(owner, VOChangeExtFile(path, "NEW"), path);
                                          }) &&
                         Succeeded(owner, sys::Disk().SyncFolder(sys::FolderOf(path)));
    // Nothing of a repair that did not finish stays behind, without a second box: the next repair would
    // replace what the removal left.
    if (!swapped)
        std::ignore = sys::Disk().Remove(VOChangeExtFile(path, "NEW"));
    // A change that the damage kept from going back goes back now, or is set aside where the repair moved
    // its records.
    if (swapped && IsSalesTable(path)) {
        if (!dropped.empty()) {
            const bool lines =
                sys::FileNameOf(path).compare(TableFileName(kTranEx), Qt::CaseInsensitive) == 0;
            const qint64 first = std::ranges::min(dropped, {}, &BadRecord::record).record;
            SetAsideMovedJournals(owner, sys::FolderOf(path), lines, table::RecNo(first));
        }
        PutBackUnlessDamaged(owner);
    }
    return swapped;
}

bool RepairAlone(QObject* owner, const QString& path) {
    CloseAllDB();
    TableFindings findings;
    bool repaired = false;
    {
        // With every table closed nothing of this copy keeps a restore elsewhere from beginning between the
        // examination and the swap: the repair keeps it out as the menu's does, and lets go before its box.
        const auto restore_kept_out =
            KeepRestoreOut(owner, Ret_Dir_DB(),
                           Tr("tabel tidak diperbaiki, dan program berhenti; perbaikan ditawarkan lagi saat "
                              "program dijalankan berikutnya.",
                              "the table is not repaired, and the program ends; the repair is offered again "
                              "when it is started next."));
        if (!restore_kept_out)
            return false;
        findings = ExamineTable(owner, path, DriverDimensions(path));
        repaired = findings.needsSwap && SwapInCleanCopy(owner, path, findings.badRecords);
    }
    const QString name = sys::FileNameOf(path);
    if (repaired) {
        BoxInfo(owner, Tr("Perbaiki Database", "Repair Databases"),
                Tr("Tabel " + name + " sudah diperbaiki: " + findings.status +
                       "\r\nJalankan program lagi: indeks akan dibuat ulang otomatis.",
                   "The table " + name + " is repaired: " + findings.status +
                       "\r\nStart the program again: the index will be built again."));
        return true;
    }
    BoxError(owner,
             Tr("Tabel " + name + " tidak bisa diperbaiki: " + findings.status + "\r\nProgram berhenti: ",
                "The table " + name + " cannot be repaired: " + findings.status + "\r\nThe program ends: ") +
                 RestoreAdvice());
    return false;
}

QByteArray RTrimString(const QByteArray& bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

quint32 VOByte2Value(const QByteArray& bytes) {
    quint32 value = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[i]);
    return value;
}

QByteArray VOValue2Byte(quint32 value, int count) {
    QByteArray bytes;
    for (; bytes.size() < count; value >>= 8)
        bytes += char(value & 0xFF);
    return bytes;
}

QString String2Ascii(const QByteArray& bytes) {
    QStringList codes;
    for (const char byte : bytes)
        codes << QString::number(quint8(byte));
    return codes.join(u',');
}

bool IsValidLogic(const QByteArray& bytes) {
    return bytes.size() == 1 && ConsistsOf(bytes, "TF ");
}

bool IsValidNumeric(const QByteArray& bytes) {
    return ConsistsOf(bytes, "0123456789. -");
}

bool IsValidDate(const QByteArray& bytes) {
    return bytes.size() == 8 && (ConsistsOf(bytes, " ") || ConsistsOf(bytes, "0123456789"));
}
