/*
 * Supplies the pictures and animations for one kind of standing shooter.
 */
#include "actors/RoboBig.h"

#include "services/AssetCatalog.h"

namespace {

// The base keeps only a reference, so this must outlive the robots.
constexpr StandingShooter::Look kLook{assets::sheet::kRoboBig, assets::sprite::kBig1,
                                      assets::anim::kRoboBigIdle, assets::anim::kRoboBigAttack};

}  // namespace

engine::RefPtr<RoboBig> RoboBig::create() {
  return engine::makeRef<RoboBig>();
}

RoboBig::RoboBig() : StandingShooter(kLook) {}
