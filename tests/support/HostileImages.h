#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Picture files made to hurt a decoder: tiny files that claim huge sizes, cut-off files of every format,
// broken checksums, garbage where the data should be, absurd frame counts. All made here, none
// downloaded.
namespace HostileImages {

struct Case
{
    QByteArray name; // the file name; its extension chooses the decoder
    QByteArray content;
    QString message = {}; // what the user is to read; empty when any message or a picture will do
};

QList<Case> all();

/// Tiny files claiming sizes just over and just under what the memory budget (1 GiB) lets a decode take,
/// as each decoder counts it: refused as too large, or for another reason with another message.
QList<Case> aroundTheMemoryBound();

} // namespace HostileImages
