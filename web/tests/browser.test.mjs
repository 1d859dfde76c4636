// The web build in a phone-sized landscape browser with touch, as a player meets it: the home
// screen, stage select, a run started with a tap, two thumbs flying and firing at once, the
// pause button, MP that stays spent across a reload, a hidden page, a phone turned upright, a
// lost focus and the back gesture that all pause a running run, a buzz on a lost life, the
// screen kept on while running, and an offline start from the cache; fewer flashes from the
// start for a player who asks the browser for less motion. Then two phones with a
// notch, in both fits, and two tabs that hand the game over.
// Serves build/web/ (scripts/web.sh) on 127.0.0.1 only.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {pageUrl, serve} from '../serve.mjs';
import {launch, PHONE, steadyFrames} from './browser.mjs';
import {BUTTONS} from './buttons.mjs';
import {Game, near} from './game.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

// Stands in for the phone's vibration motor and screen wake lock, and records what the page
// asks of them in window.phoneCalls.
function recordPhoneCalls() {
  window.phoneCalls = [];
  navigator.vibrate = (ms) => {
    window.phoneCalls.push(['vibrate', ms]);
    return true;
  };
  const wakeLock = {
    async request(type) {
      window.phoneCalls.push(['wake', type]);
      const lock = new EventTarget();
      lock.released = false;
      lock.release = async () => {
        if (lock.released) return;
        lock.released = true;
        window.phoneCalls.push(['sleep']);
        lock.dispatchEvent(new Event('release'));
      };
      return lock;
    },
  };
  Object.defineProperty(navigator, 'wakeLock', {value: wakeLock, configurable: true});
}

function phoneCalls(page) {
  return page.evaluate(() => window.phoneCalls);
}

// Whether the page holds a screen wake lock now.
async function screenKeptOn(page) {
  const locks = (await phoneCalls(page)).filter(([what]) => what === 'wake' || what === 'sleep');
  return locks.length > 0 && locks[locks.length - 1][0] === 'wake';
}
const built = path.resolve(here, '../../build/web');

const {play: PLAY, vivo: VIVO, videvo: VIDEVO, vedu: VEDU} = BUTTONS;
const {jump: JUMP, attack: ATTACK, pause: PAUSE} = BUTTONS;
// The pause menu's third button: its menu stacks the three below the centre.
const PAUSE_MAIN_MENU = [480, 136];
const MP_LABEL = [800, 580, 95, 30];
// Bright teal: the hero's headband and scarf, and his shots.
const TEAL = 'g > 170 && b > 160 && r < 140';
const HERO_ALOFT = [100, 330, 150, 310];  // above where he runs, up to the top
const AHEAD = [240, 160, 540, 400];       // in front of him, clear of the buttons

// From a fresh start to the Videvo stage, whose 3 MP must reach IndexedDB (15 -> 12).
async function startVidevoFromHome(game) {
  await game.waitForStart();
  await game.waitFor('home');
  await game.tap(...PLAY);
  await game.waitFor('stageSelect');
  await game.tap(...VIDEVO);
  await game.until(async () => (await game.savedSettings())?.userDefautCurrentMana === 12,
                   'the spent MP in IndexedDB');
}

// A served build and a fresh browser for one test, both closed after it whatever happens.
async function withBrowser(test) {
  const server = await serve(built, 0);
  const browser = await launch();
  try {
    await test(server, browser);
  } finally {
    await browser.close();
    server.close();
  }
}

