#include "platform/table/dbf_header.h"

#include <QRandomGenerator>
#include <algorithm>

#include "platform/system/clock.h"

namespace table {
namespace {

// The header and the field descriptors; see docs/file-formats.md.
constexpr int kBlockSize = 32;
constexpr int kDateAt = 1, kCountAt = 4, kHeaderLengthAt = 8, kRecordLengthAt = 10;
constexpr int kStampAt = 16, kUnconfirmedAt = 20, kCodePageAt = 29;
constexpr int kNameSize = 10, kTypeAt = 11, kLengthAt = 16, kDecimalsAt = 17;
constexpr char kPlainSignature = '\x03', kMemoSignature = '\xF5', kCodePage850 = '\x02';
constexpr char kEndOfFields = '\x0D';
constexpr quint32 kMaxStampStep = 1 << 16;

// A character field has no decimals, and uses their byte for lengths over 255.
std::string EncodeField(const Field& field) {
    std::string block(kBlockSize, '\0');
    std::ranges::copy(field.name.toLatin1(), block.begin());
    block[kTypeAt] = static_cast<char>(field.type);
    qToLittleEndian<quint16>(field.length | field.decimals << 8, &block[kLengthAt]);
    return block;
}

Field DecodeField(const char* block) {
    const QString name = QString::fromLatin1(block, qstrnlen(block, kNameSize));
    const auto type = static_cast<FieldType>(QChar::fromLatin1(block[kTypeAt]).toUpper().toLatin1());
    if (type == FieldType::Character)
        return {name, type, qFromLittleEndian<quint16>(block + kLengthAt)};
    return {name, type, static_cast<quint8>(block[kLengthAt]), static_cast<quint8>(block[kDecimalsAt])};
}

} // namespace

Version Version::Next(RecNo new_count) const {
    // Always a step forward, so that no stamp soon comes again, whatever numbers other processes draw;
    // a random one, so that two copies of a table that go their own ways differ.
    return {stamp + QRandomGenerator::global()->bounded(1u, kMaxStampStep), new_count};
}

void PutVersion(char* header, Version version, RecNo confirmed) {
    const Date today = sys::Today();
    header[kDateAt] = static_cast<char>(today.Year() - 1900);
    header[kDateAt + 1] = static_cast<char>(today.Month());
    header[kDateAt + 2] = static_cast<char>(today.Day());
    qToLittleEndian<qint32>(version.count, header + kCountAt);
    qToLittleEndian<quint32>(version.stamp, header + kStampAt);
    qToLittleEndian<qint32>(version.count - confirmed, header + kUnconfirmedAt);
}

Dimensions DimensionsOf(const Head& head) {
    return {qFromLittleEndian<quint32>(&head[kCountAt]), qFromLittleEndian<quint16>(&head[kHeaderLengthAt]),
            qFromLittleEndian<quint16>(&head[kRecordLengthAt])};
}

quint32 StampOf(const Head& head) {
    return qFromLittleEndian<quint32>(&head[kStampAt]);
}

quint32 UnconfirmedOf(const Head& head) {
    return qFromLittleEndian<quint32>(&head[kUnconfirmedAt]);
}

std::string EncodeHeader(const RecordLayout& layout) {
    std::string header(kBlockSize, '\0');
    for (const Field& field : layout.Fields())
        header += EncodeField(field);
    header += kEndOfFields;
    header[0] = layout.HasMemo() ? kMemoSignature : kPlainSignature;
    header[kCodePageAt] = kCodePage850;
    qToLittleEndian<quint16>(header.size(), &header[kHeaderLengthAt]);
    qToLittleEndian<quint16>(layout.Length(), &header[kRecordLengthAt]);
    PutVersion(header.data(), {.stamp = QRandomGenerator::global()->generate()}, 0);
    return header;
}

Result<RecordLayout> ReadLayout(const sys::File& file, const Head& head) {
    if (head[0] != kPlainSignature && head[0] != kMemoSignature)
        return Damaged(file.Path(), "it is not a table");
    const Dimensions dimensions = DimensionsOf(head);
    std::string header(dimensions.headerLength, '\0');
    VU_TRY(ReadExactly(file, 0, header));
    Structure fields;
    size_t at = kBlockSize;
    for (; at + kBlockSize < header.size() && header[at] != kEndOfFields; at += kBlockSize)
        fields.push_back(DecodeField(&header[at]));
    if (at >= header.size() || header[at] != kEndOfFields)
        return Damaged(file.Path(), "its list of fields has no end");
    auto layout = RecordLayout::Of(std::move(fields));
    if (!layout)
        return Damaged(file.Path(), layout.Error().text);
    if (layout->Length() != dimensions.recordLength)
        return Damaged(file.Path(), "its fields do not add up to its record length");
    return layout;
}

Result<Dimensions> ReadDimensions(const QString& path) {
    const auto file = sys::Disk().Open(path, {sys::Access::Read, sys::Share::Exclusive});
    VU_TRY(file);
    Head head;
    VU_TRY(ReadExactly(**file, 0, head));
    return DimensionsOf(head);
}

std::optional<Dimensions> DimensionsOfStart(QByteArrayView start) {
    Head head;
    if (start.size() < std::ssize(head) || (start[0] != kPlainSignature && start[0] != kMemoSignature))
        return std::nullopt;
    std::copy_n(start.data(), head.size(), head.begin());
    return DimensionsOf(head);
}

} // namespace table
