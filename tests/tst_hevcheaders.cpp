#include "Fixtures.h"
#include "HevcHeaders.h"

#include <QTest>

namespace {

// The bits of a parameter set, written as an encoder writes them.
class BitWriter
{
public:
    void bits(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            m_bits.append((value >> i) & 1);
    }
    void number(quint32 value) // unsigned Exp-Golomb
    {
        const quint64 coded = quint64(value) + 1;
        int length = 0;
        while ((coded >> length) > 1)
            ++length;
        bits(0, length);
        bits(quint32(coded), length + 1);
    }
    void signedNumber(int value) { number(value > 0 ? quint32(2 * value - 1) : quint32(-2 * value)); }

    // The unit: its header, then the payload with the trailing bits and the bytes that keep start codes out.
    QByteArray unit(int type)
    {
        bits(1, 1);
        while (m_bits.size() % 8)
            m_bits.append(0);
        QByteArray unit;
        unit += char(type << 1);
        unit += char(1);
        int zeros = 0;
        for (qsizetype at = 0; at < m_bits.size(); at += 8) {
            int byte = 0;
            for (int i = 0; i < 8; ++i)
                byte = (byte << 1) | m_bits[at + i];
            if (zeros >= 2 && byte <= 3) {
                unit += char(3);
                zeros = 0;
            }
            unit += char(byte);
            zeros = byte == 0 ? zeros + 1 : 0;
        }
        return unit;
    }

private:
    QList<int> m_bits;
};

QByteArray sequenceParameterSet(QSize size, int subLayers)
{
    BitWriter writer;
    writer.bits(0, 4);
    writer.bits(quint32(subLayers), 3);
    writer.bits(1, 1);
    // The general profile (Main) and level (4.1), mostly zeros as encoders write them.
    writer.bits(1, 8);
    writer.bits(0x60000000, 32);
    writer.bits(0x9, 4);
    writer.bits(0, 43);
    writer.bits(0, 1);
    writer.bits(123, 8);
    for (int i = 0; i < subLayers; ++i)
        writer.bits(i % 2 ? 0b01 : 0b11, 2); // profile and level, or the level alone
    if (subLayers > 0)
        writer.bits(0, 2 * (8 - subLayers));
    for (int i = 0; i < subLayers; ++i) {
        if (i % 2 == 0)
            writer.bits(0, 32), writer.bits(0, 32), writer.bits(0x5a5a5a, 24);
        writer.bits(0x5d, 8);
    }
    writer.number(0);
    writer.number(1); // 4:2:0
    writer.number(quint32(size.width()));
    writer.number(quint32(size.height()));
    writer.bits(0, 1); // no conformance window
    return writer.unit(33);
}

QByteArray pictureParameterSet(bool tiles, bool wavefronts)
{
    BitWriter writer;
    writer.number(0);
    writer.number(0);
    writer.bits(0, 7);
    writer.number(0);
    writer.number(0);
    writer.signedNumber(-4);
    writer.bits(0, 2);
    writer.bits(1, 1); // quantiser changes, to a depth of
    writer.number(1);
    writer.signedNumber(2);
    writer.signedNumber(-1);
    writer.bits(0, 4);
    writer.bits(tiles, 1);
    writer.bits(wavefronts, 1);
    writer.bits(0, 3);
    return writer.unit(34);
}

QByteArray units(const QList<QByteArray> &list)
{
    QByteArray stream;
    for (const QByteArray &unit : list)
        stream += Fixtures::be32(quint32(unit.size())) + unit;
    return stream;
}

} // namespace

class TestHevcHeaders : public QObject
{
    Q_OBJECT

private slots:
    void readsSizeAndParallelism_data();
    void readsSizeAndParallelism();
};

void TestHevcHeaders::readsSizeAndParallelism_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<bool>("wavefronts");

    const QByteArray slice = QByteArray::fromHex("2601af1d80a3ffff");
    QTest::newRow("a camera's picture in wavefronts")
        << units({ sequenceParameterSet({ 4032, 3024 }, 0), pictureParameterSet(false, true), slice })
        << QSize(4032, 3024) << false << true;
    QTest::newRow("a grid's tile, neither")
        << units({ sequenceParameterSet({ 512, 512 }, 0), pictureParameterSet(false, false), slice })
        << QSize(512, 512) << false << false;
    QTest::newRow("tiles") << units(
        { sequenceParameterSet({ 8192, 5464 }, 0), pictureParameterSet(true, false), slice })
                           << QSize(8192, 5464) << true << false;
    QTest::newRow("sub-layers before the size")
        << units({ sequenceParameterSet({ 1920, 1080 }, 3), pictureParameterSet(true, true) })
        << QSize(1920, 1080) << true << true;
    QTest::newRow("the parameter sets after the slice are not read")
        << units({ sequenceParameterSet({ 640, 480 }, 0), slice, pictureParameterSet(true, true) })
        << QSize(640, 480) << false << false;
    QTest::newRow("a sequence parameter set cut short")
        << units({ sequenceParameterSet({ 4032, 3024 }, 0).first(12), pictureParameterSet(false, true) })
        << QSize() << false << true;
    QTest::newRow("a length past the end")
        << units({ sequenceParameterSet({ 4032, 3024 }, 0) }).first(20) << QSize() << false << false;
    QTest::newRow("nothing") << QByteArray() << QSize() << false << false;
}

void TestHevcHeaders::readsSizeAndParallelism()
{
    QFETCH(QByteArray, stream);
    QFETCH(QSize, size);
    QFETCH(bool, tiles);
    QFETCH(bool, wavefronts);
    const HevcHeaders::Stream described = HevcHeaders::describe(stream);
    QCOMPARE(described.size, size);
    QCOMPARE(described.tiles, tiles);
    QCOMPARE(described.wavefronts, wavefronts);
}

QTEST_GUILESS_MAIN(TestHevcHeaders)
#include "tst_hevcheaders.moc"
