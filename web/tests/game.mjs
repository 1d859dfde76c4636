// Drives the web build as a player: taps and holds at design points (960 x 640, origin at
// the bottom left, as the game places its buttons) and reads the colours on the screen.
import {BUTTONS} from './buttons.mjs';

export class Game {
  constructor(page) {
    this.page = page;
    // Whether the game keeps its proportions (the home screen's third switch is on).
    this.keepsProportions = false;
  }

  async size() {
    return this.page.evaluate(() => ({width: innerWidth, height: innerHeight}));
  }

  // The design area's rectangle on the page in CSS px: the screen's safe area (clear of a
  // notch), stretched over it, or the largest 3:2 area in it, centred.
  async view() {
    return this.page.evaluate((keep) => {
      const [left, top, right, bottom] = Module.korvathInsets();
      const w = innerWidth - left - right;
      const h = innerHeight - top - bottom;
      if (!keep) return {x: left, y: top, w, h};
      const scale = Math.min(w / 960, h / 640);
      return {x: left + (w - 960 * scale) / 2, y: top + (h - 640 * scale) / 2, w: 960 * scale,
              h: 640 * scale};
    }, this.keepsProportions);
  }

  // Page (CSS) pixels of a design point.
  async at(x, y) {
    const v = await this.view();
    return {x: v.x + (x * v.w) / 960, y: v.y + ((640 - y) * v.h) / 640};
  }

  async waitForStart(timeout = 60000) {
    await this.page.waitForFunction(() => document.getElementById('loading').hidden, null,
                                    {timeout});
  }

  async tap(x, y) {
    const p = await this.at(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // One finger of several: `down` puts finger `id` on a design point, `up` lifts it while the
  // others stay. The page gets the same touch events a screen sends (the driver's own touch
  // emulation cannot lift one finger of two).
  async down(id, x, y) {
    const p = await this.at(x, y);
    await this.page.evaluate(({id, p}) => {
      const canvas = document.getElementById('canvas');
      const held = (window.heldFingers ??= new Map());
      const touch = new Touch({identifier: id, target: canvas, clientX: p.x, clientY: p.y,
                               pageX: p.x, pageY: p.y, screenX: p.x, screenY: p.y});
      held.set(id, touch);
      canvas.dispatchEvent(new TouchEvent('touchstart', {
        bubbles: true, cancelable: true, changedTouches: [touch], touches: [...held.values()],
        targetTouches: [...held.values()]}));
    }, {id, p});
  }

  async up(id) {
    await this.page.evaluate((id) => {
      const canvas = document.getElementById('canvas');
      const held = window.heldFingers;
      const touch = held.get(id);
      held.delete(id);
      canvas.dispatchEvent(new TouchEvent('touchend', {
        bubbles: true, cancelable: true, changedTouches: [touch], touches: [...held.values()],
        targetTouches: [...held.values()]}));
    }, id);
  }

  // Waits while the game runs `seconds` of its own time (the page's clock).
  async play(seconds) {
    await this.page.evaluate(
        (ms) => new Promise((done) => setTimeout(done, ms)), Math.round(seconds * 1000));
  }

  // Runs `reader` (a function body over the picture's 2D context `g`, `image` and `args`) in
  // the page on a PNG screenshot, and returns what it returns.
  async readShot(shot, reader, args) {
    return this.page.evaluate(async ({shot, reader, args}) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + shot;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext('2d', {willReadFrequently: true});
      g.drawImage(image, 0, 0);
      return new Function('g', 'image', 'args', reader)(g, image, args);
    }, {shot: shot.toString('base64'), reader, args});
  }

  // The colours at design points on the screen as the player sees it, as [r, g, b].
  async colours(points) {
    const places = [];
    for (const [x, y] of points) places.push(await this.at(x, y));
    return this.pixels(places);
  }

  // The colours at page (CSS) points, as [r, g, b].
  async pixels(places) {
    const width = await this.page.evaluate(() => innerWidth);
    return this.readShot(await this.page.screenshot(), `
      const s = image.width / args.width;
      return args.places.map(({x, y}) => {
        const px = Math.min(image.width - 1, Math.max(0, Math.round(x * s)));
        const py = Math.min(image.height - 1, Math.max(0, Math.round(y * s)));
        return Array.from(g.getImageData(px, py, 1, 1).data.slice(0, 3));
      });`, {places, width});
  }

  async shows(screen) {
    const probes = SCREENS[screen];
    const seen = await this.colours(probes.map(([point]) => point));
    return probes.every(([, expected], i) => near(seen[i], expected));
  }

  // Polls the screen until `check` holds; fails with `what` after `seconds`.
  async until(check, what, seconds = 15) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      if (await check()) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await this.play(0.1);
    }
  }

  async waitFor(screen, seconds) {
    await this.until(() => this.shows(screen), `the ${screen} screen`, seconds);
  }

  // How many pixels of a design rectangle [x, y, w, h] pass `test`, an expression over r, g
  // and b.
  async count(rectangle, test) {
    return this.readShot(await this.regionShot(rectangle), `
      const data = g.getImageData(0, 0, image.width, image.height).data;
      const pass = new Function('r', 'g', 'b', 'return (' + args.test + ')');
      let n = 0;
      for (let i = 0; i < data.length; i += 4) if (pass(data[i], data[i + 1], data[i + 2])) ++n;
      return n;`, {test});
  }

  // The page hidden or shown again, as a tab switch or a locked phone does it.
  async setHidden(hidden) {
    await this.page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});
      Object.defineProperty(document, 'visibilityState',
                            {value: hidden ? 'hidden' : 'visible', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // The saved settings as IndexedDB holds them (what a reload will read).
  async savedSettings() {
    return this.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const read = open.result.transaction('FILE_DATA').objectStore('FILE_DATA')
                         .get('/data/settings.json');
        read.onerror = () => reject(read.error);
        read.onsuccess = () => resolve(read.result
            ? JSON.parse(new TextDecoder().decode(read.result.contents)) : null);
      };
    }));
  }

  // A PNG screenshot of a design rectangle [x, y, w, h].
  async regionShot([x, y, w, h]) {
    const a = await this.at(x, y + h);
    const b = await this.at(x + w, y);
    return this.page.screenshot({clip: {x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y}});
  }

  // The same as text, to compare two moments.
  async region(rectangle) {
    return (await this.regionShot(rectangle)).toString('base64');
  }
}

// The screens, each told by a few colours that only it shows at those design points.
export const SCREENS = {
  home: [[[BUTTONS.play[0] - 100, BUTTONS.play[1]], [255, 139, 43]]],  // PLAY's left half
  stageSelect: [[[300, 540], [138, 92, 240]]],           // the SELECT STAGE banner
  run: [[BUTTONS.pause, [173, 135, 249]]],               // the pause button
  pauseMenu: [[[400, 390], [49, 206, 191]]],             // RESUME
  options: [[[470, 585], [81, 220, 205]]],               // the OPTIONS title
};

export function near(colour, expected, tolerance = 36) {
  return colour.every((c, i) => Math.abs(c - expected[i]) <= tolerance);
}
