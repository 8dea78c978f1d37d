/*
 * Assembles HEIF files box by box: file() writes an ftyp, a meta box describing every item, and an
 * mdat with the data of the items marked for it. meta() builds each item's info, location,
 * references and property associations in one pass, so item order fixes both the mdat layout and
 * the property numbering. derivedHeic() takes a tile and its hvcC from a file CameraFormats::heif
 * encoded and makes it the only source of a grid or overlay item.
 */
#include "HeifBoxes.h"

#include "CameraFormats.h"
#include "Fixtures.h"

#include <QtEndian>

namespace HeifBoxes {

namespace {

QByteArray box(const char *type, const QByteArray &body)
{
    // The size counts the 8-byte header: a 10-byte body gives 18.
    return Fixtures::be32(quint32(8 + body.size())) + QByteArray(type, 4) + body;
}

QByteArray fullBox(const char *type, quint8 version, const QByteArray &body, quint32 flags = 0)
{
    // One version byte, then the low three bytes of the flags: mid(1) drops the top byte, so flags
    // 1 give 00 00 01.
    return box(type, char(version) + Fixtures::be32(flags).mid(1) + body);
}

// The meta box, its items' data in the mdat from the offset given.
QByteArray meta(const QList<Item> &items, quint32 primary, const QByteArray &codecConfiguration,
                quint32 mdatOffset)
{
    QByteArray info;
    QByteArray locations;
    QByteArray idat;
    QByteArray references;
    QByteArray properties = codecConfiguration;
    QByteArray associations;
    const QByteArray alpha
        = fullBox("auxC", 0, "urn:mpeg:mpegB:cicp:systems:auxiliary:alpha" + QByteArray(1, '\0'));
    // Properties are numbered from 1 in the order they enter ipco, and an hvcC given takes number
    // 1.
    int propertyCount = codecConfiguration.isEmpty() ? 0 : 1;
    for (const Item &item : items) {
        // Each infe holds the id, a zero protection index, the type and an empty name.
        info += fullBox("infe", 2, Fixtures::be16(quint16(item.id)) + Fixtures::be16(0) + item.type + '\0');
        // Data in the mdat is located by absolute file offset; data in idat by its offset within
        // idat.
        const quint32 offset = item.dataInMdat ? mdatOffset : quint32(idat.size());
        // The second field is the construction method: 0 for file offsets, 1 for offsets into
        // idat. One extent per item follows.
        locations += Fixtures::be16(quint16(item.id)) + Fixtures::be16(item.dataInMdat ? 0 : 1)
            + Fixtures::be16(0) + Fixtures::be16(1) + Fixtures::be32(offset)
            + Fixtures::be32(quint32(item.data.size()));
        if (item.dataInMdat)
            mdatOffset += quint32(item.data.size());
        else
            idat += item.data;
        if (!item.sources.isEmpty()) {
            QByteArray ids = Fixtures::be16(quint16(item.id)) + Fixtures::be16(quint16(item.sources.size()));
            for (const quint32 source : item.sources)
                ids += Fixtures::be16(quint16(source));
            references += box("dimg", ids);
        }
        if (item.auxiliaryOf)
            references += box("auxl",
                              Fixtures::be16(quint16(item.id)) + Fixtures::be16(1)
                                  + Fixtures::be16(quint16(item.auxiliaryOf)));
        QByteArray indices;
        if (item.type == "hvc1" && !codecConfiguration.isEmpty())
            indices += char(0x81); // essential
        if (!item.size.isEmpty()) {
            properties += fullBox("ispe", 0,
                                  Fixtures::be32(quint32(item.size.width()))
                                      + Fixtures::be32(quint32(item.size.height())));
            // Example with an hvcC given and two sized items, 1 "hvc1" then 2 "grid": hvcC is 1,
            // item 1's ispe is 2 and item 2's is 3. Item 1 is associated with 0x81 and 2, item 2
            // with 3.
            indices += char(++propertyCount);
        }
        if (item.auxiliaryOf) {
            properties += alpha;
            // The high bit marks the property essential, as 0x81 does for the hvcC.
            indices += char(0x80 | ++propertyCount);
        }
        associations += Fixtures::be16(quint16(item.id)) + char(indices.size()) + indices;
    }
    // After the zero pre-defined word and "pict" come thirteen zero bytes: the reserved words and
    // the empty name's NUL.
    const QByteArray handler = fullBox("hdlr", 0, Fixtures::be32(0) + "pict" + QByteArray(13, '\0'));
    return fullBox(
        "meta", 0,
        handler + fullBox("pitm", 0, Fixtures::be16(quint16(primary)))
            + fullBox("iloc", 1,
                      QByteArray("\x44\x00", 2) + Fixtures::be16(quint16(items.size())) + locations)
            + fullBox("iinf", 0, Fixtures::be16(quint16(items.size())) + info) + box("idat", idat)
            + fullBox("iref", 0, references)
            + box("iprp",
                  box("ipco", properties)
                      + fullBox("ipma", 0, Fixtures::be32(quint32(items.size())) + associations)));
}

// The sides in 16 bits, or in 32 when told.
QByteArray sides(quint32 width, quint32 height, bool wide)
{
    return wide ? Fixtures::be32(width) + Fixtures::be32(height)
                : Fixtures::be16(quint16(width)) + Fixtures::be16(quint16(height));
}

} // namespace

QByteArray file(const QList<Item> &items, quint32 primary, const QByteArray &codecConfiguration)
{
    const QByteArray type = box("ftyp", "heic" + Fixtures::be32(0) + "mif1heic");
    // The meta box's size does not depend on where the mdat starts.
    const quint32 mdatOffset = quint32(type.size() + meta(items, primary, codecConfiguration, 0).size() + 8);
    QByteArray mdat;
    for (const Item &item : items) {
        if (item.dataInMdat)
            mdat += item.data;
    }
    // Built a second time with the real offset, so mdat items point at their bytes in the order
    // they are added here.
    return type + meta(items, primary, codecConfiguration, mdatOffset) + box("mdat", mdat);
}

QByteArray gridDescription(QSize canvas, int rows, int columns, bool wide)
{
    // A side over 65535 forces 32-bit sides: the description grows from 8 bytes to 12.
    wide = wide || canvas.width() > 0xffff || canvas.height() > 0xffff;
    // The field stores rows and columns less one, so a 1 x 1 grid writes two zeros.
    return QByteArray(1, '\0') + char(wide ? 1 : 0) + char(rows - 1) + char(columns - 1)
        + sides(quint32(canvas.width()), quint32(canvas.height()), wide);
}

QByteArray overlayDescription(QSize canvas, int layers, bool wide)
{
    wide = wide || canvas.width() > 0xffff || canvas.height() > 0xffff;
    // Version 0, the flags byte choosing the side width, then eight zero bytes before the canvas
    // sides.
    QByteArray description = QByteArray(1, '\0') + char(wide ? 1 : 0) + QByteArray(8, '\0')
        + sides(quint32(canvas.width()), quint32(canvas.height()), wide);
    for (int layer = 0; layer < layers; ++layer)
        description += sides(0, 0, wide);
    return description;
}

QByteArray overlayDescription(quint32 width, quint32 height, int layers)
{
    // Always 32-bit sides, so any width and height a quint32 holds can be written.
    QByteArray description = QByteArray(1, '\0') + char(1) + QByteArray(8, '\0') + sides(width, height, true);
    for (int layer = 0; layer < layers; ++layer)
        description += sides(0, 0, true);
    return description;
}

QByteArray derivedHeic(const QByteArray &type, QSize canvas)
{
    const QByteArray tile = CameraFormats::heif(CameraFormats::redOverBlue({ 64, 48 }), false);
    // Backs up over the four-byte size in front of the type to the start of the box; when the type
    // is not found, indexOf's -1 becomes -5 and nothing is returned.
    const qsizetype configuration = tile.indexOf("hvcC") - 4;
    const qsizetype data = tile.indexOf("mdat") - 4;
    if (configuration < 0 || data < 0)
        return {};
    const auto sizeAt = [&](qsizetype at) {
        // Reads the big-endian box size at the start of a box found above.
        return qsizetype(qFromBigEndian<quint32>(tile.constData() + at));
    };
    const QByteArray description
        = type == "grid" ? gridDescription(canvas, 1, 1) : overlayDescription(canvas, 1);
    // The tile goes in the mdat without the 8-byte header of the encoder's mdat. The derived item
    // 2 keeps the tile's size in its ispe and names item 1 as its only source; its description
    // goes in idat, and it is the primary.
    return file({ { 1, "hvc1", { 64, 48 }, {}, 0, tile.mid(data + 8, sizeAt(data) - 8), true },
                  { 2, type, { 64, 48 }, { 1 }, 0, description } },
                2, tile.mid(configuration, sizeAt(configuration)));
}

} // namespace HeifBoxes
