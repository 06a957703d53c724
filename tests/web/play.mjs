// Plays the browser build in Debian's headless Chromium on a portrait phone's screen, as a player
// would: continues the consent notice, taps the lobby, holds to run and lets go, and checks by
// screenshot that the road and the runner are drawn and that the hold (and only the hold) moved
// the view. Then a bot finishes the first level on the same page, the page is reloaded, and the
// game must start at the second level with the first level's coins in its stored record.
//
// Usage: node play.mjs URL SITE_FOLDER   (scripts/test-web serves build/web/site and passes both)
// Prints the page's frames per second and the compressed download size; exits non-zero on failure.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

const url = process.argv[2];
const site = process.argv[3];
if (!url || !site) {
  console.error('usage: node play.mjs URL SITE_FOLDER');
  process.exit(2);
}

// A phone held upright: 360x640 points at twice the pixels.
const Viewport = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Where the consent notice's button and the lobby's play button are, in points.
const ConsentButton = { x: 180, y: 478 };
const LobbyTap = { x: 180, y: 400 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const failures = [];
function check(condition, what) {
  console.log(`test-web: ${condition ? 'ok' : 'FAILED'}: ${what}`);
  if (!condition) {
    failures.push(what);
  }
}

/// The browser: Chromium from $SIGHTRUN_CHROMIUM or the PATH.
function chromiumPath() {
  if (process.env.SIGHTRUN_CHROMIUM) {
    return process.env.SIGHTRUN_CHROMIUM;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) {
        return candidate;
      }
    }
  }
  throw new Error('no chromium on the PATH; install Debian\'s chromium or set SIGHTRUN_CHROMIUM');
}

/// Decodes an 8-bit RGB or RGBA PNG (what Chromium's screenshots are) into {width, height, rgba}.
function decodePng(buffer) {
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
        throw new Error('unexpected PNG format');
      }
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = value & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

function pixelAt(image, x, y) {
  const i = (y * image.width + x) * image.channels;
  return [image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]];
}

/// The share of pixels in the rectangle (fractions of the image) for which `test` holds.
function share(image, [left, top, right, bottom], test) {
  let hits = 0;
  let count = 0;
  for (let y = Math.floor(top * image.height); y < bottom * image.height; y += 2) {
    for (let x = Math.floor(left * image.width); x < right * image.width; x += 2) {
      hits += test(pixelAt(image, x, y)) ? 1 : 0;
      ++count;
    }
  }
  return hits / count;
}

/// The road's grey-blue (its material's colour, lit): about equal red and green, a little more blue.
const isRoad = ([r, g, b]) => r >= 50 && r <= 140 && Math.abs(r - g) <= 12 && b - r >= 4 && b - r <= 35;
/// The runner's orange.
const isRunner = ([r, g, b]) => r >= 170 && g >= 80 && g <= 170 && b <= 100 && r - b >= 110;

/// The share of pixels that differ clearly between two shots, in the rectangle.
function changed(a, b, rect) {
  let hits = 0;
  let count = 0;
  const [left, top, right, bottom] = rect;
  for (let y = Math.floor(top * a.height); y < bottom * a.height; y += 2) {
    for (let x = Math.floor(left * a.width); x < right * a.width; x += 2) {
      const p = pixelAt(a, x, y);
      const q = pixelAt(b, x, y);
      hits += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]) > 30 ? 1 : 0;
      ++count;
    }
  }
  return hits / count;
}

/// The console's lines, and a way to wait for one.
class Console {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    page.on('console', (message) => this.lines.push(message.text()));
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('error', (error) => this.errors.push(`the page crashed: ${error.message}`));
  }

  async waitFor(pattern, from, seconds) {
    const deadline = Date.now() + seconds * 1000;
    while (Date.now() < deadline) {
      for (let i = from; i < this.lines.length; ++i) {
        if (pattern.test(this.lines[i])) {
          return i;
        }
      }
      if (this.errors.length > 0) {
        throw new Error(`page error: ${this.errors.join('; ')}`);
      }
      await sleep(100);
    }
    throw new Error(`no console line matching ${pattern} within ${seconds} s; the last lines:\n${this.lines.slice(-15).join('\n')}`);
  }
}

