#pragma once

#include <QByteArrayView>
#include <QSize>

// What an HEVC stream's parameter sets say of how it may be decoded: its size, and whether its rows
// (wavefronts) or tiles may be decoded on several cores at once. Bounded in what it reads, whatever the
// bytes. Runs on any thread.
namespace HevcHeaders {

struct Stream
{
    QSize size; // the coded picture's, from the first sequence parameter set; empty when none was read
    bool wavefronts = false; // a picture parameter set lets each row of blocks start once the row above has
    bool tiles = false; // a picture parameter set splits the picture into tiles
};

/// Reads the NAL units, each after its length in four bytes, as libheif hands a picture's stream to its
/// decoders.
Stream describe(QByteArrayView units);

} // namespace HevcHeaders