describe('the web build on a phone', () => {
  let server;
  let browser;
  let page;
  let game;
  const problems = [];

  before(async () => {
    server = await serve(built, 0);
    browser = await launch();
    const context = await browser.newContext(PHONE);
    await context.addInitScript(recordPhoneCalls);
    // A screen whose frames come on time, however fast this machine draws them: the buffer
    // keeps the screen's density (late frames would step it down).
    await context.addInitScript(steadyFrames, 1000 / 60);
    page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    page.on('pageerror', (e) => problems.push(String(e)));
    game = new Game(page);
  });

  after(async () => {
    await browser?.close();
    server?.close();
  });

  it('draws the home screen', async () => {
    await page.goto(pageUrl(server));
    await game.waitForStart();
    await game.waitFor('home');
  });

  it('can be installed: a landscape, fullscreen app whose icons load', async () => {
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const response = await fetch(link.href);
      const body = await response.json();
      const icons = await Promise.all(body.icons.map(async (icon) => {
        const r = await fetch(new URL(icon.src, link.href));
        return r.ok && (r.headers.get('Content-Type') || '').startsWith('image/');
      }));
      return {...body, iconsLoad: icons};
    });
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));
    assert.deepEqual(manifest.iconsLoad, manifest.icons.map(() => true));
  });

  it('re-fits at once when resized, and asks for landscape when held upright', async () => {
    const turnShown = () => page.evaluate(
        () => getComputedStyle(document.getElementById('turn')).display !== 'none');
    const buffer = () => page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(await buffer(), [1830, 824]);  // 915 x 412 at density 2
    await page.setViewportSize({width: 800, height: 360});
    await game.until(async () => (await buffer())[0] === 1600, 'the canvas to re-fit', 5);
    assert.deepEqual(await buffer(), [1600, 720]);
    await game.waitFor('home', 5);
    assert.equal(await turnShown(), false);
    await page.setViewportSize({width: 412, height: 915});
    assert.equal(await turnShown(), true);
    await page.setViewportSize(PHONE.viewport);
    await game.until(async () => (await buffer())[0] === 1830, 'the canvas to re-fit', 5);
  });

  let fullMp;
  it('opens stage select with PLAY, and the first touch lets the sound play', async () => {
    await game.tap(...PLAY);
    await game.waitFor('stageSelect');
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running');
    await game.play(0.6);  // the MP bar settles
    fullMp = await game.region(MP_LABEL);
  });

  it('opens a run from a stage, and a tap starts it', async () => {
    await game.tap(...VIVO);
    await game.waitFor('run');
    // The attack button comes in when the run starts.
    const attackShown = async () => (await game.count([840, 40, 60, 50], TEAL)) === 0 &&
        (await game.colours([ATTACK]))[0][0] > 160;
    assert.equal(await attackShown(), false, 'the attack button shows before the start');
    await game.tap(480, 400);
    await game.until(attackShown, 'the attack button');
  });

  it('flies with one thumb while the other fires', async () => {
    const aloft = () => game.count(HERO_ALOFT, TEAL);
    assert.ok(await aloft() < 20, 'the hero starts on the ground');
    await game.down(1, ...JUMP);
    await game.until(async () => (await aloft()) > 60, 'the hero to fly up', 5);
    // The other thumb taps attack, again if that shot went unseen (it may hit something at
    // once); the first thumb stays down all along.
    let shot = false;
    for (let tries = 0; tries < 5 && !shot; ++tries) {
      const before = await game.count(AHEAD, TEAL);
      await game.down(2, ...ATTACK);
      await game.up(2);
      for (const end = Date.now() + 600; !shot && Date.now() < end;)
        shot = (await game.count(AHEAD, TEAL)) > before + 40;
    }
    assert.ok(shot, 'a shot flies ahead of the hero while the other thumb holds him up');
    await game.up(1);
  });

  it('keeps the screen on while the run runs', async () => {
    assert.equal(await screenKeptOn(page), true);
  });

  it('opens the pause menu with the pause button, and lets the screen sleep', async () => {
    await game.tap(...PAUSE);
    await game.waitFor('pauseMenu');
    await game.until(async () => !(await screenKeptOn(page)), 'the wake lock to be let go', 5);
  });

  it('keeps MP spent on stage select after a reload', async () => {
    await page.reload();
    await startVidevoFromHome(game);
    await game.waitFor('run', 20);

    await page.reload();
    await game.waitForStart();
    await game.waitFor('home');
    await game.tap(...PLAY);
    await game.waitFor('stageSelect');
    await game.play(0.6);
    assert.equal((await game.savedSettings()).userDefautCurrentMana, 12);
    assert.notEqual(await game.region(MP_LABEL), fullMp, 'stage select shows the MP full again');
  });

  it('pauses a running run while the page is hidden', async () => {
    await game.tap(...VIVO);
    await game.waitFor('run');
    await game.tap(480, 400);
    await game.play(1);
    await game.setHidden(true);
    const frozen = await game.region([0, 0, 960, 560]);
    await game.play(1);
    assert.equal(await game.region([0, 0, 960, 560]), frozen, 'the run goes on while hidden');
    await game.setHidden(false);
    await game.waitFor('pauseMenu', 5);
  });

  it('takes the browser\'s back gesture as the Back key', async () => {
    await page.goBack();  // on the pause menu: resume
    await game.waitFor('run', 5);
    assert.equal(await game.shows('pauseMenu'), false);
  });

  it('pauses a running run on the back gesture instead of leaving it', async () => {
    await game.play(0.5);
    await page.goBack();
    await game.waitFor('pauseMenu', 5);
    await page.goBack();
    await game.waitFor('run', 5);
  });

  it('pauses a running run when the phone is turned upright', async () => {
    await page.setViewportSize({width: PHONE.viewport.height, height: PHONE.viewport.width});
    await game.play(1);
    await page.setViewportSize(PHONE.viewport);
    await game.waitFor('pauseMenu', 5);
    await page.goBack();
    await game.waitFor('run', 5);
  });

  it('pauses a running run when the page loses the focus', async () => {
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await game.waitFor('pauseMenu', 5);
    await page.goBack();
    await game.waitFor('run', 5);
  });

  it('buzzes the phone when a life is lost', async () => {
    await game.until(async () => (await phoneCalls(page)).some(([what, ms]) =>
      what === 'vibrate' && ms === 200), 'a lost life', 60);
  });

  it('takes the back gesture on stage select as its back button', async () => {
    await page.goBack();  // pause
    await game.waitFor('pauseMenu', 5);
    await game.tap(...PAUSE_MAIN_MENU);
    await game.waitFor('home');
    await game.tap(...PLAY);
    await game.waitFor('stageSelect');
    await page.goBack();
    await game.waitFor('home', 5);
  });

  it('starts with no network once it has been visited', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.context().setOffline(true);
    try {
      await page.reload();
      await game.waitForStart();
      await game.waitFor('home');
    } finally {
      await page.context().setOffline(false);
    }
  });

  it('ends on Back at home, and offers a new start', async () => {
    await page.reload();
    await game.waitForStart();
    await game.waitFor('home');
    await page.goBack();
    await page.waitForSelector('#ended:not([hidden])', {timeout: 5000});
    // Nothing of the ended game answers the page any more.
    await page.setViewportSize({width: 800, height: 360});
    await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await game.play(0.3);
    await page.setViewportSize(PHONE.viewport);
    await page.click('#ended');
    await game.waitForStart();
    await game.waitFor('home');
  });

  it('logs no errors to the console', () => {
    assert.deepEqual(problems, []);
  });
});

