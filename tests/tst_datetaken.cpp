/*
 * Checks the date a photo records it was taken, first on raw Exif blocks and then through the full
 * loader on files of every format. The `exifValues` rows feed blocks to `DateTaken::inExif`
 * directly: valid dates in either byte order, and malformed or impossible dates that must give no
 * date. The `everyFormatTellsItsDate` rows wrap one Exif block in each container, built by the
 * helpers below or by `CameraFormats`, write it to a fresh temporary folder and load it with
 * `PictureLoader`.
 */
#include "CameraFormats.h"
#include "DateTaken.h"
#include "Fixtures.h"
#include "PictureLoader.h"

#include <QTest>

#include <optional>

// The date a photo records it was taken, from every format that keeps one, and never a wrong one.
class TestDateTaken : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row, so every row writes into a new, empty folder.
    void init() { m_folder = std::make_unique<Fixtures::TemporaryFolder>(); }
    void exifValues_data();
    void exifValues();
    void everyFormatTellsItsDate_data();
    void everyFormatTellsItsDate();

private:
    std::unique_ptr<Fixtures::TemporaryFolder> m_folder;
};

namespace {

const QByteArray Taken("2024:07:14 10:30:00");

QImage photo()
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

QByteArray jpegWith(const QByteArray &exif)
{
    const QByteArray jpeg = Fixtures::encodedImage(photo(), "jpeg");
    if (exif.isEmpty())
        return jpeg;
    const QByteArray payload = QByteArray("Exif\0\0", 6) + exif;
    // Keeps the two-byte start-of-image marker first and puts an APP1 segment right after it; the
    // big-endian length counts itself, so an Exif block of n bytes gives a payload of n + 6 and a
    // length of n + 8.
    return jpeg.left(2) + "\xFF\xE1" + Fixtures::be16(quint16(payload.size() + 2)) + payload + jpeg.mid(2);
}

// The bitwise CRC-32 with the reflected polynomial that PNG chunks use.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// The eXIf chunk after the header chunk, as writers put it.
QByteArray pngWith(const QByteArray &exif)
{
    const QByteArray png = Fixtures::encodedImage(photo(), "png");
    if (exif.isEmpty())
        return png;
    const QByteArray chunk = "eXIf" + exif;
    // Skips the 8-byte signature and the header chunk: 4 bytes of length, 4 of type, 13 of data
    // and 4 of CRC.
    const qsizetype afterHeader = 8 + 25;
    // The length field counts only the data, while the CRC covers type and data, so both use
    // different spans.
    return png.left(afterHeader) + Fixtures::be32(quint32(exif.size())) + chunk + Fixtures::be32(crc32(chunk))
        + png.mid(afterHeader);
}

// A grey TIFF of 2 x 2 pixels whose first directory comes after its pixels, as cameras write them.
QByteArray tiffWith(const QByteArray &taken)
{
    const auto entry = [](quint16 tag, quint16 type, quint32 count, quint32 value) {
        QByteArray bytes = Fixtures::le16(tag) + Fixtures::le16(type) + Fixtures::le32(count);
        // A SHORT (type 3) value sits in the first two bytes of the four-byte field, padded with
        // zeros; other types fill all four.
        return bytes
            + (type == 3 ? Fixtures::le16(quint16(value)) + Fixtures::le16(0) : Fixtures::le32(value));
    };
    // The 8-byte header points at offset 12, past the four pixel bytes at offset 8 that the strip
    // offset and byte count entries name.
    QByteArray file = QByteArray("II*\0", 4) + Fixtures::le32(12) + QByteArray("\x10\x60\xA0\xF0", 4);
    const quint16 entries = taken.isEmpty() ? 9 : 10;
    // The Exif directory follows straight after the first one: header and pixels 12, count 2, 12
    // per entry, next offset 4. With a date that is 12 + 2 + 120 + 4 = 138.
    const quint32 exifAt = 12 + 2 + entries * 12 + 4;
    file += Fixtures::le16(entries) + entry(256, 3, 1, 2) + entry(257, 3, 1, 2) + entry(258, 3, 1, 8)
        + entry(259, 3, 1, 1) + entry(262, 3, 1, 1) + entry(273, 4, 1, 8) + entry(277, 3, 1, 1)
        + entry(278, 3, 1, 2) + entry(279, 4, 1, 4);
    if (!taken.isEmpty())
        file += entry(34665, 4, 1, exifAt);
    file += Fixtures::le32(0);
    if (!taken.isEmpty())
        file += Fixtures::le16(1) + entry(0x9003, 2, quint32(taken.size() + 1), exifAt + 18)
            + Fixtures::le32(0) + taken + '\0';
    return file;
}

} // namespace

