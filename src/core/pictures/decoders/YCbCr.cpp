/*
 * Turns three 8-bit planes of luma and chroma into an RGB32 picture while it is made smaller by a
 * whole factor. forMatrix picks the colour weights. toRgb checks that the planes fit together,
 * works out once which chroma columns lie under each output column, and then fills output rows in
 * bands through Decoders::inRowBands. For each pixel it averages a factor x factor square of luma
 * and the chroma samples under that square before converting to red, green and blue.
 */
#include "YCbCr.h"

#include "Decoders.h"

#include <algorithm>
#include <vector>

namespace YCbCr {

Coefficients forMatrix(int matrixCoefficients, bool fullRange)
{
    switch (matrixCoefficients) {
    case 1: // BT.709
        return { 0.2126, 0.0722, fullRange };
    case 9: // BT.2020, non-constant and constant luminance
    case 10:
        return { 0.2627, 0.0593, fullRange };
    // Any code other than 1, 9 or 10 falls back to BT.601's weights.
    default: // BT.601 (5, 6), and unspecified
        return { 0.299, 0.114, fullRange };
    }
}

namespace {

// The chroma columns (or rows) under output column x: first and last, inclusive.
struct Span
{
    int first;
    int last;
};

// For factor 3 and chroma halved (subsampling 2), output column 0 covers luma 0..2, so chroma
// 0..1; column 1 covers luma 3..5, so chroma 1..2. The last chroma column caps both ends.
std::vector<Span> spans(int count, int factor, int subsampling, int chromaSize)
{
    std::vector<Span> result(static_cast<size_t>(count));
    for (int x = 0; x < count; ++x)
        result[size_t(x)] = { std::min(x * factor / subsampling, chromaSize - 1),
                              std::min((x * factor + factor - 1) / subsampling, chromaSize - 1) };
    return result;
}

int subsampling(int lumaSize, int chromaSize)
{
    // Rounds up, so luma 101 over chroma 51 gives 2 and equal sizes give 1. An empty chroma plane
    // gives 0, which toRgb refuses.
    return chromaSize > 0 ? (lumaSize + chromaSize - 1) / chromaSize : 0;
}

} // namespace

QImage toRgb(const Plane &luma, const Plane &cb, const Plane &cr, const Coefficients &coefficients,
             int factor)
{
    // A factor below 1 would divide by zero or give no pixels, so it counts as 1.
    factor = std::max(factor, 1);
    const int sx = subsampling(luma.size.width(), cb.size.width());
    const int sy = subsampling(luma.size.height(), cb.size.height());
    if (!luma.data || !cb.data || !cr.data || cb.size != cr.size || sx < 1 || sx > 2 || sy < 1 || sy > 2
        || luma.size.width() / factor < 1 || luma.size.height() / factor < 1)
        return {};
    // Source rows and columns beyond a whole multiple of the factor are dropped.
    QImage image(luma.size.width() / factor, luma.size.height() / factor, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const std::vector<Span> columns = spans(image.width(), factor, sx, cb.size.width());

    // Samples to values around zero, in the whole range: luma 0 to 255, chroma -128 to 127.
    const double lumaScale = coefficients.fullRange ? 1.0 : 255.0 / 219.0;
    const double lumaOffset = coefficients.fullRange ? 0.0 : 16.0;
    const double chromaScale = coefficients.fullRange ? 1.0 : 255.0 / 224.0;
    const double kr = coefficients.kr;
    const double kb = coefficients.kb;
    const double kg = 1 - kr - kb;
    // BT.601 in full range gives 1.402 here, about 1.772 for cbToBlue, -0.344 for cbToGreen and
    // -0.714 for crToGreen.
    const double crToRed = 2 * (1 - kr) * chromaScale;
    const double cbToBlue = 2 * (1 - kb) * chromaScale;
    const double cbToGreen = -2 * kb * (1 - kb) / kg * chromaScale;
    const double crToGreen = -2 * kr * (1 - kr) / kg * chromaScale;
    const auto clamped = [](double value) {
        // Adding 0.5 rounds positive values to the nearest integer, and the clamp pulls anything
        // below 0 or above 255 back into range.
        return std::clamp(int(value + 0.5), 0, 255);
    };

    const auto convertRows = [&](int from, int to) {
        // Each call has its own sums, so bands running at once share nothing they write.
        std::vector<quint32> lumaSums(size_t(image.width()));
        for (int y = from; y < to; ++y) {
            std::fill(lumaSums.begin(), lumaSums.end(), 0);
            for (int row = y * factor; row < y * factor + factor; ++row) {
                const uchar *line = luma.data + qsizetype(row) * luma.stride;
                for (int x = 0; x < image.width(); ++x) {
                    const uchar *sample = line + qsizetype(x) * factor;
                    quint32 sum = 0;
                    for (int i = 0; i < factor; ++i)
                        sum += sample[i];
                    lumaSums[size_t(x)] += sum;
                }
            }
            // The same first-to-last rule as spans, applied to rows.
            const int firstChromaRow = std::min(y * factor / sy, cb.size.height() - 1);
            const int lastChromaRow = std::min((y * factor + factor - 1) / sy, cb.size.height() - 1);
            auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
            const double lumaArea = double(factor) * factor;
            for (int x = 0; x < image.width(); ++x) {
                const Span span = columns[size_t(x)];
                quint32 blue = 0, red = 0, count = 0;
                for (int row = firstChromaRow; row <= lastChromaRow; ++row) {
                    const uchar *cbLine = cb.data + qsizetype(row) * cb.stride;
                    const uchar *crLine = cr.data + qsizetype(row) * cr.stride;
                    for (int column = span.first; column <= span.last; ++column, ++count) {
                        blue += cbLine[column];
                        red += crLine[column];
                    }
                }
                // In limited range, luma 235 gives (235 - 16) * 255 / 219 = 255, and 16 gives 0.
                const double l = (lumaSums[size_t(x)] / lumaArea - lumaOffset) * lumaScale;
                // The count is at least 1, because each span's last index is never below its
                // first.
                const double b = double(blue) / count - 128;
                const double r = double(red) / count - 128;
                out[x] = qRgb(clamped(l + crToRed * r), clamped(l + cbToGreen * b + crToGreen * r),
                              clamped(l + cbToBlue * b));
            }
        }
    };

    Decoders::inRowBands(image.height(), convertRows);
    return image;
}

} // namespace YCbCr
