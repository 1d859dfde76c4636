#pragma once
// The two calls the host shell makes into the game library: the library load hook and the
// start hook that runs once the drawing surface exists (and again whenever the drawing
// context had to be re-created while the process lived).
//
// The host's virtual-machine handle arrives at load time, before any engine exists. Rather
// than parking it in a global until then, the host keeps it (it is the host's own handle)
// and gives it to the first start, which hands it to the new engine's host bridge.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Audio.h"
#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "scores/ScoreTransport.h"

// JNI_VERSION_1_4: the interface version the library asks of the host.
inline constexpr int kNativeInterfaceVersion = 0x00010004;

// What the host shell provides for the first start.
struct NativeHost {
  void* vm = nullptr;  // the handle given to nativeOnLoad
  std::unique_ptr<engine::Backend> backend;
  std::unique_ptr<engine::Audio> audio;
  engine::EngineConfig config;
  std::string firstScreen;       // empty: the default first screen
  std::optional<uint64_t> seed;  // empty: seeded from the clock
  // Runs once the engine exists, before the first screen opens (a recorder notes the saved
  // state the run starts from here); may be empty.
  std::function<void(engine::Engine&)> beforeLaunch;
  // The way to the score service; empty: runs are neither recorded nor sent.
  std::unique_ptr<ScoreTransport> scores;
};

// The library was loaded; returns the interface version it needs.
int nativeOnLoad(void* vm);

// The drawing surface of width x height pixels exists. First start of the process: makes the
// engine from `host` and the application, runs the application (its finished-launching
// hook) and returns it; the host keeps it for the life of the process. Later starts (the
// drawing context was lost and re-created): reloads the engine's graphics, keeps the current
// screen, ignores `host` and returns empty.
std::unique_ptr<engine::Application> nativeStart(int width, int height, NativeHost host);
