/*
 * Finds a HEIF file's meta box on a device and splits byte ranges into consecutive boxes without
 * copying them. Both read a box header the same way: a 32-bit size, then a four-letter type. A
 * size of 1 means a 64-bit size follows, making the header 16 bytes, and a size of 0 means the box
 * runs to the end.
 */
#include "HeifBoxReader.h"

#include <QCoreApplication>

namespace HeifBoxReader {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

// A phone's meta box takes a few kilobytes; one of a grid of 256 x 256 tiles under two megabytes.
constexpr qint64 LargestMeta = qint64(8) << 20;
// The boxes before the meta box: ftyp, at times a free box or two.
constexpr int MostBoxesBeforeMeta = 64;

} // namespace

Failure outOfBounds()
{
    return Failure(
        Text::tr("This HEIF picture cannot be read: %1").arg(Text::tr("its layout is out of bounds")));
}

QList<Box> boxesIn(QByteArrayView data)
{
    QList<Box> boxes;
    Fields fields(data);
    while (fields.remaining() >= 8) {
        quint64 size = fields.next(4);
        const quint32 type = quint32(fields.next(4));
        quint64 header = 8;
        if (size == 1) {
            size = fields.next(8);
            header = 16;
        } else if (size == 0) {
            // With a size of 0, the box takes everything left: the header plus the bytes remaining
            // after it.
            size = header + quint64(fields.remaining());
        }
        if (!fields.ok() || size < header)
            break;
        // A box that claims more than is left keeps what there is and ends the list. For example,
        // a box claiming 100 bytes with 40 left gets a body of 32 bytes after its 8-byte header.
        if (size - header > quint64(fields.remaining())) {
            boxes.append({ type, fields.take(fields.remaining()) });
            break;
        }
        boxes.append({ type, fields.take(qint64(size - header)) });
    }
    return boxes;
}

std::optional<QByteArray> metaBody(QIODevice &file)
{
    const qint64 fileSize = file.size();
    qint64 at = 0;
    // At most MostBoxesBeforeMeta boxes are looked at before giving up, so a file of many small
    // boxes cannot keep the search going.
    for (int box = 0; box < MostBoxesBeforeMeta && at < fileSize; ++box) {
        if (!file.seek(at))
            return std::nullopt;
        const QByteArray start = file.read(16);
        Fields fields(start);
        quint64 size = fields.next(4);
        const quint32 type = quint32(fields.next(4));
        quint64 header = 8;
        if (size == 1) {
            size = fields.next(8);
            header = 16;
        } else if (size == 0) {
            size = quint64(fileSize - at);
        }
        // A box that is shorter than its own header, or claims more than the file holds from here,
        // ends the search with none.
        if (!fields.ok() || size < header || size > quint64(fileSize - at))
            return std::nullopt;
        if (type == fourcc("meta")) {
            // The check comes before the read, so a meta box's claimed size never makes a read
            // larger than LargestMeta.
            if (size - header > quint64(LargestMeta))
                throw outOfBounds();
            if (!file.seek(at + qint64(header)))
                return std::nullopt;
            const QByteArray body = file.read(qint64(size - header));
            if (body.size() != qint64(size - header))
                return std::nullopt;
            return body;
        }
        at += qint64(size);
    }
    return std::nullopt;
}

} // namespace HeifBoxReader
