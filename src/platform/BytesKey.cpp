#include "platform/BytesKey.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t rotl(std::uint64_t x, int b)
{
    return (x << b) | (x >> (64 - b));
}

struct SipState
{
    std::uint64_t v0, v1, v2, v3;

    void round()
    {
        v0 += v1;
        v1 = rotl(v1, 13);
        v1 ^= v0;
        v0 = rotl(v0, 32);
        v2 += v3;
        v3 = rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotl(v1, 17);
        v1 ^= v2;
        v2 = rotl(v2, 32);
    }

    void compress(std::uint64_t word)
    {
        v3 ^= word;
        round();
        v0 ^= word;
    }
};

} // namespace

// SipHash-1-3 in plain integer arithmetic, keyed by the seed: keyed so that names cannot be
// made to collide (a file of them would otherwise turn each set of names into a list).
std::size_t HashBytes(QByteArrayView bytes, std::size_t seed)
{
    const std::uint64_t k0 = seed;
    const std::uint64_t k1 = rotl(seed, 32) ^ 0x9E3779B97F4A7C15ULL;
    SipState s{k0 ^ 0x736F6D6570736575ULL, k1 ^ 0x646F72616E646F6DULL, k0 ^ 0x6C7967656E657261ULL,
               k1 ^ 0x7465646279746573ULL};
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        s.compress(word);
    }
    std::uint64_t last = static_cast<std::uint64_t>(bytes.size()) << 56;
    if (left > 0) {
        std::uint64_t tail = 0;
        std::memcpy(&tail, p, static_cast<std::size_t>(left));
        last |= tail;
    }
    s.compress(last);
    s.v2 ^= 0xFF;
    for (int i = 0; i < 3; ++i)
        s.round();
    return static_cast<std::size_t>(s.v0 ^ s.v1 ^ s.v2 ^ s.v3);
}
