#include "platform/BytesKey.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// Families of keys that differ little: in the last byte of a word, in a trailing NUL, in one
// byte deep inside, only in length.
QList<QByteArray> family(const QString &kind, int count)
{
    QList<QByteArray> keys;
    for (int i = 0; i < count; ++i) {
        if (kind == QLatin1String("numbered"))
            keys << "host-" + QByteArray::number(i);
        else if (kind == QLatin1String("word tails"))
            keys << QByteArray("connect") + QByteArray::number(i).rightJustified(9, '0');
        else if (kind == QLatin1String("zeros"))
            keys << QByteArray(i, '\0');
        else if (kind == QLatin1String("one byte inside")) {
            QByteArray k(64, 'x');
            k[20] = static_cast<char>(i & 0xFF);
            k[21] = static_cast<char>(i >> 8);
            keys << k;
        } else if (kind == QLatin1String("copies"))
            keys << "Copy (" + QByteArray::number(i) + ") of Rack 12.4";
    }
    return keys;
}

} // namespace

class TestBytesKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // No two keys share a hash, and the low bits that pick a bucket spread them: a table twice
    // their number holds at most a few in any bucket.
    void keysThatDifferLittleSpread_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::newRow("numbered") << "numbered" << 20000;
        QTest::newRow("word tails") << "word tails" << 20000;
        QTest::newRow("zeros") << "zeros" << 300;
        QTest::newRow("one byte inside") << "one byte inside" << 20000;
        QTest::newRow("copies") << "copies" << 20000;
    }

    void keysThatDifferLittleSpread()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        const QList<QByteArray> keys = family(kind, count);
        for (const std::size_t seed : {std::size_t{0}, std::size_t{0x5bd1e995}}) {
            QSet<std::size_t> hashes;
            std::size_t buckets = 1;
            while (buckets < static_cast<std::size_t>(2 * count))
                buckets *= 2;
            QList<int> load(static_cast<qsizetype>(buckets), 0);
            for (const QByteArray &k : keys) {
                const std::size_t h = HashBytes(k, seed);
                hashes.insert(h);
                ++load[static_cast<qsizetype>(h & (buckets - 1))];
            }
            QCOMPARE(hashes.size(), keys.size());
            QVERIFY2(*std::max_element(load.cbegin(), load.cend()) <= 8, qPrintable(kind));
        }
    }

    // Names built from blocks that each come in two forms, the second differing in bits that
    // a plain multiply-and-fold hash carries through unchanged and then cancels, all collide
    // under such a hash whatever its seed; a file of them would make every set of names a list.
    void namesBuiltToCollideDoNot()
    {
        constexpr int Blocks = 10;
        QSet<std::size_t> hashes;
        for (int pick = 0; pick < (1 << Blocks); ++pick) {
            QByteArray name;
            for (int b = 0; b < Blocks; ++b) {
                QByteArray block("abcdefghijklmnop");
                if (pick & (1 << b)) {
                    block[7] = static_cast<char>(block[7] ^ 0x80);
                    block[12] = static_cast<char>(block[12] ^ 0x04);
                    block[15] = static_cast<char>(block[15] ^ 0x80);
                }
                name += block;
            }
            hashes.insert(HashBytes(name, 12345));
        }
        QCOMPARE(hashes.size(), 1 << Blocks);
    }

    // The seed changes every hash, so keys made to collide under one seed do not under another.
    void seedChangesTheHash()
    {
        for (const QByteArray &k : family(QStringLiteral("numbered"), 100))
            QVERIFY(HashBytes(k, 1) != HashBytes(k, 2));
    }

    // As a key, the bytes are compared whole: equal bytes find each other, bytes equal but for
    // a trailing NUL do not.
    void keysFindTheirEqualsOnly()
    {
        QHash<BytesKey, int> map;
        map.insert(QByteArray("name"), 1);
        map.insert(QByteArray("name\0", 5), 2);
        map[QByteArray("other")] = 3;
        QCOMPARE(map.size(), 3);
        QCOMPARE(map.value(QByteArray("name")), 1);
        QCOMPARE(map.value(QByteArray("name\0", 5)), 2);
        QVERIFY(!map.contains(QByteArray("nam")));
    }
};

QTEST_GUILESS_MAIN(TestBytesKey)
#include "tst_byteskey.moc"
