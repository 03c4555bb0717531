#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Texture.h"
#include "paint/TexelShrinker.h"

namespace paint {

class ReadbackJob;
class ShrinkCache;

// Reads a texture back shrunk, for counting what is left of a dirt mask without walking every
// texel. A request shrinks the texture by halvings (see TexelShrinker) and hands the shrunk
// RGBA 8 texels to every subscribed callback.
//
//   synchronous   the readback completes inside request(); callbacks run before it returns
//   asynchronous  the texels are copied at request() and shrunk on the shared worker pool;
//                 the completion is delivered on the main thread by the second update()
//                 after the request (the first lets it run; the second waits for the worker
//                 if it is not done yet), a fixed latency of one frame. A readback that
//                 failed is replaced there by a direct (synchronous) read of the texture as
//                 it is then. An incremental readback whose changed blocks hold at most
//                 kInlineBlockTexels texels (a brush's worth) is re-shrunk on the calling
//                 thread at request() instead, which costs less than the worker's round trip
//                 would; it is still delivered by the second update(), like any other, so
//                 the delivered texels and the frame they arrive in do not depend on where
//                 the shrink ran.
//
// The reader keeps the shrunk copy of the texture it last read, with a change tracker on that
// texture (see engine::Texture). A readback of the same texture at the same size and steps
// re-shrinks only the blocks over the region changed since the last readback, which gives the
// same texels a full shrink would; an asynchronous one copies only those blocks at request().
// The first readback, another texture, another size or step count, a failed readback and
// release() make it shrink the whole texture again. This relies on the texture's writers
// marking what they change.
//
// One readback is outstanding at a time: a request while one is, is refused. Buffers are
// kept between readbacks, so after the first readback of a size no further one allocates.
// The span a callback receives is valid during that call only. Main thread only.
class TextureReader {
  public:
    using Callback = std::function<void(std::span<const std::uint8_t> rgba, int width, int height)>;

    // The largest incremental asynchronous readback, in full-size texels of its changed
    // blocks, that is re-shrunk on the calling thread: a 64 x 64 patch, a few microseconds of
    // shrinking. Larger ones, and every full shrink, go to the worker pool.
    static constexpr int kInlineBlockTexels = 64 * 64;

    TextureReader();
    ~TextureReader();
    TextureReader(const TextureReader&) = delete;
    TextureReader& operator=(const TextureReader&) = delete;

    // Starts a readback; false (with a warning for bad input) when the texture is missing or
    // its texels do not match its size, or a readback is still outstanding. Negative steps
    // count as none.
    bool request(std::shared_ptr<const engine::Texture> texture, int downsampleSteps, bool async);
    // Delivers a finished asynchronous readback; call once a frame.
    void update();

    // From a request until its completion has been delivered.
    bool requested() const { return requested_; }
    // (full width / shrunk width) x (full height / shrunk height) of the last request, in
    // integer divisions: how many full-size texels one shrunk texel stands for. 0 before the
    // first request and after release().
    int sizeRatio() const { return sizeRatio_; }
    // The shrunk size of the last request (zero before the first).
    int width() const { return shrunk_.width; }
    int height() const { return shrunk_.height; }
    // The texels of the last completed readback (empty before the first).
    std::span<const std::uint8_t> texels() const { return result_; }
    // The shrunk texels the last completed readback may have changed since the one before,
    // in shrunk texels: the whole readback after a full shrink, empty when nothing changed.
    // A subscriber that took every delivery can update its own copy from this area alone.
    const engine::Texture::Region& changedArea() const { return changedArea_; }
    // Whether the last completed readback shrank the whole texture.
    bool lastWasFull() const { return lastFull_; }

    // Callbacks run in the order they subscribed. Unsubscribing (even from inside a
    // callback) stops further calls at once; an unknown id is ignored.
    int subscribe(Callback callback);
    void unsubscribe(int id);

    // Frees the buffers and drops an outstanding readback (a job still running finishes on
    // its own and is freed there; its result is never delivered). Subscriptions stay.
    void release();

