#pragma once

#include <QImage>
#include <QSize>

// Pictures stored as luma and two chroma planes (HEIC, AVIF), turned into red, green and blue while they
// are made smaller: the full-size picture in RGB is never made, and the work is shared between the cores.
namespace YCbCr {

/// One plane of 8-bit samples.
struct Plane
{
    const uchar *data = nullptr;
    int stride = 0;
    QSize size;
};

/// How the planes encode colour: the weights of red and blue in luma, and whether the samples use their
/// whole range or leave a margin (16 to 235 for luma) as video does.
struct Coefficients
{
    double kr = 0.299;
    double kb = 0.114;
    bool fullRange = true;
};

/// The coefficients that a matrix code of ITU-T H.273 names (as a HEIF file's colour information records
/// it); BT.601's for a code without weights of its own.
Coefficients forMatrix(int matrixCoefficients, bool fullRange);

/// The picture in RGB32, each side divided by the factor (rounded down), each pixel the average of a square
/// of factor x factor; chroma planes may be half as wide or as high as luma, or as large. A null picture
/// when the planes do not fit together or the memory is lacking.
QImage toRgb(const Plane &luma, const Plane &cb, const Plane &cr, const Coefficients &coefficients,
             int factor);

} // namespace YCbCr
