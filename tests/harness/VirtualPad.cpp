/*
 * Attaches a virtual controller to SDL and passes button and axis values to it. If any step of the
 * constructor fails, joystick_ stays null, attached() is false and the setters do nothing.
 */
#include "VirtualPad.h"

VirtualPad::VirtualPad() {
  subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!subsystem_) return;
  SDL_VirtualJoystickDesc desc;
  // Leaves the callbacks that are not set below null.
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Korvath test pad";
  // SDL hands this pointer back to rumble(), so the object must stay at its address while
  // attached.
  desc.userdata = this;
  desc.Rumble = &VirtualPad::rumble;
  deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  if (deviceIndex_ < 0) return;
  joystick_ = SDL_JoystickOpen(deviceIndex_);
}

VirtualPad::~VirtualPad() {
  unplug();
  // SDL counts subsystem starts, so only a successful one is paired with a quit, after the pad is
  // gone.
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualPad::set(SDL_GameControllerButton button, bool down) {
  if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
}

void VirtualPad::axis(SDL_GameControllerAxis axis, Sint16 value) {
  if (joystick_) SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

void VirtualPad::unplug() {
  // Lets the destructor follow an earlier unplug().
  if (!joystick_) return;
  // Read before closing, as the handle is invalid afterwards.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  // The device index may have moved since it was attached: find the pad by its id.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

int SDLCALL VirtualPad::rumble(void* self, Uint16 low, Uint16 high) {
  static_cast<VirtualPad*>(self)->rumbles_.push_back({low, high});
  return 0;
}
