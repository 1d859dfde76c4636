/*
 * Supplies four pictures to the shared background and, once the bands are placed, drops the far
 * one from y 220 to 180.
 */
#include "scenery/VidevoBackground.h"

#include "services/AssetCatalog.h"

engine::RefPtr<VidevoBackground> VidevoBackground::create() {
  return engine::makeRef<VidevoBackground>();
}

void VidevoBackground::initImages() {
  makeImages(assets::kVidevoSuvBg1Png, assets::kVidevoBg3Png, assets::kVidevoBg2Png,
             assets::kBg4Bottom2Png);
}

void VidevoBackground::config() {
  raiseFarBand(-40);
}
