// The browser build's figures, a timed command:
//   node bench/web/web.mjs --site build-web/site --feed build/golmundo-feed --app build/golmundo [--rounds 5]
// - the app's wasm gzipped (target: under 2 MB);
// - to the drawn matches list on the same feed, interleaved rounds: the page in a fresh browser
//   profile (first visit: wasm, pictures and fonts over the loopback), the page again in the same
//   profile (files from the service worker), and the desktop build headless in real time from a
//   fresh documents folder (target: the first visit within 2x of the desktop);
// - a scrolling frame of the matches list at 1080x2340 in the page: the app's work per frame
//   (events, timers, layout and the draw calls) while a finger drags the list (target: median
//   under 8.3 ms).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { spawn } from "node:child_process";
import * as t from "../../tests/web/lib.mjs";

const o = t.options(process.argv.slice(2));
const rounds = Number(o.rounds || 5);
const chromium = t.chromiumOrSkip("web benchmark");
t.requireSite(o.site);
if (!o.app || !o.feed) {
  console.error("usage: node bench/web/web.mjs --site DIR --feed GOLMUNDO_FEED --app GOLMUNDO [--rounds N]");
  process.exit(2);
}

const median = xs => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const listLine = "Partidos cargados";

// Navigation start to the animation frame after the list's log line: that frame draws it.
async function pageToList(context, url) {
  const page = await context.newPage();
  await page.addInitScript(line => {
    const log = console.log;
    console.log = function (...a) {
      if (String(a[0]).startsWith(line) && window.golmundoListAt === undefined)
        requestAnimationFrame(() => { window.golmundoListAt = performance.now(); });
      return log.apply(this, a);
    };
  }, listLine);
  await page.goto(url + "/");
  const ms = await t.waitFor("the page's list", () => page.evaluate(() => window.golmundoListAt), { timeout: 60000, every: 20 });
  await t.waitFor("the documents written back", () => page.evaluate(() => !Module.golmundo.pendingWrites()));
  await page.close();
  return ms;
}

// Process start to the list's log line, plus the frame that draws it.
function desktopToList(url) {
  return new Promise((resolve, reject) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "golmundo-bench-"));
    const started = performance.now();
    const child = spawn(path.resolve(o.app), ["--headless", "--screen", "1080x2340", "--locale", "es-CO",
                                              "--platform", "android", "--documents", path.join(dir, "documents"), "--feed", url],
                        { env: { ...process.env, TZ: "America/Bogota" }, stdio: ["ignore", "pipe", "ignore"] });
    let out = "";
    child.stdout.on("data", chunk => {
      out += chunk;
      if (out.includes(listLine)) {
        const ms = performance.now() - started + 1000 / 60;
        child.kill();
        fs.rmSync(dir, { recursive: true, force: true });
        resolve(ms);
      }
    });
    child.on("exit", () => reject(new Error("the desktop run ended before its list: " + out.slice(-400))));
  });
}

async function scrollFrames(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1080, height: 2340 }, deviceScaleFactor: 1,
                                             hasTouch: true, isMobile: true, locale: "es-CO", timezoneId: "America/Bogota" });
  const page = await context.newPage();
  await page.goto(url + "/");
  await t.waitFor("the list", () => page.evaluate(() => window.Module && Module.calledRun), { timeout: 60000 });
  await new Promise(r => setTimeout(r, 4000));  // splash gone, rows and pictures in
  const cdp = await context.newCDPSession(page);
  const touch = (type, y) => cdp.send("Input.dispatchTouchEvent",
                                      { type, touchPoints: type === "touchEnd" ? [] : [{ x: 540, y }] });
  const samples = [];
  for (let pass = 0; pass < 4; pass++) {
    await page.evaluate(() => { Module.golmundo.frameTimes = []; });
    const down = pass % 2 === 0;
    let y = down ? 1900 : 500;
    await touch("touchStart", y);
    for (let i = 0; i < 60; i++) {
      y += down ? -20 : 20;
      await touch("touchMove", y);
      await new Promise(r => setTimeout(r, 16));
    }
    await touch("touchEnd", y);
    await new Promise(r => setTimeout(r, 600));  // the fling runs out
    samples.push(...(await page.evaluate(() => Module.golmundo.frameTimes)));
  }
  await page.evaluate(() => { Module.golmundo.frameTimes = null; });
  await context.close();
  return samples;
}

const wasm = fs.readFileSync(path.join(o.site, "golmundo.wasm"));
const gz = zlib.gzipSync(wasm, { level: 9 }).length;
console.log(`wasm: ${(wasm.length / 1e6).toFixed(2)} MB, gzipped ${(gz / 1e6).toFixed(2)} MB (target under 2 MB)`);

// The page runs on the real clock (it takes no flags): the feed's day is today, as in run.sh.
const today = new Date().toISOString().slice(0, 10) + "T22:10:00Z";
const feed = await t.startFeed(o.feed, o.site, today);
const browser = await t.launch(chromium);
try {
  const cold = [], warm = [], desktop = [];
  for (let i = 0; i < rounds; i++) {
    const context = await browser.newContext(t.phone);
    cold.push(await pageToList(context, feed.url));
    warm.push(await pageToList(context, feed.url));
    await context.close();
    desktop.push(await desktopToList(feed.url));
  }
  const f = xs => xs.map(x => x.toFixed(0)).join(" ");
  console.log(`to the drawn list, ${rounds} interleaved rounds (ms):`);
  console.log(`  page, first visit:         median ${median(cold).toFixed(0)}  [${f(cold)}]`);
  console.log(`  page, from its worker:     median ${median(warm).toFixed(0)}  [${f(warm)}]`);
  console.log(`  desktop, headless:         median ${median(desktop).toFixed(0)}  [${f(desktop)}]`);
  console.log(`  first visit / desktop:     ${(median(cold) / median(desktop)).toFixed(2)}x (target within 2x)`);
  const frames = await scrollFrames(browser, feed.url);
  const sorted = [...frames].sort((a, b) => a - b);
  console.log(`scrolling the list at 1080x2340: ${frames.length} frames, median ${median(frames).toFixed(2)} ms, ` +
              `90th percentile ${sorted[Math.floor(sorted.length * 0.9)].toFixed(2)} ms (target median under 8.3 ms)`);
} finally {
  await browser.close();
  feed.stop();
}
