/*
 * Feeds the shared boss code one set of values, with 50 hit points against Vivo's 30.
 */
#include "actors/Vedu.h"

#include "services/AssetCatalog.h"

namespace {

// Filled by position, so hit points come before score; the base keeps its own copy.
constexpr Vivo::Look kLook{assets::sheet::kCell,
                           assets::sprite::kCell1,
                           50,
                           2000,
                           assets::anim::kCellIdle,
                           assets::anim::kCellFly,
                           assets::anim::kCellAttack,
                           assets::anim::kCellDie};

}  // namespace

engine::RefPtr<Vedu> Vedu::create() {
  return engine::makeRef<Vedu>();
}

Vedu::Vedu() : Vivo(kLook) {}