void TestDateTaken::exifValues_data()
{
    QTest::addColumn<QByteArray>("exif");
    QTest::addColumn<QDate>("date"); // null: none

    const QDate day(2024, 7, 14);
    QTest::newRow("little-endian") << CameraFormats::exifWithDate(Taken) << day;
    QTest::newRow("big-endian") << CameraFormats::exifWithDate(Taken, false) << day;
    QTest::newRow("with the Exif header")
        << QByteArray("Exif\0\0", 6) + CameraFormats::exifWithDate(Taken) << day;
    QTest::newRow("no NUL after it") << CameraFormats::exifWithDate(Taken, true, false) << day;
    QTest::newRow("date only") << CameraFormats::exifWithDate("2024:07:14") << day;
    QByteArray digitized = CameraFormats::exifWithDate(Taken);
    // Writes the tag 0x9004 over the two bytes at offset 28; the row expects the day to be found
    // all the same.
    digitized.replace(28, 2, Fixtures::le16(0x9004));
    QTest::newRow("digitized only") << digitized << day;
    QTest::newRow("blank") << CameraFormats::exifWithDate(QByteArray(19, ' ')) << QDate();
    QTest::newRow("all zeros") << CameraFormats::exifWithDate("0000:00:00 00:00:00") << QDate();
    QTest::newRow("month 13") << CameraFormats::exifWithDate("2024:13:14 10:30:00") << QDate();
    QTest::newRow("30 February") << CameraFormats::exifWithDate("2023:02:30 10:30:00") << QDate();
    QTest::newRow("letters") << CameraFormats::exifWithDate("2024:O7:14 10:30:00") << QDate();
    QTest::newRow("cut short") << CameraFormats::exifWithDate("2024:07") << QDate();
    // Keeps only the first 50 bytes, so the entry's text offset points beyond the block's end.
    QTest::newRow("text past the block") << CameraFormats::exifWithDate(Taken).left(50) << QDate();
    QTest::newRow("no block") << QByteArray() << QDate();
    QTest::newRow("not TIFF") << QByteArray("XX*\0\x08\0\0\0", 8) << QDate();
}

void TestDateTaken::exifValues()
{
    QFETCH(QByteArray, exif);
    QFETCH(QDate, date);
    // A missing result becomes a null date, so that the rows expecting no date compare equal.
    QCOMPARE(DateTaken::inExif(exif).value_or(QDate()), date);
}

void TestDateTaken::everyFormatTellsItsDate_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("dated");

    const QByteArray exif = CameraFormats::exifWithDate(Taken);
    // Builds every format twice, with and without a date; the suffix keeps the row names unique.
    for (const bool dated : { true, false }) {
        const QByteArray with = dated ? exif : QByteArray();
        const char *suffix = dated ? " with a date" : " without";
        const auto row = [&](const char *format, const char *name, const QByteArray &content) {
            QTest::newRow((QByteArray(format) + suffix).constData()) << QByteArray(name) << content << dated;
        };
        row("JPEG", "photo.jpg", jpegWith(with));
        row("PNG", "photo.png", pngWith(with));
        row("WebP", "photo.webp",
            dated ? CameraFormats::webp(photo(), 1, with) : CameraFormats::webp(photo()));
        row("TIFF", "photo.tif", tiffWith(dated ? Taken : QByteArray()));
        row("HEIC", "photo.heic", CameraFormats::heif(photo(), false, 1, 0, with));
        row("AVIF", "photo.avif", CameraFormats::heif(photo(), true, 1, 0, with));
        row("JPEG XL", "photo.jxl", CameraFormats::jpegXl(photo(), 1, with));
        row("DNG", "photo.dng", CameraFormats::dng({ 32, 24 }, 1, {}, dated ? Taken : QByteArray()));
    }
}

void TestDateTaken::everyFormatTellsItsDate()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, dated);
    // An empty result from a builder means that format could not be encoded here.
    if (content.isEmpty())
        QSKIP("this system has no encoder for the format");
    const Picture picture = PictureLoader::load(Fixtures::writeFile(m_folder->path(), name, content));
    QVERIFY(!picture.image.isNull());
    QCOMPARE(picture.taken.value_or(QDate()), dated ? QDate(2024, 7, 14) : QDate());
}

QTEST_GUILESS_MAIN(TestDateTaken)
#include "tst_datetaken.moc"
