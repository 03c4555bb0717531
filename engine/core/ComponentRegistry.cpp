/*
 * Keeps component classes by name, and the prefetch hooks that run before a scene is built.
 * Classes are held as plain pointers to types owned elsewhere; the mutex covers only the hooks.
 */
#include "engine/core/ComponentRegistry.h"

#include <stdexcept>
#include <utility>

#include "engine/services/WorkerPool.h"

namespace engine {

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

// Identity goes by address: the same type again changes nothing, while a different type under a
// taken name throws and the first one stays.
void ComponentRegistry::add(const ComponentType& type) {
    auto [it, inserted] = types_.emplace(type.name(), &type);
    if (!inserted && it->second != &type)
        throw std::logic_error("two component classes are named " + type.name());
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : types_)
        names.push_back(name);
    return names;
}

void ComponentRegistry::addPrefetcher(const std::string& name, Prefetcher prefetcher) {
    std::lock_guard lock(prefetchMutex_);
    prefetchers_[name] = std::move(prefetcher);
}

void ComponentRegistry::prefetch(const Json& document) const {
    // Copied out so that the lock is not held while prefetchers and jobs run; a prefetcher that
    // called addPrefetcher would otherwise lock the mutex twice on one thread.
    std::vector<Prefetcher> prefetchers;
    {
        std::lock_guard lock(prefetchMutex_);
        for (const auto& [name, prefetcher] : prefetchers_)
            prefetchers.push_back(prefetcher);
    }
    PrefetchJobs jobs;
    for (const Prefetcher& prefetcher : prefetchers)
        prefetcher(document, jobs);
    try {
        WorkerPool::shared().runAll(jobs.size(), [&jobs](std::size_t i) { jobs[i](); });
    } catch (const std::exception&) {
        // A job that failed left its asset to the codec, which reports the failure.
    }
}

}  // namespace engine
