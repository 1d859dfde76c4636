#pragma once
// The upgrade ledger: the saved coin balance and the two upgrade levels, turned into the game
// values they stand for (maximum MP, hero lives). Keeps nothing itself: every query reads the
// store, every change writes it. A layer that is never shown; process-wide, created on the
// first shareShopHelper(), ended with the application.

#include "engine/core/Layer.h"

class ShopHelper : public engine::Layer {
 public:
  static ShopHelper* shareShopHelper();

  int getHeroCoins() const;
  // A negative balance is refused (nothing written, false); otherwise written and flushed.
  bool setHeroCoins(int coins);
  // As setHeroCoins, but left for the next flush to take along with what goes with it.
  bool storeHeroCoins(int coins);
  // Maximum MP for the saved MP level: 15, 25, 40, 60, 100.
  int getHeroMPLevel() const;
  // Hero lives for the saved life level: 3, 4, 5.
  int getHeroLifeLevel() const;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  ShopHelper() = default;
};
