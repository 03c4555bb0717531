/*
 * Turns a LevelSnapshot into the bytes of a level state and back. Encoding runs from the inside
 * out: a Writer collects the payload, then the payload's size goes in front of it, then the magic,
 * version and checksum in front of that. Decoding goes the other way and finishes its checks on
 * the header, size and checksum before a Reader takes the payload apart, field by field in the
 * order encode wrote it. A snapshot that breaks a checked limit makes encode throw
 * std::invalid_argument, while bytes that cannot be accepted make decode throw
 * LevelStateFormatError.
 */
#include "game/resume/LevelSnapshotCodec.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "game/resume/MaskPackCache.h"

namespace game {

namespace {

constexpr std::uint8_t kClean = 1;
constexpr std::uint8_t kCounted = 2;
constexpr std::uint8_t kMask = 4;
constexpr std::uint8_t kKnownFlags = kClean | kCounted | kMask;

// Feeds the bytes to crc32 in parts of at most 1 GiB, passing the running value on, so the result
// equals one pass over the whole.
std::uint32_t checksum(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt at a time.
    while (!bytes.empty()) {
        const std::size_t part = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(part));
        bytes.remove_prefix(part);
    }
    return static_cast<std::uint32_t>(crc);
}

class Writer {
  public:
    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) { little(v, 2); }
    void u32(std::uint32_t v) { little(v, 4); }
    void u64(std::uint64_t v) { little(v, 8); }
    void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void bytes(std::string_view b) { out_.append(b); }
    std::string& text() { return out_; }

  private:
    // Shifts out the lowest byte first, whatever the machine's own byte order: 258 (0x0102) as a
    // u16 becomes 02 01.
    void little(std::uint64_t v, int count) {
        for (int i = 0; i < count; ++i)
            out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    std::string out_;
};

class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) {}
    std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t u64() { return little(8); }
    int i32() { return static_cast<int>(u32()); }
    // Refuses NaN and infinity here, so callers can rely on plain comparisons; a NaN play time
    // would slip past a "less than zero" check.
    float f32() {
        const float v = std::bit_cast<float>(u32());
        if (!std::isfinite(v))
            throw LevelStateFormatError("a number in it is not finite");
        return v;
    }
    std::string_view bytes(std::size_t count) {
        need(count);
        const std::string_view part = in_.substr(at_, count);
        at_ += count;
        return part;
    }
    bool atEnd() const { return at_ == in_.size(); }

  private:
    // Each read passes through here before at_ moves, so at_ never exceeds the size and the
    // subtraction cannot wrap. Writing it as at_ + count could overflow with a huge count.
    void need(std::size_t count) const {
        if (in_.size() - at_ < count)
            throw LevelStateFormatError("it ends in the middle of its contents");
    }
    std::uint64_t little(int count) {
        need(static_cast<std::size_t>(count));
        std::uint64_t v = 0;
        // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would
        // otherwise spread its sign over the higher bytes.
        for (int i = 0; i < count; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in_[at_ + i])) << (8 * i);
        at_ += static_cast<std::size_t>(count);
        return v;
    }
    std::string_view in_;
    std::size_t at_ = 0;
};

std::string pack(const std::vector<std::uint8_t>& alpha) {
    // compressBound gives the worst case, so the buffer is large enough for any input; compress2
    // then sets size to the bytes really used and the rest is cut off.
    uLongf size = compressBound(static_cast<uLong>(alpha.size()));
    std::string out(size, '\0');
    // Fast: a mask is written every few seconds of play, and dirt masks compress well anyway.
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, alpha.data(),
                  static_cast<uLong>(alpha.size()), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("the dirt mask could not be compressed");
    out.resize(size);
    return out;
}

// Accepts only a stream that fills the mask exactly and uses up all its packed bytes. A 4 x 2 mask
// must give 8 bytes: a stream of 7 fails on size, one of 9 does not fit the buffer, and bytes left
// after the stream fail on consumed.
std::vector<std::uint8_t> unpack(std::string_view packed, std::size_t expected) {
    std::vector<std::uint8_t> alpha(expected);
    uLongf size = static_cast<uLongf>(expected);
    uLong consumed = static_cast<uLong>(packed.size());
    const int result =
        uncompress2(alpha.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), &consumed);
    if (result != Z_OK || size != expected || consumed != packed.size())
        throw LevelStateFormatError("a dirt mask in it does not unpack to its size");
    return alpha;
}

