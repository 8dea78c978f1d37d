#include "HostileImages.h"

#include "CameraFormats.h"
#include "Fixtures.h"
#include "HeifBoxes.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <climits>

namespace HostileImages {

namespace {

QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QImage sample()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    return image;
}

// A JPEG whose frame header (SOF0 or SOF2) claims another size; the scans stay those of a small picture.
// With an orientation, an EXIF block records it (Qt's writer would turn the pixels instead).
QByteArray jpegClaiming(quint16 width, quint16 height, bool progressive, quint16 orientation = 1)
{
    QByteArray jpeg = encoded(sample(), "jpeg", progressive);
    const QByteArray marker = progressive ? QByteArray("\xFF\xC2", 2) : QByteArray("\xFF\xC0", 2);
    const qsizetype frame = jpeg.indexOf(marker);
    if (frame >= 0)
        jpeg.replace(frame + 5, 4, Fixtures::be16(height) + Fixtures::be16(width));
    if (orientation == 1)
        return jpeg;
    const QByteArray exif = QByteArray("Exif\0\0II*\0", 10) + Fixtures::le32(8) + Fixtures::le16(1)
        + Fixtures::le16(0x0112) + Fixtures::le16(3) + Fixtures::le32(1) + Fixtures::le16(orientation)
        + Fixtures::le16(0) + Fixtures::le32(0);
    return jpeg.insert(2, QByteArray("\xFF\xE1", 2) + Fixtures::be16(quint16(exif.size() + 2)) + exif);
}

QByteArray bmpClaiming(qint32 width, qint32 height, quint16 bitsPerPixel, quint32 compression)
{
    const QByteArray info = Fixtures::le32(40) + Fixtures::le32(quint32(width))
        + Fixtures::le32(quint32(height)) + Fixtures::le16(1) + Fixtures::le16(bitsPerPixel)
        + Fixtures::le32(compression) + Fixtures::le32(0) + Fixtures::le32(2835) + Fixtures::le32(2835)
        + Fixtures::le32(0) + Fixtures::le32(0);
    const QByteArray palette = bitsPerPixel <= 8 ? QByteArray(4 * (1 << bitsPerPixel), '\x40') : QByteArray();
    const quint32 offset = 14 + 40 + quint32(palette.size());
    return "BM" + Fixtures::le32(offset + 16) + Fixtures::le32(0) + Fixtures::le32(offset) + info + palette
        + QByteArray(16, '\x01');
}

QByteArray gifClaiming(quint16 width, quint16 height)
{
    QByteArray gif = Fixtures::tinyGif();
    gif.replace(6, 4, Fixtures::le16(width) + Fixtures::le16(height));
    return gif;
}

QByteArray gifWithFrames(int frames)
{
    const QByteArray head = Fixtures::tinyGif().left(13 + 6); // header, screen and its two colours
    const QByteArray frame = QByteArray::fromHex("2c00000000010001000002024401");
    QByteArray gif = head;
    for (int i = 0; i < frames; ++i)
        gif += frame + '\0';
    return gif + ';';
}

// A little-endian TIFF with one strip of RGB bytes per page, or one page claiming another size.
QByteArray tiff(quint32 width, quint32 height, int pages, quint32 claimedWidth = 0, quint32 claimedHeight = 0)
{
    const quint32 stripBytes = width * height * 3;
    QByteArray file = QByteArray("II*\0", 4) + Fixtures::le32(0);
    QList<quint32> directories;
    for (int page = 0; page < pages; ++page) {
        const quint32 stripOffset = quint32(file.size());
        file += QByteArray(qsizetype(stripBytes), char(0x30 + page * 0x40));
        directories.append(quint32(file.size()));
        const auto entry = [](quint16 tag, quint16 type, quint32 count, quint32 value) {
            return Fixtures::le16(tag) + Fixtures::le16(type) + Fixtures::le32(count)
                + (type == 3 && count == 1 ? Fixtures::le16(quint16(value)) + Fixtures::le16(0)
                                           : Fixtures::le32(value));
        };
        file += Fixtures::le16(8);
        file += entry(256, 4, 1, claimedWidth ? claimedWidth : width);
        file += entry(257, 4, 1, claimedHeight ? claimedHeight : height);
        file += entry(258, 3, 1, 8);
        file += entry(259, 3, 1, 1);
        file += entry(262, 3, 1, 2);
        file += entry(273, 4, 1, stripOffset);
        file += entry(277, 3, 1, 3);
        file += entry(279, 4, 1, stripBytes);
        file += Fixtures::le32(0); // next directory, patched below
    }
    file.replace(4, 4, Fixtures::le32(directories.first()));
    for (int page = 0; page + 1 < pages; ++page)
        file.replace(directories[page] + 2 + 8 * 12, 4, Fixtures::le32(directories[page + 1]));
    return file;
}

QByteArray icoClaimingPng(quint32 width, quint32 height)
{
    const QByteArray png = Fixtures::pngHeaderClaiming(QSize(int(width), int(height)));
    return QByteArray("\0\0\1\0\1\0", 6) + QByteArray("\0\0\0\0", 4) + Fixtures::le16(1) + Fixtures::le16(32)
        + Fixtures::le32(quint32(png.size())) + Fixtures::le32(22) + png;
}

// A HEIC whose image extents claim another size.
QByteArray heicClaiming(quint32 width, quint32 height)
{
    QByteArray heic = CameraFormats::heif(CameraFormats::redOverBlue({ 64, 48 }), false);
    for (qsizetype at = heic.indexOf("ispe"); at > 0; at = heic.indexOf("ispe", at + 1))
        heic.replace(at + 8, 8, Fixtures::be32(width) + Fixtures::be32(height));
    return heic;
}

// A DNG whose raw picture claims another size; its data stays that of a small one.
QByteArray dngClaiming(quint32 width, quint32 height)
{
    QByteArray dng = CameraFormats::dng({ 64, 48 });
    for (const char *tag : { "\x00\x01\x04\x00\x01\x00\x00\x00", "\x01\x01\x04\x00\x01\x00\x00\x00" }) {
        const qsizetype at = dng.indexOf(QByteArrayView(tag, 8));
        if (at > 0)
            dng.replace(at + 8, 4, Fixtures::le32(tag[0] == 0 ? width : height));
    }
    return dng;
}

// A JPEG XL of one small layer on a canvas of the size given (see CameraFormats::jpegXlLayers).
QByteArray jpegXlCanvas(QSize canvas, int layers = 1, int extraChannels = 0, bool animation = false,
                        bool saved = false)
{
    return CameraFormats::jpegXlLayers(canvas, CameraFormats::redOverBlue({ 64, 48 }), layers, extraChannels,
                                       animation, saved);
}

} // namespace

