#pragma once
// A two-picture toggle in a Menu. A finger going down flips the state (and the picture shown);
// releasing over the item calls the handler, which reads the new state. Sliding off keeps the
// flip and calls nothing; sliding back on does not flip again.

#include <string>

#include "engine/core/MenuItem.h"

namespace engine {
class Sprite;
}

class CheckBoxMenuItem : public engine::MenuItem {
 public:
  // Unchecked at first, with neither picture chosen: callers call setIsChecked right after.
  static engine::RefPtr<CheckBoxMenuItem> itemWithCheckedImage(const std::string& checked,
                                                               const std::string& unchecked,
                                                               Handler handler);
  ~CheckBoxMenuItem() override;
  bool initWithCheckedImage(const std::string& checked, const std::string& unchecked,
                            Handler handler);

  void setIsChecked(bool checked);
  bool getIsChecked() const { return checked_; }

  // Selected, then flipped.
  void pressed() override;
  // Selected again only: one touch flips the box at most once.
  void reentered() override;
  // Calls the handler.
  void activate() override;

  engine::Sprite* checkedPicture() const { return checkedPicture_.get(); }
  engine::Sprite* uncheckedPicture() const { return uncheckedPicture_.get(); }

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  CheckBoxMenuItem();

  bool checked_ = false;
  engine::RefPtr<engine::Sprite> checkedPicture_;
  engine::RefPtr<engine::Sprite> uncheckedPicture_;
};
