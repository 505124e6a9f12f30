// What counts as a tap: a touch that ends where it began, within a few CSS pixels, and that
// the browser did not cancel. Sent as raw touch events, on a button and on the battlefield.
import { halves, inState, launch, openAtMenu, phone, played, queueKey, state, tapTimings, until } from '../harness.mjs';

// Touch gestures as steps from a point: [type, dx, dy] in CSS pixels.
const gestures = {
  cancelled: [['touchStart', 0, 0], ['touchCancel']],
  dragged: [['touchStart', 0, 0], ['touchMove', 0, 50], ['touchMove', 0, 100], ['touchEnd']],
  draggedAndBack: [['touchStart', 0, 0], ['touchMove', 0, 100], ['touchMove', 0, 0], ['touchEnd']],
  wobbling: [['touchStart', 0, 0], ['touchMove', 3, 2], ['touchMove', 4, -3], ['touchEnd']],
};

async function gesture(cdp, steps, at) {
  let last = at;
  for (const [type, dx, dy] of steps) {
    if (dx !== undefined) last = { x: at.x + dx, y: at.y + dy };
    const touchPoints = type === 'touchEnd' || type === 'touchCancel' ? [] : [{ x: last.x, y: last.y, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
}

// On the battlefield in the tap tutorial's first part, where a tap on the right half lets the
// front ally in at once.
const onField = [
  ['a touch the browser cancelled', gestures.cancelled, false],
  ['a 100 px drag', gestures.dragged, false],
  ['a drag that comes back to where it began', gestures.draggedAndBack, false],
  ['a touch that wobbles a few pixels', gestures.wobbling, true],
];

export default async function touch({ url, checks, consoleLines }) {
  const browser = await launch();
  try {
    const { page, context } = browser;
    const cdp = await context.newCDPSession(page);
    let s = await openAtMenu(page, url);
    const timings = await tapTimings(page);
    const rect = await page.evaluate(() => Module.gatehold.buttonRect('PlayButton'));
    const play = { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
    for (const [name, steps] of [['a cancelled touch', gestures.cancelled], ['a drag off it', gestures.dragged]]) {
      await gesture(cdp, steps, play);
      s = await played(page, 'a few frames on the menu', await state(page), 0.3);
      checks.check(`${name} on Play does not press it`, s.gameState === 'MainMenu', s.gameState);
    }
    await gesture(cdp, gestures.wobbling, play);
    s = await until(page, 'the tap tutorial', inState('TapTutorialPart1'), 60);
    checks.check('a touch that wobbles a few pixels on Play presses it', true);

    const { right } = halves(phone);
    for (const [name, steps, isTap] of onField) {
      s = await played(page, `the cool-down before ${name}`, s, timings.coolDown);
      await gesture(cdp, steps, right);
      const after = await played(page, `the queue after ${name}`, await state(page), timings.coolDown + timings.flight);
      checks.check(`${name} on the right half ${isTap ? 'lets an ally in' : 'is no command'}`,
        (queueKey(after) !== queueKey(s)) === isTap, `before ${queueKey(s)}, after ${queueKey(after)}`);
      s = after;
    }
    const warned = browser.consoleLines.filter((l) => /Ignored attempt to cancel/.test(l));
    checks.check('the console holds no warning about cancelling a touch', warned.length === 0, JSON.stringify(warned));
  } finally {
    consoleLines.push(...browser.consoleLines);
    await browser.close();
  }
}
