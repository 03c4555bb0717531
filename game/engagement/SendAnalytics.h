#pragma once

#include <string>

namespace game {

// Level and notification reports, each to the parameter-event service first and then to the
// design-event service, with the event names and ids the dashboards are keyed on. Sent whether
// or not the design-event service has been initialised; fire and forget. They go to the
// current runtime's analytics; without a running engine nothing is sent (with a warning).
class SendAnalytics {
  public:
    // "Game Data": { "Lvl_<Level>": state }, then "Game Data:Lvl_<Level>:<state>".
    static void ReportLevelEvent(const std::string& Level, const std::string& state);
    // "Game Data": { "Lvl_<Level>": { state: time } }, then
    // "Game Data:Lvl_<Level>:<state>:<time>".
    static void ReportLevelFinishEvent(const std::string& Level, const std::string& state,
                                       const std::string& time);
    // "Notification Data": { "Response": "Clicked" }, then
    // "Notification Data:Response:Clicked".
    static void ReportNotificationEvent();
};

}  // namespace game