QList<Case> aroundTheMemoryBound()
{
    const auto tooLarge = [](int width, int height) {
        return QStringLiteral("This picture is %1 x %2 pixels, too large to show.").arg(width).arg(height);
    };
    const auto claims = [](int width, int height) {
        return QStringLiteral("This picture claims %1 x %2 pixels, more than its file can hold.")
            .arg(width)
            .arg(height);
    };
    // 16384 x 16384 pixels at four bytes are 1 GiB: on the bound, not over it.
    return {
        { "16384x16385.png", Fixtures::pngHeaderClaiming({ 16384, 16385 }), tooLarge(16384, 16385) },
        { "16384x16384.png", Fixtures::pngHeaderClaiming({ 16384, 16384 }), claims(16384, 16384) },
        // A GIF's decoder paints on its screen, whatever size its one 1 x 1 frame has.
        { "screen-16385x16384.gif", gifClaiming(16385, 16384), tooLarge(16385, 16384) },
        { "screen-16384x16384.gif", gifClaiming(16384, 16384), claims(16384, 16384) },
        // A progressive JPEG keeps six bytes of coefficients a pixel, and decodes an eighth of it at four.
        { "13308x13309-progressive.jpg", jpegClaiming(13308, 13309, true), tooLarge(13308, 13309) },
        { "13308x13308-progressive.jpg", jpegClaiming(13308, 13308, true), u"JPEG error"_qs },
        // Stored 13309 wide, turned upright a quarter: the size said is the one shown.
        { "13309x13308-progressive-turned.jpg", jpegClaiming(13309, 13308, true, 6), tooLarge(13308, 13309) },
        // A baseline JPEG is decoded at an eighth of its size at least: never too large for the bound.
        { "65000x65000-baseline.jpg", jpegClaiming(65000, 65000, false), u"JPEG error"_qs },
        { "16384x16385.heic", heicClaiming(16384, 16385), tooLarge(16384, 16385) },
        { "16384x16384.heic", heicClaiming(16384, 16384), claims(16384, 16384) },
        // A grid or an overlay of one small tile, its own ispe the tile's size, its canvas another.
        { "grid-16385x16384.heic", HeifBoxes::derivedHeic("grid", { 16385, 16384 }), tooLarge(16385, 16384) },
        { "grid-16384x16384.heic", HeifBoxes::derivedHeic("grid", { 16384, 16384 }), claims(16384, 16384) },
        { "overlay-16384x16385.heic", HeifBoxes::derivedHeic("iovl", { 16384, 16385 }),
          tooLarge(16384, 16385) },
        { "overlay-16384x16384.heic", HeifBoxes::derivedHeic("iovl", { 16384, 16384 }),
          claims(16384, 16384) },
        // Sides so long that the canvas's bytes are more than 64 bits count: its pixels are counted first.
        { "grid-2147483647x2147483647.heic", HeifBoxes::derivedHeic("grid", { INT_MAX, INT_MAX }),
          tooLarge(INT_MAX, INT_MAX) },
        { "overlay-2147483647x2147483647.heic", HeifBoxes::derivedHeic("iovl", { INT_MAX, INT_MAX }),
          tooLarge(INT_MAX, INT_MAX) },
        // libjxl blends a layer onto a canvas of its own, beside the picture handed back: eight bytes a
        // pixel.
        { "canvas-16384x8193.jxl", jpegXlCanvas({ 16384, 8193 }), tooLarge(16384, 8193) },
        { "canvas-16384x8191.jxl", jpegXlCanvas({ 16384, 8191 }), claims(16384, 8191) },
        // A layer blended into the next is kept whole, each extra channel a plane of its own: eight bytes a
        // sample more, five samples a pixel.
        { "kept-layer-4096x5462.jxl", jpegXlCanvas({ 4096, 5462 }, 2, 2), tooLarge(4096, 5462) },
        { "kept-layer-4096x5461.jxl", jpegXlCanvas({ 4096, 5461 }, 2, 2), claims(4096, 5461) },
        // Small enough for its file (six kilobytes), and 1.1 GB once decoded.
        { "kept-layer-8000x6000.jxl", jpegXlCanvas({ 8000, 6000 }, 2), tooLarge(8000, 6000) },
        // An animation's first frame kept for the frames after it: three samples a pixel.
        { "kept-frame-8192x4096.jxl", jpegXlCanvas({ 8192, 4096 }, 3, 0, true, true), tooLarge(8192, 4096) },
        { "kept-frame-8192x4095.jxl", jpegXlCanvas({ 8192, 4095 }, 3, 0, true, true), claims(8192, 4095) },
        // LibRaw holds the sensor's data at two bytes a sample, and the picture at half size in eleven bytes
        // a pixel.
        { "raw-16384x13798.dng", dngClaiming(16384, 13798), tooLarge(16384, 13798) },
        { "raw-16384x13796.dng", dngClaiming(16384, 13796), claims(16384, 13796) },
    };
}

