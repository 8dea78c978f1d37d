#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QSize>

// What a file's header says that matters before Qt's reader sees it: what its decoder will allocate, and
// whether the reader may be trusted with it. Runs on any thread.
namespace HeaderProbes {

/// True for a progressive JPEG: its decoder keeps every coefficient of the whole picture, whatever size it
/// is decoded at. Reads the markers up to the frame header.
bool isProgressiveJpeg(QByteArrayView head);

/// The logical screen of a GIF, the canvas its decoder paints every frame on whatever size the first
/// frame has; invalid when the head is too short.
QSize gifScreenSize(QByteArrayView head);

/// True when every entry of an Apple icon file, and every entry its table of contents lists, is at least
/// a header long and ends within the file. The device is left where it was.
bool appleIconEntriesFit(QIODevice &device, qint64 fileSize);

} // namespace HeaderProbes
