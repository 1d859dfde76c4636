#pragma once
// The Videvo stage's background: its own pictures, and the far band 40 px lower.

#include "scenery/SurviceBackground.h"

class VidevoBackground : public SurviceBackground {
 public:
  static engine::RefPtr<VidevoBackground> create();
  void initImages() override;
  void config() override;

 protected:
  VidevoBackground() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
