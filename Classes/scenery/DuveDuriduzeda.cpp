/*
 * Supplies four pictures to the shared background and, once the bands are placed, lifts the far
 * one from y 220 to 260.
 */
#include "scenery/DuveDuriduzeda.h"

#include "services/AssetCatalog.h"

engine::RefPtr<DuveDuriduzeda> DuveDuriduzeda::create() {
  return engine::makeRef<DuveDuriduzeda>();
}

void DuveDuriduzeda::initImages() {
  makeImages(assets::kCellSuvBg1Png, assets::kVidevoBg3Png, assets::kCellBg2Png,
             assets::kCellBottom2Png);
}

void DuveDuriduzeda::config() {
  raiseFarBand(40);
}
