#pragma once

#include "Decoders.h"

#include <QtGlobal>

// A decoder module: a small shared library around one format library (libheif, libjxl, LibRaw, libwebp,
// FFmpeg's),
// opened the first time a picture needs it, so that a session that never meets such a picture never maps
// the library and what it pulls in. Each module gives one table; the decoders it does not hold are null.
namespace Decoders {

/// Changes whenever the table below does: a module built for another table is not used.
constexpr int ModuleInterface = 3;

struct Module
{
    int interface = ModuleInterface;
    Decoded (*heif)(QIODevice &, const PreviewFit::DecodeTarget &, const SizeCheck &) = nullptr;
    std::optional<Decoded> (*heifThumbnail)(QIODevice &) = nullptr;
    Decoded (*jpegXl)(QByteArrayView, const PreviewFit::DecodeTarget &, const SizeCheck &) = nullptr;
    Decoded (*cameraRaw)(QIODevice &, const PreviewFit::DecodeTarget &, const SizeCheck &) = nullptr;
    std::optional<QImage> (*webp)(QByteArrayView, QSize) = nullptr;
    Decoded (*video)(QIODevice &, const PreviewFit::DecodeTarget &, const SizeCheck &,
                     const std::atomic<bool> *)
        = nullptr;
};

/// The name of the function every module exports, taking no argument and returning its table.
constexpr char ModuleEntry[] = "olvo_decoder_module";

} // namespace Decoders

/// Defines the module's entry, returning the table given.
#define OLVO_DECODER_MODULE(...)                                                                             \
    extern "C" Q_DECL_EXPORT const Decoders::Module *olvo_decoder_module()                                   \
    {                                                                                                        \
        static const Decoders::Module module { __VA_ARGS__ };                                                \
        return &module;                                                                                      \
    }
