#pragma once
// The browser's host shell: makes the canvas window and the audio player, starts the game on
// the page's folders (the Resources packed into the download, the saved settings on a folder
// that the page keeps in IndexedDB) and hands the loop to the browser, one display frame per
// animation frame. It lays the game into the screen's safe area (clear of a notch), and maps
// the page's life onto the app's: a hidden page is the background, a phone turned upright
// and the browser's back gesture interrupt a running run, and another tab that takes the
// game over stops this one. The game's host calls for a buzz and for the screen kept on
// become the page's vibration and wake lock (web/korvath.js), and the browser's wish for less
// motion becomes the default of fewer flashes.

class WebShell {
 public:
  // Starts the game and returns at once; the browser's animation frames run it from then on.
  static int run();
};
