#pragma once

#include <QByteArray>
#include <QList>

// The files that belong to a photo and go with it when it is renamed. Reads the photo's folder only.
namespace Companions {

/// The files that go with the photo, letter case ignored, sorted: its sidecars (name.xmp, and the editors'
/// name.ext.xmp, name.ext.pp3 and name.ext.dop) and the other pictures of the same shot (same name, another
/// picture extension); beside a picture, also its live-photo video (name.mov, name.mp4) and Apple's edit
/// file (name.aae); beside a video, its subtitles (name.srt).
QList<QByteArray> of(const QByteArray &photo);

/// The names of a folder's files, in their order, without the live-photo videos among them: those that go
/// with a picture of the same name there.
QList<QByteArray> withoutLivePhotoVideos(const QList<QByteArray> &names);

/// What follows the new name in a companion's new name: what follows the shot's name in its old one, but
/// for a sidecar that names the photo's extension ("name.ext.xmp"), which follows the photo to its new one.
QByteArray newEnding(const QByteArray &photo, const QByteArray &companion, const QByteArray &newExtension);

} // namespace Companions
