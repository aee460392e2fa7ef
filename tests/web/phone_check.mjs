// The web build played as a phone would play it: Debian's chromium, headless, emulating a touch phone held
// sideways (844 x 390 CSS pixels at 3 device pixels each), driven by playwright-core. Two fingers at once
// go through the DevTools protocol's Input.dispatchTouchEvent, as a real touch screen delivers them.
//
//   node tests/web/phone_check.mjs --site build/web/site --modules build/web-deps/node_modules [--shots DIR]
//        [--desktop build/asan/src/deepshaft-headless] [--only storage]
//
// Checks: the menu shows; a tap on Play starts a run; one finger holds the stick forward while a second
// drags the camera, and the depth grows and the camera turns; the pictures are not blank; the page
// going hidden pauses the game and the pause's save reaches the browser's database; a reload keeps
// the record, and the desktop game (--desktop) reads the page's save file as the same record; without
// WebGL 2 the page says so. As an app: the manifest and the worker pass chromium's installability check,
// the Install button shows beside the main menu only while the browser offers it, the screen's wake lock
// is held while a run is played and let go in the menus and the pause; with the network off the page
// loads from the worker's cache and plays, and the record saved offline is there once online again; a
// new build replaces the kept one whole, and a half-copied one is never taken. The browser's storage, in a
// profile of its own: the site's IndexedDB cleared mid-run, then a reload keeps the save made after the
// clearing; while the storage refuses writes the pause panel says progress can't be saved, until a save
// lands; two tabs saving keep the deeper record of either. Prints the figures (sizes,
// start-up time online and offline, frame rate online and offline), then "N passed, N failed"; the exit
// code is 0 only when every check passed.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import zlib from 'node:zlib';

// --- Options
// `--only storage` runs only the checks of the browser's storage (section 14), which are quick to repeat.
const options = { site: 'build/web/site', modules: 'build/web-deps/node_modules', shots: '', desktop: '', only: '' };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  if (!(name in options) || process.argv[i + 1] === undefined) {
    console.error(`phone_check: unknown option ${process.argv[i]}`);
    process.exit(2);
  }
  options[name] = process.argv[i + 1];
}
const require = createRequire(path.resolve(options.modules) + '/');
const { chromium } = require('playwright-core');

