#include "HevcHeaders.h"

#include <QByteArray>

#include <algorithm>
#include <climits>
#include <optional>

namespace HevcHeaders {

namespace {

// The unit types of the parameter sets.
constexpr int SequenceParameterSet = 33;
constexpr int PictureParameterSet = 34;
// A parameter set takes a few dozen bytes; anything past this is not looked at.
constexpr qsizetype LongestParameterSet = 4096;

// The bits of a unit's payload, the bytes the encoder inserted to keep start codes out taken away. Reading
// past the end gives zeros and marks the reader spent.
class Bits
{
public:
    explicit Bits(QByteArrayView unit)
    {
        int zeros = 0;
        for (const char byte : unit.first(std::min(unit.size(), LongestParameterSet))) {
            if (zeros >= 2 && byte == 3) {
                zeros = 0;
                continue;
            }
            zeros = byte == 0 ? zeros + 1 : 0;
            m_bytes += byte;
        }
    }

    quint32 next(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_at >= m_bytes.size() * 8) {
                m_ok = false;
                return 0;
            }
            value = (value << 1) | ((uchar(m_bytes[m_at / 8]) >> (7 - m_at % 8)) & 1);
            ++m_at;
        }
        return value;
    }

    // An unsigned Exp-Golomb number; a longer one than 32 bits holds is refused.
    quint32 number()
    {
        int leading = 0;
        while (next(1) == 0) {
            if (!m_ok || ++leading > 31) {
                m_ok = false;
                return 0;
            }
        }
        return (quint32(1) << leading) - 1 + next(leading);
    }

    void skip(qint64 count) { m_at += count; }
    bool ok() const { return m_ok && m_at <= m_bytes.size() * 8; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
    bool m_ok = true;
};

// The general and sub-layer profiles and levels, of which only their length matters here.
void skipProfiles(Bits &bits, int subLayers)
{
    bits.skip(96);
    bool profile[8] = {};
    bool level[8] = {};
    for (int i = 0; i < subLayers; ++i) {
        profile[i] = bits.next(1);
        level[i] = bits.next(1);
    }
    if (subLayers > 0)
        bits.skip(2 * (8 - subLayers));
    for (int i = 0; i < subLayers; ++i)
        bits.skip((profile[i] ? 88 : 0) + (level[i] ? 8 : 0));
}

std::optional<QSize> sizeIn(Bits bits)
{
    bits.skip(4); // the video parameter set it refers to
    const int subLayers = int(bits.next(3));
    bits.skip(1);
    if (subLayers > 6)
        return std::nullopt;
    skipProfiles(bits, subLayers);
    bits.number(); // its own id
    if (bits.number() == 3)
        bits.skip(1); // colour planes coded apart
    const quint32 width = bits.number();
    const quint32 height = bits.number();
    if (!bits.ok() || width == 0 || height == 0 || width > quint32(INT_MAX) || height > quint32(INT_MAX))
        return std::nullopt;
    return QSize(int(width), int(height));
}

void readParallelism(Bits bits, Stream &stream)
{
    bits.number(); // its own id
    bits.number(); // the sequence parameter set it refers to
    bits.skip(1 + 1 + 3 + 1
              + 1); // dependent slices, output flag, extra slice header bits, sign hiding, cabac
    bits.number(); // reference indices of list 0
    bits.number(); // and of list 1
    bits.number(); // the initial quantiser, signed
    bits.skip(1 + 1); // constrained intra prediction, transform skip
    if (bits.next(1))
        bits.number(); // the depth of quantiser changes
    bits.number(); // the chroma quantiser offsets, signed
    bits.number();
    bits.skip(1 + 1 + 1 + 1); // slice chroma offsets, weighted prediction of both kinds, lossless bypass
    const bool tiles = bits.next(1);
    const bool wavefronts = bits.next(1);
    if (!bits.ok())
        return;
    stream.tiles = stream.tiles || tiles;
    stream.wavefronts = stream.wavefronts || wavefronts;
}

} // namespace

Stream describe(QByteArrayView units)
{
    Stream stream;
    qsizetype at = 0;
    while (units.size() - at >= 4) {
        const quint32 length = (quint32(uchar(units[at])) << 24) | (quint32(uchar(units[at + 1])) << 16)
            | (quint32(uchar(units[at + 2])) << 8) | quint32(uchar(units[at + 3]));
        at += 4;
        if (length > quint64(units.size() - at) || length < 2)
            break;
        const QByteArrayView unit = units.sliced(at, length);
        at += length;
        const int type = (uchar(unit[0]) >> 1) & 63;
        // After the parameter sets come the picture's slices: nothing more to read.
        if (type < 32)
            break;
        if (type == SequenceParameterSet && stream.size.isEmpty())
            stream.size = sizeIn(Bits(unit.sliced(2))).value_or(QSize());
        else if (type == PictureParameterSet)
            readParallelism(Bits(unit.sliced(2)), stream);
    }
    return stream;
}

} // namespace HevcHeaders
