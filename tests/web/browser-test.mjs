// Plays the browser build in Debian's headless Chromium as a phone would: a 390x844 portrait
// screen with touch, taps where the buttons are drawn and on the two halves of the screen,
// then reloads the page and expects the save back.
//
//   node tests/web/browser-test.mjs build/web [SCREENSHOT_DIR]
//
// Every wait is on something the game or the page reports: the game's state (its play time is
// the clock), the page's audio state, a store that says it is idle. Reports the
// page-load-to-menu time and the frame times it measured. On a failure it prints the browser
// console.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const site = path.resolve(process.argv[2] || 'build/web');
const shots = path.resolve(process.argv[3] || path.join(site, '..', 'web-test'));
const screen = { width: 390, height: 844 };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

// Serves the built page on the loopback address only.
function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.data': 'application/octet-stream', '.png': 'image/png' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const consoleLines = [];
const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (!ok) throw new Error(`${name} ${detail}`);
}

const state = (page) => page.evaluate(() => Module.gatehold.state());

// Waits until the game's state passes `test`; returns that state. The real-time limit only
// keeps a stuck game from hanging the test.
async function until(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; the last state was ${JSON.stringify(last)}`);
}

// Waits until the game's timers have run more than `seconds` past the state `from`, by the
// game's own play time, and then one frame more; returns the state then. Play time is real
// seconds; the timers run at the time scale.
async function played(page, what, from, seconds) {
  if (!(from.timeScale > 0)) throw new Error(`${what}: the game's time is stopped (time scale ${from.timeScale})`);
  const past = await until(page, what, (n) => n.playTime - from.playTime > seconds / from.timeScale);
  return until(page, what, (n) => n.playTime > past.playTime);
}

const inState = (name) => (s) => s && s.gameState === name;
const leftHalf = { x: screen.width * 0.15, y: screen.height * 0.5 };
const rightHalf = { x: screen.width * 0.85, y: screen.height * 0.5 };
// Who stands in the queue and how hurt they are: a shot that lands or a command changes it.
const queueKey = (s) => JSON.stringify((s.queue || []).map((c) => [c.id, c.health]));

// The game's own figures for taps, from the content the page carries: every command (and, in
// the tap tutorial's second part, every kill) restarts the cool-down, and a shot flies for a
// while before it lands.
async function tapTimings(page) {
  const battlefield = JSON.parse(await page.evaluate(() => Module.gatehold.content('battle/battlefield.json')));
  const coolDown = battlefield.queue && battlefield.queue.jumpInputInterval;
  const flight = battlefield.weapon && battlefield.weapon.timeToHitTarget;
  if (!(coolDown > 0) || !(flight >= 0))
    throw new Error(`content/battle/battlefield.json: no queue.jumpInputInterval or weapon.timeToHitTarget`);
  return { coolDown, flight };
}

// Taps `point` to change the queue in `step`, after the cool-down since `since` (the state in
// which the last change was seen). A tap that changed nothing by the time a shot would have
// landed is tried again; after `tries` taps the test fails naming the step. Returns the state
// with the change.
async function command(page, timings, step, point, since, tries = 4) {
  const changed = (n) => queueKey(n) !== queueKey(since) || n.gameState !== since.gameState;
  const settle = 2 * (timings.flight + timings.coolDown);
  let last = since;
  for (let tap = 1; tap <= tries; tap++) {
    last = await played(page, `the cool-down before ${step}`, last, timings.coolDown);
    if (changed(last)) return last;
    await page.touchscreen.tap(point.x, point.y);
    const tapped = last;
    last = await until(page, step, (n) => changed(n) || n.playTime - tapped.playTime > settle / tapped.timeScale);
    if (changed(last)) return last;
    console.log(`note: ${step}: tap ${tap} changed nothing`);
  }
  throw new Error(`${step}: ${tries} taps changed nothing; the last state was ${JSON.stringify(last)}`);
}

