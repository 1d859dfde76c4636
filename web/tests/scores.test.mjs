// A run recorded in the browser build verifies on the desktop's score service, and a run
// recorded on the desktop plays the same in the browser: nothing that decides play may hang on
// the platform's maths or compiler. The service (korvath-scores, the desktop build that
// scripts/web-test.sh makes) serves the page and the API on one origin, on 127.0.0.1 only.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {launch, PHONE} from './browser.mjs';
import {BUTTONS} from './buttons.mjs';
import {Game} from './game.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = path.resolve(here, '../../build/web');
const SCORES = process.env.KORVATH_SCORES;
const GAME = process.env.KORVATH_RUN;

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A run on the Vivo stage from its screen: a tap starts it, some flying, then nothing until
// the hero falls (docs/replay.md).
const DESKTOP_RUN = [
  'korvath-replay 1', 'version VERSION', 'seed 9', 'clock 1793494800', 'screen run', 'store {}',
  '1 down 1 480 450', '2 up 1 480 450', '60 key-down space', '95 key-up space', '150 key-down j',
  '152 key-up j', 'end 3000', ''
];

describe('runs verify across the browser and the desktop', () => {
  let folder;
  let service;
  let origin;
  let browser;
  let page;
  let game;
  const log = [];

  const api = async (route, body) => {
    const response = await fetch(origin + route, body && {
      method: 'POST',
      body: JSON.stringify(body),
      headers: {'Content-Type': 'application/json'}
    });
    return {status: response.status, body: await response.json()};
  };

  before(async () => {
    assert.ok(SCORES && GAME, 'KORVATH_SCORES and KORVATH_RUN name the desktop programs');
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvath-scores-web-'));
    const port = await freePort();
    origin = `http://127.0.0.1:${port}`;
    service = spawn(
        SCORES,
        [
          '--listen', `127.0.0.1:${port}`, '--database', path.join(folder, 'scores.sqlite'),
          '--web', built, '--workers', '2'
        ],
        {stdio: ['ignore', 'ignore', 'pipe']});
    // The service says when its socket is open; connections from then on wait to be served.
    await new Promise((ready, failed) => {
      let said = '';
      service.stderr.on('data', (chunk) => {
        process.stderr.write(chunk);
        said += chunk;
        if (said.includes('listening on')) ready();
      });
      service.once('exit', (code) => failed(new Error(`the score service stopped (${code})`)));
    });
    browser = await launch();
    page = await (await browser.newContext(PHONE)).newPage();
    page.on('console', (m) => log.push(m.text()));
    game = new Game(page);
  });

  after(async () => {
    await browser?.close();
    service?.kill('SIGTERM');
    if (folder) fs.rmSync(folder, {recursive: true, force: true});
  });

  it('posts a run played in the browser, and the desktop service replays and ranks it',
     async () => {
       await page.goto(origin + '/');
       await game.waitForStart();
       await game.waitFor('home');
       await game.tap(...BUTTONS.play);
       await game.waitFor('stageSelect');
       await game.tap(...BUTTONS.vivo);
       await game.waitFor('run');
       await game.play(0.6);
       await game.tap(480, 400);
       // A little flying on the way down, so the run is more than standing still.
       await game.down(1, ...BUTTONS.jump);
       await game.play(0.8);
       await game.up(1);
       let entries = [];
       await game.until(async () => {
         entries = (await api('/api/boards/1?period=all')).body.entries;
         return entries.length === 1;
       }, 'the run on the board', 180);
       const verdict = await api(`/api/runs/${entries[0].run}`);
       assert.equal(verdict.body.verdict, 'accepted');
       assert.match(entries[0].name, /^Runner-/, 'posted under the default name, not held back');
     });

  it('asks for the name in the page\'s own text field', async () => {
    await page.waitForSelector('#textfield:not([hidden])', {timeout: 10000});
    await page.screenshot({path: path.join(os.tmpdir(), 'korvath-name-field.png')});
    await page.fill('#textfield input', 'Webby');
    await page.press('#textfield input', 'Enter');
    await page.waitForSelector('#textfield', {state: 'hidden'});
    // The game takes the name on its next step, and keeps it with the settings.
    const stored = () => page.evaluate(() => {
      const text = new TextDecoder().decode(FS.readFile('/data/settings.json'));
      return JSON.parse(text).scoreName;
    });
    await game.until(async () => (await stored()) === 'Webby', 'the name to be kept', 5);
  });

  it('plays a run recorded on the desktop to the same result in the browser', async () => {
    const version = execFileSync(GAME, ['--version']).toString().trim().split(' ').pop();
    const recording = DESKTOP_RUN.join('\n').replace('VERSION', version);
    const file = path.join(folder, 'desktop.txt');
    const summaryFile = path.join(folder, 'desktop.json');
    fs.writeFileSync(file, recording);
    execFileSync(
        GAME, ['--replay', file, '--headless', '--no-draw', '--mute', '--summary', summaryFile],
        {stdio: 'ignore'});
    const [run] = JSON.parse(fs.readFileSync(summaryFile, 'utf8')).runs;
    const posted = await api('/api/runs', {
      player: 'desktop-1',
      name: 'Desk',
      recording,
      claim: {stage: run.stage, score: run.score, coins: run.coins}
    });
    assert.equal(posted.body.verdict, 'accepted', JSON.stringify(posted.body));

    // The boards, from stage select; the desktop's run is a row of the all-time board.
    await game.tap(...BUTTONS.mainMenu);
    await game.waitFor('home', 10);
    await game.tap(...BUTTONS.play);
    await game.waitFor('stageSelect');
    await game.tap(...BUTTONS.scores);
    await game.play(1.5);
    await page.screenshot({path: path.join(os.tmpdir(), 'korvath-boards.png')});
    const {entries} = (await api('/api/boards/1?period=all')).body;
    const row = entries.findIndex((e) => e.name === 'Desk');
    // The board's rows: two columns of five, the best first (BoardList).
    await game.tap(row < 5 ? 250 : 710, 450 - 88 * (row % 5));
    const ends = `stage ${run.stage}, score ${run.score}, coins ${run.coins}`;
    await game.until(
        async () => log.some((l) => l.includes('the watched run ends')), 'the watched run to end',
        120);
    assert.ok(
        log.some((l) => l.includes('the watched run ends: ' + ends)),
        log.filter((l) => l.includes('watched')).join('\n'));
  });
});
