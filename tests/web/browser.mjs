// The browser build in Debian's chromium, served by golmundo-feed --web beside the feed.
//   node browser.mjs SCENARIO --site DIR --feed GOLMUNDO_FEED [--app GOLMUNDO]
// touch: the list at a phone's viewport with touch, a tapped match's detail, the back gesture,
//        the language changed and kept over a reload
// scripts: a harness script run in the page gives the same dumps as the desktop build
// golden: the matches list as the browser draws it, against tests/web/golden/
// offline: no network at load: the page starts from its service worker with the stored tournament
// fallback: a browser without WebAssembly or WebGL gets one readable line
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import * as t from "./lib.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const scenario = process.argv[2];
const o = t.options(process.argv.slice(3));
const chromium = t.chromiumOrSkip(`browser test ${scenario}`);
t.requireSite(o.site);

const inList = o => o.path.startsWith("stage/scenes/Partidos/content/partido ");
const inDetail = o => o.path.startsWith("stage/overlays/detalles");

async function listShown(page) {
  return t.waitFor("the drawn matches list", async () => {
    const d = await t.dump(page);
    return t.touchableOnScreen(d, inList) ? d : null;
  });
}

async function touchScenario(browser, feed) {
  const context = await browser.newContext(t.phone);
  const page = await context.newPage();
  const log = t.collectLog(page);
  await t.useTestBuild(page, {
    args: ["--documents", "/documents", "--feed", feed.url, "--platform", "android", "--now", t.now],
    env: { GOLMUNDO_ADS: "off" },
  });
  await page.addInitScript(() => {
    window.golmundoPermissionAsks = 0;
    Notification.requestPermission = () => {
      window.golmundoPermissionAsks++;
      return Promise.resolve("default");
    };
  });
  await page.goto(feed.url + "/");
  await listShown(page);
  let d = await t.settled(page);
  await t.drawn(page);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return [c.width, c.height];
  });
  if (canvas[0] !== Math.floor(412 * 2.625) || canvas[1] !== Math.floor(915 * 2.625))
    t.fail(`the canvas is ${canvas} pixels, not the viewport at the device's pixel ratio`, log);

  // Reminders are scheduled at the load: the notification permission was asked for, once.
  await t.waitFor("the notification permission asked for", () => page.evaluate(() => window.golmundoPermissionAsks > 0),
                  { timeout: 10000 }).catch(() => {});
  const asked = await page.evaluate(() => window.golmundoPermissionAsks);
  if (asked !== 1) t.fail(`the notification permission was asked for ${asked} times, not once`, log);

  const row = t.touchableOnScreen(d, inList);
  // A second finger is ignored: one finger down on the list's heading, a second on the row and
  // lifted, then the first lifted where it was: no detail opens.
  {
    const heading = d.tree.objects.find(x => x.onScreen && x.path === "stage/scenes/Partidos/content" && x.text);
    const at = x => [((x.x + x.width / 2 - d.area[0]) * d.scale) / 2.625, ((x.y + x.height / 2 - d.area[1]) * d.scale) / 2.625];
    const [hx, hy] = at(heading), [rx, ry] = at(row);
    const cdp = await context.newCDPSession(page);
    const first = { x: hx, y: hy, id: 1 }, second = { x: rx, y: ry, id: 2 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first, second] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [first] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await new Promise(r => setTimeout(r, 700));
    if ((await t.dump(page)).tree.objects.some(inDetail)) t.fail("a second finger's tap opened the detail", log);
  }

  const teams = d.tree.objects.filter(x => x.path === row.path && x.text && /^[A-ZÁÉÍÓÚÑ ]+$/.test(x.text));
  if (teams.length < 2) t.fail(`no team names in the row ${row.path}`, log);
  await t.touch(page, d, row);
  d = await t.waitFor("the match detail after a touch", async () => {
    const d = await t.dump(page);
    return d.tree.objects.some(x => inDetail(x) && x.onScreen) ? d : null;
  });
  for (const team of teams.slice(0, 2)) {
    if (!d.tree.objects.some(x => inDetail(x) && x.text === team.text))
      t.fail(`the detail does not show ${team.text}`, log);
  }

  await page.goBack({ waitUntil: "commit" });
  d = await t.waitFor("the detail to close on the back gesture", async () => {
    const d = await t.dump(page);
    return d.tree.objects.some(inDetail) ? null : d;
  });
  if (!t.touchableOnScreen(d, inList)) t.fail("the list is not back after the back gesture", log);

  const tapId = async (id, what) => {
    const d = await t.waitFor(what, async () => {
      const d = await t.settled(page);
      return t.touchableOnScreen(d, x => x.id === id) ? d : null;
    });
    await t.touch(page, d, t.touchableOnScreen(d, x => x.id === id));
  };
  await tapId("menu", "the menu button");
  await tapId("idioma", "the menu's language entry");
  await tapId("en", "the English choice");
  // The back gesture closes the language screen, whose close reloads the texts; the store is
  // then written back.
  await page.goBack({ waitUntil: "commit" });
  await t.waitFor("the language screen to close", async () =>
    !(await t.dump(page)).tree.objects.some(x => x.path.startsWith("stage/overlays/Idioma")));
  await t.waitFor("English texts", async () => t.texts(await t.dump(page)).includes("MATCHES"));
  await t.waitFor("the documents written back", () => page.evaluate(() => !Module.golmundo.pendingWrites()));

  await page.reload();
  d = await listShown(page);
  const shown = t.texts(d);
  if (!shown.includes("MATCHES") || shown.includes("PARTIDOS"))
    t.fail(`after a reload the language is not kept: ${shown.slice(0, 8).join(" | ")}`, log);
  await context.close();
}

