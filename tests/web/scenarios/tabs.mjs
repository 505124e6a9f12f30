// Two tabs of the game in one browser share its storage: a tab's save merges with what storage
// holds at that moment (the longer play time, the better score, every finished tutorial), so an
// older tab never wipes out what a newer one saved, one after the other or at the same moment.
import { hide, launch, openAtMenu, playTapTutorial, state, storedSave, until, untilStored } from '../harness.mjs';

export default async function tabs({ url, checks, consoleLines }) {
  const browser = await launch();
  try {
    // B stays on the menu from the start; A opens later and plays the tap tutorial to a score.
    const b = browser.page;
    await openAtMenu(b, url);
    const a = await browser.context.newPage();
    await openAtMenu(a, url);
    const played = await playTapTutorial(a);
    await hide(a);
    const fromA = await storedSave(a);
    checks.check('the tab that played saves its score and tutorial', fromA && fromA.highScore === played.score &&
      played.score > 0 && fromA.hasCompletedTapTutorial, JSON.stringify(fromA));

    // B, which never saw that play, is hidden once: its pause save must not replace A's.
    const idle = await state(b);
    checks.check('the idle tab has played longer and knows no score', idle.playTime > fromA.totalPlayTime &&
      !idle.highScore, `idle ${idle.playTime} s, high score ${idle.highScore}; A saved ${JSON.stringify(fromA)}`);
    await hide(b);
    const merged = await storedSave(b);
    checks.check("the idle tab's save keeps the other tab's score and tutorial, and its own longer play time",
      merged && merged.highScore === fromA.highScore && merged.hasCompletedTapTutorial &&
      merged.totalPlayTime >= idle.playTime - 0.01, JSON.stringify(merged));
    await b.reload();
    await openAtMenu(b);
    // The save is loaded once the games service has answered the sign-in, a few frames on.
    const loaded = (page, high) => until(page, 'the save loaded', (n) => n.highScore === high, 10).catch(() => state(page));
    let s = await loaded(b, fromA.highScore);
    checks.check('every later load shows that high score', s.highScore === fromA.highScore &&
      s.save.hasCompletedTapTutorial, `high score ${s.highScore}, save ${JSON.stringify(s.save)}`);

    // Two saves in flight at once, each holding what the other lacks, written into each tab's
    // save folder as the game writes it.
    const one = { totalPlayTime: 10, highScore: 900, hasCompletedTapTutorial: true,
      hasCompletedUpgradeTutorial: false, hasCompletedMoraleTutorial: false };
    const other = { totalPlayTime: 500, highScore: 5, hasCompletedTapTutorial: false,
      hasCompletedUpgradeTutorial: false, hasCompletedMoraleTutorial: true };
    const save = (page, record) => page.evaluate((r) => {
      FS.writeFile('/save/gatehold.save', JSON.stringify(r, null, 4));
      Module.gateholdStore.written('/save/gatehold.save');
    }, record);
    await Promise.all([save(a, one), save(b, other)]);
    const best = { totalPlayTime: 500, highScore: 900, hasCompletedTapTutorial: true, hasCompletedUpgradeTutorial: false,
      hasCompletedMoraleTutorial: true };
    const settled = await untilStored(a, (r) => JSON.stringify(r) === JSON.stringify(best));
    checks.check('two saves at the same moment both count', JSON.stringify(settled) === JSON.stringify(best),
      JSON.stringify(settled));
    await a.reload();
    await openAtMenu(a);
    s = await loaded(a, best.highScore);
    checks.check('and a reload finds them', s.highScore === best.highScore && JSON.stringify(s.save) === JSON.stringify(best),
      `high score ${s.highScore}, save ${JSON.stringify(s.save)}`);
  } finally {
    consoleLines.push(...browser.consoleLines);
    await browser.close();
  }
}
