// The browser's storage failing the game: cleared under the open page, missing, or refusing
// to open. Play goes on; progress is kept where storage can be had again, and the player is
// told once where it cannot.
import { hide, inState, launch, openAtMenu, played, seedSave, state, storedSave, tapButton, until, veteran } from '../harness.mjs';

const cannotKeep = 'Progress cannot be saved in this browser.';

// Storage the page cannot use at all, made so before the page's own scripts run.
const unusable = [
  ['a browser without IndexedDB', () => {
    Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
  }],
  ['IndexedDB refusing to open, at once', () => {
    IDBFactory.prototype.open = function () { throw new DOMException('The operation is insecure.', 'SecurityError'); };
  }],
  ['IndexedDB refusing to open, in its answer', () => {
    IDBFactory.prototype.open = function () {
      const request = { error: new DOMException('Internal error opening backing store.', 'UnknownError') };
      setTimeout(() => request.onerror && request.onerror({ preventDefault() {} }), 0);
      return request;
    };
  }],
];

const notices = (page) => page.evaluate(() => ({
  said: Module.gateholdNotices,
  shown: !document.getElementById('notice').hidden ? document.getElementById('notice').textContent : null,
}));

export default async function storage({ url, origin, checks, consoleLines }) {
  // Site data cleared while the page is open: the next save opens the store again and puts
  // the whole folder back.
  let browser = await launch();
  try {
    const { page, context } = browser;
    let s = await openAtMenu(page, url);
    s = await played(page, 'play time before the data is cleared', s, 0.5);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
    // The clearing finishes a moment later; a read during it is refused.
    let cleared;
    for (let tries = 0; tries < 50 && cleared === undefined; tries++)
      cleared = await storedSave(page).catch(() => page.waitForTimeout(100).then(() => undefined));
    checks.check('clearing the site data empties the store', cleared === null, JSON.stringify(cleared));
    s = await played(page, 'play time after the data is cleared', s, 0.5);
    const before = await state(page);
    await hide(page);
    const stored = await storedSave(page);
    checks.check('a save after the site data was cleared reaches storage',
      stored && stored.totalPlayTime >= before.playTime - 0.01, `played ${before.playTime} s, stored ${JSON.stringify(stored)}`);
    const closing = browser.consoleLines.filter((l) => /connection is closing|could not be written/.test(l));
    checks.check('and no save failed on the way', closing.length === 0, JSON.stringify(closing));
    checks.check('the player is not told that progress is lost', (await notices(page)).said.length === 0);
    await page.reload();
    s = await openAtMenu(page);
    checks.check('the save is back after a reload', s.save && s.save.totalPlayTime >= before.playTime - 0.01,
      JSON.stringify(s.save));
  } finally {
    consoleLines.push(...browser.consoleLines);
    await browser.close();
  }

  // A save kept by an earlier build, laid out as emscripten's IDBFS left it (folders as
  // entries of their own): the page reads it back.
  browser = await launch();
  try {
    const { page } = browser;
    const earlier = { ...veteran, hasCompletedUpgradeTutorial: false };
    await seedSave(page, url, earlier);
    const s = await openAtMenu(page, url);
    checks.check('a save of an earlier build loads', JSON.stringify(s.save) === JSON.stringify(earlier) &&
      s.highScore === earlier.highScore, JSON.stringify(s.save));
  } finally {
    consoleLines.push(...browser.consoleLines);
    await browser.close();
  }

  for (const [name, initScript] of unusable) {
    browser = await launch({ initScripts: [initScript] });
    try {
      const { page } = browser;
      await openAtMenu(page, url);
      const told = await notices(page);
      checks.check(`${name}: the game starts, and says once on screen that progress is not kept`,
        told.said.length === 1 && told.said[0] === cannotKeep && told.shown === cannotKeep, JSON.stringify(told));
      await tapButton(page, 'PlayButton');
      await until(page, 'the tap tutorial', inState('TapTutorialPart1'), 60);
      await hide(page);
      const after = await notices(page);
      checks.check(`${name}: play goes on, and a save says nothing more`, after.said.length === 1, JSON.stringify(after));
      const stopped = browser.consoleLines.filter((l) => /could not start|The game stopped|pageerror/.test(l));
      checks.check(`${name}: nothing stops the page`, stopped.length === 0, JSON.stringify(stopped));
    } finally {
      consoleLines.push(...browser.consoleLines);
      await browser.close();
    }
  }
}
