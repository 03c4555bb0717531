#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/reflect/Json.h"

namespace engine {

// The component classes a scene file may name. Each layer registers its classes once at
// start-up (e.g. registerEngineComponents()); registering a class twice is harmless.
//
// A layer whose field codecs make costly assets (generated textures, synthesised clips) also
// registers a prefetcher: before a scene file is built, each prefetcher looks through the
// document and lists jobs that make the assets its cache does not hold yet, and prefetch()
// runs all of them at once on the worker pool. The build then finds them made; what a
// prefetch job could not make is made (or refused, with its error) by the codec as before.
class ComponentRegistry {
  public:
    // Work that fills a cache; it must give the codec exactly what it would have made
    // itself, and keep its failures to itself.
    using PrefetchJobs = std::vector<std::function<void()>>;
    using Prefetcher = std::function<void(const Json& document, PrefetchJobs& jobs)>;
    static ComponentRegistry& global();

    template <class T>
    void add() {
        add(ComponentType::of<T>());
    }
    void add(const ComponentType& type);
    const ComponentType* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // Registers a prefetcher under a name; registering the same name again replaces it.
    void addPrefetcher(const std::string& name, Prefetcher prefetcher);
    // Runs every prefetcher's jobs for the document, spread over the worker pool and the
    // calling thread; returns when all have finished. Safe to call from any thread.
    void prefetch(const Json& document) const;

  private:
    std::map<std::string, const ComponentType*, std::less<>> types_;
    mutable std::mutex prefetchMutex_;
    std::map<std::string, Prefetcher, std::less<>> prefetchers_;
};

}  // namespace engine
