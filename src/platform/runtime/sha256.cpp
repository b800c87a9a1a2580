#include "platform/runtime/sha256.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
#define VU_SHA_INSTRUCTIONS 1
#endif

namespace {

#ifdef VU_SHA_INSTRUCTIONS

constexpr int kBlock = 64;

alignas(16) constexpr quint32 kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

/// The SHA instructions, and the SSSE3 and SSE4.1 ones that arrange their words.
bool HasShaInstructions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d) || !(b & (1u << 29)))
        return false;
    return __get_cpuid(1, &a, &b, &c, &d) && (c & (1u << 9)) && (c & (1u << 19));
}

/// Runs the compression over whole blocks. The instructions keep the eight words as ABEF and CDGH.
__attribute__((target("sha,ssse3,sse4.1"))) void Compress(quint32 (&state)[8], const uchar* blocks,
                                                          size_t count) {
    const __m128i big_endian = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    const __m128i dcba =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0])), 0xB1);
    __m128i cdgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4])), 0x1B);
    __m128i abef = _mm_alignr_epi8(dcba, cdgh, 8);
    cdgh = _mm_blend_epi16(cdgh, dcba, 0xF0);
    for (; count > 0; --count, blocks += kBlock) {
        const __m128i abef_before = abef, cdgh_before = cdgh;
        // The schedule's last sixteen words, four to a register: group g lies in words[g % 4].
        __m128i words[4];
        for (int i = 0; i < 4; ++i)
            words[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)),
                                        big_endian);
        for (int group = 0; group < 16; ++group) {
            __m128i& next = words[group % 4];
            if (group >= 4) {
                const __m128i &before1 = words[(group + 3) % 4], &before2 = words[(group + 2) % 4];
                next = _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(next, words[(group + 1) % 4]),
                                                          _mm_alignr_epi8(before1, before2, 4)),
                                            before1);
            }
            const __m128i added = _mm_add_epi32(
                next, _mm_load_si128(reinterpret_cast<const __m128i*>(&kRoundConstants[4 * group])));
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, added);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(added, 0x0E));
        }
        abef = _mm_add_epi32(abef, abef_before);
        cdgh = _mm_add_epi32(cdgh, cdgh_before);
    }
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

QByteArray ShaInstructionsDigest(QByteArrayView bytes) {
    quint32 state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const size_t size = size_t(bytes.size()), whole = size / kBlock, rest = size % kBlock;
    Compress(state, data, whole);
    // The end: the rest, a 1 bit, zeros and the length in bits, in one block or two.
    uchar end[2 * kBlock] = {};
    if (rest > 0)
        std::memcpy(end, data + whole * kBlock, rest);
    end[rest] = 0x80;
    const size_t end_blocks = rest + 1 + 8 > kBlock ? 2 : 1;
    qToBigEndian(quint64(size) * 8, end + end_blocks * kBlock - 8);
    Compress(state, end, end_blocks);
    QByteArray digest(32, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i)
        qToBigEndian(state[i], digest.data() + 4 * i);
    return digest;
}

#endif

} // namespace

QByteArray Sha256(QByteArrayView bytes) {
#ifdef VU_SHA_INSTRUCTIONS
    static const bool has_instructions = HasShaInstructions();
    if (has_instructions)
        return ShaInstructionsDigest(bytes);
#endif
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}