    // How many times one of the reader's buffers had to grow, over its life: stays put from
    // the second readback of the same size on.
    int bufferAllocations() const { return allocations_; }

    // How many readbacks were handed to the worker pool, over the reader's life.
    int workerReadbacks() const { return workerReadbacks_; }

    // Blocks until the outstanding asynchronous readback, if any, has finished on its worker
    // (it is still delivered only by update()), so that a run does not depend on the worker's
    // speed.
    void waitForPending();

  private:
    // Tests make readbacks fail through this seam.
    friend struct TextureReaderTestAccess;
    // Makes the next asynchronous readback (of any reader) fail, as a lost readback would.
    static void failNextAsyncRead();
    // The largest incremental readback this reader re-shrinks on the calling thread (0: none).
    void setInlineBlockTexels(int texels) { inlineBlockTexels_ = texels; }

    struct Subscriber {
        int id = 0;
        // On the heap so that it stays put when a callback subscribes another and the list
        // grows under the delivery that is calling it.
        std::unique_ptr<const Callback> callback;
        // Cleared by unsubscribing mid-delivery; the callback itself lives on until the
        // delivery loop is done, as it may be the one running.
        bool active = true;
    };

    // Shrinks the whole texture as it is now into the cache and result_, then delivers it.
    void readDirectly();
    // Re-shrinks the blocks over `blocks` from the texture as it is now, then delivers.
    void readBlocksDirectly(const engine::Texture::Region& blocks);
    // Starts the asynchronous readback (full, or of `blocks`).
    void startAsync(bool full, const engine::Texture::Region& blocks);
    // Re-shrinks `blocks` into the cache from the texture as it is now, without delivering.
    void shrinkBlocksNow(const engine::Texture::Region& blocks);
    // Copies the cache's texels over `area` (all of them when `full`) into result_, then
    // delivers.
    void takeFromCache(bool full, const engine::Texture::Region& area);
    void deliver();
    // Puts a change tracker on the requested texture unless it already has the reader's;
    // true when it had.
    bool track();
    void stopTracking();
    // Readies a cache set up for the requested texture's size and steps.
    void resetCache();
    // Sets the full and shrunk sizes and the size ratio that goes with them.
    void setSizes(TexelShrinker::Size full, TexelShrinker::Size shrunk);

    std::vector<Subscriber> subscribers_;
    int nextId_ = 1;
    int delivering_ = 0;  // nesting depth of deliver()

    std::shared_ptr<const engine::Texture> texture_;  // held until the completion is delivered
    int steps_ = 0;
    bool requested_ = false;
    bool justRequested_ = false;  // an async request not yet past its first update()
    TexelShrinker::Size full_;
    TexelShrinker::Size shrunk_;
    int sizeRatio_ = 0;  // kept with the sizes: a counter asks for it after every readback

    // The texture the cache is a shrunk copy of, and the reader's tracker on it. The address
    // tells whether a request is for the tracked texture without locking the weak pointer
    // (an atomic update of the use count) on every readback; it is only compared while
    // tracked_ has not expired, so a new texture at a freed one's address is never taken
    // for it.
    std::weak_ptr<const engine::Texture> tracked_;
    const engine::Texture* trackedAddress_ = nullptr;
    int tracker_ = 0;
    std::shared_ptr<ShrinkCache> cache_;
    std::shared_ptr<ReadbackJob> job_;  // the asynchronous readback's buffers, kept for reuse
    bool pendingFull_ = false;          // what the outstanding asynchronous readback updates
    engine::Texture::Region pendingArea_;
    bool pendingInline_ = false;  // it was shrunk at request(); only its delivery is left
    int inlineBlockTexels_ = kInlineBlockTexels;
    int workerReadbacks_ = 0;

    std::vector<std::uint8_t> result_;
    engine::Texture::Region changedArea_;
    bool lastFull_ = false;
    int allocations_ = 0;
};

}  // namespace paint
