// The web build in a phone-sized landscape browser with touch, as a player meets it: the home
// screen, stage select, a run started with a tap, two thumbs flying and firing at once, the
// pause button, MP that stays spent across a reload, a hidden page that pauses the run, the
// back gesture, and an offline start from the cache.
// Serves build/web/ (scripts/web.sh) on 127.0.0.1 only.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {pageUrl, serve} from '../serve.mjs';
import {launch, PHONE} from './browser.mjs';
import {Game} from './game.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = path.resolve(here, '../../build/web');

const PLAY = [800, 285];
const VIVO = [480, 250];
const VIDEVO = [150, 340];
const JUMP = [160, 160];
const ATTACK = [870, 65];
const PAUSE = [916, 596];
const MP_LABEL = [800, 580, 95, 30];
// Bright teal: the hero's headband and scarf, and his shots.
const TEAL = 'g > 170 && b > 160 && r < 140';
const HERO_ALOFT = [100, 330, 150, 310];  // above where he runs, up to the top
const AHEAD = [240, 160, 540, 400];       // in front of him, clear of the buttons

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

  it('opens the pause menu with the pause button', async () => {
    await game.tap(...PAUSE);
    await game.waitFor('pauseMenu');
  });

  it('keeps MP spent on stage select after a reload', async () => {
    await page.reload();
    await game.waitForStart();
    await game.waitFor('home');
    await game.tap(...PLAY);
    await game.waitFor('stageSelect');
    await game.tap(...VIDEVO);  // 3 MP
    await game.until(async () => (await game.savedSettings())?.userDefautCurrentMana === 12,
                     'the spent MP in IndexedDB');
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
    const server = await serve(built, 0);
    const browser = await launch();
    try {
      const page = await browser.newPage({...PHONE, deviceScaleFactor: 3});
      await page.goto(pageUrl(server));
      await new Game(page).waitForStart();
      // 915 x 412 at density 3 would be 2745 x 1236: the width is held to 1920.
      assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [1920, 865]);
    } finally {
      await browser.close();
      server.close();
    }
  });
});

describe('the web build where the browser refuses storage', () => {
  it('still plays, and says once that progress will not be kept', async () => {
    const server = await serve(built, 0);
    const browser = await launch();
    try {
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
    } finally {
      await browser.close();
      server.close();
    }
  });
});
