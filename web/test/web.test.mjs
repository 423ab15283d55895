// The browser build played in headless chromium with a phone's screen and touch (make test-web):
// the first level shows what the engine's scene says it shows, a finger on a waiting customer and
// then on a toilet that admits it sends the customer there, and so do mouse clicks; Escape
// pauses; a reload keeps the balance; the page neither zooms nor scrolls; and it shows a loading
// bar until the level is up.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { startServer } from '../tools/serve.mjs';
import { decodePng } from '../tools/png.mjs';

const bundle = fileURLToPath(new URL('../../build/web', import.meta.url));
const shots = fileURLToPath(new URL('../../build/web-test', import.meta.url));
// A phone held upright.
const phone = { width: 360, height: 760, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const customerState = { Waiting: 3, WalkingToInteractable: 4, Interacting: 5 };

// The system's chromium: CHROMIUM names it, else the first on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('chromium is not on PATH (scripts/install-deps.sh web installs it) and CHROMIUM is not set');
}

function launchArgs(profile) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--force-color-profile=srgb', '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader', `--user-data-dir=${profile}`];
  // Chromium will not start as root with its sandbox; nobody else needs it off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

async function until(page, predicate, what, timeout = 60000, arg = undefined) {
  try {
    await page.waitForFunction(predicate, { timeout, polling: 100 }, arg);
  } catch (e) {
    throw new Error(`waited ${timeout / 1000} s for ${what}: ${e.message}`);
  }
}

const near = (a, b, tolerance) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

