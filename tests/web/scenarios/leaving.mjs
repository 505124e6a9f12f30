// Every way a page ends, each straight after play time the game has not saved yet: what the
// page saved as it went (the pause save when it goes hidden or away) is in storage when the
// next page reads it.
import { launch, openAtMenu, played, state } from '../harness.mjs';

// Each leaves the page at once and returns the page to come back on.
const ways = [
  ['a reload', async ({ page }) => { await page.reload(); return page; }],
  ['navigating away', async ({ page }) => { await page.goto('about:blank'); return page; }],
  ['closing the tab', async ({ page, context }) => { await page.close(); return context.newPage(); }],
  // A phone ends a hidden page without a word: the page goes hidden, then its process is gone.
  ['the phone ending the page once hidden', async ({ page, context }) => {
    const cdp = await context.newCDPSession(page);
    const crashed = new Promise((resolve) => page.once('crash', resolve));
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    cdp.send('Page.crash').catch(() => {});
    await crashed;
    return context.newPage();
  }],
];

export default async function leaving({ url, checks, consoleLines }) {
  const browser = await launch();
  let page = browser.page;
  try {
    let s = await openAtMenu(page, url);
    for (const [way, leave] of ways) {
      s = await played(page, `play time before ${way}`, s, 1);
      const before = await state(page);
      page = await leave({ page, context: browser.context });
      s = await openAtMenu(page, url);
      checks.check(`${way} keeps the play time up to it`, s.save && s.save.totalPlayTime >= before.playTime - 0.01,
        `played ${before.playTime} s, saved ${JSON.stringify(s.save)}`);
    }
  } finally {
    consoleLines.push(...browser.consoleLines);
    await browser.close();
  }
}
