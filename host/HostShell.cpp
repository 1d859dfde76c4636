#include "host/HostShell.h"

#include <filesystem>

#include "app/NativeHooks.h"
#include "engine/backend/MixerAudio.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/ShippedFile.h"
#include "engine/core/SilentAudio.h"
#include "host/CommandLine.h"
#include "host/DataFolder.h"
#include "host/FolderLock.h"
#include "host/PlaySession.h"
#include "services/AssetCatalog.h"

namespace {

constexpr int kFailure = 1;

// A folder is the game's resources when it holds the hero's sprite document.
bool holdsResources(const std::string& folder) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(std::filesystem::path(folder) / assets::kHeroPshs,
                                          ignored);
}

// The game's assets: --resources, else where an install puts them beside the program
// (bin/../share/korvath-run), else a Resources folder next to the program (the build tree, an
// unpacked copy). Empty, with `error` naming the places tried, when none holds them.
std::string resourceFolder(const HostOptions& options, std::string& error) {
  std::vector<std::string> places;
  if (!options.resourceDir.empty()) {
    places.push_back(options.resourceDir);
  } else {
    const std::string program = engine::SdlBackend::programFolder();
    places.push_back(program + KORVATH_DATA_FROM_PROGRAM);
    places.push_back(program + "Resources");
  }
  for (const std::string& place : places)
    if (holdsResources(place)) return place;
  error = "no game resources in";
  for (const std::string& place : places) error += " \"" + place + "\"";
  if (options.resourceDir.empty()) error += " (try --resources DIR)";
  return "";
}

// Makes the data folder ready (unless the session chose one) and takes its lock. False when
// another copy of the game has it: said on stderr and, with a display, in a message box.
// Without a usable folder the game plays on with its settings in memory: said on stderr here,
// and to the player by the store.
bool claimDataFolder(const HostOptions& options, NativeHost& host, FolderLock& lock,
                     std::vector<std::string>& notes, std::ostream& err) {
  std::string& folder = host.config.dataDir;
  std::string error;
  if (folder.empty()) folder = DataFolder::prepare(options.dataDir, error);
  if (folder.empty()) {
    err << "korvath-run: " << error << "; playing on, but progress will not be kept\n";
    return true;
  }
  switch (lock.take(folder, error)) {
    case FolderLock::Result::Held:
      return true;
    case FolderLock::Result::Unavailable:
      notes.push_back(error + "; playing without the lock of the data folder");
      return true;
    case FolderLock::Result::TakenByAnother:
      break;
  }
  err << "korvath-run: the game is already running with the data folder \"" << folder << "\"\n";
  if (!options.headless)
    engine::SdlBackend::showMessage(
        "Korvath Run", "Korvath Run is already running with this data folder:\n" + folder +
                           "\n\nClose it first, or start with another folder (--data-dir).");
  return false;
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

}  // namespace

std::unique_ptr<engine::Audio> HostShell::player(const HostOptions& options,
                                                 const std::string& resources, std::string& error) {
  std::unique_ptr<engine::Audio> audio;
  if (!options.mute && !options.headless) audio = engine::MixerAudio::open(resources, error);
  if (!audio) audio = std::make_unique<engine::SilentAudio>();
  return audio;
}

int HostShell::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::function<void(engine::Engine&)>& started) {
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
  host.config.resourceDir = resourceFolder(options, error);
  if (host.config.resourceDir.empty()) {
    err << "korvath-run: " << error << "\n";
    return kFailure;
  }
  host.config.showDebugLog = options.debugLog;
  host.firstScreen = options.startScreen;
  host.seed = options.seed;
  PlaySession session(options);
  if (!session.prepare(host, error)) {
    err << "korvath-run: " << error << "\n";
    return CommandLine::kUsageError;
  }
  // What went wrong on the way that the game can live without, logged once the log exists.
  std::vector<std::string> notes;
  // Held until the game has ended and its last save is written.
  FolderLock lock;
  if (!claimDataFolder(options, host, lock, notes, err)) return kFailure;
  auto backend = surface(options, error);
  if (!backend) {
    err << "korvath-run: " << error << "\n";
    return kFailure;
  }
  const engine::Size drawable = backend->drawableSize();
  if (!options.headless) {
    std::string padError, iconError;
    if (!backend->enableGamepads(padError)) notes.push_back(padError + "; playing without pads");
    backend->setRumbleEnabled(options.rumble);
    const std::string icon =
        engine::ShippedFile::resolve(host.config.resourceDir + "/" + assets::kWindowIconPng);
    if (!backend->setWindowIcon(icon, iconError))
      notes.push_back(icon + ": cannot show the window icon: " + iconError);
  }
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
  if (!session.started(engine, error)) {
    err << "korvath-run: " << error << "\n";
    return kFailure;
  }
  for (const std::string& note : notes) engine.log().info(note);
  if (started) started(engine);
  if (options.stats) engine.setStatsShown(true);
  engine.setFrameLimit(options.frames);
  engine.runLoop();

  int status = session.finish(engine) ? 0 : kFailure;
  // Without drawing along the way, the screenshot's frame is drawn now.
  if (!options.screenshot.empty() && options.noDraw) engine.draw();
  if (!options.screenshot.empty() && !engine.backend().saveFrame(options.screenshot, error)) {
    engine.log().error(options.screenshot + ": cannot write the screenshot: " + error);
    status = kFailure;
  }
  // What is still unsaved; a store already on the disk is not written again byte for byte.
  if (engine.store().unsaved()) engine.store().flush();
  return status;
}
