#pragma once

#include <QByteArray>
#include <QList>

// The files that belong to a photo and go with it when it is renamed. Reads the photo's folder only.
namespace Companions {

/// The files that go with the photo: its sidecars (name.xmp, name.ext.xmp) and the other pictures of the
/// same shot (same name, another picture extension), letter case ignored; sorted.
QList<QByteArray> of(const QByteArray &photo);

/// What follows the new name in a companion's new name: what follows the shot's name in its old one, but
/// for a "name.ext.xmp", which follows the photo to its new extension.
QByteArray newEnding(const QByteArray &photo, const QByteArray &companion, const QByteArray &newExtension);

} // namespace Companions