/// The player record the page's store holds in the browser's storage, as the game wrote it (the
/// store's file and its write-ahead log).
async function storedRecord(page) {
  const files = await page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(new Error('cannot open the storage'));
        open.onsuccess = () => {
          if (!open.result.objectStoreNames.contains('FILE_DATA')) {
            resolve({});
            return;
          }
          const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
          const found = {};
          const names = ['prefs.sqlite3', 'prefs.sqlite3-wal', 'prefs.sqlite3-shm'];
          let left = names.length;
          for (const name of names) {
            const get = store.get(`/data/${name}`);
            get.onsuccess = () => {
              if (get.result && get.result.contents) {
                found[name] = Array.from(new Uint8Array(get.result.contents.buffer, get.result.contents.byteOffset,
                  get.result.contents.byteLength));
              }
              if (--left === 0) {
                resolve(found);
              }
            };
            get.onerror = () => reject(new Error('cannot read the store'));
          }
        };
      }),
  );
  if (!files['prefs.sqlite3']) {
    return null;
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sightrun-web-store-'));
  for (const [name, bytes] of Object.entries(files)) {
    fs.writeFileSync(path.join(folder, name), Buffer.from(bytes));
  }
  const file = path.join(folder, 'prefs.sqlite3');
  // A file stored before the game's first save has no record yet: null, as for no file.
  const query = spawnSync('python3', ['-c', [
    'import sqlite3, sys',
    'try:',
    '    row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM prefs WHERE key = \'PlayerDataKey\'").fetchone()',
    'except sqlite3.OperationalError:',
    '    row = None',
    'print(row[0] if row else "null")',
  ].join('\n'), file], { encoding: 'utf8' });
  fs.rmSync(path.dirname(file), { recursive: true, force: true });
  if (query.status !== 0) {
    throw new Error(`cannot read the stored record: ${query.stderr}`);
  }
  return JSON.parse(query.stdout);
}