function desktopDumps(app, feedUrl, scriptText, screen) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "golmundo-web-"));
  fs.writeFileSync(path.join(dir, "script.txt"), scriptText);
  const run = spawnSync(path.resolve(app), ["--headless", "--screen", screen, "--now", t.now, "--locale", "es-CO",
                              "--platform", "android", "--documents", path.join(dir, "documents"),
                              "--feed", feedUrl, "--script", "script.txt"],
                        { cwd: dir, encoding: "utf8", env: { ...process.env, TZ: "America/Bogota", GOLMUNDO_ADS: "off" },
                          timeout: 240000 });
  if (run.status !== 0) t.fail(`the desktop run of the script ended with ${run.status}: ${run.error || run.stderr}`);
  const out = path.join(dir, "out");
  const dumps = Object.fromEntries(fs.readdirSync(out).map(f => [f, fs.readFileSync(path.join(out, f), "utf8")]));
  fs.rmSync(dir, { recursive: true, force: true });
  return dumps;
}

function firstDifference(a, b) {
  const x = JSON.parse(a).objects, y = JSON.parse(b).objects;
  if (x.length !== y.length) return `${x.length} objects against ${y.length}`;
  for (let i = 0; i < x.length; i++) {
    const s = JSON.stringify(x[i]), u = JSON.stringify(y[i]);
    if (s !== u) return `object ${i}:\n    page    ${s}\n    desktop ${u}`;
  }
  return null;
}

