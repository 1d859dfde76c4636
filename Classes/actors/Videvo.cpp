/*
 * Sets up a boss that has Vivo's 30 hit points but is worth 2000 instead of 1500.
 */
#include "actors/Videvo.h"

#include "services/AssetCatalog.h"

namespace {

constexpr Vivo::Look kLook{assets::sheet::kZedeved,
                           assets::sprite::kVidevo1,
                           30,
                           2000,
                           assets::anim::kDodaridIdle,
                           assets::anim::kDodaridFly,
                           assets::anim::kDodaridAttack,
                           assets::anim::kDodaridDie};

}  // namespace

engine::RefPtr<Videvo> Videvo::create() {
  return engine::makeRef<Videvo>();
}

// Vivo::init() later reads the look stored here for the body, hit points and score.
Videvo::Videvo() : Vivo(kLook) {}
