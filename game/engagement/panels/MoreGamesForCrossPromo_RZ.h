#pragma once
// The cross-promotion panel: cycles the pictures of moreImages on rawImage and opens the
// maker's page. When it becomes active it shows image 0 and then, on real time (so also
// while the game is paused), the next image every second, back to 0 after the last, for as
// long as its object is active. An empty list logs the error "More images has no texture in
// MoreGamesForCrossPromo_RZ" and hides the parent object; becoming inactive hides the parent
// object too. MoreGames (a button) opens the moreGames link of AssignAdIds_RZ.instance.
// A missing image, parent or ad configuration is reported through the kit's failure guard,
// never dereferenced.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace game {

class MoreGamesForCrossPromo_RZ : public engine::Component {
    KORVANE_COMPONENT(MoreGamesForCrossPromo_RZ)

  public:
    static constexpr double kImageSeconds = 1.0;
    static constexpr const char* kNoImages =
        "More images has no texture in MoreGamesForCrossPromo_RZ";

    std::vector<std::shared_ptr<engine::Texture>> moreImages;
    engine::Ref<engine::Image> rawImage;

    void MoreGames();

    static void describe(engine::ComponentTypeBuilder<MoreGamesForCrossPromo_RZ>& t);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Routine Rotate();
    void Show(std::size_t index);
    void HideParent();
};

}  // namespace game
