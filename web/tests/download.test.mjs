// The phone's first visit as the network sees it: each file fetched once, compressed where
// that helps, within the download budget; a second visit that costs only the worker's check;
// an update that fetches only what changed and is used from the next start; and music that
// the browser plays itself once the player touches the screen, paused with a hidden page.
// Serves a copy of build/web/ (scripts/web.sh) on 127.0.0.1 only.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {publish} from '../publish.mjs';
import {pageUrl, serve} from '../serve.mjs';
import {launch, PHONE} from './browser.mjs';
import {Game} from './game.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = path.resolve(here, '../../build/web');
const FIRST_VISIT_BYTES = 4.0e6;
const WORKER_CHECK_BYTES = 10e3;
const MUSIC = [900, 430];   // the home screen's music switch
const PLAY = [800, 285];
const VIVO = [480, 250];
const NOTHING = [300, 150]; // a spot of the home screen that no button covers

// Every answer the server gives and every byte it writes, from `mark()` on.
class Wire {
  constructor(server) {
    this.answers = [];
    this.sockets = new Set();
    this.start = new Map();
    server.on('answer', (a) => this.answers.push(a));
    server.on('connection', (s) => {
      this.sockets.add(s);
      this.start.set(s, 0);
    });
  }

  mark() {
    this.answers = [];
    for (const s of this.sockets) this.start.set(s, s.bytesWritten + s.bytesRead);
  }

  // Both ways, HTTP headers included.
  bytes() {
    let n = 0;
    for (const s of this.sockets) n += s.bytesWritten + s.bytesRead - this.start.get(s);
    return n;
  }

  urls() {
    return this.answers.filter((a) => a.status === 200).map((a) => a.url).sort();
  }
}

// The files the worker of `folder` keeps.
function listed(folder) {
  const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
  return Object.keys(JSON.parse(/var FILES = (\{[\s\S]*?\});/.exec(worker)[1]));
}

function keptCount(page) {
  return page.evaluate(async () => (await (await caches.open('korvath-run')).keys()).length);
}

describe('the first visit, the next ones and an update', () => {
  let folder;
  let server;
  let wire;
  let browser;
  let page;
  let game;

  before(async () => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvath-web-'));
    fs.cpSync(built, folder, {recursive: true});
    server = await serve(folder, 0);
    wire = new Wire(server);
    browser = await launch();
    page = await (await browser.newContext(PHONE)).newPage();
    game = new Game(page);
  });

  after(async () => {
    await browser?.close();
    server?.close();
    if (folder) fs.rmSync(folder, {recursive: true, force: true});
  });

  it('fetches each file once, compressed, within the budget', async () => {
    await page.goto(pageUrl(server));
    await game.waitForStart();
    await game.waitFor('home');
    const files = listed(folder);
    await game.until(async () => (await keptCount(page)) === files.length,
                     'the offline cache to hold every file', 30);
    const urls = wire.urls();
    assert.deepEqual(urls, [...new Set(urls)], 'a file was fetched twice');
    for (const name of files)
      assert.ok(urls.includes(name === 'index.html' ? '/' : '/' + name), `${name} never came`);
    const encodings = Object.fromEntries(wire.answers.map((a) => [a.url, a.encoding]));
    for (const name of ['/korvath-run.wasm', '/korvath-run.data', '/korvath-run.js', '/'])
      assert.equal(encodings[name], 'br', name);
    assert.ok(wire.bytes() <= FIRST_VISIT_BYTES,
              `the first visit moved ${wire.bytes()} bytes, more than ${FIRST_VISIT_BYTES}`);
  });

  it('costs only the worker\'s check on the next visit', async () => {
    wire.mark();
    await page.reload();
    await game.waitForStart();
    await game.waitFor('home');
    await game.play(1);
    // The browser checks for a new worker now or a little later: nothing else goes out.
    assert.ok(['', '/sw.js'].includes(wire.answers.map((a) => a.url).join()),
              wire.answers.map((a) => a.url).join());
    assert.ok(wire.bytes() <= WORKER_CHECK_BYTES, `the next visit moved ${wire.bytes()} bytes`);
  });

  it('fetches only what an update changed, and starts on it the next time', async () => {
    const css = path.join(folder, 'korvath.css');
    fs.appendFileSync(css, ':root { --korvath-build: 2; }\n');
    const version = () => page.evaluate(
        () => getComputedStyle(document.documentElement).getPropertyValue('--korvath-build').trim());
    const kept = () => page.evaluate(async () => {
      const cache = await caches.open('korvath-run');
      return (await cache.keys()).map((r) => new URL(r.url).pathname + new URL(r.url).search);
    });
    const before = await kept();
    publish(folder);
    wire.mark();
    // The new worker installs, fetching what changed, and takes over from the old one.
    await game.until(async () => {
      const now = await kept();
      return now.length === before.length && now.join() !== before.join() &&
             !(await page.evaluate(async () => {
               const registration = await navigator.serviceWorker.getRegistration();
               await registration.update();
               return !!(registration.installing || registration.waiting);
             }));
    }, 'the new version in the offline cache', 20);
    assert.deepEqual(wire.urls().filter((u) => u !== '/sw.js'), ['/korvath.css']);
    assert.equal(await version(), '', 'the running page changed version');

    wire.mark();
    await page.reload();
    await game.waitForStart();
    await game.waitFor('home');
    assert.equal(await version(), '2');
    assert.deepEqual(wire.urls().filter((u) => u !== '/sw.js'), []);
  });
});