async function scriptsScenario(browser, feed) {
  if (!o.app) t.fail("--app GOLMUNDO (the desktop build) is needed to compare dumps");
  const scriptText = fs.readFileSync(path.join(here, "scripts", "recorrido.txt"), "utf8");
  const screen = "1080x2340";
  const context = await browser.newContext({ viewport: { width: 540, height: 1170 }, locale: "es-CO",
                                             timezoneId: "America/Bogota" });
  const page = await context.newPage();
  const log = t.collectLog(page);
  await t.useTestBuild(page, {
    args: ["--headless", "--screen", screen, "--now", t.now, "--locale", "es-CO", "--platform", "android",
           "--documents", "/tmp/documents", "--feed", feed.url],
    script: scriptText,
    env: { GOLMUNDO_ADS: "off" },
  });
  await page.goto(feed.url + "/");
  const { code } = await t.waitFor("the script to end in the page",
                                   () => page.evaluate(() => (window.golmundoEnded === undefined ? null : { code: window.golmundoEnded })),
                                   { timeout: 240000, every: 250 });
  if (code !== 0) t.fail(`the script ended with ${code} in the page`, log);
  const inPage = await page.evaluate(() =>
    Object.fromEntries(Module.FS.readdir("/out").filter(f => f.endsWith(".json"))
                           .map(f => [f, Module.FS.readFile("/out/" + f, { encoding: "utf8" })])));
  await context.close();
  const onDesktop = desktopDumps(o.app, feed.url, scriptText, screen);
  const names = Object.keys(onDesktop).sort();
  if (JSON.stringify(Object.keys(inPage).sort()) !== JSON.stringify(names))
    t.fail(`the page wrote ${Object.keys(inPage)}, the desktop ${names}`);
  for (const name of names) {
    const difference = firstDifference(inPage[name], onDesktop[name]);
    if (difference) t.fail(`${name} differs between the page and the desktop: ${difference}`);
  }
  console.log(`${names.length} dumps equal: ${names.join(", ")}`);
}

// Decoded by the browser itself: pixels with a channel off by more than 24 count as different.
async function comparePictures(page, actual, expected) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async data => {
      const image = await createImageBitmap(await (await fetch("data:image/png;base64," + data)).blob());
      const c = new OffscreenCanvas(image.width, image.height);
      const g = c.getContext("2d");
      g.drawImage(image, 0, 0);
      return { w: image.width, h: image.height, p: g.getImageData(0, 0, image.width, image.height).data };
    };
    const x = await pixels(a), y = await pixels(b);
    if (x.w !== y.w || x.h !== y.h) return { problem: `${x.w}x${x.h} against ${y.w}x${y.h}` };
    let differing = 0;
    for (let i = 0; i < x.p.length; i += 4) {
      const d = Math.max(Math.abs(x.p[i] - y.p[i]), Math.abs(x.p[i + 1] - y.p[i + 1]), Math.abs(x.p[i + 2] - y.p[i + 2]));
      if (d > 24) differing++;
    }
    return { fraction: differing / (x.w * x.h) };
  }, [actual.toString("base64"), expected.toString("base64")]);
}

