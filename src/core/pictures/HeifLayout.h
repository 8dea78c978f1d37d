#pragma once

#include <QIODevice>
#include <QList>
#include <QSize>

#include <optional>

// What a HEIF file's boxes say of the pictures its decode makes, read before libheif decodes anything:
// libheif 1.15 tells neither the canvas of a grid or an overlay nor the sizes of the pictures they are made
// of. Bounded in what it reads and in how far it follows references, whatever the bytes. Runs on any thread.
namespace HeifLayout {

/// The sizes of the pictures that decoding the item (the primary one when 0) allocates: its own, the canvas
/// of a grid or an overlay, each tile, layer or source, and their auxiliary pictures (alpha, depth); each
/// once, largest first. Sizes the boxes do not tell are left out. Throws Failure when the pictures are out
/// of bounds: a side no picture can have, or references in a loop or too deep.
QList<QSize> decodedSizes(QIODevice &file, quint32 item = 0);

/// How a picture is turned and mirrored when shown: turned anticlockwise by quarters first, then mirrored
/// (-1: not, 0: top and bottom exchanged, 1: left and right).
struct Upright
{
    int quarters = 0;
    int mirror = -1;
    bool operator==(const Upright &) const = default;
};

/// How the primary picture is turned and mirrored when shown, when it is one picture coded as the type says
/// (a four-letter code, as HeifBoxReader reads it): none when it is made of other pictures, or cropped.
/// Throws Failure as decodedSizes() does.
std::optional<Upright> primaryUpright(QIODevice &file, quint32 codedType);

} // namespace HeifLayout
