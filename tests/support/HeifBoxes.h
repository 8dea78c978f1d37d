#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>

// HEIF files put together box by box, for the layouts libheif's encoder does not write: grids, overlays,
// identities, auxiliary pictures, pictures made of each other in a loop.
namespace HeifBoxes {

struct Item
{
    quint32 id;
    QByteArray type; // "hvc1", "grid", "iovl", "iden"
    QSize size = {}; // its ispe property; none when empty
    QList<quint32> sources = {}; // the pictures a grid, an overlay or an identity is made of
    quint32 auxiliaryOf = 0; // the picture this one is the alpha of
    QByteArray data = {}; // in the meta box's idat, or after it in the mdat
    bool dataInMdat = false;
};

/// A HEIF file of the items, its primary one given; a codec configuration box (hvcC), when given, goes with
/// each hvc1 item.
QByteArray file(const QList<Item> &items, quint32 primary, const QByteArray &codecConfiguration = {});

/// What a grid of rows x columns tiles says of its canvas; in 32 bits when a side needs them or when told.
QByteArray gridDescription(QSize canvas, int rows, int columns, bool wide = false);
/// What an overlay says of its canvas and where its layers go (all at the corner); in 32 bits when told.
QByteArray overlayDescription(QSize canvas, int layers, bool wide = false);
/// The same, with sides beyond an int's.
QByteArray overlayDescription(quint32 width, quint32 height, int layers);

/// A HEIC whose primary picture is a grid or an overlay ("grid", "iovl") of the canvas given, made of one
/// tile the encoder made, 64 x 48; its own ispe tells the tile's size, as the canvas may be another.
QByteArray derivedHeic(const QByteArray &type, QSize canvas);

} // namespace HeifBoxes
