#pragma once
// The Vedu stage's boss, the toughest of the three: Vivo's behaviour with its own look, hit points
// and score.

#include "actors/Vivo.h"

class Vedu : public Vivo {
 public:
  static engine::RefPtr<Vedu> create();

 protected:
  Vedu();

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
