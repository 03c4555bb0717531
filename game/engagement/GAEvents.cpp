/*
 * Builds event ids from the scene, panel and object names and sends them as design events. Whether
 * the object has a Button decides the path: a panel sends from onEnable and onDisable, while a
 * button only hooks its click there and sends from ButtonEvent. Each id is built at the moment of
 * sending, and building it also stores TempPanelname, which buttons further down the hierarchy
 * read as their panel name.
 */
#include "game/engagement/GAEvents.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "platform/analytics/Analytics.h"

namespace game {

namespace {

constexpr const char* kMainScene = "Main Scene";

}  // namespace

void GAEvents::describe(engine::ComponentTypeBuilder<GAEvents>& t) {
    t.field("EventString", &GAEvents::EventString)
        .field("customSceen", &GAEvents::customSceen)
        .field("customPanel", &GAEvents::customPanel)
        .field("customButton", &GAEvents::customButton)
        .field("CustomSceenName", &GAEvents::CustomSceenName)
        .field("customPanelName", &GAEvents::customPanelName)
        .field("customButtonName", &GAEvents::customButtonName)
        .field("TempPanelname", &GAEvents::TempPanelname)
        .field("OpenString", &GAEvents::OpenString)
        .field("closeString", &GAEvents::closeString)
        .field("clickString", &GAEvents::clickString)
        .operation("ButtonEvent", &GAEvents::ButtonEvent);
}

bool GAEvents::serviceReady() const {
    return platform::Analytics::of(runtime()).design().isInitialized();
}

void GAEvents::send(const std::string& id) {
    platform::Analytics::of(runtime()).design().addDesignEvent(id, 0.0f);
}

// The search starts at the parent, so the component's own TempPanelname is not considered. The
// ancestor's name is taken as it stands, either set in the scene or left by its last
// GetEventString.
std::string GAEvents::getParent() const {
    for (const engine::Transform* t = transform().parent(); t; t = t->parent()) {
        if (const auto* ancestor = t->object().getComponent<GAEvents>())
            return ancestor->TempPanelname;
    }
    return kMainScene;
}

std::string GAEvents::GetEventString() {
    const std::string scene = customSceen ? CustomSceenName : runtime().activeScene().name();
    const std::string button = customButton ? customButtonName : object().name();
    // For a button "Buy" under a panel "Shop" in scene "MainMenu", with no custom names, this
    // gives "UI: MainMenu: Shop: Buy_", to which ButtonEvent adds clickString.
    if (getComponent<engine::Button>()) {
        const std::string panel = customPanel ? customPanelName : getParent();
        TempPanelname = panel;
        EventString = "UI: " + scene + ": " + panel + ": " + button + "_";
    } else {
        std::string panel;
        // The custom name goes first, then the canvas test: an object called "ShopCanvas" reports
        // as "Main Scene", while one called "Shop" reports under its own name.
        if (customPanel)
            panel = customPanelName;
        else if (object().name().find("Canvas") != std::string::npos)
            panel = kMainScene;
        else
            panel = object().name();
        TempPanelname = panel;
        EventString = "UI: " + scene + ": " + panel + ": ";
    }
    return EventString;
}

void GAEvents::onEnable() {
    if (auto* button = getComponent<engine::Button>()) {
        // One listener for the component's life: becoming active again must not make a click
        // count twice.
        if (!listener_) {
            engine::Ref<GAEvents> self = engine::refTo(this);
            // The listener holds a Ref and not a bare pointer, so a click that arrives after this
            // component is gone does nothing.
            listener_ = button->onClick.addListener([self] {
                if (GAEvents* events = self.get())
                    events->ButtonEvent();
            });
            listenedButton_ = engine::refTo(button);
        }
        return;
    }
    if (serviceReady())
        send(GetEventString() + OpenString);
}

void GAEvents::onDisable() {
    // A button sends nothing here and keeps its listener, which onDestroy removes.
    if (getComponent<engine::Button>())
        return;
    if (serviceReady())
        send(GetEventString() + closeString);
}

void GAEvents::onDestroy() {
    // The button may be destroyed before this component, in which case the Ref reads empty and
    // there is nothing to remove the listener from.
    if (engine::Button* button = listenedButton_.get(); button && listener_)
        button->onClick.removeListener(*listener_);
    listener_.reset();
}

void GAEvents::ButtonEvent() {
    if (serviceReady())
        send(GetEventString() + clickString);
}

}  // namespace game
