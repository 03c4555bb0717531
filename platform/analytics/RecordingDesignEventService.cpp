/*
 * Stamps design and ad events with the frame and time of the call, then appends them to a log file
 * or holds them in memory until initialize() succeeds. The add methods build the JSON and hand it
 * to submit(), which picks file or queue by initialized_. Remote configuration takes a separate
 * path: initialize() or poll() places it in fetchedConfig_, and a poll() in a later frame moves it
 * to config_, where the getter reads it.
 */
#include "platform/analytics/RecordingDesignEventService.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/services/Log.h"
#include "platform/analytics/RemoteValuesFile.h"

namespace platform {

namespace {

// The float as the shortest decimal that reads back as the same float, so 0.1f is written
// as 0.1 rather than as its exact double value 0.10000000149011612.
double shortestDecimal(float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = static_cast<double>(value);
    // Parsing the text as a double sheds the float's error digits: 0.1f prints as 0.1 and reads
    // back as the double nearest 0.1. If printing failed, the plainly widened value stands.
    if (written.ec == std::errc())
        std::from_chars(text, written.ptr, shortest);
    return shortest;
}

void stamp(engine::Json& event, const EventStamp& when) {
    event["frame"] = when.frame;
    event["time"] = when.time;
}

}  // namespace

RecordingDesignEventService::RecordingDesignEventService(std::filesystem::path logFile,
                                                         std::filesystem::path remoteValuesFile,
                                                         EventClock clock)
    : file_(std::move(logFile)),
      remoteValues_(std::move(remoteValuesFile)),
      clock_(std::move(clock)) {}

RecordingDesignEventService::~RecordingDesignEventService() {
    // Events turned away by a full queue count too: after 1003 events and no initialize(), 1000
    // are queued and 3 dropped, so 1003 are reported.
    const std::size_t lost = queue_.size() + droppedCount_;
    if (lost > 0) {
        engine::Log::get().warning(
            std::to_string(lost) +
            " design events were never sent: the design-event service was not "
            "initialised");
    }
}

void RecordingDesignEventService::initialize(const std::string& gameKey,
                                             const std::string& secretKey) {
    if (initialized_) {
        engine::Log::get().warning(
            "Design-event service is already initialised; the call is ignored");
        return;
    }
    if (gameKey.empty() || secretKey.empty()) {
        engine::Log::get().warning(std::string("Design-event service not initialised: the ") +
                                   (gameKey.empty() ? "game key" : "secret key") + " is empty");
        return;
    }
    initialized_ = true;
    const EventStamp now = clock_();
    engine::Json line = {{"kind", "initialize"}};
    stamp(line, now);
    file_.append(line);
    // Queued events bypass submit(), which would stamp them again. They keep the frames of their
    // own calls, which can be lower than the frame on the initialize line written above them.
    for (const engine::Json& event : queue_)
        file_.append(event);
    queue_.clear();
    engine::Log::get().info("Design-event service initialised");

    fetchedConfig_ = remoteValues_.read().config;
    fetchFrame_ = now.frame;
}

void RecordingDesignEventService::addDesignEvent(const std::string& id) {
    if (id.empty()) {
        engine::Log::get().warning("Design event with an empty id refused");
        return;
    }
    submit({{"kind", "design"}, {"id", id}});
}

void RecordingDesignEventService::addDesignEvent(const std::string& id, float value) {
    if (id.empty()) {
        engine::Log::get().warning("Design event with an empty id refused");
        return;
    }
    if (!std::isfinite(value)) {
        engine::Log::get().warning("Design event \"" + id +
                                   "\" refused: its value is not a finite number");
        return;
    }
    submit({{"kind", "design"}, {"id", id}, {"value", shortestDecimal(value)}});
}

void RecordingDesignEventService::addAdEvent(AdAction action, AdType type,
                                             const std::string& sdkName,
                                             const std::string& placement) {
    submit({{"kind", "ad"},
            {"action", adActionName(action)},
            {"type", adTypeName(type)},
            {"sdkName", sdkName},
            {"placement", placement}});
}

std::string RecordingDesignEventService::getRemoteConfigsValueAsString(
    const std::string& key, const std::string& fallback) const {
    if (!config_)
        return fallback;
    const auto found = config_->find(key);
    if (found == config_->end())
        return fallback;
    // A text is returned as it is because dump() would put quotes around it; the number 1 dumps as
    // 1 and a flag as true or false.
    if (found->is_string())
        return found->get<std::string>();
    if (found->is_number() || found->is_boolean())
        return found->dump();
    engine::Log::get().warning("Remote configuration value \"" + key +
                               "\" is not a text, number or flag; the default is used");
    return fallback;
}

void RecordingDesignEventService::poll() {
    // Nothing is fetched or delivered yet, so look at the file again. Contents found in frame 12
    // wait for a poll in frame 13 or later. Once config_ is set, this branch is not taken again
    // and the configuration stays fixed.
    if (initialized_ && !config_ && !fetchedConfig_) {
        if (std::optional<RemoteValuesFile::Contents> contents = remoteValues_.readIfChanged();
            contents && contents->config) {
            fetchedConfig_ = std::move(contents->config);
            fetchFrame_ = clock_().frame;
        }
        return;
    }
    if (fetchedConfig_ && clock_().frame > fetchFrame_) {
        config_ = std::move(fetchedConfig_);
        // A moved-from optional still counts as holding a value, so without the reset the next
        // poll would move an emptied JSON over config_.
        fetchedConfig_.reset();
    }
}

void RecordingDesignEventService::submit(engine::Json event) {
    // Stamping comes before the choice below, so a queued event records when it happened, not when
    // it was written.
    stamp(event, clock_());
    if (initialized_) {
        file_.append(event);
        return;
    }
    if (queue_.size() < kMaxQueuedEvents) {
        queue_.push_back(std::move(event));
        return;
    }
    // Counting goes on after the single warning, which lets the destructor give the full number.
    ++droppedCount_;
    if (!overflowReported_) {
        engine::Log::get().warning("Design-event service not initialised and " +
                                   std::to_string(kMaxQueuedEvents) +
                                   " events already waiting; further events are dropped");
        overflowReported_ = true;
    }
}

}  // namespace platform
