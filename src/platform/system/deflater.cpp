#include "platform/system/deflater.h"

#define ZLIB_CONST
#include <zlib.h>

#include <future>

namespace sys {
namespace {

constexpr qsizetype kPiece = Deflater::kBatch / 8;
/// On tables, the higher levels take much longer and save little more.
constexpr int kLevel = 5;
/// Below the usual 8: zlib goes over its whole hash table for every 32 KB of input.
constexpr int kMemoryLevel = 6;
/// An empty block that is marked as the last.
constexpr QByteArrayView kEndOfStream("\3\0", 2);

const Bytef* BytesOf(QByteArrayView bytes) {
    return reinterpret_cast<const Bytef*>(bytes.data());
}

/// Blocks that refer to nothing before them and end on a whole byte, so that pieces can simply be joined.
Result<QByteArray> DeflatePiece(QByteArrayView piece) {
    z_stream stream = {};
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return Failure{Failure::Io, "Not enough memory to compress"};
    constexpr int kRoomForFlush = 16;
    QByteArray packed(qsizetype(deflateBound(&stream, piece.size())) + kRoomForFlush, Qt::Uninitialized);
    stream.next_in = BytesOf(piece);
    stream.avail_in = uInt(piece.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const bool whole = deflate(&stream, Z_SYNC_FLUSH) == Z_OK && stream.avail_out > 0;
    packed.chop(stream.avail_out);
    deflateEnd(&stream);
    if (!whole)
        return Failure{Failure::Io, "The data could not be compressed"};
    return packed;
}

} // namespace

Result<QByteArray> Deflater::Deflate(QByteArrayView input) {
    if (input.isEmpty()) {
        ended_ = true;
        return kEndOfStream.toByteArray();
    }
    std::vector<std::future<Result<QByteArray>>> pieces;
    for (qsizetype at = 0; at < input.size(); at += kPiece)
        pieces.push_back(std::async(DeflatePiece, input.sliced(at, std::min(kPiece, input.size() - at))));
    size_ += input.size();
    checksum_ = quint32(crc32_z(checksum_, BytesOf(input), input.size()));

    QByteArray packed;
    for (auto& piece : pieces) {
        const Result<QByteArray> bytes = piece.get();
        VU_TRY(bytes);
        packed += *bytes;
    }
    return packed;
}

} // namespace sys
