// What a phone's first and second visit cost: bytes over the wire and the time to the first
// drawn frame, on two links (9 Mbit/s with 150 ms round trips, and 1.6 Mbit/s with 300 ms),
// in Debian's chromium as a landscape phone (844 x 390 CSS px at density 3). Needs build/web/
// (scripts/web.sh) and web/tests' npm install.
//   node bench/web-download.mjs
//
// The link is emulated between the browser and the local server, by a relay that every fetch
// shares: each byte the server sends waits its turn on one line of the link's speed, and each
// direction is held back by half the round trip. (Chromium's own network emulation does not
// reach what the offline worker fetches, and everything goes through the worker here.)
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from '../web/serve.mjs';
import {launch} from '../web/tests/browser.mjs';
import {Game} from '../web/tests/game.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = path.resolve(here, '../build/web');
const PIECE = 16 * 1024;  // the relay sends at most this much at once, so fetches interleave
const PROFILES = [
  {name: '9 Mbit/s, 150 ms', bitsPerSecond: 9e6, roundTrip: 150},
  {name: '1.6 Mbit/s, 300 ms', bitsPerSecond: 1.6e6, roundTrip: 300},
];
const PHONE = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, hasTouch: true,
               isMobile: true};

// A relay on 127.0.0.1 in front of `port`, as one shared link; counts the bytes it carries.
class Link {
  constructor(port, {bitsPerSecond, roundTrip}) {
    this.bytesPerMs = bitsPerSecond / 8 / 1000;
    this.oneWay = roundTrip / 2;
    this.free = 0;  // when the line is next free (ms, performance clock)
    this.down = 0;
    this.up = 0;
    this.server = net.createServer((client) => {
      const upstream = net.connect(port, '127.0.0.1');
      client.on('data', (chunk) => {
        this.up += chunk.length;
        setTimeout(() => upstream.write(chunk), this.oneWay);
      });
      upstream.on('data', (chunk) => this.send(client, chunk));
      const close = () => {
        client.destroy();
        upstream.destroy();
      };
      client.on('error', close);
      upstream.on('error', close);
      client.on('close', close);
      upstream.on('end', () => setTimeout(() => client.end(), Math.max(0, this.free -
                                                                       performance.now()) + this.oneWay));
    });
  }

  send(socket, chunk) {
    for (let at = 0; at < chunk.length; at += PIECE) {
      const piece = chunk.subarray(at, at + PIECE);
      this.down += piece.length;
      const now = performance.now();
      this.free = Math.max(this.free, now) + piece.length / this.bytesPerMs;
      setTimeout(() => { if (!socket.destroyed) socket.write(piece); },
                 this.free + this.oneWay - now);
    }
  }

  listen() {
    return new Promise((resolve) => this.server.listen(0, '127.0.0.1', resolve));
  }

  url() {
    return `http://127.0.0.1:${this.server.address().port}/`;
  }

  bytes() {
    return this.down + this.up;
  }
}

// Milliseconds from the navigation to the game's first drawn frame.
async function firstFrame(page, game) {
  await game.waitForStart(180000);
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
    done(performance.getEntriesByName('korvath-started')[0].startTime))));
}

function keptCount(page) {
  return page.evaluate(async () => (await (await caches.open('korvath-run')).keys()).length);
}

const megabytes = (n) => (n / 1e6).toFixed(2);
const seconds = (ms) => (ms / 1000).toFixed(1);

const server = await serve(built, 0);
const browser = await launch();
const files = fs.readFileSync(path.join(built, 'sw.js'), 'utf8');
const listed = Object.keys(JSON.parse(/var FILES = (\{[\s\S]*?\});/.exec(files)[1])).length;
for (const profile of PROFILES) {
  const link = new Link(server.address().port, profile);
  await link.listen();
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const game = new Game(page);
  await page.goto(link.url());
  const first = await firstFrame(page, game);
  const atFirstFrame = link.bytes();
  // The visit is over once the offline cache holds everything (music included).
  await game.until(async () => (await keptCount(page)) === listed, 'the offline cache', 300);
  await game.play(1);
  const firstVisit = link.bytes();

  const before = link.bytes();
  await page.reload();
  const second = await firstFrame(page, game);
  await game.waitFor('home', 60);
  await game.play(2);
  const secondVisit = link.bytes() - before;
  console.log(`${profile.name}: first visit ${megabytes(firstVisit)} MB ` +
              `(${megabytes(atFirstFrame)} MB by the first frame), first frame ${seconds(first)} s; ` +
              `second visit ${(secondVisit / 1000).toFixed(1)} kB, first frame ${seconds(second)} s`);
  await context.close();
  link.server.close();
}
await browser.close();
server.close();
