#pragma once
// The Vedu stage's background: its own pictures, and the far band 40 px higher.

#include "scenery/SurviceBackground.h"

class DuveDuriduzeda : public SurviceBackground {
 public:
  static engine::RefPtr<DuveDuriduzeda> create();
  void initImages() override;
  void config() override;

 protected:
  DuveDuriduzeda() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
