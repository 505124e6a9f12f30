// A new player on a 390x844 phone: the menu, turning the phone, sound with the first touch,
// the tap tutorial with touches on the two halves, play; then leaving the page at once and
// after a pause, and finding everything back.
import path from 'node:path';
import { finishTapTutorial, halves, hide, inState, launch, openAtMenu, phone, played, queueKey, state, tapTimings,
  until } from '../harness.mjs';

export default async function play({ url, shots, checks, consoleLines }) {
  const browser = await launch();
  const { page } = browser;
  const check = checks.check.bind(checks);
  const { left } = halves(phone);
  try {
    await page.goto(url);
    const menu = await openAtMenu(page);
    const menuMs = await page.evaluate(() => Module.gateholdMainMenuAt);
    console.log(`measured: page load to the main menu ${menuMs.toFixed(0)} ms`);
    check('the page opens at the main menu with a fresh save', menu.save === null || !menu.save.hasCompletedTapTutorial);
    const timings = await tapTimings(page);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, dpr: window.devicePixelRatio };
    });
    check('the canvas fills the screen at the device pixel ratio',
      canvas.width === phone.width * 3 && canvas.height === phone.height * 3, JSON.stringify(canvas));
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
    check('the page follows a turn to landscape', await fits(phone.height, phone.width));
    check('and back to portrait', await fits(phone.width, phone.height));

    // Play, tapped where the button is drawn.
    const playButton = await page.evaluate(() => Module.gatehold.buttonRect('PlayButton'));
    check('the play button is on the screen', playButton && playButton.width > 0 && playButton.x >= 0 &&
      playButton.y >= 0 && playButton.x + playButton.width <= phone.width &&
      playButton.y + playButton.height <= phone.height, JSON.stringify(playButton));
    // Sound: suspended until a touch, as on a phone, and the first touch (this tap) resumes it.
    const audio = () => page.evaluate(() => ({ state: Module.gatehold.audioState(), ...window.gateholdPhoneAudio }));
    const silent = await audio();
    check('sound waits for a touch', silent.state === 'suspended' && !silent.touched, JSON.stringify(silent));
    await page.touchscreen.tap(playButton.x + playButton.width / 2, playButton.y + playButton.height / 2);
    const resumed = await page.waitForFunction(() => Module.gatehold.audioState() === 'running', null,
      { timeout: 10000 }).then(() => true, () => false);
    check('sound starts with the first touch', resumed, JSON.stringify(await audio()));

    // The tap tutorial: in its first part a tap on the left half does nothing.
    let s = await until(page, 'the first part of the tap tutorial', inState('TapTutorialPart1'), 60);
    s = await played(page, 'the cool-down before the tap on the left half', s, timings.coolDown);
    await page.touchscreen.tap(left.x, left.y);
    const afterLeft = await played(page, 'a shot landing', await state(page), timings.coolDown + timings.flight);
    check('a tap on the left half takes no shot in the first part', queueKey(afterLeft) === queueKey(s),
      `before ${queueKey(s)}, after ${queueKey(afterLeft)}`);
    s = await finishTapTutorial(page, timings, afterLeft);
    check('the tap tutorial is played through with touches', s.gameState === 'InGame');

    // Frames of play, from the page's own clock.
    await page.evaluate(() => Module.gatehold.resetFrameStats());
    s = await played(page, 'three seconds of play', s, 3);
    const frames = await page.evaluate(() => Module.gatehold.frameStats());
    console.log(`measured: ${frames.frames} frames of play; work per frame ms ${JSON.stringify(frames.workMs)}; ` +
      `between frames ms ${JSON.stringify(frames.intervalMs)}`);
    await page.screenshot({ path: path.join(shots, 'queue.png') });
    check('the screenshot of play shows a queue', s.queue.length > 0,
      `${s.queue.length} in the queue, ${path.join(shots, 'queue.png')}`);

    // A reload straight from play, with nothing saved since the tutorial: what the page saves
    // as it goes must be in storage when the new page reads it.
    const before = await state(page);
    const high = Math.max(before.score, before.highScore || 0);
    await page.reload();
    s = await openAtMenu(page);
    check('a reload straight after the tutorial keeps it done', s.save && s.save.hasCompletedTapTutorial === true,
      JSON.stringify(s.save));
    check('and keeps the play time and the high score', s.save.totalPlayTime >= before.playTime - 0.01 &&
      s.highScore === high, `played ${before.playTime} s, high score ${high}; saved ${JSON.stringify(s.save)}`);

    // The page going hidden is the application pause: the game saves, and with it the games
    // service's slot, a little later.
    await hide(page);
    s = await until(page, 'the saved-game slot holding the save', (n) => n.save &&
      (!n.signedIn || JSON.stringify(n.cloud) === JSON.stringify(n.save)));
    const kept = await page.evaluate(async () => {
      await Module.gateholdStore.idle();
      return Module.gatehold.savedFiles();
    });
    check('hiding the page saves the play time', s.save.totalPlayTime > before.playTime, JSON.stringify(s.save));
    await page.reload();
    s = await openAtMenu(page);
    check('the high score is kept across a reload', s.highScore === high && s.save.highScore === high,
      `expected ${high}, state ${s.highScore}, save ${s.save && s.save.highScore}`);
    // The save file and whatever the local games service wrote live in one store.
    const files = await page.evaluate(() => Module.gatehold.savedFiles());
    check('every file of the save folder is back after the reload', kept.every((f) => files.includes(f)),
      `before ${JSON.stringify(kept)}, after ${JSON.stringify(files)}`);
  } finally {
    consoleLines.push(...browser.consoleLines);
    await browser.close();
  }
}
