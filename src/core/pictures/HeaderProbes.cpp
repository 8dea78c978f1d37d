#include "HeaderProbes.h"

namespace HeaderProbes {

namespace {

quint32 bigEndian32(const char *bytes)
{
    return (quint32(uchar(bytes[0])) << 24) | (quint32(uchar(bytes[1])) << 16)
        | (quint32(uchar(bytes[2])) << 8) | quint32(uchar(bytes[3]));
}

} // namespace

bool isProgressiveJpeg(QByteArrayView head)
{
    qsizetype at = 2; // after the start-of-image marker
    while (at + 4 <= head.size()) {
        // As libjpeg does, bytes that are not a marker where one should be are passed over: a segment
        // whose length is wrong does not hide the frame that the decoder will find after it.
        if (uchar(head[at]) != 0xFF || uchar(head[at + 1]) == 0x00) {
            ++at;
            continue;
        }
        const uchar marker = uchar(head[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const bool frame
            = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        // The markers that stand alone (TEM, the restarts) have no length after them.
        const bool alone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
        at += alone ? 2 : 2 + ((uchar(head[at + 2]) << 8) | uchar(head[at + 3]));
    }
    return false;
}

QSize gifScreenSize(QByteArrayView head)
{
    if (head.size() < 10)
        return {};
    return { uchar(head[6]) | (uchar(head[7]) << 8), uchar(head[8]) | (uchar(head[9]) << 8) };
}

bool appleIconEntriesFit(QIODevice &device, qint64 fileSize)
{
    // Qt's icon reader takes each entry's length as it stands, header included: a length below the
    // header's eight bytes wraps round to about 4 GB, which it then tries to read.
    constexpr qint64 HeaderSize = 8;
    const qint64 start = device.pos();
    const auto fits = [&] {
        for (qint64 at = HeaderSize; at + HeaderSize <= fileSize;) {
            char header[HeaderSize];
            if (!device.seek(at) || device.read(header, HeaderSize) != HeaderSize)
                return false;
            const qint64 length = bigEndian32(header + 4);
            if (length < HeaderSize || at + length > fileSize)
                return false;
            if (QByteArrayView(header, 4) == "TOC ") {
                // The table lists the entries after it: eight bytes each, type and length.
                const QByteArray table = device.read(length - HeaderSize);
                if (table.size() != length - HeaderSize)
                    return false;
                qint64 listed = at + length;
                for (qsizetype entry = 0; entry + HeaderSize <= table.size(); entry += HeaderSize) {
                    const qint64 listedLength = bigEndian32(table.constData() + entry + 4);
                    if (listedLength < HeaderSize || listed + listedLength > fileSize)
                        return false;
                    listed += listedLength;
                }
            }
            at += length;
        }
        return true;
    }();
    return device.seek(start) && fits;
}

} // namespace HeaderProbes