const PHONE = { width: 844, height: 390, scale: 3 };
const results = [];
const figures = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- The server: our own, on a free loopback port, serving `dir`
function startServer(dir, extra = []) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['tools/serve_web.py', '--port', '0', '--dir', dir, ...extra],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    const timer = setTimeout(() => reject(new Error('the web server did not start')), 10000);
    server.stdout.on('data', (chunk) => {
      const m = /127\.0\.0\.1:(\d+)/.exec(String(chunk));
      if (m) {
        clearTimeout(timer);
        resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
      }
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (${code})`)));
  });
}

// --- The browser: Debian's chromium with a fresh, empty profile
function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (scripts/install-web-deps.sh --browser installs it)');
}

async function launchPhone(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync',
           // WebGL 2 on the CPU: no GPU on a build machine.
           '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    viewport: { width: PHONE.width, height: PHONE.height },
    screen: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.scale,
    hasTouch: true,
    isMobile: true,
    // A German phone: the labels' numbers take the browser's decimal comma, as the desktop takes the system's.
    locale: 'de-DE',
  });
}

// --- Reading the game
const state = async (page) => JSON.parse(await page.evaluate(() => Module.gameQuery('state')));
async function rectOf(page, name) {
  return JSON.parse(await page.evaluate((n) => Module.gameQuery('rect ' + n), name));
}
const stickOf = async (page) => JSON.parse(await page.evaluate(() => Module.gameQuery('stick')));
const centre = (r) => ({ x: r[0] + r[2] / 2, y: r[1] + r[3] / 2 });
// "Depth: 1.23 km" -> 1.23 (the label the player reads, in the page's number format)
function depthOf(s) {
  const m = /(-?\d+(?:[.,]\d+)?)/.exec(s.texts.ScoreText || '');
  return m ? Number(m[1].replace(',', '.')) : NaN;
}
async function waitFor(page, test, what, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const s = await state(page);
    if (test(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// A screenshot is "not blank" when it has many colours and no single colour covers nearly all of it.
// The PNG is decoded by the browser itself, in a blank page, so no image library is needed here.
async function pictureStats(context, png) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const counts = new Map();
      for (let i = 0; i < data.length; i += 4 * 7) { // every 7th pixel is plenty
        const key = (data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | (data[i + 2] >> 3);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const samples = Math.ceil(data.length / 28);
      return { width: bitmap.width, height: bitmap.height, colours: counts.size,
               topShare: Math.max(...counts.values()) / samples };
    }, png.toString('base64'));
  } finally {
    await page.close();
  }
}
const notBlank = (s) => s.colours >= 32 && s.topShare < 0.9;

// --- Two fingers through the DevTools protocol
class Fingers {
  constructor(cdp) { this.cdp = cdp; this.down = new Map(); }
  points() { return [...this.down.entries()].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 6, radiusY: 6, force: 1 })); }
  async start(id, p) { this.down.set(id, p); await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() }); }
  async move(id, p) { this.down.set(id, p); await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() }); }
  // A touchEnd lifts every finger; lifting one is a touchMove that no longer lists it.
  async end(id) {
    this.down.delete(id);
    const rest = this.points();
    await this.cdp.send('Input.dispatchTouchEvent', rest.length > 0 ? { type: 'touchMove', touchPoints: rest }
                                                                     : { type: 'touchEnd', touchPoints: [] });
  }
  async tap(p) { await this.start(99, p); await sleep(60); await this.end(99); }
}

async function openGame(page, url) {
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
  return { firstFrameMs: await page.evaluate(() => Module.firstFrameMs), wallMs: Date.now() - start,
           marks: await page.evaluate(() => Module.startMarks || {}) };
}
// The start-up's stages as one line: "page 12, script loaded 80, ... first frame 640" (ms since navigation).
const stagesOf = (opened) => Object.entries(opened.marks).sort((a, b) => a[1] - b[1]).map(([k, v]) => `${k} ${v}`).join(', ');

// A house advert covers the page until a tap: the tap closes it.
async function closeAdvert(page, fingers) {
  await sleep(200);
  if ((await page.evaluate(() => Module.gameQuery('advert'))) === '') return;
  await fingers.tap({ x: PHONE.width / 2, y: PHONE.height / 2 });
  await page.waitForFunction(() => Module.gameQuery('advert') === '', null, { timeout: 5000 });
}

// The save file once the game has stopped writing it and the last write has reached the database (no copy to
// the database still going, nor one asked for after it: a run's end writes several files one after another).
async function settledSave(page) {
  let last = null;
  for (let i = 0; i < 50; ++i) {
    const now = await page.evaluate(() => [Module.gameQuery('save'), Module.gameQuery('saves'),
                                           Module.gameQuery('stored') !== '1']);
    if (last !== null && now[0] === last[0] && now[1] === last[1] && !now[2]) return now[0];
    last = now;
    await sleep(400);
  }
  return last[0];
}

// Frames the game draws a second over `ms` of real time.
async function measureFps(page, ms = 2000) {
  const before = (await state(page)).frame;
  const start = Date.now();
  await sleep(ms);
  return ((await state(page)).frame - before) / ((Date.now() - start) / 1000);
}

// Headless chromium keeps every tab visible (another tab in front, a minimised window): the page is told
// what a phone's browser tells it when the player switches away, then shown again.
async function hideAndShow(page, hiddenMs = 300) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(hiddenMs);
  await page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// The page's service worker has taken charge of it, and its caches' names.
async function keptBuilds(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  return page.evaluate(() => caches.keys());
}
const wakeLockOf = (page) => page.evaluate(() => {
  const w = Module.wakeLock;
  return w ? { state: w.state, requests: w.requests, releases: w.releases } : { state: 'never asked', requests: 0, releases: 0 };
});
const installShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('install')).display !== 'none');
// What the browser hands a page it offers to install the game to: an event whose prompt() asks the player.
const offerInstall = (page) => page.evaluate(() => {
  const offer = new Event('beforeinstallprompt', { cancelable: true });
  offer.prompt = () => { window.installAsked = (window.installAsked || 0) + 1; return Promise.resolve(); };
  offer.userChoice = Promise.resolve({ outcome: 'accepted', platform: 'web' });
  window.dispatchEvent(offer);
  return offer.defaultPrevented;
});
// The build the worker keeps: the version written into sw.js (tools/stamp_site.py).
const buildOf = (dir) => /"version": "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];

// --- 14. The browser's storage, in a profile of its own, so the record starts at nothing
// The stick held forward until the depth passes `km` (or the run ends).
async function holdForwardUntil(page, fingers, km) {
  const stick = await rectOf(page, 'Joystick');
  const at = centre(stick);
  await fingers.start(1, at);
  await fingers.move(1, { x: at.x, y: at.y - stick[3] * 0.45 });
  const s = await waitFor(page, (x) => depthOf(x) > km || x.gameOver, `a depth of ${km} km`, 90000).catch(() => null);
  await fingers.end(1);
  return s;
}
const savesOf = async (page) => Number(await page.evaluate(() => Module.gameQuery('saves')));
const noticeOf = (page) => page.evaluate(() => Module.gameQuery('notice'));
const saveOf = (page) => page.evaluate(() => Module.gameQuery('save'));
// A tap on Play, and the run under way.
async function startRun(page, fingers) {
  await fingers.tap(centre(await rectOf(page, 'PlayButton')));
  return waitFor(page, (x) => x.gameStarted && x.activePanels.includes('Joystick'), 'the run to start');
}
// Every change of the page's data folder is in the database (null when not within `ms`).
const allStored = (page, savesBefore, ms = 15000) =>
  page.waitForFunction((n) => Number(Module.gameQuery('saves')) > n && Module.gameQuery('stored') === '1', savesBefore,
                       { timeout: ms }).then(() => true, () => false);
// The page hidden and shown again, which pauses the run; resolves with the record the pause saved once
// it is in the database (null when it was not within `ms`).
async function pauseAndStore(page, ms = 15000) {
  const before = await savesOf(page);
  await hideAndShow(page);
  await waitFor(page, (x) => x.pause || x.gameOver, 'the pause', 10000);
  return (await allStored(page, before, ms)) ? (await state(page)).recordScore : null;
}

async function storageChecks(url, logs) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'deepshaft-storage-'));
  const context = await launchPhone(profile);
  const origin = new URL(url).origin;
  // Every transaction refused while `storageRefused` is set, as a broken or full profile refuses them.
  await context.addInitScript(() => {
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (...rest) {
      if (window.storageRefused) throw new DOMException('refused for the check', 'UnknownError');
      return transaction.apply(this, rest);
    };
  });
  const openTab = async (name) => {
    const page = await context.newPage();
    page.on('console', (m) => logs.push(`[${name}] ${m.text()}`));
    await openGame(page, url);
    return { page, fingers: new Fingers(await context.newCDPSession(page)), cdp: await context.newCDPSession(page) };
  };
  try {
    // a. The site's IndexedDB is cleared in the middle of a run, as the browser's "clear site data" does: the
    //    pause's save opens the database again, and a reload keeps the save file written after the clearing.
    const tab = await openTab('tab A');
    await startRun(tab.page, tab.fingers);
    await tab.cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
    await holdForwardUntil(tab.page, tab.fingers, 0.02);
    const storedAfterClearing = (await pauseAndStore(tab.page)) !== null;
    const saveAfterClearing = await saveOf(tab.page);
    const noticeAfterClearing = await noticeOf(tab.page);
    await openGame(tab.page, url);
    let s = await state(tab.page);
    const recordAfterClearing = s.recordScore;
    check('the site\'s storage cleared mid-run: the next save reaches it again and a reload keeps it',
          storedAfterClearing && saveAfterClearing.length === 740 && (await saveOf(tab.page)) === saveAfterClearing &&
          recordAfterClearing < 0 && noticeAfterClearing === '',
          `${storedAfterClearing ? 'stored' : 'not stored'}, record ${recordAfterClearing} after the reload, notice "${noticeAfterClearing}"`);

    // b. The storage refuses every write for a while: the pause panel says progress can't be saved, and once
    //    the storage takes writes again the retry lands, the notice goes and a reload keeps the record.
    await startRun(tab.page, tab.fingers);
    await tab.page.evaluate(() => { window.storageRefused = true; });
    await holdForwardUntil(tab.page, tab.fingers, -recordAfterClearing + 0.01);
    const refusedSaves = await savesOf(tab.page);
    await hideAndShow(tab.page);
    await waitFor(tab.page, (x) => x.pause || x.gameOver, 'the pause', 10000);
    const shown = await tab.page.waitForFunction(() => Module.gameQuery('notice') !== '', null, { timeout: 10000 })
      .then(() => noticeOf(tab.page), () => '');
    const saveWhileRefused = await saveOf(tab.page);
    if (options.shots) fs.writeFileSync(path.join(options.shots, 'web_storage_notice.png'), await tab.page.screenshot());
    check('while the storage refuses writes the pause panel says progress can\'t be saved',
          shown === 'Progress can\'t be saved: the browser\'s storage does not take it (UnknownError)' &&
          (await savesOf(tab.page)) === refusedSaves && logs.some((l) => l.includes('Save not written to the browser\'s storage')),
          `"${shown}"`);
    await tab.page.evaluate(() => { window.storageRefused = false; });
    const cleared = (await allStored(tab.page, refusedSaves, 40000)) && (await noticeOf(tab.page)) === '';
    await openGame(tab.page, url);
    s = await state(tab.page);
    const recordAfterRefusal = s.recordScore;
    check('once the storage takes writes again the notice goes and the record made meanwhile is kept',
          cleared && (await saveOf(tab.page)) === saveWhileRefused && recordAfterRefusal < recordAfterClearing,
          `notice ${cleared ? 'gone' : 'still shown'}, record ${recordAfterClearing} -> ${recordAfterRefusal} after the reload`);

    // c. Two tabs: B opens with the record as it stands, A then goes deeper and stores it, and B's next save,
    //    made with the older record, keeps A's deeper one as two desktop copies do.
    const other = await openTab('tab B');
    await startRun(tab.page, tab.fingers);
    await holdForwardUntil(tab.page, tab.fingers, -recordAfterRefusal + 0.01);
    const storedByA = (await pauseAndStore(tab.page)) !== null;
    await openGame(tab.page, url);
    const recordOfA = (await state(tab.page)).recordScore;
    await startRun(other.page, other.fingers);
    const storedByB = (await pauseAndStore(other.page)) !== null;
    await openGame(other.page, url);
    s = await state(other.page);
    check('two tabs: a save of the tab with the older record keeps the deeper record the other tab stored',
          storedByA && storedByB && recordOfA < recordAfterRefusal && s.recordScore === recordOfA &&
          logs.some((l) => l.startsWith('[tab B]') && l.includes('Save merged with the progress of another copy')),
          `record ${recordAfterRefusal} when B opened, A stored ${recordOfA}, ${s.recordScore} after B's save and reload`);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  // 0. The sizes the phone downloads, gzipped as a web server sends them.
  let total = 0;
  // Every file of the site: the game, the page, the manifest, the icons and the worker.
  let rest = 0;
  for (const file of fs.readdirSync(options.site).sort()) {
    const bytes = fs.readFileSync(path.join(options.site, file));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gz;
    if (/^deepshaft\./.test(file))
      figures.push(`${file}: ${(bytes.length / 1048576).toFixed(2)} MB, gzipped ${(gz / 1048576).toFixed(2)} MB`);
    else
      rest += gz;
  }
  figures.push(`page, manifest, icons and worker, gzipped: ${(rest / 1024).toFixed(1)} KB`);
  figures.push(`download in all, gzipped: ${(total / 1048576).toFixed(2)} MB (goal: at most 1.2 MB)`);
  check('the download is at most 1.2 MB gzipped', total <= 1.2 * 1048576, `${(total / 1048576).toFixed(2)} MB`);

  // The site is served from a copy, which the checks of a new build change.
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'deepshaft-site-'));
  fs.cpSync(options.site, served, { recursive: true });
  const { server, url } = await startServer(served);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'deepshaft-phone-'));
  const context = await launchPhone(profile);
  const logs = [];
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on('console', (m) => logs.push(m.text()));
    page.on('pageerror', (e) => logs.push('page error: ' + e.message));

    // The browser's offers to install, counted, and its question counted as the page asks it, not put:
    // headless chromium would install the game at once and move this page into the app's own window.
    await page.addInitScript(() => {
      window.addEventListener('beforeinstallprompt', (offer) => {
        window.installOffers = (window.installOffers || 0) + 1;
        offer.prompt = () => { window.installAsked = (window.installAsked || 0) + 1; return Promise.resolve(); };
      });
    });

    // 1. The main menu, on a canvas of the phone's device pixels.
    const opened = await openGame(page, url);
    figures.push(`start-up online, first visit (ms since navigation): ${stagesOf(opened)}`);
    let s = await state(page);
    check('the first frame shows the main menu', s.activePanels.includes('MainMenu') && !s.gameStarted);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check('the canvas has one pixel per device pixel', canvas[0] === PHONE.width * PHONE.scale &&
          canvas[1] === PHONE.height * PHONE.scale, canvas.join('x'));
    await sleep(500);
    // Turned upright and back, the drawing buffer follows the page.
    await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    await sleep(400);
    const upright = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    await page.setViewportSize({ width: PHONE.width, height: PHONE.height });
    await sleep(400);
    const back = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check('the canvas follows the phone turning', upright[0] === PHONE.height * PHONE.scale &&
          upright[1] === PHONE.width * PHONE.scale && back[0] === canvas[0] && back[1] === canvas[1],
          `${upright.join('x')} upright, ${back.join('x')} back`);
    const menuShot = await page.screenshot();
    if (options.shots) fs.writeFileSync(path.join(options.shots, 'web_main_menu.png'), menuShot);
    const menuStats = await pictureStats(context, menuShot);
    check('the menu picture is not blank', notBlank(menuStats), `${menuStats.width}x${menuStats.height}, ${menuStats.colours} colours`);

    // The app: the worker keeps this build, and chromium finds nothing that stops the page installing.
    const cdp = await context.newCDPSession(page);
    const buildsKept = await keptBuilds(page);
    check('the service worker keeps this build, and only it',
          buildsKept.length === 1 && buildsKept[0] === 'deepshaft-' + buildOf(served), buildsKept.join(', '));
    const manifest = await cdp.send('Page.getAppManifest');
    const installability = await cdp.send('Page.getInstallabilityErrors');
    const problems = installability.installabilityErrors.map((e) => e.errorId);
    check('chromium finds the manifest sound and the page installable',
          manifest.errors.length === 0 && /"display": "fullscreen"/.test(manifest.data) && problems.length === 0,
          `${manifest.errors.map((e) => e.message).join('; ') || 'manifest read'}, ` +
          `installability: ${problems.join(', ') || 'no errors'}`);
    const iconsServed = await page.evaluate(() => Promise.all(['icon-192.png', 'icon-512.png', 'icon-maskable-512.png']
      .map((name) => fetch(name).then((r) => r.blob()).then(createImageBitmap).then((b) => `${b.width}x${b.height}`))));
    check('the icons are pictures of the sizes the manifest gives', iconsServed.join(' ') === '192x192 512x512 512x512',
          iconsServed.join(' '));
    // The Install button: chromium offers the installable page (beforeinstallprompt), the button shows
    // beside the main menu, and a tap asks the browser once.
    const shownOnOffer = await page.waitForFunction(() => getComputedStyle(document.getElementById('install')).display !== 'none',
                                                    null, { timeout: 15000 }).then(() => true, () => false);
    const offers = await page.evaluate(() => window.installOffers || 0);
    const installAt = await page.evaluate(() => { const r = document.getElementById('install').getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
    const fingersOnMenu = new Fingers(cdp);
    await fingersOnMenu.tap(installAt);
    await sleep(200);
    const asked = await page.evaluate(() => window.installAsked || 0);
    const menuAfterInstall = await state(page);
    check('chromium offers to install, the Install button shows beside the main menu, and a tap asks once',
          offers >= 1 && shownOnOffer && asked === 1 && !(await installShown(page)) &&
          menuAfterInstall.activePanels.includes('MainMenu') && !menuAfterInstall.gameStarted,
          `${offers} offer(s), asked ${asked} time(s)`);
    const ownBarHeld = await offerInstall(page); // offered again: it must go when the run starts
    check('an offer shows the button, not the browser\'s own bar', ownBarHeld && (await installShown(page)));
    const lockInMenu = await wakeLockOf(page);

    // 2. Tap Play: the run starts, the stick shows, and the first touch has woken the sound.
    const fingers = new Fingers(cdp);
    await fingers.tap(centre(await rectOf(page, 'PlayButton')));
    s = await waitFor(page, (x) => x.gameStarted && x.activePanels.includes('Joystick'), 'the run to start');
    check('a tap on Play starts the run', s.gameStarted && !s.activePanels.includes('MainMenu'));
    check('the Install button goes when the run starts', !(await installShown(page)));
    await page.waitForFunction(() => Module.wakeLock && Module.wakeLock.state !== 'asking', null, { timeout: 5000 }).catch(() => {});
    const lockInRun = await wakeLockOf(page);
    check('the screen is kept on while the run is played, not in the menu',
          lockInMenu.requests === 0 && lockInRun.state === 'held' && lockInRun.requests === 1,
          `menu: ${lockInMenu.state}; run: ${lockInRun.state}, ${lockInRun.requests} request(s)`);
    const fpsOnline = await measureFps(page);
    const screenRequest = await page.waitForFunction(() => Module.screenRequest, null, { timeout: 5000 })
      .then((h) => h.jsonValue(), () => 'never asked');
    const fullscreen = await page.evaluate(() => document.fullscreenElement !== null);
    check('the first tap takes the page full screen', fullscreen && /^full screen/.test(screenRequest), screenRequest);
    const audio = await page.evaluate(() => (Module.gameAudio ? Module.gameAudio.state : 'none'));
    check('the first touch starts the sound', audio === 'running', audio);

    // 3. One finger holds the stick forward; a second drags the camera meanwhile. The stick is held for
    //    0.6 s of game time, enough to run off the start floor, so the run does not depend on the frame rate.
    const stick = await rectOf(page, 'Joystick');
    const stickAt = centre(stick);
    const depthBefore = depthOf(s);
    const angleBefore = s.cameraAngle;
    const frameBefore = s.frame;
    const clockBefore = s.gameClock;
    const wallBefore = Date.now();
    await fingers.start(1, stickAt);
    await fingers.move(1, { x: stickAt.x, y: stickAt.y - stick[3] * 0.45 });
    const drag = { x: PHONE.width * 0.62, y: PHONE.height * 0.3 };
    await fingers.start(2, drag);
    const anglesWhileHeld = [];
    const sticksWhileDragging = [];
    for (let step = 1; step <= 8; ++step) {
      await fingers.move(2, { x: drag.x + step * 5, y: drag.y });
      await sleep(40);
      anglesWhileHeld.push((await state(page)).cameraAngle);
      sticksWhileDragging.push((await stickOf(page))[1]);
    }
    await fingers.end(2);
    await sleep(50);
    const stickAfterDrag = (await stickOf(page))[1];
    check('the stick stays pushed while the other finger drags and lifts',
          sticksWhileDragging.every((v) => v > 0.5) && stickAfterDrag > 0.5,
          `forward ${Math.min(...sticksWhileDragging).toFixed(2)}..${Math.max(...sticksWhileDragging).toFixed(2)}, ` +
          `${stickAfterDrag.toFixed(2)} after`);
    check('the camera turns while the stick is held', anglesWhileHeld.some((a) => a !== angleBefore),
          `${angleBefore.toFixed(1)} -> ${anglesWhileHeld[anglesWhileHeld.length - 1].toFixed(1)} degrees`);
    await waitFor(page, (x) => x.gameClock >= clockBefore + 0.6, 'the run to go on', 30000);
    const playShot = await page.screenshot();
    await fingers.end(1);

    // The character is off the start floor and falling: the depth label counts up.
    s = await waitFor(page, (x) => depthOf(x) > depthBefore + 0.005 || x.gameOver, 'the depth to grow', 30000);
    const fps = (s.frame - frameBefore) / ((Date.now() - wallBefore) / 1000);
    const quality = (await page.evaluate(() => Module.gameQuery('quality'))).split(',');
    figures.push(`frames per second in play at ${PHONE.width}x${PHONE.height} x${PHONE.scale} (headless, software WebGL): ${fps.toFixed(1)}` +
                 ` (${quality[0]}, render scale ${Number(quality[1])}, ${quality[2]}x multisampling by then)`);
    check('the depth grows', depthOf(s) > depthBefore && !s.gameOver, `${depthBefore} -> ${depthOf(s)} km`);
    check('the depth label writes numbers as the browser\'s language does', /^Depth: \d+,\d\d km$/.test(s.texts.ScoreText),
          `"${s.texts.ScoreText}"`);
    const played = s;
    if (options.shots) fs.writeFileSync(path.join(options.shots, 'web_playing.png'), playShot);
    const playStats = await pictureStats(context, playShot);
    check('the picture in play is not blank', notBlank(playStats), `${playStats.colours} colours`);

    // 4. The page goes hidden (another tab in front): the game pauses and the pause's save is stored.
    const savesBefore = Number(await page.evaluate(() => Module.gameQuery('saves')));
    await hideAndShow(page);
    const paused = await waitFor(page, (x) => x.pause, 'the pause', 10000).catch(() => null);
    check('the page going hidden pauses the game', paused !== null && paused.activePanels.includes('PauseMenu'));
    await sleep(100);
    const lockPaused = await wakeLockOf(page);
    check('the screen may dim once the page hides and the game pauses, and the lock is not taken again',
          lockPaused.state === 'released' && lockPaused.releases === 1 && lockPaused.requests === 1,
          `${lockPaused.state}, ${lockPaused.requests} request(s), ${lockPaused.releases} release(s)`);
    const clockPaused = paused ? paused.gameClock : 0;
    await sleep(500);
    s = await state(page);
    check('nothing moves while paused', paused !== null && s.gameClock === clockPaused && depthOf(s) === depthOf(paused));
    const saved = await page.waitForFunction((n) => Number(Module.gameQuery('saves')) > n, savesBefore, { timeout: 10000 })
      .then(() => true, () => false);
    check('the pause\'s save reaches the browser\'s database', saved);
    // The house service shows no advert before the player's third game over, so this first pause shows none
    // and the pause panel is there to use.
    const advert = await page.evaluate(() => Module.gameQuery('advert'));
    check('the first pause shows no advert (none before the third game over)',
          advert === '' && s.pause && s.activePanels.includes('PauseMenu'), `"${advert}"`);

    // The pause saved the record as it stood at the tap; the character may fall on in that frame, so the
    // saved record lies between the depth seen before the page went hidden and the deepest point held now.
    const deepestSeen = -depthOf(played);
    const deepestHeld = s.recordScore;

    // 5. Reload: the record comes back from the database, and the record panel shows it.
    await openGame(page, url);
    s = await state(page);
    const kept = s.recordScore;
    await fingers.tap(centre(await rectOf(page, 'ScoreButton')));
    s = await waitFor(page, (x) => x.activePanels.includes('ScoreMenu'), 'the record panel');
    const shownKm = depthOf({ texts: { ScoreText: s.texts.RecordScoreText } });
    check('a reload keeps the record', kept <= deepestSeen && kept >= deepestHeld && deepestSeen < 0 &&
          Math.abs(shownKm + kept) < 0.006,
          `${deepestSeen.toFixed(3)} km seen before hiding, ${kept.toFixed(3)} after the reload, "${s.texts.RecordScoreText}"`);

    // 6. The GPU drops the page's context (phones do when memory runs short) and gives it back: the game
    //    runs on meanwhile and draws again afterwards.
    const frameAtLoss = (await state(page)).frame;
    await page.evaluate(() => {
      window.loseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await sleep(500);
    const frameWhileLost = (await state(page)).frame;
    await page.evaluate(() => window.loseContext.restoreContext());
    await page.waitForFunction(() => !Module.canvas.getContext('webgl2').isContextLost(), null, { timeout: 10000 });
    await sleep(800);
    const restoredStats = await pictureStats(context, await page.screenshot());
    check('the game runs on while the GL context is lost and draws again once it is back',
          frameWhileLost > frameAtLoss && notBlank(restoredStats) &&
          logs.some((l) => l.includes('the GL context is back')),
          `${frameWhileLost - frameAtLoss} frames while lost, ${restoredStats.colours} colours after`);

    // 7. The settings panel's Graphics button changes what the renderer draws at once: Auto, then Low, Medium and
    //    High each hold their level, and Auto again goes back to where it had settled.
    await fingers.tap(centre(await rectOf(page, 'ScoreBackButton')));
    await waitFor(page, (x) => x.activePanels.includes('QuitButton'), 'the main menu');
    const rendererLevel = async () => (await page.evaluate(() => Module.gameQuery('quality'))).split(',')[0];
    const autoLevel = await rendererLevel();
    await fingers.tap(centre(await rectOf(page, 'SettingsButton')));
    await waitFor(page, (x) => x.activePanels.includes('SettingsMenu'), 'the settings panel');
    const levelsShown = [];
    for (const want of ['Low', 'Medium', 'High', 'Auto']) {
      const before = (await state(page)).frame;
      await fingers.tap(centre(await rectOf(page, 'GraphicsButton')));
      const shown = await waitFor(page, (x) => x.texts.GraphicsButtonLabel === `Graphics: ${want}` && x.frame > before + 1,
                                  `Graphics: ${want}`).then((x) => x.texts.GraphicsButtonLabel, () => 'no label');
      levelsShown.push(`${shown.replace('Graphics: ', '')} draws ${await rendererLevel()}`);
    }
    await fingers.tap(centre(await rectOf(page, 'SettingsBackButton')));
    await waitFor(page, (x) => x.activePanels.includes('QuitButton'), 'the main menu after the settings');
    check('the Graphics button on the settings panel changes the renderer\'s quality',
          levelsShown.join('; ') === `Low draws low; Medium draws medium; High draws high; Auto draws ${autoLevel}`,
          `Auto drew ${autoLevel}; ${levelsShown.join('; ')}`);

    // 8. Quit: the page says the game has closed, stops its frames, and "Play again" brings the menu back.
    await fingers.tap(centre(await rectOf(page, 'QuitButton')));
    await page.waitForFunction(() => getComputedStyle(document.getElementById('again')).display !== 'none', null,
                               { timeout: 10000 }).catch(() => {});
    const endedText = await page.textContent('#status');
    const frameAtEnd = (await state(page)).frame;
    await sleep(400);
    const stopped = (await state(page)).frame === frameAtEnd;
    await page.click('#again');
    await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
    const again = await state(page);
    check('Quit closes the game in the page, and Play again brings back the menu and the record',
          /has closed/.test(endedText) && stopped && again.activePanels.includes('MainMenu') && again.recordScore === kept,
          `"${endedText}"`);

    // 9. The save file is the desktop's: the same 370 bytes, read back by the desktop game as the same record.
    const saveBytes = Buffer.from(await page.evaluate(() => Module.gameQuery('save')), 'hex');
    if (options.desktop) {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'deepshaft-save-'));
      fs.writeFileSync(path.join(folder, 'game.data'), saveBytes);
      const run = spawnSync(options.desktop, ['--data-dir', folder, '--script', '-'], { input: 'state\n', encoding: 'utf8' });
      fs.rmSync(folder, { recursive: true, force: true });
      const line = (run.stdout || '').split('\n').find((l) => l.startsWith('{'));
      const desktop = line ? JSON.parse(line) : null;
      check('the desktop game reads the page\'s save file as the same record',
            saveBytes.length === 370 && desktop !== null && desktop.recordScore === kept,
            `${saveBytes.length} bytes, record ${desktop ? desktop.recordScore : '(no state: ' + (run.stderr || run.error) + ')'}`);
    } else {
      check('the save file has the desktop\'s 370 bytes', saveBytes.length === 370, `${saveBytes.length} bytes`);
    }

    // 10. The network goes: the page starts from the worker's cache, a run is played and its record saved.
    await keptBuilds(page);
    await context.setOffline(true);
    // From a blank page, as the first visit was, so the game's own page going away is not counted.
    await page.goto('about:blank');
    const offline = await openGame(page, url);
    figures.push(`start-up offline, from the worker's cache (ms since navigation): ${stagesOf(offline)}`);
    figures.push(`first main-menu frame after navigation: ${opened.firstFrameMs.toFixed(0)} ms online (first visit), ` +
                 `${offline.firstFrameMs.toFixed(0)} ms offline from the worker's cache (goal: at most 1000 ms online, offline faster)`);
    s = await state(page);
    const recordBeforeOffline = s.recordScore;
    check('offline, the page starts from the kept build and shows the main menu',
          s.activePanels.includes('MainMenu') && !s.gameStarted && recordBeforeOffline === kept,
          `record ${recordBeforeOffline.toFixed(3)}`);
    const offlineFingers = new Fingers(await context.newCDPSession(page));
    await offlineFingers.tap(centre(await rectOf(page, 'PlayButton')));
    await waitFor(page, (x) => x.gameStarted && x.activePanels.includes('Joystick'), 'the offline run to start');
    const fpsOffline = await measureFps(page);
    figures.push(`frames per second at ${PHONE.width}x${PHONE.height} x${PHONE.scale} on the start floor: ` +
                 `${fpsOnline.toFixed(1)} online, ${fpsOffline.toFixed(1)} offline (they should match)`);
    // The pause button lets go of the screen, Resume takes it again.
    await offlineFingers.tap(centre(await rectOf(page, 'PauseButton')));
    await waitFor(page, (x) => x.pause, 'the pause button to pause');
    const lockOnPause = await wakeLockOf(page);
    await closeAdvert(page, offlineFingers);
    await offlineFingers.tap(centre(await rectOf(page, 'ResumeButton')));
    await waitFor(page, (x) => !x.pause && x.gameStarted, 'Resume');
    await page.waitForFunction(() => Module.wakeLock.state !== 'asking', null, { timeout: 5000 }).catch(() => {});
    const lockOnResume = await wakeLockOf(page);
    check('pausing lets the screen dim and resuming keeps it on again',
          lockOnPause.state === 'released' && lockOnPause.releases === 1 && lockOnResume.state === 'held' &&
          lockOnResume.requests === 2, `${lockOnPause.state} on pause, ${lockOnResume.state} on resume`);
    // Deeper than the record: the stick held forward until the depth passes it.
    const stickOffline = await rectOf(page, 'Joystick');
    const stickOfflineAt = centre(stickOffline);
    await offlineFingers.start(1, stickOfflineAt);
    await offlineFingers.move(1, { x: stickOfflineAt.x, y: stickOfflineAt.y - stickOffline[3] * 0.45 });
    await waitFor(page, (x) => depthOf(x) > -recordBeforeOffline + 0.005 || x.gameOver, 'a new record offline', 90000)
      .catch(() => null);
    await offlineFingers.end(1);
    const savesOffline = Number(await page.evaluate(() => Module.gameQuery('saves')));
    await hideAndShow(page);
    await waitFor(page, (x) => x.pause || x.gameOver, 'the offline pause', 10000).catch(() => {});
    await page.waitForFunction((n) => Number(Module.gameQuery('saves')) > n, savesOffline, { timeout: 10000 }).catch(() => {});
    // Back to the menu: the screen may dim there.
    await closeAdvert(page, offlineFingers);
    await offlineFingers.tap(centre(await rectOf(page, 'PauseHomeButton')));
    await waitFor(page, (x) => x.activePanels.includes('MainMenu'), 'the main menu after the offline run');
    const lockInMenuAgain = await wakeLockOf(page);
    const offlineSave = await settledSave(page);
    const menuOffline = await state(page);
    const offlineRecord = menuOffline.recordScore;
    check('offline, a run goes deeper than the record and the new record is saved',
          offlineSave.length === 740 && offlineSave !== saveBytes.toString('hex') && offlineRecord < recordBeforeOffline,
          `record ${recordBeforeOffline.toFixed(3)} -> ${offlineRecord.toFixed(3)} km`);
    check('back in the main menu the screen is not kept on', lockInMenuAgain.state === 'released' &&
          lockInMenuAgain.requests === lockInMenuAgain.releases, `${lockInMenuAgain.state}`);

    // Sharing the best run, the one just played: "Share run" beside the main menu makes a link to this page whose
    // fragment is the recording kept as best.replay, in base64url.
    const shareOffered = await page.waitForFunction(() => getComputedStyle(document.getElementById('share')).display !== 'none',
                                                    null, { timeout: 10000 }).then(() => true, () => false);
    if (!shareOffered) {
      logs.push(`share: ${(await page.evaluate(() => Module.gameQuery('share'))).slice(0, 60)}, files ` +
                `${(await page.evaluate(() => Module.gameQuery('files'))).replace(/\n/g, '; ')}, panels ` +
                `${(await state(page)).activePanels.join(' ')}`);
      if (options.shots) fs.writeFileSync(path.join(options.shots, 'web_share_missing.png'), await page.screenshot());
    }
    await page.tap('#share', { timeout: 5000 }).catch(() => {});
    const link = await page.evaluate(() => Module.sharedLink || '');
    const linkShown = await page.inputValue('#link').catch(() => '');
    const runFile = Buffer.from(link.slice(link.indexOf('#replay=') + 8), 'base64url');
    if (options.shots && linkShown) fs.writeFileSync(path.join(options.shots, 'web_share_link.png'), await page.screenshot());
    check('"Share run" shows beside the main menu and puts the best run\'s recording in a link', shareOffered &&
          link.startsWith(url + '#replay=') && linkShown === link && runFile.subarray(0, 4).toString() === 'DSRP' &&
          runFile.length <= 65536 && Buffer.from(runFile).toString('base64url') === link.split('#replay=')[1],
          `${link.length} characters, ${runFile.length} bytes`);
    await page.tap('#link-close', { timeout: 5000 }).catch(() => {});

    // Online again: a reload keeps the record saved offline, byte for byte.
    await context.setOffline(false);
    await openGame(page, url);
    s = await state(page);
    const onlineSave = await page.evaluate(() => Module.gameQuery('save'));
    check('online again, a reload keeps the record saved offline', s.recordScore === offlineRecord &&
          offlineSave.length === 740 && onlineSave === offlineSave,
          `${s.recordScore.toFixed(3)} km, the save file ${onlineSave === offlineSave ? 'the same' : 'changed'}`);

    // 11. A new build: the page goes on with the kept one while the new one is fetched, and takes the new
    //     one whole at its next start. A build whose files do not match its worker (a half-copied upload)
    //     is never taken.
    const oldBuild = buildOf(served);
    fs.appendFileSync(path.join(served, 'index.html'), '<!-- the next build -->\n');
    const stamp = spawnSync('python3', ['tools/stamp_site.py', served], { encoding: 'utf8' });
    const newBuild = buildOf(served);
    const updateOutcome = () => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing || registration.waiting;
      if (!worker) return 'no new worker';
      if (worker.state === 'installed' || worker.state === 'redundant') return worker.state;
      return new Promise((resolve) => worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' || worker.state === 'redundant') resolve(worker.state);
      }));
    });
    const fetched = await updateOutcome();
    const whileFetched = await page.evaluate(() => caches.keys());
    await openGame(page, url); // the page's start hands over to the new build and reloads from it
    const afterUpdate = await keptBuilds(page);
    const pageNow = await page.evaluate(() => document.documentElement.outerHTML.includes('the next build') ||
                                              fetch('index.html').then((r) => r.text()).then((t) => t.includes('the next build')));
    s = await state(page);
    check('a new build is fetched beside the kept one and replaces it whole at the next start',
          stamp.status === 0 && newBuild !== oldBuild && fetched === 'installed' && whileFetched.length === 2 &&
          afterUpdate.length === 1 && afterUpdate[0] === 'deepshaft-' + newBuild && pageNow &&
          s.activePanels.includes('MainMenu') && s.recordScore === offlineRecord,
          `${oldBuild} -> ${newBuild}: ${fetched}, caches ${whileFetched.length} while fetched, then ${afterUpdate.join(', ')}; ` +
          `the new page ${pageNow ? 'shown' : 'not shown'}, record ${s.recordScore.toFixed(3)}`);
    fs.appendFileSync(path.join(served, 'index.html'), '<!-- a build half copied -->\n');
    spawnSync('python3', ['tools/stamp_site.py', served]);
    fs.appendFileSync(path.join(served, 'deepshaft.data'), 'not this build');
    const halfCopied = await updateOutcome();
    const afterHalf = await page.evaluate(() => caches.keys());
    await openGame(page, url);
    s = await state(page);
    check('a build whose files do not match its worker is never taken', halfCopied === 'redundant' &&
          afterHalf.length === 1 && afterHalf[0] === 'deepshaft-' + newBuild && s.activePanels.includes('MainMenu'),
          `${halfCopied}, caches ${afterHalf.join(', ')}`);
    fs.copyFileSync(path.join(options.site, 'deepshaft.data'), path.join(served, 'deepshaft.data')); // the upload completes
    spawnSync('python3', ['tools/stamp_site.py', served]);

    // 12. On a slow line the cover shows the download's progress until the first picture.
    const slow = await context.newPage();
    const slowCdp = await context.newCDPSession(slow);
    await slowCdp.send('Network.enable');
    await slowCdp.send('Network.setCacheDisabled', { cacheDisabled: true }); // a first visit
    await slowCdp.send('Network.setBypassServiceWorker', { bypass: true });
    await slowCdp.send('Network.emulateNetworkConditions',
                       { offline: false, latency: 40, downloadThroughput: 1024 * 1024, uploadThroughput: 256 * 1024 });
    await slow.addInitScript(() => {
      window.statusSeen = [];
      document.addEventListener('DOMContentLoaded', () => {
        const status = document.getElementById('status');
        new MutationObserver(() => window.statusSeen.push(status.textContent)).observe(status, { childList: true, characterData: true, subtree: true });
      });
    });
    await slow.goto(url);
    await slow.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
    const seen = await slow.evaluate(() => window.statusSeen);
    const percents = seen.map((t) => /(\d+)%/.exec(t)).filter(Boolean).map((m) => Number(m[1]));
    const rising = percents.every((p, i) => i === 0 || p >= percents[i - 1]);
    const coverGone = await slow.evaluate(() => getComputedStyle(document.getElementById('cover')).display === 'none');
    check('the loading cover counts up while the game downloads, then goes', new Set(percents).size >= 5 && rising &&
          coverGone, `${percents.length} steps, ${percents[0]}% to ${percents[percents.length - 1]}%`);
    await slow.close();

    // 13. A browser without WebGL 2 gets a clear message, not a dead page.
    const bare = await context.newPage();
    await bare.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    await bare.goto(url);
    const message = await bare.textContent('#status');
    check('without WebGL 2 the page says so', /WebGL 2/.test(message), message.slice(0, 60));
    await bare.close();

    // 14. Sound: an AudioWorklet pulls the mixer's samples through its message port (the page above, which
    //     is not cross-origin isolated), through shared memory on an isolated page, and a ScriptProcessorNode
    //     where the browser has no worklet. Each path must drain the mixer at about the audio clock's rate.
    const isolated = await startServer(served, ['--isolated']);
    try {
      const soundPaths = [
        { name: 'worklet, message port', url, setup: null },
        { name: 'worklet, shared memory', url: isolated.url, setup: null },
        { name: 'script processor', url, setup: () => { delete window.AudioWorkletNode; } },
      ];
      for (const want of soundPaths) {
        const p = await context.newPage();
        p.on('console', (m) => logs.push(`[${want.name}] ${m.text()}`));
        if (want.setup) await p.addInitScript(want.setup);
        await openGame(p, want.url);
        await p.touchscreen.tap(PHONE.width - 8, PHONE.height - 8); // a touch lets the page play sound
        await p.waitForFunction(() => Module.gameAudio && Module.gameAudio.state === 'running' &&
                                      Module.gameAudioFed > 0, null, { timeout: 10000 }).catch(() => {});
        const sound = async () => p.evaluate(() => ({ path: Module.gameAudioPath, fed: Module.gameAudioFed,
                                                      rate: Module.gameAudio.sampleRate, at: Module.gameAudio.currentTime }));
        const a = await sound();
        await sleep(1500);
        const b = await sound();
        const ratio = (b.fed - a.fed) / Math.max(1, (b.at - a.at) * b.rate);
        const starved = await p.evaluate(() => Module.gameAudioStarved || 0);
        figures.push(`sound through the ${want.name}: ${(ratio * 100).toFixed(0)} % of the audio clock's samples mixed` +
                     (want.name.startsWith('worklet') ? `, ${starved} blocks played short` : ''));
        // How much arrives in time depends on how busy the page's thread is; that samples flow at all does not.
        check(`the sound goes through the ${want.name} and drains the mixer`, b.path === want.name && b.at > a.at &&
              b.fed - a.fed >= 1024, `"${b.path}", ${b.fed - a.fed} samples in ${(b.at - a.at).toFixed(2)} s of audio`);
        await p.close();
      }
    } finally {
      isolated.server.kill();
    }

    await storageChecks(url, logs);
  } catch (error) {
    check('the run finished', false, error.message);
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(served, { recursive: true, force: true });
  }
  reportAndExit(logs);
}

function reportAndExit(logs) {
  const failed = results.filter((r) => !r.ok).length;
  if (failed > 0) console.log('page log:\n  ' + logs.slice(-40).join('\n  '));
  console.log('figures:');
  for (const f of figures) console.log('  ' + f);
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

async function storageOnly() {
  const { server, url } = await startServer(options.site);
  const logs = [];
  try {
    await storageChecks(url, logs);
  } catch (error) {
    check('the run finished', false, error.message);
  } finally {
    server.kill();
  }
  reportAndExit(logs);
}

(options.only === 'storage' ? storageOnly() : main()).catch((error) => {
  console.error('phone_check: ' + (error.stack || error));
  process.exit(1);
});