void writeQuat(Writer& w, const engine::Quat& q) {
    w.f32(q.x);
    w.f32(q.y);
    w.f32(q.z);
    w.f32(q.w);
}

// The file holds x, y, z, w but the constructor takes w first, so the values are read into locals
// in file order before they are passed on.
engine::Quat readQuat(Reader& r) {
    const float x = r.f32();
    const float y = r.f32();
    const float z = r.f32();
    const float w = r.f32();
    return engine::Quat{w, x, y, z};
}

// Throws on a path or mask outside the limits. The payload may be partly written by then, but it
// is local to encode and is dropped with the exception.
void writeWashable(Writer& w, const WashableSnapshot& washable, MaskPackCache* masks) {
    if (washable.path.empty() || washable.path.size() > LevelSnapshotCodec::kMaxPathBytes)
        throw std::invalid_argument("a washable's path must be 1 to 1024 bytes");
    w.u16(static_cast<std::uint16_t>(washable.path.size()));
    w.bytes(washable.path);
    // The bits add up: a counted washable that is not clean and has a mask gets 2 + 4 = 6.
    std::uint8_t flags = 0;
    flags |= washable.clean ? kClean : 0;
    flags |= washable.counted ? kCounted : 0;
    flags |= washable.hasMask() ? kMask : 0;
    w.u8(flags);
    w.i32(washable.totalDirt);
    w.i32(washable.dirtLeft);
    if (!washable.hasMask())
        return;
    // The side limit keeps both sizes within the u16 fields, and the product check guarantees that
    // unpack will find the texel count it expects.
    const int side = LevelSnapshotCodec::kMaxMaskSide;
    if (washable.maskWidth < 1 || washable.maskHeight < 1 || washable.maskWidth > side ||
        washable.maskHeight > side ||
        washable.maskAlpha.size() != static_cast<std::size_t>(washable.maskWidth) *
                                         static_cast<std::size_t>(washable.maskHeight))
        throw std::invalid_argument("a dirt mask's size does not match its texels");
    w.u16(static_cast<std::uint16_t>(washable.maskWidth));
    w.u16(static_cast<std::uint16_t>(washable.maskHeight));
    // Owns the packed bytes when there is no cache, so that the reference below stays valid until
    // they are written.
    std::string fresh;
    const std::string& packed = masks ? masks->packed(washable.path, washable.maskAlpha)
                                      : (fresh = pack(washable.maskAlpha));
    w.u32(static_cast<std::uint32_t>(packed.size()));
    w.bytes(packed);
}

WashableSnapshot readWashable(Reader& r) {
    WashableSnapshot washable;
    const std::size_t pathSize = r.u16();
    if (pathSize == 0 || pathSize > LevelSnapshotCodec::kMaxPathBytes)
        throw LevelStateFormatError("a washable in it has no usable path");
    washable.path = std::string(r.bytes(pathSize));
    const std::uint8_t flags = r.u8();
    // Any bit above the three known ones is refused: flags of 9 leave 8 after masking.
    if ((flags & ~kKnownFlags) != 0)
        throw LevelStateFormatError("a washable in it has flags no game writes");
    washable.clean = (flags & kClean) != 0;
    washable.counted = (flags & kCounted) != 0;
    washable.totalDirt = r.i32();
    washable.dirtLeft = r.i32();
    if (washable.totalDirt < 0 || washable.dirtLeft < 0)
        throw LevelStateFormatError("a washable in it has a negative count");
    // Without a mask the sizes stay 0 and maskAlpha stays empty, which is what hasMask() tests.
    if ((flags & kMask) == 0)
        return washable;
    washable.maskWidth = r.u16();
    washable.maskHeight = r.u16();
    const int side = LevelSnapshotCodec::kMaxMaskSide;
    // Checked before unpack allocates, which caps one mask at 8192 x 8192 = 67108864 bytes.
    if (washable.maskWidth < 1 || washable.maskHeight < 1 || washable.maskWidth > side ||
        washable.maskHeight > side)
        throw LevelStateFormatError("a dirt mask in it has a size outside 1.." +
                                    std::to_string(side));
    const std::size_t packedSize = r.u32();
    washable.maskAlpha =
        unpack(r.bytes(packedSize), static_cast<std::size_t>(washable.maskWidth) *
                                        static_cast<std::size_t>(washable.maskHeight));
    return washable;
}

}  // namespace