async function goldenScenario(browser, feed) {
  const golden = path.join(here, "golden", "partidos-412x915.png");
  const context = await browser.newContext({ ...t.phone, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const log = t.collectLog(page);
  await t.useTestBuild(page, {
    args: ["--documents", "/tmp/documents", "--feed", feed.url, "--platform", "android", "--now", t.now],
    env: { GOLMUNDO_ADS: "off" },
  });
  await page.goto(feed.url + "/");
  await listShown(page);
  // The splash gone and the rows' pictures in.
  await t.settled(page, 700);
  await t.drawn(page);
  const shot = await page.locator("#canvas").screenshot();
  if (process.env.GOLMUNDO_UPDATE_GOLDEN === "1") {
    fs.mkdirSync(path.dirname(golden), { recursive: true });
    fs.writeFileSync(golden, shot);
    console.log("golden picture written: " + golden);
    return;
  }
  const result = await comparePictures(page, shot, fs.readFileSync(golden));
  if (result.problem || result.fraction > 0.01) {
    fs.writeFileSync(path.join(os.tmpdir(), "golmundo-web-golden-actual.png"), shot);
    t.fail(`the drawn list differs from ${golden}: ${result.problem || (result.fraction * 100).toFixed(2) + " % of pixels"}` +
           ` (this run's picture: ${path.join(os.tmpdir(), "golmundo-web-golden-actual.png")})`, log);
  }
  console.log(`golden: ${(result.fraction * 100).toFixed(3)} % of pixels differ`);
  await context.close();
}

async function settledLoad(page, log) {
  await t.waitFor("the load to complete", async () => log.some(l => l.startsWith("Carga completa")))
      .catch(e => t.fail(e.message, log));
  await t.waitFor("the documents written back", () => page.evaluate(() => !Module.golmundo.pendingWrites()));
}

// Online once (the service worker keeps the app's files, the app stores the tournament), then
// without network: the page opens, its fetches fail as the app expects, and after its alert the
// app shows the stored tournament.
async function offlineScenario(browser, feed) {
  const context = await browser.newContext(t.phone);
  let page = await context.newPage();
  let log = t.collectLog(page);
  await page.goto(feed.url + "/");
  await t.waitFor("the service worker to control the page", () =>
    page.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)));
  await settledLoad(page, log);
  await page.close();

  const testBuild = async () => {
    const p = await context.newPage();
    await t.useTestBuild(p, { args: ["--documents", "/documents", "--feed", feed.url, "--platform", "android", "--now", t.now],
                              env: { GOLMUNDO_ADS: "off" } });
    return p;
  };
  page = await testBuild();
  log = t.collectLog(page);
  await page.goto(feed.url + "/");
  await settledLoad(page, log);
  await page.close();

  await context.setOffline(true);
  page = await context.newPage();
  log = t.collectLog(page);
  await page.goto(feed.url + "/");
  await t.waitFor("the app to start without network", async () => log.some(l => l.startsWith("HTTP failed:")))
      .catch(e => t.fail(e.message, log));
  if (!(await page.evaluate(() => document.getElementById("message").hidden)))
    t.fail("without network the page shows its failure line instead of the app", log);
  await page.close();

  page = await testBuild();
  log = t.collectLog(page);
  await page.goto(feed.url + "/");
  const alertOk = async () => {
    const d = await t.dump(page);
    // The button's label; the touch reaches the button under it.
    const button = d.tree.objects.find(x => x.layer === "alerts" && x.onScreen && x.text === "OK");
    return button && d.tree.objects.some(x => x.layer === "alerts" && /conexión a internet/.test(x.text || ""))
               ? { d, button } : null;
  };
  await t.waitFor("the app's no-connection alert", alertOk).catch(e => t.fail(e.message, log));
  await new Promise(r => setTimeout(r, 800));  // the alert's own appearance
  const ok = await alertOk();
  await t.touch(page, ok.d, ok.button);
  await t.waitFor("the stored tournament", async () => log.some(l => l.startsWith("Torneo guardado cargado")))
      .catch(e => t.fail(e.message, log));
  await listShown(page);
  await context.close();
}

async function fallbackScenario(browser, feed) {
  const cases = [
    ["no WebAssembly", () => { delete window.WebAssembly; }],
    ["no WebGL", () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
      };
    }],
  ];
  for (const [what, take] of cases) {
    const context = await browser.newContext(t.phone);
    const page = await context.newPage();
    await page.addInitScript(take);
    await page.goto(feed.url + "/");
    const line = await page.locator("#message").textContent();
    const visible = await page.locator("#message").isVisible();
    if (!visible || line !== "Golmundo necesita un navegador con WebAssembly y WebGL.")
      t.fail(`${what}: the page shows "${line}" (visible: ${visible})`);
    await context.close();
  }
}

const scenarios = { touch: touchScenario, scripts: scriptsScenario, golden: goldenScenario,
                    offline: offlineScenario, fallback: fallbackScenario };
if (!scenarios[scenario]) {
  console.error(`usage: node browser.mjs ${Object.keys(scenarios).join("|")} --site DIR --feed GOLMUNDO_FEED [--app GOLMUNDO]`);
  process.exit(2);
}
const feed = await t.startFeed(o.feed, o.site);
let failure = null;
try {
  const browser = await t.launch(chromium);
  try {
    await scenarios[scenario](browser, feed);
  } finally {
    await browser.close();
  }
} catch (e) {
  failure = e instanceof t.Failure ? e.message : e.stack || String(e);
} finally {
  feed.stop();
}
if (failure) {
  console.error(`browser test ${scenario} FAILED: ${failure}`);
  process.exit(1);
}
console.log(`browser test ${scenario}: passed`);