describe('the web build on a very dense screen', () => {
  it('keeps the drawing buffer within twice the design size', async () => {
    await withBrowser(async (server, browser) => {
      const page = await browser.newPage({...PHONE, deviceScaleFactor: 3});
      await page.goto(pageUrl(server));
      await new Game(page).waitForStart();
      // 915 x 412 at density 3 would be 2745 x 1236: the width is held to 1920.
      assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [1920, 865]);
    });
  });
});

// The canvas's buffer sizes as they change, each [performance.now(), width, height], with
// the canvas's size on the page beside them: the buffer may change, its place never does.
function watchBuffer() {
  window.buffers = [[performance.now(), canvas.width, canvas.height]];
  window.cssSizes = new Set();
  new MutationObserver(() => {
    window.buffers.push([performance.now(), canvas.width, canvas.height]);
    const box = canvas.getBoundingClientRect();
    window.cssSizes.add(`${box.width} x ${box.height}`);
  }).observe(canvas, {attributes: true, attributeFilter: ['width', 'height']});
}

describe('the web build when frames run late', () => {
  const {width, height} = PHONE.viewport;
  const widths = (page) => page.evaluate(() => window.buffers.map(([, w]) => w));

  it('draws fewer pixels while frames run late and more once they come on time', async () => {
    await withBrowser(async (server, browser) => {
      const context = await browser.newContext(PHONE);
      await context.addInitScript(steadyFrames, 25);  // 40 frames a second
      const page = await context.newPage();
      const game = new Game(page);
      await page.goto(pageUrl(server));
      await game.waitForStart();
      await page.evaluate(watchBuffer);
      await game.until(async () => (await widths(page)).at(-1) === width,
                       'the buffer to reach one pixel per CSS pixel', 40);
      await game.play(3);  // later frames come late too
      assert.deepEqual(await widths(page), [1830, 1464, 1171, 937, 915]);
      assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [width, height]);
      // The game goes on at the new size: its screens and its buttons where they were.
      await game.waitFor('home');
      await game.tap(...PLAY);
      await game.waitFor('stageSelect');

      await page.evaluate(() => { window.frameMs = 1000 / 60; });
      await game.until(async () => (await widths(page)).at(-1) === 1830,
                       'the buffer back at the screen\'s density', 60);
      const buffers = await page.evaluate(() => window.buffers);
      assert.deepEqual(buffers.slice(5).map(([, w]) => w), [937, 1171, 1464, 1830]);
      for (let i = 5; i < buffers.length; ++i)
        assert.ok(buffers[i][0] - buffers[i - 1][0] >= 4000, `a step up after ${buffers[i][0] -
                  buffers[i - 1][0]} ms`);
      assert.deepEqual(await page.evaluate(() => [...window.cssSizes]), [`${width} x ${height}`]);
      await game.waitFor('stageSelect');
    });
  });

  it('steps down on a slow phone, and not below one pixel per CSS pixel', async () => {
    await withBrowser(async (server, browser) => {
      const context = await browser.newContext(PHONE);
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: 6});
      const game = new Game(page);
      await page.goto(pageUrl(server));
      await game.waitForStart(120000);
      await page.evaluate(watchBuffer);
      await game.waitFor('home', 60);
      await game.until(async () => (await widths(page)).at(-1) < 1830, 'a smaller buffer', 60);
      await game.play(4);
      for (const w of await widths(page)) assert.ok(w >= width && w <= 1830, `${w} px across`);
      const [w, h] = await page.evaluate(() => [canvas.width, canvas.height]);
      assert.ok(Math.abs(w / h - width / height) < 0.01, `${w} x ${h}`);
      await game.tap(...PLAY);
      await game.waitFor('stageSelect', 60);
    });
  });
});