let lastLog = null;

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sightrun-web-profile-'));
  const args = [
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--disable-default-apps',
    // WebGL 2 on the CPU: the machines this runs on have no graphics device.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // Headless Chromium has no sound device, and its page dies or stalls when the game's audio
    // starts at the first touch: the sound is muted and allowed to start with the page.
    '--mute-audio', '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium refuses to start as root without this, which also turns its protection off.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
    protocolTimeout: 60000 });
  try {
    const page = await browser.newPage();
    await page.setViewport(Viewport);
    const log = new Console(page);
    lastLog = log;

    // A player's first opening.
    await page.goto(`${url}?seed=1&steady-frames`);
    let at = await log.waitFor(/Start-up splash finished/, 0, 120);
    const window = log.lines.find((line) => /Window open/.test(line)) || '';
    check(/720x1280 pixels/.test(window), `the canvas fills the 360x640 screen at twice the pixels (${window.replace(/.*: /, '')})`);
    // The rest at one pixel a point: on two cores the software renderer cannot draw twice the
    // pixels fast enough for Chromium to hand the page its touches in time.
    await page.setViewport({ ...Viewport, deviceScaleFactor: 1 });
    at = log.lines.length;
    await page.reload();
    await log.waitFor(/Start-up splash finished/, at, 120);
    await sleep(1500);
    await page.touchscreen.tap(ConsentButton.x, ConsentButton.y);
    await sleep(1500);
    await page.touchscreen.tap(LobbyTap.x, LobbyTap.y);
    await sleep(1500);
    const before = decodePng(await page.screenshot());
    await sleep(800);
    const still = decodePng(await page.screenshot());
    await page.touchscreen.touchStart(LobbyTap.x, LobbyTap.y);
    await sleep(800);
    await page.touchscreen.touchEnd();
    await sleep(300);
    const after = decodePng(await page.screenshot());
    fs.writeFileSync(path.join(site, '..', 'test-web-run.png'), await page.screenshot());

    // The page's frame rate while the runner runs: the game plays one frame per animation frame.
    await page.touchscreen.touchStart(LobbyTap.x, LobbyTap.y);
    const rate = await page.evaluate(
      () =>
        new Promise((resolve) => {
          let frames = 0;
          const start = performance.now();
          const count = (now) => {
            ++frames;
            if (now - start < 3000) {
              requestAnimationFrame(count);
            } else {
              resolve((frames * 1000) / (now - start));
            }
          };
          requestAnimationFrame(count);
        }),
    );
    await page.touchscreen.touchEnd();
    check(rate > 5, `frames per second in headless Chromium (SwiftShader, 360x640): ${rate.toFixed(1)}`);

    const lowerHalf = [0, 0.5, 1, 1];
    const runnerBox = [0.35, 0.5, 0.65, 0.8];
    const sides = [[0, 0.2, 0.3, 1], [0.7, 0.2, 1, 1]];
    for (const [name, shot] of [['before the hold', before], ['after it', after]]) {
      const road = share(shot, lowerHalf, isRoad);
      const runner = share(shot, runnerBox, isRunner);
      check(road > 0.4, `the road covers the lower half ${name} (${(road * 100).toFixed(0)}%)`);
      check(runner > 0.03, `the runner stands on it ${name} (${(runner * 100).toFixed(1)}% of its box)`);
    }
    const idle = Math.max(...sides.map((rect) => changed(before, still, rect)));
    const moved = Math.min(...sides.map((rect) => changed(still, after, rect)));
    check(idle < 0.01, `without a touch the view stays (${(idle * 100).toFixed(1)}% of the sides changed)`);
    check(moved > 0.03, `holding ran the runner on: the view moved (${(moved * 100).toFixed(1)}% of the sides changed)`);

    // A bot finishes the first level on the same site; its save reaches the browser's storage.
    at = log.lines.length;
    await page.goto(`${url}?seed=1&steady-frames&samples=1&autoplay`);
    const completed = await log.waitFor(/level 1 completed/, at, 240);
    await log.waitFor(/level 2 loaded/, completed, 60);
    const deadline = Date.now() + 30000;
    let stored = false;
    while (!stored && Date.now() < deadline) {
      await sleep(500);
      const record = await storedRecord(page);
      stored = record !== null && record.CurrentLevel === 1 && !(await page.evaluate(() => Module.sightrunStoring()));
    }
    check(stored, 'the finished level is in the browser\'s storage');

    // Reloaded, the game starts where the player left off.
    at = log.lines.length;
    await page.reload();
    const loaded = await log.waitFor(/level \d+ loaded/, at, 120);
    check(/level 2 loaded/.test(log.lines[loaded]), `after the reload the game opens ${log.lines[loaded].replace(/.*sightrun: /, '')}`);
    const record = await storedRecord(page);
    check(record !== null && record.CurrentLevel === 1 && record.Coins > 0,
      `the reloaded record keeps the level and the coins (${record ? `level ${record.CurrentLevel + 1}, ${record.Coins} coins` : 'none'})`);
    check(log.errors.length === 0, `no page errors (${log.errors.join('; ')})`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  const gzipped = (name) => zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
  const download = ['index.html', 'index.js', 'index.wasm', 'index.data'].map(gzipped).reduce((a, b) => a + b, 0);
  console.log(`test-web: download size, compressed (gzip -9): wasm ${(gzipped('index.wasm') / 1e6).toFixed(2)} MB, ` +
    `data ${(gzipped('index.data') / 1e6).toFixed(2)} MB, all four files ${(download / 1e6).toFixed(2)} MB`);
}

try {
  await main();
} catch (error) {
  failures.push(error.message);
  console.error(`test-web: ${error.message}`);
  if (lastLog) {
    console.error(`test-web: the page's last lines:\n${lastLog.lines.slice(-12).join('\n')}`);
  }
}
console.log(`test-web: ${failures.length === 0 ? 'passed' : `${failures.length} check(s) failed`}`);
process.exit(failures.length === 0 ? 0 : 1);
