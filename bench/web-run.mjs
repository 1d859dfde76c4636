// What the browser benchmarks share: a Vivo-stage run in the web build kept running while it is
// measured, and the measure of a page's frames.
import {BUTTONS} from '../web/tests/buttons.mjs';

// The frames a page draws over `seconds`, by its animation frames: how long one is on average,
// how long the page's own callbacks take in one (for the game: input, fixed steps and draw
// calls; the rest of a frame is the browser's), and the canvas's buffer at the end with the
// density that makes of its size on the page.
export function frames(page, seconds) {
  return page.evaluate((ms) => new Promise((done) => {
    const request = window.requestAnimationFrame;
    let work = 0;
    let calls = 0;
    window.requestAnimationFrame = (callback) => request.call(window, (time) => {
      const start = performance.now();
      callback(time);
      work += performance.now() - start;
      ++calls;
    });
    let count = 0;
    const start = performance.now();
    const tick = () => {
      ++count;
      if (performance.now() - start < ms) {
        request.call(window, tick);
        return;
      }
      window.requestAnimationFrame = request;
      const canvas = document.getElementById('canvas');
      done({
        frameMs: (performance.now() - start) / count,
        ownMs: work / Math.max(1, calls),
        buffer: [canvas.width, canvas.height],
        density: canvas.width / canvas.getBoundingClientRect().width,
      });
    };
    request.call(window, tick);
  }), seconds * 1000);
}

export class KeptRun {
  constructor(game) {
    this.game = game;
    this.restarts = 0;
  }

  // From the home screen to a run under way.
  async start() {
    const game = this.game;
    await game.waitFor('home', 60);
    await game.tap(...BUTTONS.play);
    await game.waitFor('stageSelect', 60);
    await game.tap(...BUTTONS.vivo);
    await game.waitFor('run', 60);
    await game.tap(480, 400);
  }

  // A run's buttons leave the screen the moment it is over.
  running() {
    return this.game.shows('run');
  }

  // A new run once the last one is over: "try again" restarts the Vivo stage.
  async restart() {
    const game = this.game;
    ++this.restarts;
    await game.until(async () => {
      if (await game.shows('run')) return true;
      await game.tap(...BUTTONS.tryAgain);
      return false;
    }, 'a new run', 60);
    await game.tap(480, 400);
  }

  // `measure()` until `count` of its answers fell wholly in a running run: one that ended with
  // the run over is dropped, and a new run started.
  async measured(measure, count) {
    const kept = [];
    while (kept.length < count) {
      const answer = await measure();
      if (await this.running()) kept.push(answer);
      else await this.restart();
    }
    return kept;
  }
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
