// The game against a hand-written WebGL page that draws the same frame, in one headless Chromium
// as a landscape phone (844 x 390 CSS px at density 3) on the browser's software GL, at CPU 1x
// and 4x. The page (bench/frame/) draws one frame of a run captured from the game
// (capture-frame: the same quads, their pictures packed into one atlas) with one draw call a
// frame. The two take turns in the same run, each measured for SECONDS while the other rests
// (the game hidden, which stops its loop; the page not drawing), which of them goes first
// changing every round: the game in a running run (kept running: a turn that ends with the run
// over is measured again in a new run), then the page at the game's full buffer (what it drew
// before it adapted) and at the buffer the game has chosen by then. Prints the medians over the
// rounds: frame times, the game's frame time over the page's, the milliseconds each page's own
// work takes a frame, and the density the game chose.
// Needs build/web/ (scripts/web.sh), web/tests' npm install and capture-frame (built here with
// the benchmarks if BUILD, default build/release, has none).
//   node bench/web-side-by-side.mjs [ROUNDS] [SECONDS]
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {pageUrl, serve} from '../web/serve.mjs';
import {launch} from '../web/tests/browser.mjs';
import {Game} from '../web/tests/game.mjs';
import {frames, KeptRun, median} from './web-run.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..');
const built = path.join(root, 'build/web');
const rounds = Number(process.argv[2] ?? 5);
const seconds = Number(process.argv[3] ?? 4);
const build = path.resolve(root, process.env.BUILD ?? 'build/release');
const PHONE = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, hasTouch: true,
               isMobile: true};

function captureProgram() {
  const program = path.join(build, 'bench/capture-frame');
  if (!fs.existsSync(program)) {
    execFileSync('cmake', ['-S', root, '-B', build, '-DCMAKE_BUILD_TYPE=Release',
                           '-DKORVATH_BENCH=ON'], {stdio: 'ignore'});
    execFileSync('cmake', ['--build', build, '--target', 'capture-frame', '-j8'],
                 {stdio: 'inherit'});
  }
  return program;
}

// The frame, captured at the game's buffer size, beside the page that draws it.
function capture(folder, [width, height]) {
  for (const file of ['index.html', 'frame.js'])
    fs.copyFileSync(path.join(here, 'frame', file), path.join(folder, file));
  const said = execFileSync(captureProgram(), [folder, String(width), String(height)], {
    env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'}});
  return said.toString().trim();
}

// One round: the game's turn and the page's two, in the order given. `last` holds the buffer
// the game drew into at its last turn.
async function round(game, run, page, full, attributes, gameFirst, last) {
  const result = {};
  const gameTurn = async () => {
    await game.page.bringToFront();  // a tab behind another gets no animation frames
    await game.setHidden(false);  // back on its pause menu: go on with the run
    const since = Date.now();
    await game.until(async () => {
      if (await game.shows('run')) return true;
      if (await game.shows('pauseMenu')) await game.page.goBack();
      else if (Date.now() - since > 3000) await run.restart();  // it ended before it rested
      return false;
    }, 'the run again', 60);
    [result.game] = await run.measured(() => frames(game.page, seconds), 1);
    last.buffer = result.game.buffer;
    await game.setHidden(true);
  };
  const pageTurn = async () => {
    await page.bringToFront();
    for (const [key, size] of [['full', full], ['same', last.buffer]]) {
      await page.evaluate(([w, h, a]) => window.drawing.start(w, h, a), [...size, attributes]);
      result[key] = await frames(page, seconds);
      await page.evaluate(() => window.drawing.stop());
    }
  };
  if (gameFirst) {
    await gameTurn();
    await pageTurn();
  } else {
    await pageTurn();
    await gameTurn();
  }
  return result;
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvath-frame-'));
const gameServer = await serve(built, 0);
const pageServer = await serve(folder, 0);
const browser = await launch();
let captured = null;
try {
  for (const throttle of [1, 4]) {
    const context = await browser.newContext(PHONE);
    const gamePage = await context.newPage();
    const drawnPage = await context.newPage();
    for (const p of [gamePage, drawnPage])
      await (await context.newCDPSession(p)).send('Emulation.setCPUThrottlingRate',
                                                  {rate: throttle});
    const game = new Game(gamePage);
    await gamePage.goto(pageUrl(gameServer));
    await game.waitForStart(120000);
    const full = await gamePage.evaluate(() => [canvas.width, canvas.height]);
    const attributes = await gamePage.evaluate(() => {
      const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
      const {alpha, antialias, depth, stencil, premultipliedAlpha, preserveDrawingBuffer} =
          gl.getContextAttributes();
      return {alpha, antialias, depth, stencil, premultipliedAlpha, preserveDrawingBuffer};
    });
    if (!captured) captured = capture(folder, full);
    await drawnPage.goto(pageUrl(pageServer));
    await drawnPage.evaluate(() => window.drawing.load());

    const run = new KeptRun(game);
    await run.start();
    await game.play(1);
    await game.setHidden(true);
    const results = [];
    const last = {buffer: full};
    for (let r = 0; r < rounds; ++r)
      results.push(await round(game, run, drawnPage, full, attributes, r % 2 === 0, last));

    const m = (pick) => median(results.map(pick));
    console.log(`CPU ${throttle}x, ${rounds} rounds of ${seconds} s, ${run.restarts} new runs:`);
    console.log(`  game: ${m((r) => r.game.frameMs).toFixed(1)} ms a frame, its own work ` +
                `${m((r) => r.game.ownMs).toFixed(2)} ms, density ` +
                `${m((r) => r.game.density).toFixed(2)} (${full.join(' x ')} at the start)`);
    console.log(`  page at ${full.join(' x ')}: ${m((r) => r.full.frameMs).toFixed(1)} ms a ` +
                `frame, its own work ${m((r) => r.full.ownMs).toFixed(2)} ms; game / page ` +
                `${m((r) => r.game.frameMs / r.full.frameMs).toFixed(2)}`);
    console.log(`  page at the game's buffer: ${m((r) => r.same.frameMs).toFixed(1)} ms a ` +
                `frame; game / page ${m((r) => r.game.frameMs / r.same.frameMs).toFixed(2)}`);
    await context.close();
  }
  console.log(captured);
} finally {
  await browser.close();
  gameServer.close();
  pageServer.close();
  fs.rmSync(folder, {recursive: true, force: true});
}
