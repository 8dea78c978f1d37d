#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Video clips that tests make for themselves with the ffmpeg program: a few frames, a few KB.
namespace Videos {

/// Runs ffmpeg with the arguments, quietly, in the folder; true when it succeeded.
bool ffmpeg(const QString &folder, const QStringList &arguments);

/// Encodes the frames of a filter graph of ffmpeg's (its "lavfi" source) with the options into
/// folder/name; the path as bytes, empty when ffmpeg failed.
QByteArray make(const QString &folder, const QString &name, const QString &frames,
                const QStringList &options = {});

/// The frames one after the other, each a colour (ffmpeg's names) for the number of frames given, at ten
/// frames a second, 64 x 48 pixels: a filter graph for make().
QString colourRuns(const QList<std::pair<QString, int>> &runs);

} // namespace Videos