std::string LevelSnapshotCodec::packMask(const std::vector<std::uint8_t>& alpha) {
    return pack(alpha);
}

std::string LevelSnapshotCodec::encode(const LevelSnapshot& snapshot, MaskPackCache* masks) {
    if (snapshot.washables.size() > kMaxWashables)
        throw std::invalid_argument("too many washables for a level state");
    Writer payload;
    payload.u32(static_cast<std::uint32_t>(snapshot.level));
    payload.f32(snapshot.playTime);
    payload.f32(snapshot.position.x);
    payload.f32(snapshot.position.y);
    payload.f32(snapshot.position.z);
    writeQuat(payload, snapshot.heading);
    writeQuat(payload, snapshot.pitch);
    payload.i32(snapshot.nozzle);
    payload.u32(static_cast<std::uint32_t>(snapshot.washables.size()));
    // Packs through the cache before the loop; writeWashable then asks it for each mask by path
    // and alpha.
    if (masks)
        masks->packAll(snapshot);
    for (const WashableSnapshot& washable : snapshot.washables)
        writeWashable(payload, washable, masks);

    // The size field is joined to the payload first because the checksum covers both. A payload of
    // 100 bytes gives a tail of 108 and, with 16 bytes of magic, version and checksum, a file of
    // 124.
    Writer tail;
    tail.u64(payload.text().size());
    tail.bytes(payload.text());
    Writer file;
    file.bytes(kMagic);
    file.u32(kVersion);
    file.u32(checksum(tail.text()));
    file.bytes(tail.text());
    return std::move(file.text());
}

LevelSnapshot LevelSnapshotCodec::decode(std::string_view bytes) {
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic)
        throw LevelStateFormatError("it is not a level state of this game");
    if (bytes.size() < kHeaderSize)
        throw LevelStateFormatError("it ends in the middle of its header");
    Reader header(bytes.substr(kMagic.size(), kHeaderSize - kMagic.size()));
    const std::uint32_t version = header.u32();
    // Tested before the size and checksum, so a file of another version is reported as that and
    // not as damaged.
    if (version != kVersion)
        throw LevelStateFormatError("it is version " + std::to_string(version) +
                                    " of the format; this game reads version " +
                                    std::to_string(kVersion));
    const std::uint32_t expectedSum = header.u32();
    const std::uint64_t size = header.u64();
    const std::string_view payload = bytes.substr(kHeaderSize);
    if (size != payload.size())
        throw LevelStateFormatError("it holds " + std::to_string(payload.size()) +
                                    " bytes after its header, not the " + std::to_string(size) +
                                    " it names");
    // Offset 16 is where the size field starts, matching the tail that encode summed.
    if (checksum(bytes.substr(16)) != expectedSum)
        throw LevelStateFormatError("its checksum does not match its contents");

    Reader r(payload);
    LevelSnapshot snapshot;
    // Kept unsigned for the comparison, so a level written as -1 arrives as 4294967295 and is
    // refused.
    const std::uint32_t level = r.u32();
    if (level >= static_cast<std::uint32_t>(kLevelCount))
        throw LevelStateFormatError("it names level index " + std::to_string(level) +
                                    ", which is not a level");
    snapshot.level = static_cast<int>(level);
    snapshot.playTime = r.f32();
    if (snapshot.playTime < 0.0f)
        throw LevelStateFormatError("its play time is negative");
    snapshot.position.x = r.f32();
    snapshot.position.y = r.f32();
    snapshot.position.z = r.f32();
    snapshot.heading = readQuat(r);
    snapshot.pitch = readQuat(r);
    snapshot.nozzle = r.i32();
    if (snapshot.nozzle < 0 || snapshot.nozzle > kMaxNozzle)
        throw LevelStateFormatError("it names nozzle " + std::to_string(snapshot.nozzle));
    // The limit is applied before reserve, so the count cannot ask for more than 4096 entries.
    const std::uint32_t count = r.u32();
    if (count > kMaxWashables)
        throw LevelStateFormatError("it lists " + std::to_string(count) + " washables");
    snapshot.washables.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        snapshot.washables.push_back(readWashable(r));
    // The size check only compares the header with the file's length; this one catches a payload
    // longer than its own records.
    if (!r.atEnd())
        throw LevelStateFormatError("it has bytes after its last washable");
    return snapshot;
}

}  // namespace game
