// The web build on a phone-class CPU: headless Chromium with its CPU slowed 4x, a landscape
// phone viewport at pixel density 3 and the browser's software GL. Prints the time from
// navigation to the first drawn home screen, the frames per second of a running run, and
// the download size. Needs build/web/ (scripts/web.sh) and web/tests' npm install.
//   node bench/web-fps.mjs [SECONDS]
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {pageUrl, serve} from '../web/serve.mjs';
import {launch} from '../web/tests/browser.mjs';
import {BUTTONS} from '../web/tests/buttons.mjs';
import {Game} from '../web/tests/game.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = path.resolve(here, '../build/web');
const seconds = Number(process.argv[2] ?? 10);
const throttle = Number(process.env.THROTTLE ?? 4);
const density = Number(process.env.DENSITY ?? 3);

function framesPerSecond(page, seconds) {
  return page.evaluate((ms) => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = () => {
      ++frames;
      if (performance.now() - start < ms) requestAnimationFrame(count);
      else done((frames * 1000) / (performance.now() - start));
    };
    requestAnimationFrame(count);
  }), seconds * 1000);
}

// Milliseconds the game's own frame takes (the animation-frame callback: steps and draw calls),
// apart from the browser's compositing and rasterising that follow it.
function gameMillisecondsPerFrame(page, seconds) {
  return page.evaluate((ms) => new Promise((done) => {
    const request = window.requestAnimationFrame;
    let total = 0;
    let frames = 0;
    window.requestAnimationFrame = (callback) => request.call(window, (time) => {
      const start = performance.now();
      callback(time);
      total += performance.now() - start;
      ++frames;
    });
    setTimeout(() => {
      window.requestAnimationFrame = request;
      done(total / Math.max(1, frames));
    }, ms);
  }), seconds * 1000);
}

const server = await serve(built, 0);
const browser = await launch();
const context = await browser.newContext({
  viewport: {width: 915, height: 412}, deviceScaleFactor: density, hasTouch: true, isMobile: true});
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
const game = new Game(page);

await page.goto(pageUrl(server));
await game.waitForStart(120000);
// The first frame is drawn by the animation frame after the start.
const firstFrame = await page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
  done(performance.getEntriesByName('korvath-started')[0].startTime))));
const canvas = await page.evaluate(() => [canvas.width, canvas.height]);

await game.waitFor('home', 60);
const homeFps = await framesPerSecond(page, 3);
await game.tap(...BUTTONS.play);
await game.waitFor('stageSelect', 60);
await game.tap(...BUTTONS.vivo);
await game.waitFor('run', 60);
await game.tap(480, 400);
await game.play(1);
const runFps = await framesPerSecond(page, seconds);
const runGameMs = await gameMillisecondsPerFrame(page, seconds);

const sizes = {};
for (const f of fs.readdirSync(built)) {
  const stat = fs.statSync(path.join(built, f));
  // The compressed copies beside the files are other forms of the same download.
  if (stat.isFile() && !/\.(br|gz)$/.test(f)) sizes[f] = stat.size;
}
const total = Object.values(sizes).reduce((a, b) => a + b, 0);
console.log(`canvas ${canvas[0]} x ${canvas[1]} pixels, CPU throttled ${throttle}x`);
console.log(`navigation to the first drawn home screen: ${Math.round(firstFrame)} ms`);
console.log(`home screen: ${homeFps.toFixed(1)} fps; running run (${seconds} s): ${runFps.toFixed(1)} fps`);
console.log(`the game's own work in a running run: ${runGameMs.toFixed(2)} ms a frame`);
console.log(`download: ${(total / 1048576).toFixed(2)} MiB (` +
            Object.entries(sizes).map(([f, s]) => `${f} ${(s / 1024).toFixed(0)} KiB`).join(', ') +
            ')');
await browser.close();
server.close();
