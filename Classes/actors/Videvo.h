#pragma once
// The Videvo stage's boss: Vivo's behaviour with its own look, hit points and score.

#include "actors/Vivo.h"

class Videvo : public Vivo {
 public:
  static engine::RefPtr<Videvo> create();

 protected:
  Videvo();

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
