#pragma once

#include "PreviewFit.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

// How the picture and video targets read an input: the first byte picks the extension, the second the
// preview area, the rest is the file.
namespace FuzzInput {

struct File
{
    QByteArray path;
    PreviewFit::DecodeTarget target;
};

/// Writes the input's file into a folder that lives for the whole run; none for an input of under two bytes.
template<std::size_t Count>
std::optional<File> written(const std::uint8_t *data, std::size_t size,
                            const char *const (&extensions)[Count])
{
    static QTemporaryDir *folder = new QTemporaryDir();
    if (size < 2)
        return std::nullopt;
    const char *extension = extensions[data[0] % Count];
    const PreviewFit::DecodeTarget target { data[1] == 0 ? QSize() : QSize(data[1] * 8, data[1] * 6),
                                            (data[1] & 1) == 0, (data[1] & 2) == 0 };
    const QByteArray path = QFile::encodeName(folder->path()) + "/input." + extension;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data + 2), qint64(size - 2));
    return File { path, target };
}

} // namespace FuzzInput
