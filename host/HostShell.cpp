#include "host/HostShell.h"

#include <filesystem>

#include "app/NativeHooks.h"
#include "engine/backend/MixerAudio.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/SilentAudio.h"
#include "host/CommandLine.h"

namespace {

constexpr int kFailure = 1;

std::string resourceFolder(const HostOptions& options) {
  if (!options.resourceDir.empty()) return options.resourceDir;
  if (std::filesystem::is_directory(KORVATH_RESOURCES)) return KORVATH_RESOURCES;
  return engine::SdlBackend::programFolder() + "Resources";
}

std::string dataFolder(const HostOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  return engine::SdlBackend::preferencesFolder("Korvath", "Korvath Run");
}

std::unique_ptr<engine::SdlBackend> surface(const HostOptions& options, std::string& error) {
  if (options.headless) {
    auto offscreen = engine::SdlBackend::createOffscreen(
        {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
    if (!offscreen) error = "cannot make the offscreen renderer";
    return offscreen;
  }
  engine::WindowOptions window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  return engine::SdlBackend::createWindowed(window, error);
}

bool makeFolder(const std::string& folder) {
  std::error_code made;
  if (!folder.empty()) std::filesystem::create_directories(folder, made);
  return !folder.empty() && !made;
}

}  // namespace

std::unique_ptr<engine::Audio> HostShell::player(const HostOptions& options,
                                                 const std::string& resources, std::string& error) {
  std::unique_ptr<engine::Audio> audio;
  if (!options.mute && !options.headless) audio = engine::MixerAudio::open(resources, error);
  if (!audio) audio = std::make_unique<engine::SilentAudio>();
  return audio;
}

int HostShell::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  HostOptions options;
  std::string error;
  if (!CommandLine::parse(args, options, error)) {
    err << "korvath-run: " << error << "\n";
    return CommandLine::kUsageError;
  }
  if (options.help) {
    out << CommandLine::help();
    return 0;
  }
  if (options.version) {
    out << "Korvath Run " << KORVATH_VERSION << "\n";
    return 0;
  }

  // The desktop has no virtual machine to hand over.
  if (nativeOnLoad(nullptr) != kNativeInterfaceVersion) {
    err << "korvath-run: the game library wants an interface this shell does not offer\n";
    return kFailure;
  }
  NativeHost host;
  host.config.resourceDir = resourceFolder(options);
  host.config.dataDir = dataFolder(options);
  host.config.showDebugLog = options.debugLog;
  host.firstScreen = options.startScreen;
  host.seed = options.seed;
  if (!makeFolder(host.config.dataDir)) {
    err << "korvath-run: no folder for the saved settings \"" << host.config.dataDir << "\"\n";
    return kFailure;
  }
  auto backend = surface(options, error);
  if (!backend) {
    err << "korvath-run: " << error << "\n";
    return kFailure;
  }
  const engine::Size drawable = backend->drawableSize();
  std::string audioError;
  host.audio = player(options, host.config.resourceDir, audioError);
  host.backend = std::move(backend);

  auto app = nativeStart(static_cast<int>(drawable.width), static_cast<int>(drawable.height),
                         std::move(host));
  if (!app) {
    err << "korvath-run: the game is already running in this process\n";
    return kFailure;
  }
  engine::Engine& engine = app->engine();
  if (!audioError.empty()) engine.log().info(audioError + "; playing without sound");
  if (options.stats) engine.setStatsShown(true);
  engine.setFrameLimit(options.frames);
  engine.runLoop();

  int status = 0;
  if (!options.screenshot.empty() && !engine.backend().saveFrame(options.screenshot, error)) {
    engine.log().error(options.screenshot + ": cannot write the screenshot: " + error);
    status = kFailure;
  }
  engine.store().flush();
  return status;
}