// A phone's browser: Web Audio starts suspended and only a touch's user activation resumes
// it. Headless Chromium lets it run at once, which would hide a page that never resumes it;
// this runs in the page before its own scripts.
function phoneAudio() {
  const Native = window.AudioContext || window.webkitAudioContext;
  if (!Native) return;
  const seen = window.gateholdPhoneAudio = { touched: false, refused: 0, resumed: 0 };
  window.addEventListener('touchend', (e) => { if (e.isTrusted) seen.touched = true; }, true);
  class PhoneAudioContext extends Native {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() {
      if (!seen.touched || !navigator.userActivation.isActive) {
        seen.refused++;
        return new Promise(() => {});  // as a phone does: it stays suspended
      }
      seen.resumed++;
      return super.resume();
    }
  }
  window.AudioContext = PhoneAudioContext;
  window.webkitAudioContext = PhoneAudioContext;
}
const audio = (page) => page.evaluate(() => ({ state: Module.gatehold.audioState(), ...window.gateholdPhoneAudio }));

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gatehold-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=user-gesture-required'];
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args,
    viewport: screen, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  await context.addInitScript(phoneAudio);
  const page = context.pages()[0] || await context.newPage();
  page.on('console', (m) => consoleLines.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`[pageerror] ${e.message}`));
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.gateholdMainMenuAt !== undefined, null,
      { timeout: 90000 });
    const menuMs = await page.evaluate(() => Module.gateholdMainMenuAt);
    console.log(`measured: page load to the main menu ${menuMs.toFixed(0)} ms`);
    const menu = await until(page, 'the main menu', inState('MainMenu'));
    check('the page opens at the main menu with a fresh save', menu.save === null || !menu.save.hasCompletedTapTutorial);
    const timings = await tapTimings(page);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, dpr: window.devicePixelRatio };
    });
    check('the canvas fills the screen at the device pixel ratio',
      canvas.width === screen.width * 3 && canvas.height === screen.height * 3, JSON.stringify(canvas));
    await page.screenshot({ path: path.join(shots, 'menu.png') });

    // Turning the phone: the canvas and the game's layout follow the new viewport, and back.
    const fits = async (width, height) => {
      await page.setViewportSize({ width, height });
      return page.waitForFunction(([w, h]) => {
        const c = document.getElementById('canvas');
        const r = Module.gatehold.buttonRect('PlayButton');
        return c.width === w * 3 && c.height === h * 3 && r && r.x >= 0 && r.y >= 0 &&
          r.x + r.width <= w && r.y + r.height <= h;
      }, [width, height], { timeout: 20000 }).then(() => true, () => false);
    };
    check('the page follows a turn to landscape', await fits(screen.height, screen.width));
    check('and back to portrait', await fits(screen.width, screen.height));

    // Play, tapped where the button is drawn.
    const play = await page.evaluate(() => Module.gatehold.buttonRect('PlayButton'));
    check('the play button is on the screen', play && play.width > 0 && play.x >= 0 && play.y >= 0 &&
      play.x + play.width <= screen.width && play.y + play.height <= screen.height, JSON.stringify(play));
    // Sound: suspended until a touch, as on a phone, and the first touch (this tap) resumes it.
    const silent = await audio(page);
    check('sound waits for a touch', silent.state === 'suspended' && !silent.touched, JSON.stringify(silent));
    await page.touchscreen.tap(play.x + play.width / 2, play.y + play.height / 2);
    const resumed = await page.waitForFunction(() => Module.gatehold.audioState() === 'running', null,
      { timeout: 10000 }).then(() => true, () => false);
    check('sound starts with the first touch', resumed, JSON.stringify(await audio(page)));

    // The tap tutorial, part 1: allies are let in by taps on the right half; the left does nothing.
    let s = await until(page, 'the first part of the tap tutorial', inState('TapTutorialPart1'), 60);
    const allies = s.queue.length;
    s = await played(page, 'the cool-down before the tap on the left half', s, timings.coolDown);
    await page.touchscreen.tap(leftHalf.x, leftHalf.y);
    const afterLeft = await played(page, 'a shot landing', await state(page), timings.coolDown + timings.flight);
    check('a tap on the left half takes no shot in the first part', queueKey(afterLeft) === queueKey(s),
      `before ${queueKey(s)}, after ${queueKey(afterLeft)}`);
    s = afterLeft;
    for (let ally = 1; s.gameState === 'TapTutorialPart1'; ally++) {
      if (ally > allies) throw new Error(`the first part of the tap tutorial goes on after ${allies} allies were let in`);
      s = await command(page, timings, `letting in ally ${ally} in the first part of the tap tutorial`, rightHalf, s);
    }
    // Part 2: enemies are shot by taps on the left half until the tutorial hands over to play.
    s = await until(page, 'the second part of the tap tutorial', inState('TapTutorialPart2'), 60);
    for (let shot = 1; s.gameState === 'TapTutorialPart2'; shot++) {
      if (shot > 40) throw new Error('the second part of the tap tutorial does not end after 40 shots');
      s = await command(page, timings, `shot ${shot} in the second part of the tap tutorial`, leftHalf, s);
    }
    s = await until(page, 'play after the tutorial', inState('InGame'), 30);
    check('the tap tutorial is played through with touches', s.gameState === 'InGame');

    // Frames of play, from the page's own clock.
    await page.evaluate(() => Module.gatehold.resetFrameStats());
    await played(page, 'three seconds of play', s, 3);
    const frames = await page.evaluate(() => Module.gatehold.frameStats());
    console.log(`measured: ${frames.frames} frames of play; work per frame ms ${JSON.stringify(frames.workMs)}; ` +
      `between frames ms ${JSON.stringify(frames.intervalMs)}`);
    s = await state(page);
    await page.screenshot({ path: path.join(shots, 'queue.png') });
    check('the screenshot of play shows a queue', s.queue.length > 0,
      `${s.queue.length} in the queue, ${path.join(shots, 'queue.png')}`);
    const score = s.score;
    const high = Math.max(score, s.highScore || 0);

    // The page going hidden is the application pause: the game saves and the store copies it.
    await page.evaluate(async () => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
      await Module.gateholdStore.idle();
    });
    // The games service answers a little later than the save; let its writes reach the store too.
    s = await until(page, 'the saved-game slot holding the save', (n) => n.save &&
      (!n.signedIn || JSON.stringify(n.cloud) === JSON.stringify(n.save)));
    const kept = await page.evaluate(async () => {
      await Module.gateholdStore.idle();
      return Module.gatehold.savedFiles();
    });
    check('hiding the page saves the tutorial flag', s.save && s.save.hasCompletedTapTutorial === true,
      JSON.stringify(s.save));

    await page.reload();
    await page.waitForFunction(() => window.Module && Module.gateholdMainMenuAt !== undefined, null,
      { timeout: 90000 });
    s = await until(page, 'the main menu after the reload', inState('MainMenu'));
    check('the tutorial flag is kept across a reload', s.save && s.save.hasCompletedTapTutorial === true,
      JSON.stringify(s.save));
    check('the high score is kept across a reload', s.highScore === high && s.save.highScore === high,
      `expected ${high}, state ${s.highScore}, save ${s.save && s.save.highScore}`);
    // The save file and whatever the local games service wrote live in one store.
    const files = await page.evaluate(() => Module.gatehold.savedFiles());
    check('every file of the save folder is back after the reload', kept.every((f) => files.includes(f)),
      `before ${JSON.stringify(kept)}, after ${JSON.stringify(files)}`);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(() => {
  console.log(`browser: ${results.length} passed, 0 failed`);
}, (error) => {
  console.log(`error: ${error.message}`);
  console.log('--- browser console ---');
  for (const line of consoleLines) console.log(line);
  console.log(`browser: ${results.filter((r) => r.ok).length} passed, 1 failed`);
  process.exit(1);
});