describe('the web build where the browser refuses storage', () => {
  it('still plays, and says once that progress will not be kept', async () => {
    await withBrowser(async (server, browser) => {
      const context = await browser.newContext(PHONE);
      // As in some private windows: IndexedDB is there but will not open.
      await context.addInitScript(() => {
        IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };
      });
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(String(e)));
      const game = new Game(page);
      await page.goto(pageUrl(server));
      await game.waitForStart();
      await game.waitFor('home');
      assert.match(await page.textContent('#notice'), /progress will not be kept/);
      await game.tap(...PLAY);
      await game.waitFor('stageSelect');
      await game.tap(...VIDEVO);  // spends MP: a flush that has nowhere to go
      await game.waitFor('run', 20);
      assert.deepEqual(errors, []);
    });
  });
});

describe('the web build for a player who asks the browser for less motion', () => {
  it('starts with fewer flashes on, and the player\'s own choice wins once made', async () => {
    await withBrowser(async (server, browser) => {
      const page = await browser.newPage({...PHONE, reducedMotion: 'reduce'});
      const game = new Game(page);
      await page.goto(pageUrl(server));
      await game.waitForStart();
      await game.waitFor('home');
      await game.tap(...BUTTONS.options);
      await game.waitFor('options');
      // The switch's lit (teal) or dark (grey) rim, right of its lightning.
      const rim = [BUTTONS.optionsFlashes[0] + 20, BUTTONS.optionsFlashes[1] + 20];
      const [lit] = await game.colours([rim]);
      assert.ok(near(lit, [50, 206, 191]), `the switch shows on: ${lit}`);
      await game.tap(...BUTTONS.optionsFlashes);
      await game.until(async () => (await game.savedSettings())?.keyGameFewerFlashes === false,
                       'fewer flashes saved off');
      await page.reload();
      await game.waitForStart();
      await game.waitFor('home');
      await game.tap(...BUTTONS.options);
      await game.waitFor('options');
      const [dark] = await game.colours([rim]);
      assert.ok(near(dark, [162, 162, 175]), `the switch stays off: ${dark}`);
    });
  });
});

