// The web build on a phone-class CPU: headless Chromium with its CPU slowed 4x, a landscape
// phone viewport (844 x 390 CSS px) at pixel density 3 and the browser's software GL. Prints
// the time from navigation to the first drawn home screen, the frames per second of the home
// screen and of a running run, the game's own milliseconds a frame, the drawing buffer's
// density at the end and the download size. The run is measured in chunks of two seconds, and
// only a chunk at whose end the run still runs counts: a run that is over is started again.
// Needs build/web/ (scripts/web.sh) and web/tests' npm install.
//   node bench/web-fps.mjs [SECONDS]
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {pageUrl, serve} from '../web/serve.mjs';
import {launch} from '../web/tests/browser.mjs';
import {Game} from '../web/tests/game.mjs';
import {frames, KeptRun} from './web-run.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = path.resolve(here, '../build/web');
const seconds = Number(process.argv[2] ?? 10);
const throttle = Number(process.env.THROTTLE ?? 4);
const density = Number(process.env.DENSITY ?? 3);
const CHUNK_SECONDS = 2;

const server = await serve(built, 0);
const browser = await launch();
const context = await browser.newContext({
  viewport: {width: 844, height: 390}, deviceScaleFactor: density, hasTouch: true, isMobile: true});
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
const home = await frames(page, 3);
const run = new KeptRun(game);
await run.start();
await game.play(1);
const chunks = await run.measured(() => frames(page, CHUNK_SECONDS),
                                  Math.max(1, Math.round(seconds / CHUNK_SECONDS)));
const mean = (key) => chunks.reduce((sum, c) => sum + c[key], 0) / chunks.length;
const runFps = 1000 / mean('frameMs');
const runGameMs = mean('ownMs');
const last = chunks[chunks.length - 1];

const sizes = {};
for (const f of fs.readdirSync(built)) {
  const stat = fs.statSync(path.join(built, f));
  // The compressed copies beside the files are other forms of the same download.
  if (stat.isFile() && !/\.(br|gz)$/.test(f)) sizes[f] = stat.size;
}
const total = Object.values(sizes).reduce((a, b) => a + b, 0);
console.log(`canvas ${canvas[0]} x ${canvas[1]} pixels, CPU throttled ${throttle}x`);
console.log(`navigation to the first drawn home screen: ${Math.round(firstFrame)} ms`);
console.log(`home screen: ${(1000 / home.frameMs).toFixed(1)} fps; running run ` +
            `(${chunks.length * CHUNK_SECONDS} s running, ${run.restarts} new runs): ` +
            `${runFps.toFixed(1)} fps`);
console.log(`the game's own work in a running run: ${runGameMs.toFixed(2)} ms a frame`);
console.log(`drawing buffer at the end: ${last.buffer[0]} x ${last.buffer[1]} ` +
            `(density ${last.density.toFixed(2)})`);
console.log(`download: ${(total / 1048576).toFixed(2)} MiB (` +
            Object.entries(sizes).map(([f, s]) => `${f} ${(s / 1024).toFixed(0)} KiB`).join(', ') +
            ')');
await browser.close();
server.close();
