#include "engine/core/Texture.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace engine {

Texture::~Texture() {
  // While the application is being torn down its backend frees every texture by itself.
  if (id_ == 0) return;
  if (Application* app = Application::instance()) app->engine().backend().destroyTexture(id_);
}

}  // namespace engine
