/*
 * Appends the address to a list and answers with a preset result.
 */
#include "engine/services/RecordingUrlOpener.h"

namespace engine {

bool RecordingUrlOpener::open(const std::string& url) {
    urls_.push_back(url);
    return result_;
}

}  // namespace engine
