// Plays the browser build in Debian's headless Chromium as a phone would: a 390x844 portrait
// screen with touch, taps where the buttons are drawn and on the two halves of the screen,
// then reloads the page and expects the save back.
//
//   node tests/web/browser-test.mjs build/web [SCREENSHOT_DIR]
//
// Reports the page-load-to-menu time and the frame times it measured. On a failure it prints
// the browser console.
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

// Waits until the game's state passes `test`; returns that state.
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

const inState = (name) => (s) => s && s.gameState === name;
const leftHalf = { x: screen.width * 0.15, y: screen.height * 0.5 };
const rightHalf = { x: screen.width * 0.85, y: screen.height * 0.5 };
const queueKey = (s) => JSON.stringify((s.queue || []).map((c) => c.id));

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
    await page.touchscreen.tap(play.x + play.width / 2, play.y + play.height / 2);
    check('sound starts with the first touch', (await page.evaluate(async () => {
      for (let i = 0; i < 40 && Module.gatehold.audioState() !== 'running'; i++) await new Promise((r) => setTimeout(r, 50));
      return Module.gatehold.audioState();
    })) === 'running');

    // The tap tutorial, part 1: allies are let in by taps on the right half; the left does nothing.
    let s = await until(page, 'the first part of the tap tutorial', inState('TapTutorialPart1'), 60);
    const allies = s.queue.length;
    await page.touchscreen.tap(leftHalf.x, leftHalf.y);
    await page.waitForTimeout(400);
    check('a tap on the left half takes no shot in the first part', queueKey(await state(page)) === queueKey(s));
    for (let i = 0; i < allies; i++) {
      const before = await state(page);
      if (before.gameState !== 'TapTutorialPart1') break;
      await page.touchscreen.tap(rightHalf.x, rightHalf.y);
      await until(page, `ally ${i + 1} let in`, (n) => queueKey(n) !== queueKey(before) || n.gameState !== 'TapTutorialPart1', 10);
    }
    // Part 2: enemies are shot by taps on the left half until the tutorial hands over to play.
    s = await until(page, 'the second part of the tap tutorial', inState('TapTutorialPart2'), 60);
    for (let i = 0; i < 40; i++) {
      const before = await state(page);
      if (before.gameState === 'InGame') break;
      if (before.gameState !== 'TapTutorialPart2') { await page.waitForTimeout(100); continue; }
      await page.touchscreen.tap(leftHalf.x, leftHalf.y);
      await until(page, `shot ${i + 1}`, (n) => queueKey(n) !== queueKey(before) || n.gameState !== 'TapTutorialPart2', 10);
    }
    s = await until(page, 'play after the tutorial', inState('InGame'), 30);
    check('the tap tutorial is played through with touches', s.gameState === 'InGame');

    // Frames of play, from the page's own clock.
    await page.evaluate(() => Module.gatehold.resetFrameStats());
    await page.waitForTimeout(3000);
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
    s = await state(page);
    // The games service answers a little later than the save; let its writes reach the store too.
    const kept = await page.evaluate(async () => {
      await new Promise((resolve) => setTimeout(resolve, 1000));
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
