#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <utility>

// A hash of byte strings for the sets and maps that a command fills with many names or keys.
// Qt's own hash of byte strings runs on the processor's vector units, and on some processors
// that slows all the code after it for a while: checking a table's groups while the table was
// read made the whole read a third slower. Keyed by the seed, as Qt keys its own hashes with
// one chosen at random for each run.
std::size_t HashBytes(QByteArrayView bytes, std::size_t seed);

// Bytes as the key of a QHash or QSet, hashed by HashBytes. Made from a QByteArray where one
// is expected, so lookups take the bytes as they are.
struct BytesKey
{
    QByteArray bytes;

    BytesKey(const QByteArray &b) : bytes(b) {} // NOLINT(google-explicit-constructor)
    BytesKey(QByteArray &&b) : bytes(std::move(b)) {} // NOLINT(google-explicit-constructor)
    friend bool operator==(const BytesKey &a, const BytesKey &b) { return a.bytes == b.bytes; }
};

inline std::size_t qHash(const BytesKey &key, std::size_t seed)
{
    return HashBytes(key.bytes, seed);
}
