#include "Decoders.h"

#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

namespace Decoders {

namespace {

// The picture made smaller by a whole factor, each pixel the average of a square of the picture's: quick,
// and it spares the smooth scaling a whole copy of a large picture in its own pixel format. The rows are
// shared between the cores.
QImage shrunk(const QImage &image, int factor)
{
    const int bytesPerPixel = image.format() == QImage::Format_RGB888 ? 3 : 4;
    QImage small(image.width() / factor, image.height() / factor, QImage::Format_RGB32);
    if (small.isNull())
        return image;
    const quint32 area = quint32(factor * factor);
    const auto shrinkRows = [&](int from, int to) {
        std::vector<quint32> sums(size_t(small.width()) * 3);
        for (int y = from; y < to; ++y) {
            std::fill(sums.begin(), sums.end(), 0);
            for (int row = 0; row < factor; ++row) {
                const uchar *line = image.constScanLine(y * factor + row);
                for (int x = 0; x < small.width(); ++x) {
                    const uchar *pixel = line + size_t(x) * factor * bytesPerPixel;
                    for (int column = 0; column < factor; ++column, pixel += bytesPerPixel) {
                        sums[size_t(x) * 3] += pixel[0];
                        sums[size_t(x) * 3 + 1] += pixel[1];
                        sums[size_t(x) * 3 + 2] += pixel[2];
                    }
                }
            }
            auto *out = reinterpret_cast<QRgb *>(small.scanLine(y));
            for (int x = 0; x < small.width(); ++x)
                out[x] = qRgb(int(sums[size_t(x) * 3] / area), int(sums[size_t(x) * 3 + 1] / area),
                              int(sums[size_t(x) * 3 + 2] / area));
        }
    };
    inRowBands(small.height(), shrinkRows);
    return small;
}

} // namespace

void inRowBands(int rows, const std::function<void(int, int)> &work)
{
    // A few rows take less time than starting a thread.
    const int bands = rows < 64 ? 1 : std::clamp(QThread::idealThreadCount(), 1, 4);
    const int rowsPerBand = (rows + bands - 1) / bands;
    std::vector<std::thread> helpers;
    for (int band = 0; band + 1 < bands; ++band)
        helpers.emplace_back(work, std::min(rows, band * rowsPerBand),
                             std::min(rows, (band + 1) * rowsPerBand));
    work(std::min(rows, (bands - 1) * rowsPerBand), rows);
    for (std::thread &helper : helpers)
        helper.join();
}

QImage scaledFor(QImage image, QSize own, const PreviewFit::DecodeTarget &target)
{
    const QSize wanted = PreviewFit::decodeSize(own, target);
    if (wanted.isEmpty() || wanted.width() >= image.width() || wanted.height() >= image.height())
        return image;
    // Pictures in bytes of red, green and blue (as the libraries give them) are first made smaller by a
    // whole factor that keeps them at least twice the wanted size, then scaled smoothly the rest of the way.
    const int factor = std::min(image.width() / wanted.width(), image.height() / wanted.height()) / 2;
    const bool bytes = image.format() == QImage::Format_RGB888
        || (image.format() == QImage::Format_RGBA8888 && !image.hasAlphaChannel());
    if (factor >= 2 && bytes)
        image = shrunk(image, factor);
    return image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace Decoders
