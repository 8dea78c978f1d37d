#pragma once

struct heif_decoder_plugin;

// The decoders that libheif hands HEVC and AV1 streams to, run by the program itself: libheif 1.15 decodes
// HEVC with libde265 on one thread, and lets dav1d keep as many frames and threads as it likes.
namespace HeifCodecs {

/// Registers both with libheif, ahead of its own; called once, after heif_init().
void registerDecoders();

/// The two decoders' tables, as registered.
const heif_decoder_plugin &hevcDecoder();
const heif_decoder_plugin &av1Decoder();

} // namespace HeifCodecs
