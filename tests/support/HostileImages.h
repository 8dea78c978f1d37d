#pragma once

#include <QByteArray>
#include <QList>

// Picture files made to hurt a decoder: tiny files that claim huge sizes, cut-off files of every format,
// broken checksums, garbage where the data should be, absurd frame counts. All made here, none
// downloaded.
namespace HostileImages {

struct Case
{
    QByteArray name; // the file name; its extension chooses the decoder
    QByteArray content;
};

QList<Case> all();

} // namespace HostileImages
