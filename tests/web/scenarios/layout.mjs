// Phone shapes: on each, every control of the menu, the credits, the HUD in play, the upgrade
// screen, the pause panel and the morale panel is at least 44 CSS pixels each way (what a finger needs) and lies
// wholly inside the screen.
import { inState, launch, openAtMenu, seedSave, tapButton, until, veteran } from '../harness.mjs';

const screens = [[360, 640], [390, 844], [412, 915], [844, 390]];
const finger = 44;

// Waits until the button `name` is shown and drawn where it was a frame before (a panel has
// popped in); returns every button shown then.
async function settled(page, name) {
  let last = null;
  for (let tries = 0; tries < 200; tries++) {
    const now = await page.evaluate((n) => ({ rect: Module.gatehold.buttonRect(n), playTime: Module.gatehold.state().playTime }), name);
    if (now.rect && last && JSON.stringify(now.rect) === JSON.stringify(last.rect) && now.playTime > last.playTime)
      return page.evaluate(() => Module.gatehold.buttons());
    if (!last || now.playTime > last.playTime || !now.rect) last = now;
    await page.waitForTimeout(20);
  }
  throw new Error(`${name} did not settle on the screen`);
}

function faults(buttons, width, height) {
  const out = [];
  for (const b of buttons) {
    const where = `${b.name} ${b.width.toFixed(1)}x${b.height.toFixed(1)} at ${b.x.toFixed(1)},${b.y.toFixed(1)}`;
    if (b.width < finger || b.height < finger) out.push(`${where}: smaller than ${finger} px`);
    if (b.x < -0.5 || b.y < -0.5 || b.x + b.width > width + 0.5 || b.y + b.height > height + 0.5)
      out.push(`${where}: not inside the ${width}x${height} screen`);
  }
  return out;
}

export default async function layout({ url, checks, consoleLines }) {
  for (const [width, height] of screens) {
    const browser = await launch({ viewport: { width, height }, deviceScaleFactor: 2 });
    try {
      const { page } = browser;
      // Each screen of the shape is looked at before any is judged, so one report names them all.
      const seen = [];
      const look = (what, buttons) => seen.push([what, buttons]);
      await seedSave(page, url, veteran);
      await openAtMenu(page, url);
      look('main menu', await settled(page, 'ChatButton'));
      await tapButton(page, 'CreditsButton');
      look('credits', await settled(page, 'CloseCreditsButton'));
      await tapButton(page, 'CloseCreditsButton');
      await settled(page, 'CreditsButton');
      await tapButton(page, 'PlayButton');
      await until(page, 'play', inState('InGame'), 60);
      look('play', await settled(page, 'PauseButton'));
      await tapButton(page, 'HUDUpgradeButton');
      look('upgrade screen', await settled(page, 'BuyUpgradeButton'));
      await tapButton(page, 'UpgradePanel/Info/CloseButton');
      await until(page, 'play again', inState('InGame'));
      await tapButton(page, 'PauseButton');
      look('pause', await settled(page, 'ResumeButton'));
      await tapButton(page, 'ResumeButton');
      await until(page, 'play once more', inState('InGame'));
      await tapButton(page, 'MoraleButton');
      look('morale', await settled(page, 'MoralePanel/CloseButton'));
      for (const [what, buttons] of seen) {
        const found = faults(buttons, width, height);
        checks.check(`${width}x${height}, ${what}: every control fits a finger and the screen`, found.length === 0,
          found.join('; ') || `${buttons.length} controls`);
      }
    } finally {
      consoleLines.push(...browser.consoleLines);
      await browser.close();
    }
  }
}