QList<Case> all()
{
    QList<Case> cases;

    // Tiny files that claim huge sizes.
    for (const QSize size : { QSize(40000, 40000), QSize(16000, 16000), QSize(100000, 1), QSize(1, 100000) })
        cases.append(
            { "claims-" + QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()) + ".png",
              Fixtures::pngHeaderClaiming(size) });
    cases.append({ "claims-65000-baseline.jpg", jpegClaiming(65000, 65000, false) });
    cases.append({ "claims-65000-progressive.jpg", jpegClaiming(65000, 65000, true) });
    cases.append({ "claims-20000-progressive.jpg", jpegClaiming(20000, 20000, true) });
    cases.append({ "claims-50000.bmp", bmpClaiming(50000, 50000, 32, 0) });
    cases.append({ "claims-12000-rle.bmp", bmpClaiming(12000, 12000, 8, 1) });
    cases.append({ "claims-negative.bmp", bmpClaiming(-2147483647, -2147483647, 24, 0) });
    cases.append({ "claims-65535.gif", gifClaiming(65535, 65535) });
    cases.append({ "claims-15000.gif", gifClaiming(15000, 15000) });
    cases.append({ "claims-100000.tiff", tiff(4, 4, 1, 100000, 100000) });
    cases.append({ "claims-12000.tiff", tiff(4, 4, 1, 12000, 12000) });
    cases.append({ "claims-40000.ico", icoClaimingPng(40000, 40000) });

    // Cut off, in every format Qt can write, at a tenth, a half and nine tenths.
    const QImage image = sample();
    for (const char *format : { "png", "jpeg", "bmp", "ppm", "pgm", "pbm", "xpm", "ico", "tiff", "icns" }) {
        const QByteArray whole = encoded(image, format);
        const QByteArray extension = qstrcmp(format, "jpeg") == 0 ? "jpg" : format;
        for (const int tenths : { 1, 5, 9 })
            cases.append({ "cut-" + QByteArray::number(tenths) + "0." + extension,
                           whole.left(whole.size() * tenths / 10) });
    }
    cases.append({ "cut.gif", gifWithFrames(3).left(25) });
    cases.append({ "cut-progressive.jpg", [&] {
                      const QByteArray whole = encoded(image, "jpeg", true);
                      return whole.left(whole.size() / 2);
                  }() });

    // Broken checksums and garbage.
    QByteArray badCrc = encoded(image, "png");
    const qsizetype data = badCrc.indexOf("IDAT");
    badCrc[data + 8] = char(badCrc[data + 8] ^ 0x5A);
    cases.append({ "bad-crc.png", badCrc });
    QByteArray garbage = encoded(image, "jpeg");
    const qsizetype scan = garbage.indexOf(QByteArray("\xFF\xDA", 2));
    for (qsizetype i = scan + 20; i < garbage.size() - 2; ++i)
        garbage[i] = char((i * 7919) % 251);
    cases.append({ "garbage-after-header.jpg", garbage });

    // Today's photo formats: cut off, claiming sizes their files cannot hold, zeros after the header.
    const QImage photo = CameraFormats::redOverBlue({ 64, 48 });
    const std::pair<QByteArray, QByteArray> photos[] = {
        { "heic", CameraFormats::heif(photo, false) },       { "avif", CameraFormats::heif(photo, true) },
        { "webp", CameraFormats::webp(photo, 6) },           { "jxl", CameraFormats::jpegXl(photo) },
        { "dng", CameraFormats::dng({ 64, 48 }, 1, photo) },
    };
    for (const auto &[extension, whole] : photos) {
        for (const int tenths : { 1, 5, 9 })
            cases.append({ "cut-" + QByteArray::number(tenths) + "0." + extension,
                           whole.left(whole.size() * tenths / 10) });
        cases.append({ "zeros-after-header." + extension, whole.left(16) + QByteArray(1 << 20, '\0') });
    }
    QByteArray hugeHeic = photos[0].second;
    for (qsizetype at = hugeHeic.indexOf("ispe"); at > 0; at = hugeHeic.indexOf("ispe", at + 1))
        hugeHeic.replace(at + 8, 8, QByteArray::fromHex("00003e8000003e80")); // 16000 x 16000
    cases.append({ "claims-16000x16000.heic", hugeHeic });
    QByteArray hugeWebp = photos[2].second; // extended layout: its canvas size is in the VP8X chunk
    hugeWebp.replace(24, 6, QByteArray::fromHex("ff3f00ff3f00")); // 16384 x 16384
    cases.append({ "claims-16384x16384.webp", hugeWebp });
    QByteArray hugeDng = CameraFormats::dng({ 64, 48 });
    for (const char *tag : { "\x00\x01\x04\x00\x01\x00\x00\x00", "\x01\x01\x04\x00\x01\x00\x00\x00" }) {
        const qsizetype at = hugeDng.indexOf(QByteArrayView(tag, 8));
        if (at > 0)
            hugeDng.replace(at + 8, 4, Fixtures::le32(20000));
    }
    cases.append({ "claims-20000x20000.dng", hugeDng });

    // Many frames and many pages.
    cases.append({ "200000-frames.gif", gifWithFrames(200000) });
    cases.append({ "three-pages.tiff", tiff(16, 12, 3) });
    return cases;
}

} // namespace HostileImages
