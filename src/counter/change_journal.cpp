#include "counter/change_journal.h"

#include <QCryptographicHash>
#include <QDataStream>

#include "foundation/error_handler.h"
#include "maintenance/backup_files.h"
#include "platform/system/files.h"
#include "platform/table/work_area.h"

namespace {

constexpr char kMagic[] = "VUJ1";
constexpr auto kHash = QCryptographicHash::Sha256;
constexpr int kHashSize = 32;
/// Fixes how the numbers and byte arrays are laid out, whatever Qt reads the file.
constexpr auto kLayout = QDataStream::Qt_6_0;

QByteArray Checksum(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, kHash);
}

} // namespace

QByteArray EncodeJournal(const ChangeJournal& journal) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kLayout);
    out.writeRawData(kMagic, 4);
    out << journal.id << qint32(journal.linesBefore) << quint32(journal.images.size());
    for (const RecordImage& image : journal.images)
        out << image.isLine << qint32(image.record) << image.deleted << image.fields;
    return bytes + Checksum(bytes);
}

std::optional<ChangeJournal> DecodeJournal(const QByteArray& bytes) {
    const QByteArray body = bytes.chopped(std::min<qsizetype>(kHashSize, bytes.size()));
    if (bytes.size() < kHashSize || !body.startsWith(kMagic) || bytes.sliced(body.size()) != Checksum(body))
        return {};
    QDataStream in(body.sliced(4));
    in.setVersion(kLayout);
    ChangeJournal journal;
    qint32 lines_before = 0;
    quint32 count = 0;
    in >> journal.id >> lines_before >> count;
    journal.linesBefore = lines_before;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        RecordImage& image = journal.images.emplace_back();
        qint32 record = 0;
        in >> image.isLine >> record >> image.deleted >> image.fields;
        image.record = record;
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {};
    return journal;
}

RecordImage ImageOf(const Area& area, bool is_line) {
    RecordImage image{.isLine = is_line, .record = area->Record(), .deleted = area->IsDeleted()};
    for (int position = 1; position <= std::ssize(area->Fields()); ++position)
        image.fields += area->GetBytes(position);
    return image;
}

bool ImageFits(const Area& area, const RecordImage& image) {
    qsizetype length = 0;
    for (const table::Field& field : area->Fields())
        length += field.length;
    return image.fields.size() == length && image.record >= 1;
}

void PutImage(const Area& area, const RecordImage& image) {
    qsizetype at = 0;
    for (int position = 1; const table::Field& field : area->Fields()) {
        if (const Status put =
                area->PutBytes(position++, QByteArrayView(image.fields).sliced(at, field.length));
            !put)
            RaiseError(put.Error(), "FieldPut", &*area);
        at += field.length;
    }
    if (image.deleted != area->IsDeleted()) {
        if (const Status flagged = image.deleted ? area->Delete() : area->Recall(); !flagged)
            RaiseError(flagged.Error(), image.deleted ? "Delete" : "Recall", &*area);
    }
}

QString JournalPath(qint64 id) {
    return sys::JoinPath(sys::FolderOf(kTransa->Path()),
                         QString(kChangeJournals).replace(u'*', QString::number(id)));
}

QString JournalMask() {
    return sys::JoinPath(sys::FolderOf(kTransa->Path()), kChangeJournals);
}
