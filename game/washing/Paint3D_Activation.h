#pragma once

#include "engine/core/Component.h"
#include "game/washing/WashableStatus.h"

namespace paint {
class Paintable;
class PaintTexture;
}  // namespace paint

namespace game {

class P3dChannelCounter_Optimized;
class Paint3D_AlphaChannelCounter;
class Paint3D_ObjectToBeWashed;
class PerformanceAdapter;

// The switch a level's activation list drives: puts a washable into its start state. A
// washable that takes part is adapted to the device profile, made paintable on the "Washable"
// layer and has its counters enabled; one that stays dirty or clean is moved to the
// "Environment" layer with its painting and counting parts disabled and its washable part
// removed.
class Paint3D_Activation : public engine::Component {
    KORVANE_COMPONENT(Paint3D_Activation)

    engine::Ref<paint::Paintable> p3DPaintable;
    engine::Ref<P3dChannelCounter_Optimized> p3DCounter;
    engine::Ref<PerformanceAdapter> performance;
    engine::Ref<paint::PaintTexture> p3DTexture;
    engine::Ref<Paint3D_ObjectToBeWashed> objToBeWashed;
    engine::Ref<Paint3D_AlphaChannelCounter> channelCounter;
    // Written by the level just before ActivateObject.
    WashableStatus objStatus = WashableStatus::RemainsDirty;

    // Applies objStatus; a value outside the three states leaves the object as it is.
    void ActivateObject();

    static void describe(engine::ComponentTypeBuilder<Paint3D_Activation>& t);

  private:
    void MakeWashable();
    // Leaves the object inert: no paint, no counting, no washable part.
    void Retire();
    void MakeClean();
};

}  // namespace game
