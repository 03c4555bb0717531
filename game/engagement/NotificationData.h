#pragma once
// One reminder the game schedules when it goes to the background: its title, its body and
// how long after scheduling it fires.

#include <string>

#include "engine/reflect/FieldList.h"
#include "engine/reflect/RecordCodec.h"
#include "game/engagement/TimeToFire.h"

namespace game {

struct NotificationData {
    std::string Title;
    std::string Discription;
    TimeToFire NotificationTime;

    static void describeFields(engine::FieldList<NotificationData>& fields) {
        fields.field("Title", &NotificationData::Title)
            .field("Discription", &NotificationData::Discription)
            .field("NotificationTime", &NotificationData::NotificationTime);
    }
};

}  // namespace game