// Two phones as players hold them, in landscape with a notch's inset on each side and the home
// bar's below (CSS px), as the browser reports them through env(safe-area-inset-*).
const PHONES = [
  {name: '844 x 390', viewport: {width: 844, height: 390}, deviceScaleFactor: 3},
  {name: '915 x 412', viewport: {width: 915, height: 412}, deviceScaleFactor: 2.625},
];
const NOTCH = {top: 0, left: 47, bottom: 21, right: 47};
const FINGER = 48;  // CSS px a fingertip wants
const {shape: SHAPE, more: MORE} = BUTTONS;
const HEART = [40, 596];  // a run's life icon
const RED = 'r > 180 && g < 90 && b < 90';

function overlapping(a, b) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

for (const phone of PHONES) {
  describe(`the web build on a ${phone.name} phone with a notch`, () => {
    let server;
    let browser;
    let page;
    let game;

    before(async () => {
      server = await serve(built, 0);
      browser = await launch();
      const context = await browser.newContext({...PHONE, ...phone});
      page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: NOTCH});
      game = new Game(page);
      await page.goto(pageUrl(server));
      await game.waitForStart();
      await game.waitFor('home');
    });

    after(async () => {
      await browser?.close();
      server?.close();
    });

    // Every touch area on the screen now: a finger's width, inside the design area's place
    // in the safe area, and none over another.
    async function checkTouchAreas(where) {
      const areas = await page.evaluate(() => Module.korvathTouchAreas());
      const v = await game.view();
      assert.ok(areas.length > 0, `${where}: no touch areas`);
      for (const [i, a] of areas.entries()) {
        const [x, y, w, h] = a.map((n) => Math.round(n * 10) / 10);
        assert.ok(w >= FINGER && h >= FINGER, `${where}: ${w} x ${h} at ${x}, ${y}`);
        assert.ok(x >= v.x - 0.5 && y >= v.y - 0.5 && x + w <= v.x + v.w + 0.5 &&
                  y + h <= v.y + v.h + 0.5, `${where}: ${w} x ${h} at ${x}, ${y} lies outside`);
        for (const b of areas.slice(i + 1))
          assert.ok(!overlapping(a, b), `${where}: ${a} overlaps ${b}`);
      }
    }

    // Points in the bands beside and below the design area: the picture, never left black.
    async function checkBands(where) {
      const v = await game.view();
      const {width, height} = await page.evaluate(() => ({width: innerWidth, height: innerHeight}));
      const places = [];
      for (const y of [5, height / 2, height - 30]) {
        places.push({x: v.x / 2, y}, {x: (v.x + v.w + width) / 2, y});
      }
      places.push({x: width / 2, y: (v.y + v.h + height) / 2});
      for (const [i, [r, g, b]] of (await game.pixels(places)).entries())
        assert.ok(r + g + b > 0, `${where}: black at ${places[i].x}, ${places[i].y}`);
    }

    // A tap at the corner of a finger's square around design point [x, y].
    async function tapCorner(x, y) {
      const p = await game.at(x, y);
      await page.touchscreen.tap(p.x + FINGER / 2 - 1, p.y - FINGER / 2 + 1);
    }

    for (const keep of [false, true]) {
      const fit = keep ? 'keeping its proportions' : 'stretched';
      it(`lays the game into the safe area, ${fit}, with the picture beside it`, async () => {
        assert.deepEqual(await page.evaluate(() => Module.korvathInsets()), [47, 0, 47, 21]);
        if (keep) {
          await game.tap(...SHAPE);
          game.keepsProportions = true;
          await game.until(async () => (await game.savedSettings())?.keyGameKeepProportions,
                           'the switch to be saved');
        }
        await game.waitFor('home', 5);
        await checkBands('home');
        // A tap in the band beside PLAY does nothing.
        const play = await game.at(...PLAY);
        const v = await game.view();
        await page.touchscreen.tap((v.x + v.w + (await game.size()).width) / 2, play.y);
        await game.play(0.8);
        assert.equal(await game.shows('home'), true);
      });

      it(`gives every button a finger's width on its screen, ${fit}`, async () => {
        await checkTouchAreas('home');
        await game.tap(...PLAY);
        await game.waitFor('stageSelect');
        await checkTouchAreas('stage select');
        await tapCorner(...MORE);
        await game.until(async () => (await page.evaluate(() => Module.korvathTouchAreas()))
                             .some(([, , w, h]) => w > 2.5 * h), 'the MP shop');
        await game.play(0.3);
        await checkTouchAreas('the MP shop');
        await page.goBack();  // back to the stages
        await game.play(0.3);
        await game.tap(...VIVO);
        await game.waitFor('run');
        await checkTouchAreas('a run before its start');
        // The life icon lies inside the safe area, where the view puts it.
        const heart = await game.at(...HEART);
        assert.ok(heart.x > 47, 'the heart clear of the notch');
        assert.ok(await game.count([HEART[0] - 10, HEART[1] - 10, 20, 20], RED) > 100,
                  'the heart where the view puts it');
        await game.tap(480, 400);
        await game.play(0.5);
        await checkTouchAreas('a running run');
        await checkBands('a running run');
        await tapCorner(...PAUSE);
        await game.waitFor('pauseMenu', 5);
        await checkTouchAreas('the pause menu');
        await game.tap(...PAUSE_MAIN_MENU);
        await game.waitFor('home');
      });
    }
  });
}