describe('the browser build on a phone', () => {
  let server, browser, page, url, profile;
  const problems = [];

  before(async () => {
    assert.ok(existsSync(join(bundle, 'index.html')), 'build/web is built (make web)');
    profile = mkdtempSync(join(tmpdir(), 'comfort-station-chromium-'));
    server = await startServer({ host: '127.0.0.1', port: 0, root: bundle });
    url = `http://127.0.0.1:${server.address().port}/?test`;
    browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: launchArgs(profile) });
    page = await browser.newPage();
    page.on('pageerror', (e) => problems.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    await page.setViewport(phone);
    await page.goto(url);
    await until(page, () => window.csTest && !document.getElementById('loading'), 'the first level');
  });

  after(async () => {
    await browser?.close();
    server?.close();
    if (profile) rmSync(profile, { recursive: true, force: true });
  });

  test('the page fills the phone screen with a canvas at its pixel ratio and does not scroll', async () => {
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('canvas'), rect = canvas.getBoundingClientRect();
      return { rect: [rect.left, rect.top, rect.width, rect.height], buffer: [canvas.width, canvas.height],
               view: [innerWidth, innerHeight], ratio: devicePixelRatio,
               scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
               touchAction: getComputedStyle(canvas).touchAction };
    });
    assert.deepEqual(layout.rect, [0, 0, phone.width, phone.height]);
    assert.deepEqual(layout.buffer, [phone.width * phone.deviceScaleFactor, phone.height * phone.deviceScaleFactor]);
    assert.deepEqual(layout.scroll, layout.view);
    assert.equal(layout.touchAction, 'none');
  });

  test("the page's Recast/Detour built the level's navigation mesh around its obstacles", async () => {
    const nav = await page.evaluate(() => ({ meshes: csTest.navMeshes(), ...csTest.obstacles() }));
    assert.equal(nav.meshes, 1);
    assert.ok(nav.obstacles > 0, 'the level has obstacles');
    assert.equal(nav.nearMesh, nav.obstacles, 'walkable floor lies around every obstacle');
    assert.equal(nav.inside, 0, 'no walkable point under an obstacle');
  });

  test('the first level shows its floor and a toilet where the engine projects them', async () => {
    const probes = await page.evaluate(() => csTest.probes());
    assert.equal(probes.length, 2, 'free floor and a toilet bowl in view');
    mkdirSync(shots, { recursive: true });
    const file = join(shots, 'phone.png');
    writeFileSync(file, await page.screenshot({ type: 'png' }));
    const frame = decodePng(readFileSync(file));
    assert.equal(frame.width, phone.width * phone.deviceScaleFactor);
    const [floor, bowl] = probes.map((p) => ({ ...p, pixel: frame.at(p.at[0] * frame.width, p.at[1] * frame.height) }));
    assert.ok(near(floor.pixel, floor.color, 0.05), `floor ${floor.pixel} near ${floor.color}`);
    assert.ok(near(bowl.pixel, bowl.color, 0.06), `bowl ${bowl.pixel} near ${bowl.color}`);
    assert.ok(!near(bowl.pixel, floor.color, 0.06), 'the bowl is not floor coloured');
  });

  test('a touch on a waiting customer and then on an admitting toilet sends the customer there', async () => {
    await until(page, () => csTest.serveable() !== null, 'a waiting customer that a toilet admits');
    const target = await page.evaluate(() => csTest.serveable());
    assert.equal(await page.evaluate((i) => csTest.customerState(i), target.index), customerState.Waiting);
    const tap = async ([x, y]) => {
      await page.touchscreen.tap(x * phone.width, y * phone.height);
      await new Promise((r) => setTimeout(r, 300));
    };
    await tap(target.customer);
    await tap(target.toilet);
    await until(page, (i) => [4, 5].includes(csTest.customerState(i)), 'the customer to head for the toilet', 5000,
                target.index);
    // The README's picture of the game on a phone.
    await page.screenshot({ path: join(shots, 'phone-in-play.png') });
  });

  test('mouse clicks on the next waiting customer and an admitting toilet send that customer too', async () => {
    await until(page, () => csTest.serveable() !== null, 'another waiting customer that a toilet admits');
    const target = await page.evaluate(() => csTest.serveable());
    for (const [x, y] of [target.customer, target.toilet]) {
      await page.mouse.click(x * phone.width, y * phone.height);
      await new Promise((r) => setTimeout(r, 300));
    }
    await until(page, (i) => [4, 5].includes(csTest.customerState(i)), 'the customer to head for the toilet', 5000,
                target.index);
  });

  test('Escape pauses the game and a second Escape resumes it', async () => {
    assert.equal(await page.evaluate(() => csTest.paused()), false);
    await page.keyboard.press('Escape');
    await until(page, () => csTest.paused(), 'the pause', 2000);
    await page.keyboard.press('Escape');
    await until(page, () => !csTest.paused(), 'the game to resume', 2000);
  });

  test('a reload keeps the balance earned', async () => {
    const start = await page.evaluate(() => csTest.balance());
    await until(page, (b) => csTest.balance() !== b, 'the served customer to pay', 90000, start);
    // Out of sight the game pauses and saves, and the page writes the save to its storage.
    const other = await browser.newPage();
    await other.bringToFront();
    await until(page, () => document.hidden && !csTest.storageSyncing(), 'the hidden page to save');
    const balance = await page.evaluate(() => csTest.balance());
    await other.close();
    await page.bringToFront();
    await page.reload();
    await until(page, () => window.csTest && !document.getElementById('loading'), 'the level after the reload');
    assert.equal(await page.evaluate(() => csTest.balance()), balance);
    assert.notEqual(balance, start);
  });

  test('a lost WebGL context pauses and saves, and once it is back the page loads again and resumes', async () => {
    const balance = await page.evaluate(() => csTest.balance());
    await page.evaluate(() => {
      window.csLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.csLoseContext.loseContext();
    });
    await until(page, () => csTest.paused() && !csTest.storageSyncing(), 'the pause and its save');
    const reloaded = page.waitForNavigation();
    await page.evaluate(() => window.csLoseContext.restoreContext());
    await reloaded;
    await until(page, () => window.csTest && !document.getElementById('loading'), 'the level after the reload');
    assert.equal(await page.evaluate(() => csTest.balance()), balance);
    assert.equal(await page.evaluate(() => csTest.paused()), false);
  });

  test('a pinch and a swipe on the canvas neither zoom nor scroll the page', async () => {
    const cdp = await page.createCDPSession();
    const middle = { x: phone.width / 2, y: phone.height / 2 };
    await cdp.send('Input.synthesizePinchGesture', { ...middle, scaleFactor: 2.5, gestureSourceType: 'touch' });
    await cdp.send('Input.synthesizeScrollGesture', { ...middle, yDistance: -300, xDistance: -100,
                                                      gestureSourceType: 'touch' });
    const view = await page.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY,
                                              left: visualViewport.offsetLeft, top: visualViewport.offsetTop }));
    assert.deepEqual(view, { scale: 1, x: 0, y: 0, left: 0, top: 0 });
  });

  test('the loading bar shows how far the content has come until the level is up', async () => {
    const slow = await browser.newPage();
    await slow.setViewport(phone);
    await slow.setRequestInterception(true);
    let release;
    const held = new Promise((r) => { release = r; });
    slow.on('request', async (request) => {
      if (request.url().endsWith('/game.data')) await held;
      request.continue();
    });
    await slow.goto(url);
    await until(slow, () => Number(document.getElementById('loading')?.getAttribute('aria-valuenow')) >= 10,
                'the bar to show the navigation module loaded');
    const early = await slow.evaluate(() => ({ shown: !!document.getElementById('loading'), level: !!window.csTest }));
    assert.deepEqual(early, { shown: true, level: false });
    release();
    await until(slow, () => window.csTest && !document.getElementById('loading'), 'the level once the content came');
    await slow.close();
  });

  test('nothing went wrong in the page', () => {
    assert.deepEqual(problems.filter((p) => !/favicon/.test(p)), []);
  });
});
