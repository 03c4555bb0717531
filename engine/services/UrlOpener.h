#pragma once
// Hands a web address to whatever shows it to the player (the desktop's browser, or a
// recorder in tests and headless runs). Callers check the address first; see
// Application::openURL.

#include <string>

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    // True if the address was handed over. Opening happens in the background: true does not
    // mean a browser has shown the page.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace engine
