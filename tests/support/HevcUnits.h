#pragma once

#include "Fixtures.h"

#include <QByteArray>
#include <QList>
#include <QSize>

// HEVC parameter sets written bit by bit as encoders write them, the bytes that keep start codes out
// included, and NAL units each after its length in four bytes, as libheif hands them to its decoders.
namespace HevcUnits {

// The bits of a parameter set, written as an encoder writes them.
class BitWriter
{
public:
    void bits(quint32 value, int count)
    {
        // A field wider than the value (43 zero bits of the profile) is zeros above its 32 bits.
        for (int i = count - 1; i >= 0; --i)
            m_bits.append(i < 32 && ((value >> i) & 1));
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

inline QByteArray sequenceParameterSet(QSize size, int subLayers)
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

inline QByteArray pictureParameterSet(bool tiles, bool wavefronts)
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

inline QByteArray units(const QList<QByteArray> &list)
{
    QByteArray stream;
    for (const QByteArray &unit : list)
        stream += Fixtures::be32(quint32(unit.size())) + unit;
    return stream;
}

} // namespace HevcUnits
