// A phone in headless Chromium, driven over the DevTools protocol (puppeteer-core): a touch
// screen of 390x844 CSS pixels at pixel ratio 3. Shared by the phone test and the speed page.
"use strict";
const path = require("path");
const fs = require("fs");

function loadPuppeteer() {
  const cache = process.env.RP_WEB_CACHE || path.join(__dirname, "..", ".web-cache");
  return require(path.join(cache, "node", "node_modules", "puppeteer-core"));
}

const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const LANDSCAPE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

async function launch() {
  const puppeteer = loadPuppeteer();
  const args = ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
                "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  const executablePath = process.env.RP_CHROMIUM || "/usr/bin/chromium";
  return puppeteer.launch({ executablePath, args, headless: true, protocolTimeout: 120000 });
}

// A page as the phone: watches the console and errors.
async function openPhone(browser, url, viewport = PORTRAIT) {
  const page = await browser.newPage();
  const log = [];
  const errors = [];
  page.on("console", (m) => {
    log.push(`${m.type()}: ${m.text()}`);
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push("page error: " + e.message));
  page.on("requestfailed", (r) => errors.push("request failed: " + r.url() + " " + (r.failure() ? r.failure().errorText : "")));
  await page.emulate({ viewport, userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36" });
  const cdp = await page.target().createCDPSession();
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  return { page, cdp, log, errors, url };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function touch(phone, type, points) {
  await phone.cdp.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map(([x, y], i) => ({ x, y, id: i, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function tap(phone, x, y, after = 400) {
  await touch(phone, "touchStart", [[x, y]]);
  await sleep(60);
  await touch(phone, "touchEnd", []);
  await sleep(after);
}

// One finger from (x, y) by (dx, dy) in steps.
async function drag(phone, x, y, dx, dy, steps = 12, after = 800) {
  await touch(phone, "touchStart", [[x, y]]);
  await sleep(50);
  for (let i = 1; i <= steps; ++i) {
    await touch(phone, "touchMove", [[x + (dx * i) / steps, y + (dy * i) / steps]]);
    await sleep(35);
  }
  await touch(phone, "touchEnd", []);
  await sleep(after);
}

// Two fingers about (cx, cy), from gap `from` to gap `to` (CSS pixels).
async function pinch(phone, cx, cy, from, to, steps = 10, after = 800) {
  const at = (g) => [[cx - g / 2, cy], [cx + g / 2, cy]];
  await touch(phone, "touchStart", at(from));
  await sleep(50);
  for (let i = 1; i <= steps; ++i) {
    await touch(phone, "touchMove", at(from + ((to - from) * i) / steps));
    await sleep(35);
  }
  await touch(phone, "touchEnd", []);
  await sleep(after);
}

async function shot(phone, dir, name) {
  fs.mkdirSync(dir, { recursive: true });
  const file = path.join(dir, name + ".png");
  await phone.page.screenshot({ path: file });
  return file;
}

// A file of the game's data folder as the page sees it ("" when missing).
async function readGameFile(phone, name) {
  return phone.page.evaluate((n) => {
    try { return FS.readFile("/save/" + n, { encoding: "utf8" }); } catch (e) { return ""; }
  }, name);
}

// Waits until the game has run frames (its canvas sized and drawn).
async function waitForGame(phone, timeout = 60000) {
  await phone.page.waitForFunction(() => window.Module && Module.calledRun && Module._rp_frames_run() > 0, { timeout, polling: 100 });
}

module.exports = { PORTRAIT, LANDSCAPE, launch, openPhone, sleep, tap, drag, pinch, shot, readGameFile, waitForGame, touch };
