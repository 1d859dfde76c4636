// Starts Debian's chromium (or the one named by $CHROMIUM) headless through playwright-core,
// with what a closed network needs: no background connections, a fresh profile.
import {execFileSync} from 'node:child_process';
import {chromium} from 'playwright-core';

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

// `args`: more of chromium's switches.
export function launch(args = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run', '--disable-default-apps',
      // WebGL on the CPU: there is no graphics card here.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      ...args,
    ],
  });
}

// A landscape phone with touch.
export const PHONE = {
  viewport: {width: 915, height: 412},
  deviceScaleFactor: 2,
  hasTouch: true,
  isMobile: true,
};

// An init script (page.addInitScript(steadyFrames, ms)) that stands in for the screen's frame
// clock: every animation frame is `ms` long, in performance.now() and in the frame's time
// stamp, whatever the machine manages; window.frameMs changes it from then on.
export function steadyFrames(ms) {
  window.frameMs = ms;
  let now = 0;
  let frame = null;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    if (time !== frame) {
      frame = time;
      now += window.frameMs;
    }
    callback(now);
  });
  performance.now = () => now;
}
