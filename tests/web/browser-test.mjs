// Plays the browser build in Debian's headless Chromium as a phone would, one scenario after
// another, each in a browser of its own (a fresh profile, so storage starts empty), against
// scripts/web serve's own server.
//
//   node tests/web/browser-test.mjs build/web [SCREENSHOT_DIR] [--only NAME,NAME]
//
// Prints each check and the figures it measured ("measured:"); a failed scenario prints the
// browser console and the run goes on with the next. Exits 1 when any scenario failed.
import fs from 'node:fs';
import path from 'node:path';
import { Checks, startServer } from './harness.mjs';
import download from './scenarios/download.mjs';
import layout from './scenarios/layout.mjs';
import leaving from './scenarios/leaving.mjs';
import play from './scenarios/play.mjs';
import storage from './scenarios/storage.mjs';
import tabs from './scenarios/tabs.mjs';
import touch from './scenarios/touch.mjs';

const scenarios = { play, leaving, storage, tabs, download, touch, layout };

const args = process.argv.slice(2);
const only = args.includes('--only') ? args.splice(args.indexOf('--only'), 2)[1].split(',') : null;
const site = path.resolve(args[0] || 'build/web');
const shots = path.resolve(args[1] || path.join(site, '..', 'web-test'));

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await startServer(site);
  const failed = [];
  let passed = 0;
  try {
    for (const [name, run] of Object.entries(scenarios)) {
      if (only && !only.includes(name)) continue;
      const checks = new Checks(name);
      const consoleLines = [];
      try {
        await run({ url: server.url, origin: server.origin, site, shots, checks, consoleLines });
      } catch (error) {
        failed.push(name);
        console.log(`error: ${name}: ${error.message}`);
        console.log(`--- browser console of ${name} ---`);
        for (const line of consoleLines) console.log(line);
      }
      passed += checks.passed;
    }
  } finally {
    server.stop();
  }
  console.log(`browser: ${passed} checks passed; ${failed.length ? 'failed: ' + failed.join(', ') : 'no scenario failed'}`);
  return failed.length === 0;
}

main().then((ok) => process.exit(ok ? 0 : 1), (error) => {
  console.log(`error: ${error.stack || error.message}`);
  process.exit(1);
});
