// Getting the page onto the phone: what the server sends (compressed), what the page shows
// while it downloads on a slow network, what it shows when a download fails and that its
// Try again gets the game going, and a clean console on the way.
import http from 'node:http';
import { launch, openAtMenu } from '../harness.mjs';

const files = ['index.html', 'gatehold.js', 'gatehold.wasm', 'gatehold.data', 'icon.svg'];
const types = { html: 'text/html', js: 'text/javascript', wasm: 'application/wasm', data: 'application/octet-stream',
  svg: 'image/svg+xml' };

// The answer's headers and the number of body bytes, as a client that says `encoding` gets it.
function fetchRaw(url, encoding) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: encoding ? { 'Accept-Encoding': encoding } : {} }, (res) => {
      let bytes = 0;
      res.on('data', (chunk) => { bytes += chunk.length; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, bytes }));
    }).on('error', reject);
  });
}

// Ways a download fails, for each of the three files the page needs; the first request of the
// file fails, the next (the retry) gets it.
const failures = [
  ['gatehold.wasm', 'a lost connection', (route) => route.abort('connectionreset')],
  ['gatehold.data', 'a lost connection', (route) => route.abort('internetdisconnected')],
  ['gatehold.data', 'a server error', (route) => route.fulfill({ status: 503, body: 'busy' })],
  ['gatehold.data', 'a cut-short answer', async (route) => {
    const whole = await route.fetch();
    const body = await whole.body();
    await route.fulfill({ status: 200, headers: { 'content-type': 'application/octet-stream' },
      body: body.subarray(0, body.length >> 1) });
  }],
  ['gatehold.js', 'a lost connection', (route) => route.abort('connectionreset')],
];

const statusText = (page) => page.evaluate(() => document.getElementById('status-text').textContent);

export default async function download({ url, checks, consoleLines }) {
  // What goes over the network.
  let packed = 0, plain = 0;
  for (const name of files) {
    const gz = await fetchRaw(url + name, 'gzip, deflate');
    const raw = await fetchRaw(url + name, null);
    const type = types[name.split('.').pop()];
    checks.check(`${name} is sent compressed to a browser that takes gzip, as itself to one that does not`,
      gz.status === 200 && gz.headers['content-encoding'] === 'gzip' && gz.headers['content-type'].startsWith(type) &&
      /accept-encoding/i.test(gz.headers.vary || '') && raw.headers['content-encoding'] === undefined &&
      raw.bytes > gz.bytes && Number(gz.headers['content-length']) === gz.bytes,
      `gzip: ${gz.bytes} bytes ${JSON.stringify(gz.headers)}; plain: ${raw.bytes} bytes`);
    packed += gz.bytes;
    plain += raw.bytes;
  }
  console.log(`measured: the page is ${(plain / 1048576).toFixed(2)} MB, sent compressed ${(packed / 1048576).toFixed(2)} MB`);
  checks.check('a browser that takes nothing compressed still gets every file whole', plain > packed * 2,
    `${plain} bytes`);

  // A slow network: the page shows the download going on, then plays. Each reload of the
  // browser below starts with storage empty.
  let browser = await launch();
  try {
    const { page, context } = browser;
    const notFound = [];
    page.on('response', (r) => { if (r.status() >= 400) notFound.push(`${r.status()} ${r.url()}`); });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 40, downloadThroughput: 400 * 1024, uploadThroughput: 100 * 1024 });
    await page.goto(url);
    const percent = async (above) => {
      const handle = await page.waitForFunction((a) => {
        const m = /(\d+)%/.exec(document.getElementById('status-text').textContent);
        return m && Number(m[1]) > a && Number(m[1]) < 100 ? Number(m[1]) : null;
      }, above, { timeout: 30000, polling: 20 });
      return handle.jsonValue();
    };
    const first = await percent(0);
    const later = await percent(first);
    checks.check('on a slow network the page shows the download going on', later > first, `${first}% then ${later}%`);
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await openAtMenu(page);
    checks.check('and then the game', (await page.evaluate(() => document.getElementById('status').hidden)) === true);
    checks.check('nothing the page asks for is missing (the icon is shipped)', notFound.length === 0,
      JSON.stringify(notFound));
    const complaints = browser.consoleLines.filter((l) => /^\[(error|pageerror)\]/.test(l));
    checks.check('the console holds no error', complaints.length === 0, JSON.stringify(complaints));
  } finally {
    consoleLines.push(...browser.consoleLines);
    await browser.close();
  }

  // Failed downloads: a message and a way to try again, which then gets the game going.
  browser = await launch();
  try {
    const { page } = browser;
    for (const [file, how, fail] of failures) {
      let failedOnce = false;
      await page.route(`**/${file}`, (route) => {
        if (failedOnce) return route.continue();
        failedOnce = true;
        return fail(route);
      });
      await page.goto(url);
      const retry = await page.waitForSelector('#retry:not([hidden])', { timeout: 30000 }).catch(() => null);
      const said = await statusText(page);
      checks.check(`${file}, ${how}: the page says so and offers to try again`, retry !== null &&
        /could not be downloaded/.test(said), said);
      const box = await retry.boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      const menu = await openAtMenu(page).then(() => true, () => false);
      checks.check(`${file}, ${how}: Try again gets the game going`, menu, await statusText(page));
      await page.unroute(`**/${file}`);
    }
  } finally {
    consoleLines.push(...browser.consoleLines);
    await browser.close();
  }
}
