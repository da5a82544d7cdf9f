/*
 * Checks the binary record that VTSaveNode appends and VTLoadNode reads back, through ByteReader
 * over a byte array (optionally from an offset) and DeviceReader over a QIODevice. As the
 * RecordBytes comparisons show, a record is Level and Kind as little-endian 32-bit integers, one
 * LogSession byte, then six length-prefixed strings in the order Name, Macro, Popup, Schedule,
 * LastUpdated, Colors. The tests cover exact bytes, round trips of records written back to back,
 * and refusal of cut or corrupt input without touching the target or moving the reader. They also
 * cover reading across the device reader's pieces, and that loaded strings stay independent,
 * NUL-ended and compactly allocated.
 */
#include "table/NodeStream.h"

#include "support/TableBytes.h"

#include <QBuffer>
#include <QTest>

namespace {

// Every field holds a value that tests a byte-level edge: a byte above 0x7F in Name, and an
// embedded NUL plus CR LF in Macro, hence the explicit length 14, since the literal alone would
// stop at the NUL. Popup holds high bytes, and Level, Kind and LogSession are non-zero, so no
// field can pass by being zero.
rVTNodeData sample()
{
    rVTNodeData r;
    r.Name = "Server \xE9";
    r.Macro = QByteArray("con\0nect\r\nwait", 14);
    r.Popup = "\x80\x81\xFE\xFF";
    r.Schedule = "=0 8 * * 1,2,3";
    r.LastUpdated = "Monday, 03-Jun-2024 10:11:12";
    r.Colors = "0:0:0:255:255:216:0:0:255:255:255:216:0:255:255:255:255:216:0:0:255:255:255:216";
    r.Kind = NodeKindWithMacro;
    r.Level = 3;
    r.LogSession = true;
    return r;
}

} // namespace

class TestNodeStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyRecordIs33Bytes()
    {
        QByteArray out;
        // A default record has Level 0, Kind 0, LogSession 0 and six empty strings: 4 + 4 + 1 + 6
        // × 4 length words gives 33 zero bytes.
        VTSaveNode(rVTNodeData{}, out);
        QCOMPARE(out.size(), 33);
        QCOMPARE(out, QByteArray(33, '\0'));
    }

    void integersComeLevelFirst_data()
    {
        QTest::addColumn<qint32>("level");
        QTest::addColumn<qint32>("kind");
        QTest::addColumn<QByteArray>("head");
        // Both integers are little-endian, Level in bytes 0..3 before Kind in 4..7. For example
        // 0x01020304 is written 04 03 02 01, -2 as fe ff ff ff, and qint32 min as 00 00 00 80.
        QTest::newRow("level 2 kind 2") << 2 << 2 << QByteArray::fromHex("0200000002000000");
        QTest::newRow("level 1 kind 3") << 1 << 3 << QByteArray::fromHex("0100000003000000");
        QTest::newRow("wide values") << 0x01020304 << -2 << QByteArray::fromHex("04030201feffffff");
        QTest::newRow("extremes") << std::numeric_limits<qint32>::min() << std::numeric_limits<qint32>::max()
                                  << QByteArray::fromHex("00000080ffffff7f");
    }
    void integersComeLevelFirst()
    {
        QFETCH(qint32, level);
        QFETCH(qint32, kind);
        QFETCH(QByteArray, head);
        rVTNodeData r;
        r.Level = level;
        r.Kind = kind;
        QByteArray out;
        VTSaveNode(r, out);
        // Only the first eight bytes are compared; what follows is the LogSession byte and six
        // empty strings.
        QCOMPARE(out.left(8), head);

        ByteReader in(out);
        rVTNodeData back;
        QVERIFY(VTLoadNode(in, back));
        QCOMPARE(back.Level, level);
        QCOMPARE(back.Kind, kind);
    }

    void roundTripsEveryByte()
    {
        const rVTNodeData r = sample();
        // VTSaveNode appends, so the six prefix bytes must survive in front of the record.
        QByteArray out = "prefix";
        VTSaveNode(r, out);
        // RecordBytes lays the record out by hand: Level 3, Kind 2 (the value NodeKindWithMacro
        // takes here), LogSession byte 1, then the six strings in stream order.
        const QByteArray expected = "prefix"
            + RecordBytes(3, 2, '\1', {r.Name, r.Macro, r.Popup, r.Schedule, r.LastUpdated, r.Colors});
        QCOMPARE(out, expected);

        // Two records back to back, read from where the first one starts.
        rVTNodeData second;
        second.Name = "b";
        VTSaveNode(second, out);
        // Offset 6 skips the prefix; the reader must then walk both records and land exactly on
        // the end.
        ByteReader in(out, 6);
        rVTNodeData a, b;
        QVERIFY(VTLoadNode(in, a));
        QCOMPARE(a, r);
        // The embedded NUL must not shorten Macro: all 14 bytes come back.
        QCOMPARE(a.Macro.size(), 14);
        QVERIFY(VTLoadNode(in, b));
        QCOMPARE(b, second);
        QVERIFY(in.atEnd());

        // Saving the loaded records again must reproduce the stream byte for byte, so loading
        // drops nothing that saving writes.
        QByteArray again = "prefix";
        VTSaveNode(a, again);
        VTSaveNode(b, again);
        QCOMPARE(again, out);
    }

    void loadsFieldsUnconverted()
    {
        // A separator name, old colours and escaping stay as the stream gives them.
        const QByteArray bytes = RecordBytes(7, 3, '\0', {"-x", "a+b%0D", "", "", "", "1:2:3"});
        ByteReader in(bytes);
        rVTNodeData r;
        QVERIFY(VTLoadNode(in, r));
        QCOMPARE(r.Name, QByteArray("-x"));
        QCOMPARE(r.Macro, QByteArray("a+b%0D"));
        QCOMPARE(r.Colors, QByteArray("1:2:3"));
        // Level 7 and Kind 3 come back as stored, and log byte 0 reads as false.
        QCOMPARE(r.Level, 7);
        QCOMPARE(r.Kind, 3);
        QCOMPARE(r.LogSession, false);
    }

    void logSessionAnyNonZeroByteIsTrue()
    {
        // Log byte 5 sits at offset 8, after the two 4-byte integers, and must load as true.
        QByteArray bytes = RecordBytes(1, 0, '\5', {"n", "", "", "", "", ""});
        ByteReader in(bytes);
        rVTNodeData r;
        QVERIFY(VTLoadNode(in, r));
        QCOMPARE(r.LogSession, true);
        QByteArray out;
        VTSaveNode(r, out);
        // Saving writes the flag as 1, so the re-saved stream equals the input only once its
        // offset-8 byte is set to 1.
        QCOMPARE(out.at(8), '\1');
        bytes[8] = '\1';
        QCOMPARE(out, bytes);
    }

    void refusesDamagedRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // In good, Level is at 0..3, Kind at 4..7, the log byte at 8, Name's length at 9..12 and
        // its four bytes at 13..16. The cuts at 3, 6, 8, 11 and 15 therefore fall inside Level,
        // inside Kind, before the log byte, inside the first length and inside the name.
        const QByteArray good = RecordBytes(1, 0, '\1', {"name", "macro", "", "", "", "c"});
        QTest::newRow("empty buffer") << QByteArray();
        QTest::newRow("cut inside Level") << good.left(3);
        QTest::newRow("cut inside Kind") << good.left(6);
        QTest::newRow("cut before LogSession") << good.left(8);
        QTest::newRow("cut inside a length") << good.left(11);
        QTest::newRow("cut inside a string") << good.left(15);
        // Only the last byte of Colors ("c") is missing, so the failure shows up at the last
        // field.
        QTest::newRow("last string short") << good.chopped(1);
        // These records are built by hand: Level 1, Kind 0, log byte 0, then a bad Name length
        // with bytes behind it. The lengths are -1, 5 with only four bytes present, and the two
        // qint32 extremes with 40 bytes present.
        QTest::newRow("negative length") << Int32Bytes(1) + Int32Bytes(0) + QByteArray(1, '\0') + Int32Bytes(-1) + "abcd";
        QTest::newRow("length beyond end") << Int32Bytes(1) + Int32Bytes(0) + QByteArray(1, '\0') + Int32Bytes(5) + "abcd";
        QTest::newRow("huge length") << Int32Bytes(1) + Int32Bytes(0) + QByteArray(1, '\0')
                                        + Int32Bytes(std::numeric_limits<qint32>::max()) + QByteArray(40, 'x');
        QTest::newRow("lowest length") << Int32Bytes(1) + Int32Bytes(0) + QByteArray(1, '\0')
                                          + Int32Bytes(std::numeric_limits<qint32>::min()) + QByteArray(40, 'x');
        // The first five strings are sound; only Colors claims 0x7FFFFFF0 bytes with five present,
        // so the reader fails late and must still keep nothing it read earlier.
        QTest::newRow("huge later length")
            << Int32Bytes(1) + Int32Bytes(0) + QByteArray(1, '\0') + StringBytes("n") + StringBytes("m")
                   + StringBytes("p") + StringBytes("s") + StringBytes("u") + Int32Bytes(0x7FFFFFF0) + "0:0:0";
    }
    void refusesDamagedRecords()
    {
        QFETCH(QByteArray, bytes);
        // Two leading bytes put the record at offset 2, so a failed load is seen to rewind to the
        // record start, not to 0 and not to where reading stopped.
        const QByteArray buffer = "xy" + bytes;
        ByteReader in(buffer, 2);
        // The target is prefilled with sample(): a refused load must leave every field as it was.
        rVTNodeData r = sample();
        QVERIFY(!VTLoadNode(in, r));
        QCOMPARE(r, sample());         // nothing invented, nothing half filled
        QCOMPARE(in.position(), 2);   // ready for the caller to report where it failed

        // Read from a file as it comes, the same bytes are refused the same way: damaged,
        // not unreadable.
        QBuffer device;
        device.setData(bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        // The same damaged bytes come through a QBuffer: the load fails, but failed() stays false,
        // which separates a damaged record from a device error.
        DeviceReader stream(device);
        QVERIFY(!VTLoadNode(stream, r));
        QCOMPARE(r, sample());
        QVERIFY(!stream.failed());
    }

    // Records read from a device through the reader's pieces, strings shorter and longer than
    // a piece among them, come back byte for byte.
    void deviceReadsAcrossItsPieces_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("macroSize");
        // The rows cover many small records, then single macros of 300 KiB and 700 KiB, so strings
        // start, end and span both inside and across the reader's pieces.
        QTest::newRow("many short records") << 6000 << 40;
        QTest::newRow("a string longer than a piece") << 3 << 300 * 1024;
        QTest::newRow("strings longer than two pieces") << 2 << 700 * 1024;
    }
    void deviceReadsAcrossItsPieces()
    {
        QFETCH(int, records);
        QFETCH(int, macroSize);
        QList<rVTNodeData> written;
        QByteArray bytes;
        for (int i = 0; i < records; ++i) {
            rVTNodeData r = sample();
            r.Name = "n" + QByteArray::number(i);
            r.Macro = QByteArray(macroSize, char('a' + i % 26));
            r.Level = i;
            // Each record's Level and Name carry its index i, and its Macro a letter chosen by i %
            // 26, so a shifted or misplaced record cannot compare equal.
            VTSaveNode(r, bytes);
            written << r;
        }
        QBuffer device;
        device.setData(bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        DeviceReader in(device);
        for (const rVTNodeData &expected : std::as_const(written)) {
            rVTNodeData r;
            QVERIFY(VTLoadNode(in, r));
            QCOMPARE(r, expected);
        }
        // Every byte has been consumed, and one more load at end of input fails.
        QCOMPARE(in.remaining(), 0);
        rVTNodeData r;
        QVERIFY(!VTLoadNode(in, r));
    }

    // The fields of a record read in share one allocation, yet each is a string of its own:
    // ended by a NUL, and changed without touching the others or a copy of the record.
    void fieldsReadInAreStringsOfTheirOwn()
    {
        QByteArray bytes;
        VTSaveNode(sample(), bytes);
        ByteReader in(bytes);
        rVTNodeData r;
        QVERIFY(VTLoadNode(in, r));
        for (const QByteArray *field : {&r.Name, &r.Macro, &r.Popup, &r.Schedule, &r.LastUpdated, &r.Colors})
            QCOMPARE(field->constData()[field->size()], '\0');
        // The copy shares data with r; the edits below must detach only r's edited fields, leaving
        // copy, Schedule and Colors equal to sample().
        const rVTNodeData copy = r;
        r.Name += " renamed";
        r.Macro[0] = 'X';
        r.Popup.clear();
        QCOMPARE(r.Name, sample().Name + " renamed");
        QCOMPARE(r.Macro, "X" + sample().Macro.mid(1));
        QCOMPARE(r.Schedule, sample().Schedule);
        QCOMPARE(r.Colors, sample().Colors);
        QCOMPARE(copy, sample());
    }

    // Records read together keep their strings in room they share, yet each string stays its
    // own: ended by a NUL, changed alone, and whole for as long as its record lives, whatever
    // becomes of the records read with it. Long strings, which get room of their own, lie
    // among the short ones.
    void recordsReadTogetherKeepStringsOfTheirOwn_data()
    {
        QTest::addColumn<bool>("fromDevice");
        QTest::newRow("from bytes") << false;
        QTest::newRow("from a device") << true;
    }
    void recordsReadTogetherKeepStringsOfTheirOwn()
    {
        QFETCH(bool, fromDevice);
        QList<rVTNodeData> written;
        QByteArray bytes;
        for (int i = 0; i < 3000; ++i) {
            rVTNodeData r = sample();
            r.Name = "n" + QByteArray::number(i);
            // Macro lengths run 0..299 by i % 300, except where i % 500 == 7 (i = 7, 507, ...,
            // 2507). Those macros are 40 000 + i bytes long and are the long strings mixed among
            // the short ones.
            r.Macro = QByteArray(i % 500 == 7 ? 40'000 + i : i % 300, char('a' + i % 26));
            VTSaveNode(r, bytes);
            written << r;
        }
        QList<rVTNodeData> read;
        QBuffer device;
        device.setData(bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        {
            // Both readers live only in this block, so every check below runs after they are gone,
            // and the loaded strings must not depend on them.
            ByteReader fromBytes(bytes);
            DeviceReader fromFile(device);
            rVTNodeData r;
            // Each load goes into the same r; appending copies of r to read must not let the next
            // load overwrite earlier entries.
            while (fromDevice ? VTLoadNode(fromFile, r) : VTLoadNode(fromBytes, r))
                read << r;
        }
        QCOMPARE(read, written);
        for (const rVTNodeData &r : std::as_const(read))
            for (const QByteArray *field : {&r.Name, &r.Macro, &r.Popup, &r.Schedule, &r.LastUpdated, &r.Colors})
                QCOMPARE(field->constData()[field->size()], '\0');

        // Every other record goes, the rest are changed in place: each change stays its own.
        QList<rVTNodeData> kept;
        // Odd rows are kept, so kept[k] is written[2k + 1]; clearing read then drops the
        // even-indexed records read alongside them.
        for (qsizetype i = 1; i < read.size(); i += 2)
            kept << read.at(i);
        read.clear();
        for (rVTNodeData &r : kept) {
            r.Name.append('!');
            if (!r.Macro.isEmpty())
                r.Macro[0] = 'X';
        }
        for (qsizetype k = 0; k < kept.size(); ++k) {
            const rVTNodeData &original = written.at(2 * k + 1);
            QCOMPARE(kept.at(k).Name, original.Name + '!');
            QCOMPARE(kept.at(k).Macro.size(), original.Macro.size());
            QCOMPARE(kept.at(k).Macro.mid(1), original.Macro.mid(1));
            QCOMPARE(kept.at(k).Colors, original.Colors);
        }
    }

    // A short input takes no more room than its bytes: each record pasted alone holds only
    // what it needs, however many are pasted.
    void shortInputTakesLittleRoom()
    {
        QByteArray bytes;
        VTSaveNode(sample(), bytes);
        ByteReader in(bytes);
        rVTNodeData r;
        QVERIFY(VTLoadNode(in, r));
        QCOMPARE(r, sample());
        // The whole serialized record is the upper bound: Macro must not own more room than the
        // input it came from.
        QVERIFY2(r.Macro.data_ptr().allocatedCapacity() <= bytes.size(),
                 QByteArray::number(r.Macro.data_ptr().allocatedCapacity()).constData());
    }

    void readerChecksEachRead()
    {
        // The five bytes are one int32, 00 00 00 80 (qint32 min), followed by one byte 7.
        const QByteArray bytes = QByteArray::fromHex("0000008007");
        ByteReader in(bytes);
        qint32 v = 0;
        QVERIFY(in.readInt32(v));
        QCOMPARE(v, std::numeric_limits<qint32>::min());
        // With one byte left, a second int32 read fails and the position stays at 4.
        QVERIFY(!in.readInt32(v));
        QCOMPARE(in.position(), 4);
        QByteArray out = "keep";
        // A 2-byte read (more than remains) and a -1-byte read both fail without writing to out.
        QVERIFY(!in.readBytes(2, out));
        QVERIFY(!in.readBytes(-1, out));
        QCOMPARE(out, QByteArray("keep"));
        quint8 b = 0;
        QVERIFY(in.readByte(b));
        QCOMPARE(b, quint8(7));
        QVERIFY(in.atEnd());
        QVERIFY(!in.readByte(b));
    }
};

QTEST_GUILESS_MAIN(TestNodeStream)
#include "tst_nodestream.moc"
