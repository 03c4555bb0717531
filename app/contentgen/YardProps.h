#pragma once

#include <initializer_list>
#include <string>

#include "engine/reflect/Json.h"

namespace app::contentgen {

// The yard's props as procedural models. The solid ones keep the box colliders the yard has
// always had (the player, the aim and the water meet those); the models only change what is
// drawn. Each stands on the ground (y = 0) on a soft contact shadow.

// The mailbox by the street: a body with a rounded top on a post, a red flag; its door is the
// "Mailbox" washable just in front of the body.
engine::Json mailbox();
// The bench: slats under the seat and the back (both washables), cast legs with armrests.
engine::Json bench();
// The garden table: a board under the washable top on a pedestal with crossed feet.
engine::Json gardenTable();
// A tree: a trunk with two boughs and a crown of clustered leaf balls, `height` metres tall.
engine::Json tree(const std::string& id, std::initializer_list<double> at, double height, int seed);

}  // namespace app::contentgen
