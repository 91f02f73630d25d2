// What the browser tests and benchmarks share: the feed server with the site beside it, Debian's
// chromium driven by playwright-core, the page's display tree and touches at content units.
import { spawn, spawnSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";

const require = createRequire(import.meta.url);

export const skipCode = 77;  // CTest's SKIP_RETURN_CODE for these tests

// The sample tournament on the day of Bolivia - Perú, 22:10 UTC: its 41st minute.
export const day = "2019-06-18";
export const now = "2019-06-18T22:10:00Z";

export function options(argv) {
  const o = {};
  for (let i = 0; i < argv.length; i++) {
    if (argv[i].startsWith("--")) o[argv[i].slice(2)] = argv[i + 1], i++;
  }
  return o;
}

function onPath(program) {
  return spawnSync("sh", ["-c", `command -v ${program}`], { encoding: "utf8" }).stdout.trim();
}

// Without emscripten or chromium there is no browser build to test: one line, and the skip code.
export function chromiumOrSkip(what) {
  const missing = ["emcc", "chromium"].filter(p => !onPath(p));
  if (missing.length) {
    console.log(`${what} skipped: no ${missing.join(" and no ")} on this machine (scripts/setup.sh installs them)`);
    process.exit(skipCode);
  }
  return onPath("chromium");
}

export function requireSite(site) {
  for (const f of ["index.html", "golmundo.js", "golmundo.wasm", "golmundo-test.js", "golmundo.data", "sw.js"]) {
    if (!fs.existsSync(path.join(site, f)))
      throw new Error(`${site}/${f} is missing: make the browser build first (scripts/web/build.sh)`);
  }
}

// golmundo-feed --web SITE on a free port, its clock at `at`; resolves to {url, stop}.
export function startFeed(feedBinary, site, at = now) {
  return new Promise((resolve, reject) => {
    const args = ["--port", "0", "--web", site, "--today", day, "--now", at];
    const child = spawn(feedBinary, args, { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    const timer = setTimeout(() => reject(new Error("the feed server did not start: " + out)), 10000);
    const read = chunk => {
      out += chunk;
      const m = out.match(/listening on 127\.0\.0\.1:(\d+)/);
      if (m) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${m[1]}`, stop: () => child.kill() });
      }
    };
    child.stdout.on("data", read);
    child.stderr.on("data", read);
    child.on("exit", code => reject(new Error(`the feed server ended (${code}): ${out}`)));
  });
}

export async function launch(executablePath) {
  const { chromium } = require("playwright-core");
  // SwiftShader gives headless chromium its WebGL.
  return chromium.launch({
    executablePath,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist"],
  });
}

export const phone = {
  viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
  locale: "es-CO", timezoneId: "America/Bogota",
};

// The page's log lines (the app's log is its standard output) kept for the failure message.
export function collectLog(page) {
  const lines = [];
  page.on("console", m => lines.push(m.text()));
  page.on("pageerror", e => lines.push("page error: " + e.message));
  return lines;
}

// The build that runs scripts (golmundo-test.js) with these flags, set before the page's own.
export async function useTestBuild(page, test) {
  await page.addInitScript(t => { window.golmundoTest = t; }, test);
}

// Once the app runs (its first frames may still be on their way).
export async function dump(page) {
  await waitFor("the app to start", () => page.evaluate(() => !!(window.Module && Module.calledRun)));
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._golmundo_test_dump())));
}

// The tree once nothing in it moves (transitions and slides done): two dumps apart alike.
export async function settled(page, every = 200) {
  let before = null;
  return waitFor("a settled screen", async () => {
    const d = await dump(page);
    const text = JSON.stringify(d.tree);
    const same = before === text;
    before = text;
    return same ? d : null;
  }, { every });
}

export async function waitFor(what, fn, { timeout = 30000, every = 100 } = {}) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await fn();
    if (last) return last;
    await new Promise(r => setTimeout(r, every));
  }
  throw new Error(`timed out waiting for ${what}`);
}

// The front-most object on screen that responds, found by a test of its dump entry.
export function touchableOnScreen(d, test) {
  const hits = d.tree.objects.filter(o => o.onScreen && o.touchable && test(o));
  return hits[hits.length - 1];
}

export function texts(d) {
  return d.tree.objects.filter(o => o.onScreen && o.text !== null).map(o => o.text);
}

// A real touch (touchstart, touchend) on the centre of a dump entry's box, in the page's pixels.
export async function touch(page, d, o) {
  const dpr = await page.evaluate(() => window.devicePixelRatio);
  const cx = o.x + o.width / 2, cy = o.y + o.height / 2;
  const x = ((cx - d.area[0]) * d.scale) / dpr, y = ((cy - d.area[1]) * d.scale) / dpr;
  await page.touchscreen.tap(x, y);
}

// Two animation frames: what the tree holds now has been drawn.
export async function drawn(page) {
  await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
}

export class Failure extends Error {}

// Ends the scenario; the runner reports it after closing the browser and the feed server.
export function fail(message, log) {
  let text = message;
  if (log && log.length) text += "\npage log (last lines):\n  " + log.slice(-25).join("\n  ");
  throw new Failure(text);
}
