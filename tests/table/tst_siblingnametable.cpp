#include "table/SiblingNameTable.h"

#include <QByteArrayList>
#include <QHash>
#include <QTest>

namespace {

// Names a test counts: the counts view their bytes, so they live as long as the counts do.
QByteArrayList generated(const QByteArray &stem, int count)
{
    QByteArrayList names;
    for (int i = 0; i < count; ++i)
        names << stem + QByteArray::number(i % 97) + '/' + QByteArray::number(i);
    return names;
}

} // namespace

class TestSiblingNameTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each name counted as often as it was added, against a plain hash; names never added
    // count 0, whatever room the counts began with.
    void countsMatchAPlainHash_data()
    {
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<int>("expected");  // -1: never cleared
        QByteArrayList repeated = generated("host-", 700);
        repeated += generated("host-", 350);
        QTest::newRow("never cleared, grows") << generated("n", 1000) << -1;
        QTest::newRow("room for 4, grows") << generated("site ", 500) << 4;
        QTest::newRow("room for all") << repeated << int(repeated.size());
        QTest::newRow("prefixes of each other") << QByteArrayList{"a", "aa", "aaa", "a", "aa", "a"} << 6;
        QTest::newRow("bytes after a NUL")
            << QByteArrayList{QByteArray("a\0b", 3), QByteArray("a\0c", 3), QByteArray("a\0b", 3), QByteArray("a")} << 0;
        QTest::newRow("empty name") << QByteArrayList{"", "x", ""} << 3;
    }

    void countsMatchAPlainHash()
    {
        QFETCH(QByteArrayList, names);
        QFETCH(int, expected);
        SiblingNameTable counts;
        if (expected >= 0)
            counts.clear(expected);
        QHash<QByteArray, int> plain;
        for (const QByteArray &name : std::as_const(names)) {
            QCOMPARE(++counts[name], ++plain[name]);
        }
        for (auto it = plain.cbegin(); it != plain.cend(); ++it)
            QCOMPARE(counts.value(it.key()), it.value());
        QCOMPARE(counts.value("never added"), 0);
        QCOMPARE(counts.value(QByteArray("a\0", 2)), 0);
    }

    // A cleared table counts anew: the names of the group before are gone.
    void clearForgetsTheGroupBefore()
    {
        const QByteArrayList first = generated("first ", 300);
        const QByteArrayList second = generated("second ", 20);
        SiblingNameTable counts;
        counts.clear(first.size());
        for (const QByteArray &name : first)
            counts[name] = 2;
        counts.clear(second.size());
        for (const QByteArray &name : first)
            QCOMPARE(counts.value(name), 0);
        for (const QByteArray &name : second)
            ++counts[name];
        for (const QByteArray &name : second)
            QCOMPARE(counts.value(name), 1);
    }

    void valueBeforeAnyName()
    {
        const SiblingNameTable counts;
        QCOMPARE(counts.value("x"), 0);
    }
};

QTEST_APPLESS_MAIN(TestSiblingNameTable)
#include "tst_siblingnametable.moc"
