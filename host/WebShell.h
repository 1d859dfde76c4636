#pragma once
// The browser's host shell: makes the canvas window and the audio player, starts the game on
// the page's folders (the Resources packed into the download, the saved settings on a folder
// that the page keeps in IndexedDB) and hands the loop to the browser, one display frame per
// animation frame. It also maps the page's life onto the app's: a hidden page is the
// background, and the browser's back gesture is the Back key.

class WebShell {
 public:
  // Starts the game and returns at once; the browser's animation frames run it from then on.
  static int run();
};
