#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Values that are costly to make (a generated texture, a synthesised clip), made once per key
// and then shared, immutable, by every caller. The key must name everything the value is made
// from. Two threads asking for the same key at once share one making: the first makes it, the
// other waits for it. A making that throws is not kept (the next caller tries again), and the
// exception goes to every caller that waited for it. Safe to use from several threads.
//
// The kept values are counted in bytes; one that would take the total past the budget first
// drops every kept value, and one bigger than the budget is handed out but not kept.
template <class T>
class SharedAssetCache {
  public:
    using Value = std::shared_ptr<const T>;

    explicit SharedAssetCache(std::size_t mostBytes) : mostBytes_(mostBytes) {}
    SharedAssetCache(const SharedAssetCache&) = delete;
    SharedAssetCache& operator=(const SharedAssetCache&) = delete;

    // The value kept under `key`, or make()'s (a Value, never null) when none is, kept then.
    // bytesOf(value) is its size for the budget.
    template <class Make, class Bytes>
    Value getOrMake(const std::string& key, Make&& make, Bytes&& bytesOf) {
        std::shared_future<Value> existing;
        std::promise<Value> promise;
        std::uint64_t generation = 0;
        {
            std::lock_guard lock(mutex_);
            if (const auto it = entries_.find(key); it != entries_.end()) {
                existing = it->second.value;
            } else {
                generation = generation_;
                entries_.emplace(key, Entry{promise.get_future().share(), generation});
            }
        }
        if (existing.valid())
            return existing.get();
        Value value;
        try {
            value = make();
        } catch (...) {
            {
                std::lock_guard lock(mutex_);
                if (const auto it = entries_.find(key);
                    it != entries_.end() && it->second.generation == generation)
                    entries_.erase(it);
            }
            promise.set_exception(std::current_exception());
            throw;
        }
        keep(key, generation, bytesOf(*value));
        promise.set_value(value);
        return value;
    }

    // True when a value is kept or being made under `key`.
    bool contains(std::string_view key) const {
        std::lock_guard lock(mutex_);
        return entries_.find(key) != entries_.end();
    }
    // Drops every kept value. Values being made still reach the callers waiting for them but
    // are not kept.
    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
        bytes_ = 0;
        ++generation_;
    }
    // Kept values and values being made.
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

  private:
    struct Entry {
        std::shared_future<Value> value;
        std::uint64_t generation = 0;
    };

    void keep(const std::string& key, std::uint64_t generation, std::size_t bytes) {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(key);
        if (it == entries_.end() || it->second.generation != generation)
            return;  // cleared while it was made
        if (bytes > mostBytes_) {
            entries_.erase(it);
            return;
        }
        if (bytes_ + bytes > mostBytes_) {
            // The ones still being made stay: their callers wait on them, and they are
            // counted when they are done.
            std::erase_if(entries_, [&key](const auto& entry) {
                return entry.first != key && entry.second.value.wait_for(std::chrono::seconds(0)) ==
                                                 std::future_status::ready;
            });
            bytes_ = 0;
        }
        bytes_ += bytes;
    }

    const std::size_t mostBytes_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
