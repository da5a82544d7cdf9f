#include "platform/BytesKey.h"

#include <cstdint>
#include <cstring>

std::size_t HashBytes(QByteArrayView bytes, std::size_t seed)
{
    // A word at a time, multiplied and folded; the ends mixed as MurmurHash3 finishes.
    constexpr std::uint64_t Odd = 0x9E3779B97F4A7C15ULL;
    std::uint64_t h = seed ^ (static_cast<std::uint64_t>(bytes.size()) * Odd);
    const auto mix = [&h](std::uint64_t word) {
        h = (h ^ word) * Odd;
        h ^= h >> 29;
    };
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        mix(word);
    }
    if (left > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, static_cast<std::size_t>(left));
        mix(word);
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    return static_cast<std::size_t>(h ^ (h >> 33));
}
