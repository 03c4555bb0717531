#pragma once
// The file form of a LevelSnapshot: a header that names the format, its version and a
// checksum, then the snapshot in little-endian binary with each dirt mask compressed (zlib).
//
//   offset  0  "KVWLEVEL" (8 bytes)  the format's magic
//           8  u32 version           kVersion
//          12  u32 CRC-32            of every byte from offset 16 to the end
//          16  u64 payload size      bytes after offset 24
//          24  payload: u32 level, f32 play time, f32 x3 position, f32 x4 heading (x y z w),
//              f32 x4 pitch, i32 nozzle, u32 washable count, then per washable: u16 path
//              length + path, u8 flags (1 clean, 2 counted, 4 mask), i32 total dirt,
//              i32 dirt left, and with a mask u16 width, u16 height, u32 compressed size +
//              the compressed alpha.
//
// decode() refuses anything that is not such a file whole: another file's bytes (the magic),
// another version, a truncated or padded file (the size), any changed byte (the checksum),
// and values no game writes (a level outside 0..9, a mask that does not inflate to its size).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/resume/LevelSnapshot.h"

namespace game {

class MaskPackCache;

// Why a file is not a level state; the message says what is wrong with it.
class LevelStateFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LevelSnapshotCodec {
  public:
    static constexpr std::string_view kMagic = "KVWLEVEL";
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 24;
    // Limits of what a game writes, so a damaged file never asks for more memory than a level.
    static constexpr int kMaxMaskSide = 8192;
    static constexpr std::size_t kMaxWashables = 4096;
    static constexpr std::size_t kMaxPathBytes = 1024;
    static constexpr int kMaxNozzle = 63;
    static constexpr int kLevelCount = 10;

    // With a cache, a mask unchanged since it was last packed through that cache is not packed
    // again (the bytes are the same either way).
    static std::string encode(const LevelSnapshot& snapshot, MaskPackCache* masks = nullptr);
    // A mask's alpha as the file holds it (zlib, fastest level).
    static std::string packMask(const std::vector<std::uint8_t>& alpha);
    // Throws LevelStateFormatError.
    static LevelSnapshot decode(std::string_view bytes);
};

}  // namespace game
