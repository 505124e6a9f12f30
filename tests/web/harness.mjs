// What the browser scenarios share: the server (scripts/web serve's own), a phone-shaped
// headless Chromium with a profile of its own, and waits on what the game reports.
//
// Every wait is on something the game or the page reports: the game's state (its play time is
// the clock), the page's audio state, a store that says it is idle. The real-time limits only
// keep a stuck page from hanging the run.
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const phone = { width: 390, height: 844 };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

// scripts/web serve's server on the loopback address, on a free port.
export async function startServer(site) {
  const server = spawn('python3', [path.join(repo, 'scripts/web.d/serve.py'), site, '--port', '0', '--bind', '127.0.0.1'],
    { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, GATEHOLD_SERVE_QUIET: '1' } });
  const first = await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
    readline.createInterface({ input: server.stdout }).once('line', resolve);
  });
  process.once('exit', () => server.kill());  // also when the run is cut short
  const port = Number((/port (\d+)/.exec(first) || [])[1]);
  if (!port) throw new Error(`the server said ${first}`);
  return { url: `http://127.0.0.1:${port}/`, origin: `http://127.0.0.1:${port}`, stop: () => server.kill() };
}

// The checks of one scenario; the first that fails ends it.
export class Checks {
  constructor(scenario) {
    this.scenario = scenario;
    this.passed = 0;
  }
  check(name, ok, detail = '') {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${this.scenario}: ${name}${detail ? ': ' + detail : ''}`);
    if (!ok) throw new Error(`${name} ${detail}`);
    this.passed++;
  }
}

// A phone's browser: Web Audio starts suspended and only a touch's user activation resumes
// it. Headless Chromium lets it run at once, which would hide a page that never resumes it;
// this runs in the page before its own scripts.
export function phoneAudio() {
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

// A browser with a profile of its own (its IndexedDB starts empty), shaped like a phone. Each
// page it opens gets the phone's audio rule and `initScripts`, and its console is kept.
export async function launch({ viewport = phone, deviceScaleFactor = 3, initScripts = [] } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gatehold-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=user-gesture-required'];
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args,
    viewport, deviceScaleFactor, isMobile: true, hasTouch: true,
  });
  await context.addInitScript(phoneAudio);
  for (const script of initScripts) await context.addInitScript(script);
  const consoleLines = [];
  const watch = (page) => {
    page.on('console', (m) => consoleLines.push(`[${m.type()}] ${m.text()}`));
    page.on('pageerror', (e) => consoleLines.push(`[pageerror] ${e.message}`));
  };
  context.on('page', watch);
  context.pages().forEach(watch);
  return {
    context,
    consoleLines,
    page: context.pages()[0] || await context.newPage(),
    close: async () => {
      await context.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

export const state = (page) => page.evaluate(() => Module.gatehold.state());

// Waits until the game's state passes `test`; returns that state.
export async function until(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await page.evaluate(() => window.Module && Module.gatehold && Module.calledRun ? Module.gatehold.state() : null);
    if (last && test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; the last state was ${JSON.stringify(last)}`);
}

// Waits until the game's timers have run more than `seconds` past the state `from`, by the
// game's own play time, and then one frame more; returns the state then. Play time is real
// seconds; the timers run at the time scale.
export async function played(page, what, from, seconds) {
  if (!(from.timeScale > 0)) throw new Error(`${what}: the game's time is stopped (time scale ${from.timeScale})`);
  const past = await until(page, what, (n) => n.playTime - from.playTime > seconds / from.timeScale);
  return until(page, what, (n) => n.playTime > past.playTime);
}

export const inState = (name) => (s) => s && s.gameState === name;

// The page at the main menu, loaded from `url`; returns the state there.
export async function openAtMenu(page, url) {
  if (url) await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.gateholdMainMenuAt !== undefined, null, { timeout: 90000 });
  return until(page, 'the main menu', inState('MainMenu'));
}

// Who stands in the queue and how hurt they are: a shot that lands or a command changes it.
export const queueKey = (s) => JSON.stringify((s.queue || []).map((c) => [c.id, c.health]));

// The game's own figures for taps, from the content the page carries: every command (and, in
// the tap tutorial's second part, every kill) restarts the cool-down, and a shot flies for a
// while before it lands.
export async function tapTimings(page) {
  const battlefield = JSON.parse(await page.evaluate(() => Module.gatehold.content('battle/battlefield.json')));
  const coolDown = battlefield.queue && battlefield.queue.jumpInputInterval;
  const flight = battlefield.weapon && battlefield.weapon.timeToHitTarget;
  if (!(coolDown > 0) || !(flight >= 0))
    throw new Error('content/battle/battlefield.json: no queue.jumpInputInterval or weapon.timeToHitTarget');
  return { coolDown, flight };
}