describe('music on a phone', () => {
  let server;
  let browser;
  let page;
  let game;
  const music = () => page.evaluate(() => Module.korvathMusic.state());

  before(async () => {
    server = await serve(built, 0);
    browser = await launch();
    const context = await browser.newContext(PHONE);
    // As on a phone: the browser plays nothing before the page's first touch.
    // (The driver's browser counts as touched from the start, so the page keeps count itself.)
    await context.addInitScript(() => {
      let touched = false;
      for (const type of ['touchend', 'pointerup', 'keydown', 'mousedown'])
        window.addEventListener(type, (e) => { touched ||= e.isTrusted; }, true);
      const play = HTMLMediaElement.prototype.play;
      HTMLMediaElement.prototype.play = function () {
        if (!touched) return Promise.reject(new DOMException('no touch yet', 'NotAllowedError'));
        return play.call(this);
      };
    });
    page = await context.newPage();
    game = new Game(page);
    await page.goto(pageUrl(server));
    await game.waitForStart();
    await game.waitFor('home');
  });

  after(async () => {
    await browser?.close();
    server?.close();
  });

  it('waits for the first touch, then the browser plays the home track', async () => {
    await game.play(1);
    assert.deepEqual(await music(), {track: 'home.ogg', playing: false, seconds: 0});
    await game.tap(...NOTHING);
    await game.until(async () => (await music()).seconds > 0.2, 'the home track to play', 10);
    assert.equal((await music()).playing, true);
  });

  it('pauses with a hidden page and goes on where it was', async () => {
    await game.setHidden(true);
    const paused = await music();
    assert.equal(paused.playing, false);
    await game.play(0.5);
    assert.equal((await music()).seconds, paused.seconds);
    await game.setHidden(false);
    await game.until(async () => (await music()).seconds > paused.seconds, 'the track again', 5);
    assert.equal((await music()).track, 'home.ogg');
  });

  it('stops with the music switch, and starts the track afresh when it is on again', async () => {
    await game.tap(...MUSIC);
    await game.until(async () => !(await music()).playing, 'the music to stop', 5);
    assert.equal((await music()).track, null);
    await game.tap(...MUSIC);
    await game.until(async () => (await music()).playing, 'the music to start again', 5);
    const again = await music();
    assert.equal(again.track, 'home.ogg');
    assert.ok(again.seconds < 1, `the track went on at ${again.seconds} s`);
  });

  it('switches to the run\'s own track when a run starts', async () => {
    await game.tap(...PLAY);
    await game.waitFor('stageSelect');
    await game.tap(...VIVO);
    await game.waitFor('run', 20);
    await game.until(async () => {
      const now = await music();
      return now.track === 'play.ogg' && now.playing && now.seconds > 0.2;
    }, 'the run\'s track', 10);
  });
});
