// The web build in a phone-sized landscape browser with touch, as a player meets it: the home
// screen, stage select, a run started with a tap, two thumbs flying and firing at once, the
// pause button, MP that stays spent across a reload, and a hidden page that pauses the run.
// Serves build/web/ (scripts/web.sh) on 127.0.0.1 only.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from '../serve.mjs';
import {launch, PHONE} from './browser.mjs';
import {Game} from './game.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = path.resolve(here, '../../build/web');

const PLAY = [800, 285];
const VIVO = [480, 250];
const VIDEVO = [150, 340];
const JUMP = [160, 160];
const ATTACK = [870, 65];
const PAUSE = [920, 606];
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
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await game.waitForStart();
    await game.waitFor('home');
  });

  let fullMp;
  it('opens stage select with PLAY', async () => {
    await game.tap(...PLAY);
    await game.waitFor('stageSelect');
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
    const before = await game.count(AHEAD, TEAL);
    await game.down(2, ...ATTACK);
    await game.up(2);
    let shot = false;
    for (const end = Date.now() + 2000; !shot && Date.now() < end;)
      shot = (await game.count(AHEAD, TEAL)) > before + 40;
    assert.ok(shot, 'a shot flies ahead of the hero');
    assert.ok(await aloft() > 60, 'the hero is still up while he fires');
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

  it('logs no errors to the console', () => {
    assert.deepEqual(problems, []);
  });
});
