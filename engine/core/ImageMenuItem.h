#pragma once
// A menu item drawn with a normal, a pressed and a disabled picture (the pressed and disabled
// ones may be empty: the normal picture stands in).

#include <string>

#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"

namespace engine {

class ImageMenuItem : public MenuItem {
 public:
  static RefPtr<ImageMenuItem> create(const std::string& normal, const std::string& pressedPicture,
                                      Handler handler);
  static RefPtr<ImageMenuItem> create(const std::string& normal, const std::string& pressedPicture,
                                      const std::string& disabled, Handler handler);
  bool initWithImages(const std::string& normal, const std::string& pressedPicture,
                      const std::string& disabled, Handler handler);

  void setEnabled(bool e) override;
  void pressed() override;
  void left() override;
  // The picture now shown: "normal", "pressed" or "disabled" (tests and screenshots).
  const char* shownPicture() const;

 protected:
  ImageMenuItem() = default;
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);

 private:
  void refresh();
  RefPtr<Sprite> normal_, pressed_, disabled_;
};

}  // namespace engine
