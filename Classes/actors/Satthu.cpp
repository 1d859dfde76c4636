/*
 * Supplies the pictures and animations that set this standing shooter apart.
 */
#include "actors/Satthu.h"

#include "services/AssetCatalog.h"

namespace {

// Must have static lifetime, because StandingShooter refers to it without copying.
constexpr StandingShooter::Look kLook{assets::sheet::kRoboPic, assets::sprite::kPic1,
                                      assets::anim::kRoboPicIdle, assets::anim::kRoboPicAttack};

}  // namespace

engine::RefPtr<Satthu> Satthu::create() {
  return engine::makeRef<Satthu>();
}

Satthu::Satthu() : StandingShooter(kLook) {}