describe('the web build where the browser refuses the tab lock', () => {
  it('still plays and keeps what it saves', async () => {
    await withBrowser(async (server, browser) => {
      const context = await browser.newContext(PHONE);
      await context.addInitScript(() => {
        LockManager.prototype.request = () =>
          Promise.reject(new DOMException('refused', 'SecurityError'));
      });
      const page = await context.newPage();
      const game = new Game(page);
      await page.goto(pageUrl(server));
      await startVidevoFromHome(game);
    });
  });
});

describe('the web build in two tabs', () => {
  it('plays in one tab at a time and hands the game and its saves over', async () => {
    await withBrowser(async (server, browser) => {
      const context = await browser.newContext(PHONE);
      const first = await context.newPage();
      const one = new Game(first);
      await first.goto(pageUrl(server));
      await one.waitForStart();
      await one.waitFor('home');

      const second = await context.newPage();
      const two = new Game(second);
      await second.goto(pageUrl(server));
      await second.waitForSelector('#elsewhere:not([hidden])');
      assert.match(await second.textContent('#elsewhere'), /Korvath Run is open in another tab/);
      assert.equal(await second.textContent('#play-here'), 'Play here');

      await first.bringToFront();
      await one.tap(...PLAY);
      await one.waitFor('stageSelect');
      await one.tap(...VIDEVO);  // 3 MP
      await one.until(async () => (await one.savedSettings())?.userDefautCurrentMana === 12,
                      'the spent MP in IndexedDB');

      await second.bringToFront();
      await second.click('#play-here');
      await first.waitForSelector('#elsewhere:not([hidden])');
      await two.waitForStart();
      await two.waitFor('home');
      let saved = await two.savedSettings();
      assert.equal(saved.userDefautCurrentMana, 12, 'the first tab\'s spending');
      assert.equal(saved.keyGamePlayTotal, 2, 'the two visits to the home screen');
      await two.tap(...PLAY);
      await two.waitFor('stageSelect');
      await two.tap(...VEDU);  // 5 MP
      await two.until(async () => (await two.savedSettings())?.userDefautCurrentMana === 7,
                      'the second tab\'s spending');

      // The first tab takes the game back: a fresh page, and the second one stops.
      await first.bringToFront();
      await Promise.all([first.waitForNavigation(), first.click('#play-here')]);
      await one.waitForStart();
      await one.waitFor('home');
      await second.waitForSelector('#elsewhere:not([hidden])');
      saved = await one.savedSettings();
      assert.equal(saved.userDefautCurrentMana, 7, 'nothing undone');
      assert.equal(saved.keyGamePlayTotal, 3);
    });
  });
});