// Taps `point` to change the queue in `step`, after the cool-down since `since` (the state in
// which the last change was seen). A tap that changed nothing by the time a shot would have
// landed is tried again; after `tries` taps the test fails naming the step. Returns the state
// with the change.
export async function command(page, timings, step, point, since, tries = 4) {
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

// The two halves of a screen, where the taps of play land.
export const halves = (screen) => ({
  left: { x: screen.width * 0.15, y: screen.height * 0.5 },
  right: { x: screen.width * 0.85, y: screen.height * 0.5 },
});

// Taps the centre of a button where the game draws it.
export async function tapButton(page, name) {
  const r = await page.evaluate((n) => Module.gatehold.buttonRect(n), name);
  if (!r) throw new Error(`no button ${name} on the screen`);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  return r;
}

// The tap tutorial's two parts, from the state `s` in its first: every ally let in by taps on
// the right half, then every enemy shot by taps on the left until play begins; returns the
// state in play.
export async function finishTapTutorial(page, timings, s, screen = phone) {
  const { left, right } = halves(screen);
  const allies = s.queue.length;
  for (let ally = 1; s.gameState === 'TapTutorialPart1'; ally++) {
    if (ally > allies) throw new Error(`the first part of the tap tutorial goes on after ${allies} allies were let in`);
    s = await command(page, timings, `letting in ally ${ally} in the first part of the tap tutorial`, right, s);
  }
  s = await until(page, 'the second part of the tap tutorial', inState('TapTutorialPart2'), 60);
  for (let shot = 1; s.gameState === 'TapTutorialPart2'; shot++) {
    if (shot > 40) throw new Error('the second part of the tap tutorial does not end after 40 shots');
    s = await command(page, timings, `shot ${shot} in the second part of the tap tutorial`, left, s);
  }
  return until(page, 'play after the tutorial', inState('InGame'), 30);
}

// From the main menu: Play, then the whole tap tutorial with touches; returns the state in play.
export async function playTapTutorial(page, screen = phone) {
  const timings = await tapTimings(page);
  await tapButton(page, 'PlayButton');
  const s = await until(page, 'the first part of the tap tutorial', inState('TapTutorialPart1'), 60);
  return finishTapTutorial(page, timings, s, screen);
}

// The page going hidden, as when the phone shows another app: the game's pause. Resolves once
// the store has written what the pause saved.
export async function hide(page) {
  await page.evaluate(async () => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
    await Module.gateholdStore.idle();
  });
}

// The save record as the browser's storage holds it now, read in the page straight from
// IndexedDB (null when it holds none). The file's name is the content's; the tests read it as
// JSON, so a build that scrambles it fails here.
export async function storedSave(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const saving = JSON.parse(Module.gatehold.content('game.json')).saving;
    if (saving.useEncryption) return reject(new Error('the save is scrambled; the browser tests read it as JSON'));
    const request = indexedDB.open('/save');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return resolve(null); }
      const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(`/save/${saving.fileName}`);
      get.onsuccess = () => {
        db.close();
        resolve(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null);
      };
      get.onerror = () => reject(get.error);
    };
  }));
}

// Waits until the save record in storage passes `test`; returns it (or the last one read, when
// it never does within `seconds`).
export async function untilStored(page, test, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await storedSave(page).catch(() => null);
    if (test(last)) break;
    await page.waitForTimeout(50);
  }
  return last;
}

// Puts `record` in storage as the save, laid out as earlier builds (emscripten's IDBFS) left it,
// before the game's page first loads: a player who has played before. `url` is the page's.
export async function seedSave(page, url, record) {
  await page.goto(`${url}icon.svg`);  // the page's origin, without the game
  await page.evaluate((saved) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/save', 21);
    request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA')
      .createIndex('timestamp', 'timestamp', { unique: false });
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const files = tx.objectStore('FILE_DATA');
      const now = new Date();
      files.put({ timestamp: now, mode: 16877 }, '/save/games-service');
      files.put({ timestamp: now, mode: 33188, contents: new TextEncoder().encode(JSON.stringify(saved, null, 4)) },
        '/save/gatehold.save');
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
  }), record);
}

// A player who has done every tutorial.
export const veteran = { totalPlayTime: 321.5, highScore: 502, hasCompletedTapTutorial: true,
  hasCompletedUpgradeTutorial: true, hasCompletedMoraleTutorial: true };
