/*
 * Fills in the window options and leaves creation and the error text to the backend.
 */
#include "FastWindow.h"

std::unique_ptr<engine::SdlBackend> FastWindow::open(std::string& error) {
  engine::WindowOptions options;
  options.width = 240;
  options.height = 160;
  options.manualClock = true;
  return engine::SdlBackend::createWindowed(options, error);
}
